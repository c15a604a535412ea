// How a cabinet is held in place: hangers and rail, wall screws, feet and
// plinth clips, the anti-tip bracket and door dampers; and the last checks
// of the drillings.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "construction/drilling.h"
#include "construction/fitting_steps.h"
#include "construction/panel.h"
#include "construction/part_making.h"
#include "format/number.h"
#include "geom/poly.h"

namespace vq {

namespace {

// Matches the whole name exactly, accents included. The mounting steps test it before they count
// an accessory or drill for it, so a library without the item skips that step.
bool has_accessory(const HardwareLibrary& hw, std::string_view name) {
    return std::any_of(hw.accessories.begin(), hw.accessories.end(),
                       [&](const AccessoryDef& a) { return a.name == name; });
}

// Turns a computed quantity into a count without an out-of-range cast, which C++ leaves undefined.
// Zero, negatives and NaN all fail v > 0 and give 0, huge values stop at 4294967295, and the cast
// drops fractions, so callers round first.
std::uint32_t clamp_count(double v) {
    if (!(v > 0)) return 0;
    return v >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(v);
}

bool push_to_open(const BuildState& s, const BuiltPart& front) {
    if (front.excluded) return false;
    // The name comes from the front itself, else the cabinet, else the library settings. No
    // handle, or a name missing from the library's handles, counts as not push-to-open; the first
    // handle with that name decides.
    const std::optional<std::string> name = front_handle_name(s.cabinet, s.library, front);
    if (!name) return false;
    for (const HandleDef& h : s.library.hardware.handles) {
        if (h.name == *name) return h.kind == HandleKind::PushOpen;
    }
    return false;
}

// Returns the first part in list order with the role, or null. The index is written only on a
// match, and callers use it to reach the part through the non-const list.
const BuiltPart* first_of(const std::vector<BuiltPart>& parts, PartRole role, std::size_t* index = nullptr) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].role == role) {
            if (index) *index = i;
            return &parts[i];
        }
    }
    return nullptr;
}

// Counts the hardware for a wall-hung cabinet and, for the rail kind only, drills both sides for
// the hangers. fit_mounting has already made sure that the limits are finite and positive, which
// the division by the screw spacing needs.
void hang(FittingsPass& pass, const SeuilsFixation& limits) {
    BuildState& s = pass.state;
    const Cabinet& c = s.cabinet;
    const HardwareLibrary& hw = s.library.hardware;
    switch (c.fittings.mounting.hanging) {
        case HangingKind::Screws:
            if (has_accessory(hw, "Vis de fixation murale + cheville")) {
                add_hardware_count(pass.tally, "Vis de fixation murale + cheville", 4);
            }
            return;
        case HangingKind::NoHanging:
            return;
        case HangingKind::Rail:
            break;
    }
    // The hanger pair decides the whole rail case: without it there is no rail, no rail screw, no
    // drilling and no warning about the space behind the back.
    if (!has_accessory(hw, "Suspente réglable (paire)")) return;
    add_hardware_count(pass.tally, "Suspente réglable (paire)", 1);
    add_hardware_count(pass.tally, "Plaquettes de suspente (paire)", 1);
    add_hardware_count(pass.tally, "Caches de suspente (paire)", 1);
    if (has_accessory(hw, "Rail de suspension")) {
        // The rail is counted by length, not by piece: a cabinet 800 mm wide adds 800.
        add_hardware_count(pass.tally, "Rail de suspension", clamp_count(std::round(c.width)));
    }
    if (has_accessory(hw, "Vis + cheville de rail")) {
        // One screw per started spacing, with at least two. At a spacing of 600, a width of 1300
        // gives 2.17, rounded up to 3, while a width of 400 gives 1, raised to 2.
        add_hardware_count(pass.tally, "Vis + cheville de rail",
                           clamp_count(std::max(2.0, std::ceil(c.width / limits.ecart_vis_rail))));
    }
    // Space behind the back panel. Only a grooved back leaves its setback and a missing back
    // leaves no limit; other styles keep 0 and so reach the warning below.
    double reserve = 0;
    if (const auto* g = std::get_if<BackStyle::Grooved>(&c.back.value)) {
        reserve = g->setback;
    } else if (std::holds_alternative<BackStyle::None>(c.back.value)) {
        reserve = std::numeric_limits<double>::infinity();
    }
    // Keeps the hole position finite and near the rear edge whatever the reserve is: 0 becomes 5,
    // 12 stays 12 and the infinite reserve of a cabinet without a back becomes 30. With the 10
    // added below, the holes sit 15, 22 and 40 from the side's low z edge.
    const double clamped = std::clamp(reserve, 5.0, 30.0);
    for (PartRole role : {PartRole::LeftSide, PartRole::RightSide}) {
        std::size_t index = 0;
        if (!first_of(s.parts, role, &index)) continue;
        BuiltPart& side = s.parts[index];
        const auto [lo, hi] = part_bounds(side);
        const bool left = role == PartRole::LeftSide;
        // The inner face looks towards +x on the left side and towards -x on the right one, which
        // is also why the drilling point takes hi[0] on the left and lo[0] on the right.
        const bool origin_face = origin_face_toward(side, {left ? 1.0 : -1.0, 0, 0});
        // Two holes in each side, 32 mm apart and measured down from the top edge.
        for (double below : {30.0, 62.0}) {
            drill_inside(side, origin_face, {left ? hi[0] : lo[0], hi[1] - below, lo[2] + clamped + 10}, 5, 10,
                         "Suspente réglable (paire)");
        }
    }
    // Tests the raw reserve, not the clamped one, so a reserve of 0 is reported as 0 rather than
    // 5. Exactly 10 passes, and an infinite reserve cannot trigger it. The holes and hardware stay
    // in place alongside the warning.
    if (reserve < 10) {
        add_finding(s,
                    message(s,
                            "Suspentes : réserve derrière le fond de {} mm, il faut au moins {} mm pour les loger. "
                            "Passez le fond en rainure avec un retrait de {} mm ou choisissez la fixation directe par "
                            "vis.",
                            {format_number(reserve), format_number(10), format_number(10)}),
                    BilanLevel::Warning);
    }
}

// Counts the adjustable feet with one plinth clip for each, then drills the underside of the
// bottom panel for them in two rows. On a shaped bottom, a foot that falls outside the outline is
// moved to a nearby place inside it.
void stand(FittingsPass& pass) {
    BuildState& s = pass.state;
    const Cabinet& c = s.cabinet;
    const HardwareLibrary& hw = s.library.hardware;
    constexpr std::string_view foot = "Vérin de pied réglable 100–150 mm";
    if (c.fittings.mounting.feet != FeetKind::Feet || !(c.plinth_elevation > 0) || !has_accessory(hw, foot)) return;
    // Starts at four and adds two above 1000 wide and two from 1500 high, so 1200 by 2000 gives 8.
    // The sum stays even, which lets it split into two equal rows.
    const std::uint32_t n = 4 + (c.width > 1000 ? 2 : 0) + (c.height >= 1500 ? 2 : 0);
    add_hardware_count(pass.tally, foot, n);
    if (has_accessory(hw, "Clip de plinthe")) add_hardware_count(pass.tally, "Clip de plinthe", n);
    std::size_t index = 0;
    // The feet and clips are already counted here, so a cabinet without a bottom part keeps its
    // hardware and just gets no holes.
    if (!first_of(s.parts, PartRole::Bottom, &index)) return;
    BuiltPart& bottom = s.parts[index];
    const auto [lo, hi] = part_bounds(bottom);
    const std::uint32_t per_row = n / 2;
    // The end feet stand 50 in from each end, hence the 100. With three per row on a bottom 1164
    // long, the spacing is 1064 / 2 = 532 and the feet stand at 50, 582 and 1114.
    const double spacing = (hi[0] - lo[0] - 100) / (std::max(per_row, 2u) - 1);
    const bool origin_face = origin_face_toward(bottom, {0, -1, 0});
    // Stays empty for a plain rectangular bottom, and the inside test is then skipped.
    std::vector<Point2> outline;
    if (bottom.outline) {
        for (const auto& [u, v] : *bottom.outline) outline.push_back({u, v});
    }
    for (double z : {lo[2] + 50, hi[2] - 50}) {
        for (std::uint32_t i = 0; i < per_row; ++i) {
            Vec3 point{lo[0] + 50 + i * spacing, lo[1], z};
            if (!outline.empty()) {
                // The outline is in the panel's own coordinates while the foot is in the
                // cabinet's, so the point is taken relative to the panel origin and projected on
                // the length and width axes before the test.
                const Vec3 rel{point[0] - bottom.origin[0], point[1] - bottom.origin[1], point[2] - bottom.origin[2]};
                const auto dot = [&](const Vec3& a) { return rel[0] * a[0] + rel[1] * a[1] + rel[2] * a[2]; };
                const double u = dot(bottom.length_axis), v = dot(bottom.width_axis);
                if (!point_in_polygon(outline, u, v)) {
                    std::optional<Point2> best;
                    double best_d = 0;
                    // Tries, around each corner of the outline, the four points 50 away along both
                    // panel axes, and keeps the one inside the outline that is nearest the wanted
                    // place. Squared distances are enough to compare, and on a tie the first one
                    // found stays.
                    for (const Point2& vertex : outline) {
                        for (const auto& [du, dv] :
                             {std::pair{50.0, 50.0}, {50.0, -50.0}, {-50.0, 50.0}, {-50.0, -50.0}}) {
                            const Point2 cand{vertex.x + du, vertex.y + dv};
                            if (!point_in_polygon(outline, cand.x, cand.y)) continue;
                            const double d = (cand.x - u) * (cand.x - u) + (cand.y - v) * (cand.y - v);
                            if (!best || d < best_d) {
                                best = cand;
                                best_d = d;
                            }
                        }
                    }
                    // When no candidate lies inside, the foot keeps its first position.
                    if (best) {
                        const Vec3 n3 = part_normal(bottom);
                        // The offset along the panel normal is kept, so the foot moves within the
                        // plane of its face and does not change height relative to it.
                        const double w = dot(n3);
                        for (std::size_t k = 0; k < 3; ++k) {
                            point[k] = bottom.origin[k] + best->x * bottom.length_axis[k] +
                                       best->y * bottom.width_axis[k] + w * n3[k];
                        }
                    }
                }
            }
            drill_inside(bottom, origin_face, point, 10, 12, foot);
        }
    }
}

// Adds the wall bracket and its screws for a tall or slender standing cabinet, and raises a
// warning that is already marked as handled.
void anti_tip(FittingsPass& pass, const SeuilsFixation& limits) {
    BuildState& s = pass.state;
    const Cabinet& c = s.cabinet;
    const HardwareLibrary& hw = s.library.hardware;
    if (!c.fittings.mounting.anti_tip) return;
    // Either limit is enough: the height alone, or the height against the depth. With a ratio of 4
    // and a depth of 300, anything above 1200 qualifies; a height equal to a limit does not.
    if (!(c.height > limits.anti_basculement) && !(c.height > limits.elancement * c.depth)) return;
    if (has_accessory(hw, "Équerre anti-basculement + cheville")) {
        add_hardware_count(pass.tally, "Équerre anti-basculement + cheville", 1);
    }
    if (has_accessory(hw, "Vis de fixation murale + cheville")) {
        add_hardware_count(pass.tally, "Vis de fixation murale + cheville", 2);
    }
    BilanFinding& f = add_finding(
        s,
        message(s,
                "{} de {} mm de haut pour {} mm de profondeur : fixation murale anti-basculement obligatoire "
                "(équerre, vis et cheville ajoutées au devis). Si le meuble est fixé à un autre meuble, "
                "cliquez sur « Fixé à un autre meuble ».",
                {c.name, stepped_length(s, c.height), stepped_length(s, c.depth)}),
        BilanLevel::Warning);
    // The offered action and the handled flag are set before tagging, because the finding is moved
    // through tag_warning and the result is written back in its place.
    f.fix = BilanFix{.kind = FixAction::FixedToOtherUnit};
    f.handled = true;
    f = tag_warning(std::move(f), "fixation_murale", {});
}

// Calls `pair(i, j)`, i < j, for every two of `holes` on one face whose centres may lie within
// `reach` of each other, and for every two of which one has no finite place, which no distance
// rules out. Sorted along u, a hole is compared only with those that follow it within `reach`:
// a row of thousands of holes costs thousands of comparisons, not millions.
template <typename Pair>
void for_each_close_pair(const std::vector<FaceDrilling>& holes, double reach, const Pair& pair) {
    // Holes with a NaN or infinite coordinate are kept out of the sorted list, since a NaN key
    // would break the strict ordering std::sort relies on.
    std::vector<std::size_t> placed;
    std::vector<bool> unplaced(holes.size(), false);
    for (std::size_t i = 0; i < holes.size(); ++i) {
        if (std::isfinite(holes[i].u) && std::isfinite(holes[i].v)) {
            placed.push_back(i);
        } else {
            unplaced[i] = true;
        }
    }
    // The index as last key fixes the order of holes with the same face and u, so the pairs come
    // out in the same order on each run.
    std::sort(placed.begin(), placed.end(), [&](std::size_t a, std::size_t b) {
        return std::tuple(holes[a].face, holes[a].u, a) < std::tuple(holes[b].face, holes[b].u, b);
    });
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const FaceDrilling& a = holes[placed[k]];
        for (std::size_t l = k + 1; l < placed.size(); ++l) {
            const FaceDrilling& b = holes[placed[l]];
            // Stopping here is sound because later entries are on another face or at least as far
            // along u. With a reach of 0.01 and holes at 10, 10.005 and 10.02, only the first two
            // are paired. Distance across v is not looked at, so the callback must test the real
            // distance.
            if (b.face != a.face || b.u - a.u > reach) break;
            // Order along u can differ from order in the list, so the indices are sorted to keep
            // the promise that i < j.
            pair(std::min(placed[k], placed[l]), std::max(placed[k], placed[l]));
        }
    }
    for (std::size_t i = 0; i < holes.size(); ++i) {
        if (!unplaced[i]) continue;
        for (std::size_t j = 0; j < holes.size(); ++j) {
            // Two holes without a place are paired once.
            if (j == i || (unplaced[j] && j < i)) continue;
            pair(std::min(i, j), std::max(i, j));
        }
    }
}

}  // namespace

// Chooses between hanging on the wall and standing on the floor, then counts door dampers, which
// apply to both. Hardware goes to the pass's tally, while holes and warnings go to its build
// state.
void fit_mounting(FittingsPass& pass) {
    BuildState& s = pass.state;
    const Cabinet& c = s.cabinet;
    const HardwareLibrary& hw = s.library.hardware;
    SeuilsFixation limits = hw.seuils_fixation;
    const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    // One unusable limit replaces all three with the defaults, so the set stays consistent and the
    // rail screw spacing cannot be zero when hang divides by it.
    if (!usable(limits.anti_basculement) || !usable(limits.elancement) || !usable(limits.ecart_vis_rail)) {
        limits = SeuilsFixation{};
    }
    // Hung means at least 300 above the floor and under 1500 high. A 720 unit at 1400 is hung; a
    // 2000 unit at 300 takes the standing path, with its feet and anti-tip checks.
    const bool wall_hung = c.placement.position.y >= 300 && c.height < 1500;
    if (wall_hung) {
        hang(pass, limits);
    } else {
        stand(pass);
        anti_tip(pass, limits);
    }
    if (c.fittings.mounting.dampers != DamperKind::Added || !has_accessory(hw, "Amortisseur de porte") ||
        s.parts.empty()) {
        return;
    }
    std::uint32_t dampers = 0;
    for (const BuiltPart& p : s.parts) {
        if (p.role != PartRole::Door || push_to_open(s, p)) continue;
        const auto [lo, hi] = part_bounds(p);
        // One damper per door and two above 1600 high, leaving out push-to-open doors: doors of
        // 700 and 1800 give 3.
        dampers += hi[1] - lo[1] > 1600 ? 2 : 1;
    }
    if (dampers > 0) add_hardware_count(pass.tally, "Amortisseur de porte", dampers);
}

// Works part by part in three steps: mark the shallower of two holes that share a place when at
// least one is a "Système 32" hole, remove the marked entries from the machining list, then
// shorten other holes that would run into a row hole drilled from the opposite face.
void merge_drillings(FittingsPass& pass) {
    constexpr std::string_view s32 = "Système 32";
    for (BuiltPart& part : pass.state.parts) {
        const std::vector<FaceDrilling> holes = collect_face_drillings(part.machining);
        // How many times each hole is marked as the shallower of a pair: many holes at one place must
        // not make a list of every pair.
        std::vector<std::uint64_t> marks(holes.size(), 0);
        for_each_close_pair(holes, 0.01, [&](std::size_t i, std::size_t j) {
            const FaceDrilling& a = holes[i];
            const FaceDrilling& b = holes[j];
            // The pairing looks only at face and u, so the full distance, the diameter and the
            // labels are tested here. A NaN distance compares false and does not turn a pair away.
            if (a.face != b.face || std::hypot(a.u - b.u, a.v - b.v) >= 0.01 ||
                std::abs(a.diameter - b.diameter) >= 0.01 || (a.label != s32 && b.label != s32)) {
                return;
            }
            // At equal depth the later hole is marked. Three alike row holes at one place with
            // depths 13, 11 and 10 end with 0, 1 and 2 marks, so the deepest survives.
            ++marks[a.depth < b.depth ? i : j];
        });
        // Each mark removes the first entry alike to the marked hole still there; holes alike are
        // removed in any order to the same result. Only the drillings of the face near the hole's
        // u are looked at, not the whole list for every mark.
        std::vector<std::size_t> drilled;  // drillings at a finite u, by face, u and place in the list
        for (std::size_t e = 0; e < part.machining.size(); ++e) {
            const auto* d = std::get_if<Drilling>(&part.machining[e]);
            if (d && std::isfinite(d->u)) drilled.push_back(e);
        }
        const auto drilling = [&](std::size_t e) -> const Drilling& { return std::get<Drilling>(part.machining[e]); };
        std::sort(drilled.begin(), drilled.end(), [&](std::size_t a, std::size_t b) {
            return std::tuple(drilling(a).face, drilling(a).u, a) < std::tuple(drilling(b).face, drilling(b).u, b);
        });
        // Entries are flagged first and erased later, because erasing now would shift the list
        // positions stored in drilled.
        std::vector<bool> removed(part.machining.size(), false);
        bool any_removed = false;
        for (std::size_t i = 0; i < holes.size(); ++i) {
            // An entry is alike only within 1e-9 of a finite u.
            if (marks[i] == 0 || !std::isfinite(holes[i].u)) continue;
            const FaceDrilling& h = holes[i];
            // A search key built from the hole. Its level of 0 is a filler that the comparison
            // below does not read.
            const Drilling m{std::string(h.label), h.u, h.v, 0, h.diameter, h.depth, h.face};
            // Starts at the first entry of the face within 2e-9 below u. That is wider than the
            // 1e-9 of the real test, so rounding in the subtraction cannot hide a match.
            const auto near = std::lower_bound(drilled.begin(), drilled.end(), m, [&](std::size_t e, const Drilling& at) {
                return std::pair(drilling(e).face, drilling(e).u) < std::pair(at.face, at.u - 2e-9);
            });
            for (std::uint64_t n = 0; n < marks[i]; ++n) {
                std::size_t first = part.machining.size();
                for (auto it = near; it != drilled.end(); ++it) {
                    const Drilling& d = drilling(*it);
                    if (d.face != m.face || d.u > m.u + 2e-9) break;
                    // Entries sorted by u are not in list order, so the scan goes on after a match
                    // and keeps the lowest list position not yet removed.
                    if (removed[*it] || *it > first) continue;
                    if (d.label == m.label && std::abs(d.u - m.u) <= 1e-9 && std::abs(d.v - m.v) <= 1e-9 &&
                        std::abs(d.diameter - m.diameter) <= 1e-9 && std::abs(d.depth - m.depth) <= 1e-9) {
                        first = *it;
                    }
                }
                if (first == part.machining.size()) break;  // no entry left alike: later marks remove nothing
                removed[first] = true;
                any_removed = true;
            }
        }
        // Closes the gaps in one pass and keeps the remaining machining in its order; the test on
        // kept avoids moving an entry onto itself.
        if (any_removed) {
            std::size_t kept = 0;
            for (std::size_t e = 0; e < part.machining.size(); ++e) {
                if (removed[e]) continue;
                if (kept != e) part.machining[kept] = std::move(part.machining[e]);
                ++kept;
            }
            part.machining.erase(part.machining.begin() + static_cast<std::ptrdiff_t>(kept), part.machining.end());
        }
        std::vector<FaceDrilling> rows;
        // Collected again after the removal, so that a row hole just dropped cannot shorten
        // anything.
        for (const FaceDrilling& h : collect_face_drillings(part.machining)) {
            if (h.label == s32) rows.push_back(h);
        }
        for (Machining& e : part.machining) {
            auto* d = std::get_if<Drilling>(&e);
            if (!d || d->face > 1 || d->label == s32) continue;
            for (const FaceDrilling& h : rows) {
                if (h.face == d->face) continue;
                // The holes meet when their circles overlap seen through the panel and less than 1
                // mm would remain between their ends. The 1e-6 margins let holes that just touch,
                // or leave exactly 1 mm, pass.
                if (std::hypot(d->u - h.u, d->v - h.v) < (d->diameter + h.diameter) / 2 - 1e-6 &&
                    d->depth + h.depth > part.thickness - 1 + 1e-6) {
                    // The row hole keeps its depth and the other gives way. In a 19 mm panel, a 12
                    // deep hole facing a 10 deep row hole becomes 19 - 1 - 10 = 8. The floor of 1
                    // keeps a hole to drill even when the row hole goes almost through.
                    d->depth = std::max(part.thickness - 1 - h.depth, 1.0);
                }
            }
        }
    }
}

// Reports without changing any machining: one warning for each part whose holes run into each
// other, then a single one for the inclined joints of the whole cabinet.
void check_drillings(FittingsPass& pass) {
    BuildState& s = pass.state;
    for (const BuiltPart& part : s.parts) {
        const std::vector<FaceDrilling> holes = collect_face_drillings(part.machining);
        std::size_t meetings = 0;
        std::pair<std::string_view, std::string_view> first;
        for (std::size_t i = 0; i < holes.size(); ++i) {
            for (std::size_t j = i + 1; j < holes.size(); ++j) {
                const FaceDrilling& a = holes[i];
                const FaceDrilling& b = holes[j];
                const double reach = (a.diameter + b.diameter) / 2 - 1e-6;
                // A cheap box test comes before the square root, as every pair of holes on the
                // part is visited. Written as a negation, it also skips holes with a NaN place.
                if (!(std::abs(a.u - b.u) < reach && std::abs(a.v - b.v) < reach)) continue;
                const double c = std::hypot(a.u - b.u, a.v - b.v);
                if (!(c < reach)) continue;
                // From different faces, depth decides: in a 19 mm panel, 10 and 8 leave 1 mm and
                // pass, while 10 and 9 meet. On one face any overlap counts, except two holes of
                // the same diameter at the same place, which are one hole to the drill.
                const bool meet = a.face != b.face ? a.depth + b.depth > part.thickness - 1 + 1e-6
                                                   : c >= 0.01 || std::abs(a.diameter - b.diameter) >= 0.01;
                if (!meet) continue;
                // Only the first pair is named in the message as an example; the others add to the
                // count.
                if (meetings == 0) first = {a.label, b.label};
                ++meetings;
            }
        }
        if (meetings == 0) continue;
        BilanFinding& f =
            add_finding(s,
                        message(s,
                                "« {} » : {} rencontre(s) entre perçages (par exemple « {} » et « {} »). "
                                "Décalez-les ou réduisez leur profondeur avant de percer.",
                                {part.label, count_text(meetings), tr_name(s, first.first), tr_name(s, first.second)}),
                        BilanLevel::Warning, part.zone);
        f = tag_warning(std::move(f), "percages_se_rencontrent", {});
    }
    // Counted over all parts, so this warning carries no zone. The 30 in its text is not tested
    // here: the inclined flag comes already set on the machining.
    std::size_t inclined = 0;
    for (const BuiltPart& part : s.parts) {
        for (const Machining& m : part.machining) {
            const auto* a = std::get_if<AngledMachining>(&m);
            if (a && a->inclined) ++inclined;
        }
    }
    if (inclined == 0) return;
    BilanFinding& f =
        add_finding(s,
                    message(s,
                            "{} usinage(s) d'assemblage incliné(s) à plus de {}° de l'axe des broches : à "
                            "faire à la main au gabarit (repérés sur les fiches d'atelier).",
                            {count_text(inclined), format_number(30)}),
                    BilanLevel::Warning);
    f = tag_warning(std::move(f), "usinage_incline", {});
}

}  // namespace vq
