/*
 * Judges how the appliances of a kitchen stand to each other and to drawers, worktops, windows and
 * water, and writes a French finding for each rule broken, with a correction where one can be
 * computed. The checks share a `KitchenContext` and append to its `out`, so the order of the calls
 * is the order of the findings. The full report runs them all on the project's appliances and may
 * search for better places. `kitchen_rule_broken_at` instead tries one appliance at a given place,
 * with fewer checks and no such search, and keeps the first finding that concerns it.
 */
#include "room/kitchen_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "construction/free_part_helpers.h"
#include "finishing/appliance_fronts.h"
#include "finishing/appliance_zones.h"
#include "finishing/layout_helpers.h"
#include "finishing/overlap.h"
#include "finishing/walls.h"
#include "format/number.h"
#include "model/finding_tags.h"
#include "room/placement_choice.h"
#include "room/placement_rules.h"
#include "room/placement_scans.h"

namespace vq {

namespace kitchen_checks_impl {

// Findings name cabinets by their bare id and appliances by an id shifted by this base, so an
// appliance must be looked up in a finding by the shifted form.
std::uint32_t element_of(const Appliance& a) { return kApplianceIdBase + a.id; }

// `main` becomes the finding's object, while `others` go to `tag_warning` with the rule's code.
// `kitchen_rule_broken_at` later looks for its appliance in both `object_id` and `ids`.
BilanFinding kitchen_finding(std::string message, const Appliance& main, std::string_view code,
                             std::vector<std::uint32_t> others, BilanLevel level = BilanLevel::Warning) {
    BilanFinding f;
    f.message = std::move(message);
    f.object_id = element_of(main);
    f.level = level;
    return tag_warning(std::move(f), code, others);
}

BilanFix move_fix(std::pair<std::int32_t, std::int32_t> move) {
    return {.kind = FixAction::MoveAppliance, .value1 = move.first, .value2 = move.second};
}

// Rounded to the whole millimetre, halves away from zero, saturating at the
// 32-bit limits; not-a-number gives 0.
std::int32_t whole_offset(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::round(v);
    // The limits are tested before the cast, because converting a double beyond the 32-bit range
    // is undefined.
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

// Takes whole millimetres, so that a proposed place is tested exactly where the correction will
// put it and not at the unrounded spot.
Appliance moved_by(const Appliance& a, std::int32_t dx, std::int32_t dz) {
    Appliance moved = a;
    moved.position.x += dx;
    moved.position.z += dz;
    return moved;
}

double distance(PlanPoint a, PlanPoint b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The gap between the axis-aligned bounding boxes of two footprints; 0 when
// they touch or overlap.
double box_gap(const Appliance& a, const Appliance& b) {
    const PlanExtent fa = quad_bounds(appliance_footprint(a));
    const PlanExtent fb = quad_bounds(appliance_footprint(b));
    // At most one of the two differences is positive on an axis, and an overlap there counts as 0.
    // Boxes 300 apart in x and 400 in z are 500 apart; side by side, only the one axis counts. A
    // turned appliance is measured by its enclosing box, so the result can be less than the true
    // distance.
    const double gx = std::max(std::max(fa.min_x - fb.max_x, fb.min_x - fa.max_x), 0.0);
    const double gz = std::max(std::max(fa.min_z - fb.max_z, fb.min_z - fa.max_z), 0.0);
    return std::hypot(gx, gz);
}

bool is_cold(ApplianceKind k) {
    return k == ApplianceKind::Fridge || k == ApplianceKind::FridgeBuiltIn || k == ApplianceKind::Freezer;
}

// A `Range` passes here and is a heat source in `cold_hot_check` as well; checks meant for a
// separate hob test for `Hob` again.
bool is_hob(ApplianceKind k) { return k == ApplianceKind::Hob || k == ApplianceKind::Range; }

// Holds references and spans, so the project, the builds, the thresholds, the output and the
// appliance list must all outlive it.
struct KitchenContext {
    const Project& project;
    std::span<const CabinetBuild> elements;
    const SeuilsImplantation& limits;
    // Filled for the full report only. `worktop_side_check` is the one check that reads it, so
    // calling that check with the empty list of `kitchen_rule_broken_at` would have no worktop to
    // measure.
    std::vector<PlacedParts> placed;
    std::vector<BilanFinding>& out;
    // The appliances checked: the project's, or those with one appliance at a proposed place.
    std::span<const Appliance> appliances;
    // Moves are proposed by the design report, never while a place is being chosen.
    bool propose_moves = true;
};

void window_check(KitchenContext& k, const Appliance& hob) {
    if (!k.project.room) return;
    const Room& room = *k.project.room;
    const auto index = window_over_hob(room, hob, k.limits.plaque_fenetre_recul);
    if (!index) return;
    const Opening& window = room.openings[*index];
    BilanFinding f = kitchen_finding(
        placement_text(
            "« {} » sous la fenêtre du {} : risque pour les rideaux, courant d'air qui gêne la cuisson et la "
            "hotte. Décalez la plaque hors de la fenêtre.",
            {hob.name, wall_name_in_text(room.outline.size(), window.wall)}),
        hob, "plaque_fenetre", {});
    const WallFrame wall = wall_frame(room, window.wall);
    if (k.propose_moves) {
        const auto move = propose_appliance_move(k.project, k.elements, hob, [&](const Appliance& moved) {
            const PlanPoint c = appliance_centre(moved);
            // Projects the moved centre onto the wall, giving its distance from the wall's start:
            // for a wall from x 1000 running towards +x, a centre at 2500 lies at 1500. The move
            // is accepted only if half the hob's width around that point clears the window.
            const double along = (c.x - wall.start.x) * wall.direction.x + (c.z - wall.start.z) * wall.direction.z;
            return !overlaps_window_span(room, window, along, moved.width / 2);
        });
        // Without an acceptable move the finding is still written, just without a correction.
        if (move) f.fix = move_fix(*move);
    }
    k.out.push_back(std::move(f));
}

void hood_check(KitchenContext& k, const Appliance& hob) {
    const double top = hob.position.y + hob.height;
    const auto hob_print = appliance_footprint(hob);
    // The first hood in the list that overlaps the hob in plan and has its underside no lower than
    // about the hob's top decides; further hoods are not looked at.
    const auto hood = std::find_if(k.appliances.begin(), k.appliances.end(), [&](const Appliance& a) {
        return a.kind == ApplianceKind::Hood && a.position.y > top - 1 &&
               footprints_overlap(appliance_footprint(a), hob_print, 1);
    });
    const double low = k.limits.hotte_min;
    const double high = k.limits.hotte_max;
    if (hood != k.appliances.end()) {
        const double gap = hood->position.y - top;
        // Half a millimetre of tolerance at both ends: with a lower limit of 650, a gap of 649.6
        // passes and 649.4 does not. Because the test is negated, a gap that is not a number gives
        // no finding.
        if (!(gap < low - 0.5 || gap > high + 0.5)) return;
        // The nearer end of the range, so the hood moves no further than it must.
        const double target = gap < low ? low : high;
        BilanFinding f = kitchen_finding(
            placement_text(
                "« {} » à {} mm au-dessus de « {} » : hors de la plage des notices ({} à {} mm). Posez-la à {} mm.",
                {hood->name, whole_mm_text(gap), hob.name, format_number(low), format_number(high),
                 format_number(target)}),
            *hood, "hauteur_hotte", {element_of(hob)});
        // Clamped before the cast, so the height stored stays between 0 and 3000 whatever the
        // thresholds are.
        f.fix = BilanFix{.kind = FixAction::HoodHeight,
                         .value1 = static_cast<std::int32_t>(std::clamp(std::round(target), 0.0, 3000.0))};
        // A range without a hood is not reported; only a separate hob gets this finding, and here
        // the hob is the main object, where above it was the hood.
        k.out.push_back(std::move(f));
    } else if (hob.kind == ApplianceKind::Hob) {
        BilanFinding f = kitchen_finding(
            placement_text(
                "« {} » sans hotte au-dessus : vapeurs et graisses sur les meubles hauts. Ajoutez une hotte entre "
                "{} et {} mm au-dessus de la plaque.",
                {hob.name, format_number(low), format_number(high)}),
            hob, "plaque_sans_hotte", {});
        f.fix = BilanFix{.kind = FixAction::AddHood};
        k.out.push_back(std::move(f));
    }
}

void drawer_check(KitchenContext& k, const Appliance& hob) {
    const double top = hob.position.y + hob.height;
    const PlanBox body = appliance_body_footprint(hob);
    for (const CabinetBuild& element : k.elements) {
        // Only the highest drawer part under the hob counts in each cabinet, as it leaves the
        // least room; a cabinet thus gives at most one finding, however many drawers it has.
        std::optional<double> highest;
        for (const BuiltPart& part : element.parts) {
            if (part.role != PartRole::DrawerSide && part.role != PartRole::DrawerBack &&
                part.role != PartRole::DrawerInnerFront)
                continue;
            const PlanBox box = part_plan_box(element, part);
            // Parts reaching the hob's top or higher are left out. One that ends inside the hob's
            // body still counts: its gap is negative and is shown as 0 mm.
            if (box.top < top && footprints_overlap(box.corners, body.corners, 1))
                highest = std::max(highest.value_or(box.top), box.top);
        }
        if (!highest) continue;
        const double gap = hob.position.y - *highest;
        if (!(gap < k.limits.ventilation_sous_plaque - 0.5)) continue;
        k.out.push_back(kitchen_finding(
            placement_text(
                "« {} » au-dessus d'un tiroir de « {} » : {} mm d'espace sous la plaque (au moins {} mm pour sa "
                "ventilation). Abaissez le premier tiroir, prenez une façade haute fixe ou une plaque moins "
                "épaisse.",
                {hob.name, element.name, whole_mm_text(std::max(gap, 0.0)),
                 format_number(k.limits.ventilation_sous_plaque)}),
            hob, "plaque_tiroir", {element.cabinet_id}));
    }
}

void oven_check(KitchenContext& k, const Appliance& hob) {
    const auto hob_print = appliance_footprint(hob);
    for (const Appliance& oven : k.appliances) {
        if (oven.kind != ApplianceKind::Oven) continue;
        const double oven_top = oven.position.y + oven.height;
        // An oven counts as underneath when its top is at most 1 mm above the hob's underside, so
        // the gap can be slightly negative, which the message shows as 0. An oven reaching higher
        // is not judged here.
        if (oven_top > hob.position.y + 1 || !footprints_overlap(appliance_footprint(oven), hob_print, 1)) continue;
        const double gap = hob.position.y - oven_top;
        if (!(gap < k.limits.ventilation_sous_plaque - 0.5)) continue;
        k.out.push_back(kitchen_finding(
            placement_text(
                "« {} » sous « {} » : {} mm entre les deux (au moins {} mm de ventilation). Vérifiez que les "
                "notices permettent l'association et laissez un passage d'air au fond du caisson.",
                {oven.name, hob.name, whole_mm_text(std::max(gap, 0.0)),
                 format_number(k.limits.ventilation_sous_plaque)}),
            oven, "four_sous_plaque", {element_of(hob)}));
    }
}

void worktop_side_check(KitchenContext& k, const Appliance& hob) {
    // The height at which the worktop surface is looked for: the hob's top when it is flush,
    // otherwise 6 mm lower. A raised hob at 860 with a height of 46 gives 900.
    const double level = hob.position.y + hob.height - (hob.flush ? 0 : 6);
    const auto span = worktop_span_at(hob, k.placed, level);
    if (!span) return;
    const auto [a, b] = *span;
    const double minimum = k.limits.plan_cote_plaque_min;
    // The span runs along the hob's width and is measured from its left edge, so a worktop
    // starting to the left has a negative `a`. From −400 to 900 with a hob 600 wide, 400 is free
    // on the left and 300 on the right.
    const double left = -a;
    const double right = b - hob.width;
    if (left >= minimum - 0.5 && right >= minimum - 0.5) return;
    // The message names the tighter side, the right one when both are equal.
    const bool on_right = right <= left;
    BilanFinding f = kitchen_finding(
        placement_text(
            "« {} » : {} mm de plan de travail à {} (au moins {} mm de chaque côté pour poser une casserole et "
            "tourner les queues de poêle).",
            {hob.name, whole_mm_text(std::max(on_right ? right : left, 0.0)),
             placement_text(on_right ? "droite" : "gauche"), format_number(minimum)}),
        hob, "plan_cote_plaque", {});
    // A move helps only if the stretch holds the hob and the minimum on both sides: a minimum of
    // 300 and a hob of 600 need 1200. Given that much, the two sides cannot both be short.
    if (b - a >= 2 * minimum + hob.width) {
        // Positive shifts go right, negative ones left. With a minimum of 300, 200 on the left
        // gives +100; 500 on the left and 200 on the right give −100.
        const double shift = left < minimum ? minimum - left : right - minimum;
        const PlanFrame frame = PlanFrame::of(0, 0, hob.rotation_y_deg);
        // Turns the shift from the hob's width axis into plan coordinates: at 90°, +100 becomes dx
        // 0 and dz −100.
        const std::int32_t dx = whole_offset(shift * frame.cos_r);
        const std::int32_t dz = whole_offset(-shift * frame.sin_r);
        // The rounded move is offered only if a worktop still carries the hob there.
        if (find_supporting_worktop(moved_by(hob, dx, dz), k.placed)) f.fix = move_fix({dx, dz});
    }
    k.out.push_back(std::move(f));
}

// Both callers run this only for a project with a room. Distances are straight lines in plan from
// the sink's centre; heights and pipe routes play no part.
void water_check(KitchenContext& k) {
    const std::vector<PlanPoint> water = water_points(k.project);
    if (water.empty()) return;
    const double limit = k.limits.evier_eau_max;
    // The exact opposite of the test that raises the finding, so an accepted move also settles it.
    const auto near_water = [&](const Appliance& sink) {
        const PlanPoint c = appliance_centre(sink);
        return std::any_of(water.begin(), water.end(), [&](PlanPoint p) { return distance(c, p) <= limit; });
    };
    for (const Appliance& sink : k.appliances) {
        if (sink.kind != ApplianceKind::Sink) continue;
        const PlanPoint c = appliance_centre(sink);
        // Starting from infinity lets the first water point always win; the list is known not to
        // be empty here.
        double d = std::numeric_limits<double>::infinity();
        for (const PlanPoint& p : water) d = std::min(d, distance(c, p));
        if (!(d > limit)) continue;
        BilanFinding f = kitchen_finding(
            placement_text(
                "« {} » à {} mm de l'arrivée d'eau (au-delà de {} mm) : prévoir une rallonge d'évacuation avec "
                "une pente de 1 à 3 %, ou rapprocher l'évier.",
                {sink.name, whole_mm_text(d), format_number(limit)}),
            sink, "evier_eau", {});
        if (k.propose_moves) {
            if (const auto move = propose_appliance_move(k.project, k.elements, sink, near_water))
                f.fix = move_fix(*move);
        }
        k.out.push_back(std::move(f));
    }
}

void dishwasher_check(KitchenContext& k) {
    std::vector<const Appliance*> sinks;
    for (const Appliance& a : k.appliances) {
        if (a.kind == ApplianceKind::Sink) sinks.push_back(&a);
    }
    if (sinks.empty()) return;
    const double limit = k.limits.lave_vaisselle_evier_max;
    for (const Appliance& dishwasher : k.appliances) {
        if (dishwasher.kind != ApplianceKind::Dishwasher) continue;
        // The strict comparison below keeps the first sink of the list when two are equally near.
        const Appliance* nearest = sinks.front();
        double gap = box_gap(dishwasher, *nearest);
        for (const Appliance* s : sinks) {
            const double g = box_gap(dishwasher, *s);
            if (g < gap) {
                gap = g;
                nearest = s;
            }
        }
        if (!(gap > limit)) continue;
        BilanFinding f = kitchen_finding(
            placement_text("« {} » à {} mm de « {} » (au-delà de {} mm) : tuyau d'évacuation trop long, risque de "
                           "refoulement. Rapprochez-le de l'évier.",
                           {dishwasher.name, whole_mm_text(gap), nearest->name, format_number(limit)}),
            dishwasher, "lave_vaisselle_evier", {element_of(*nearest)});
        if (k.propose_moves) {
            const auto move = propose_appliance_move(k.project, k.elements, dishwasher, [&](const Appliance& moved) {
                // Any sink will do for the new place, not only the one named in the message.
                return std::any_of(sinks.begin(), sinks.end(),
                                   [&](const Appliance* s) { return box_gap(moved, *s) <= limit; });
            });
            if (move) f.fix = move_fix(*move);
        }
        k.out.push_back(std::move(f));
    }
}

void cold_hot_check(KitchenContext& k) {
    const double limit = k.limits.isolation_froid_four;
    for (const Appliance& cold : k.appliances) {
        if (!is_cold(cold.kind)) continue;
        for (const Appliance& hot : k.appliances) {
            if (hot.kind != ApplianceKind::Oven && hot.kind != ApplianceKind::Range) continue;
            // Only appliances whose height bands overlap are compared. The comparisons are strict,
            // so an oven starting at 850 directly above a freezer that ends at 850 is not counted.
            if (!(hot.position.y < cold.position.y + cold.height && cold.position.y < hot.position.y + hot.height))
                continue;
            const double gap = box_gap(cold, hot);
            if (!(gap < limit - 0.5)) continue;
            // Each cold and hot pair too close gives its own finding, so a fridge between two
            // ovens can appear twice.
            k.out.push_back(kitchen_finding(
                placement_text(
                    "« {} » à {} mm de « {} » (moins de {} mm) : la chaleur du four fait travailler le froid. "
                    "Ajoutez un panneau isolant entre les deux ou éloignez-les.",
                    {cold.name, whole_mm_text(gap), hot.name, format_number(limit)}),
                cold, "froid_four", {element_of(hot)}));
        }
    }
}

void triangle_check(KitchenContext& k) {
    // Takes the first match in list order, so with several sinks, hobs or cold appliances only one
    // of each shapes the triangle.
    const auto first = [&](auto pick) -> const Appliance* {
        const auto it = std::find_if(k.appliances.begin(), k.appliances.end(),
                                     [&](const Appliance& a) { return pick(a.kind); });
        return it == k.appliances.end() ? nullptr : &*it;
    };
    const Appliance* sink = first([](ApplianceKind kind) { return kind == ApplianceKind::Sink; });
    const Appliance* hob = first(is_hob);
    const Appliance* cold = first(is_cold);
    if (!sink || !hob || !cold) return;
    const PlanPoint s = appliance_centre(*sink);
    const PlanPoint h = appliance_centre(*hob);
    const PlanPoint c = appliance_centre(*cold);
    // The perimeter between the three centres, in millimetres. A value equal to either limit is
    // still within the range and leaves the verdict null.
    const double p = distance(s, h) + distance(h, c) + distance(c, s);
    const char* verdict = p < k.limits.triangle_min   ? "les postes se gênent : écartez-les"
                          : p > k.limits.triangle_max ? "trop de pas entre les postes : rapprochez-les"
                                                      : nullptr;
    if (!verdict) return;
    k.out.push_back(kitchen_finding(
        placement_text("Triangle d'activité évier–plaque–froid de {} m (conseillé : {} à {} m) : {}.",
                       {format_number(std::round(p / 100) / 10), format_number(k.limits.triangle_min / 1000),
                        format_number(k.limits.triangle_max / 1000), placement_text(verdict)}),
        *sink, "triangle", {element_of(*hob), element_of(*cold)}, BilanLevel::Info));
}

}  // namespace kitchen_checks_impl

std::optional<std::pair<std::int32_t, std::int32_t>> propose_appliance_move(
    const Project& project, std::span<const CabinetBuild> elements, const Appliance& appliance,
    const std::function<bool(const Appliance&)>& accept) {
    using namespace kitchen_checks_impl;
    Project without = project;
    // The appliance is taken out of a copy of the project, so that its present place does not
    // stand in the way of the search.
    std::erase_if(without.appliances, [&](const Appliance& a) { return a.id == appliance.id; });
    const PlacementResult placed = auto_place_appliance(without, elements, appliance, std::nullopt, std::nullopt);
    if (!placed) return std::nullopt;
    const auto turn = [](double v) {
        // `fmod` keeps the sign of its input, so −90 must be brought up to 270 before two turns
        // can be compared.
        const double m = std::fmod(v, 360.0);
        return m < 0 ? m + 360 : m;
    };
    const double r = appliance.rotation_y_deg;
    const double r2 = placed->rotation_y_deg;
    // The smaller of the two turns is the real angle between the directions: 350° and 10° give 340
    // and 20, hence 20. The correction carries only dx and dz, so a place that needs another angle
    // or height cannot be offered.
    if (std::min(turn(r2 - r), turn(r - r2)) > 0.5 || std::fabs(placed->position.y - appliance.position.y) > 0.5)
        return std::nullopt;
    const std::int32_t dx = whole_offset(placed->position.x - appliance.position.x);
    const std::int32_t dz = whole_offset(placed->position.z - appliance.position.z);
    if (dx == 0 && dz == 0) return std::nullopt;
    // Built from the present place and the rounded offsets, not from the place found, so the tests
    // below judge what the correction really gives.
    const Appliance moved = moved_by(appliance, dx, dz);
    // A hob or sink keeps its own height and moves by whole millimetres, so it is checked again
    // that a worktop carries it there.
    if ((appliance.kind == ApplianceKind::Hob || appliance.kind == ApplianceKind::Sink) &&
        !find_supporting_worktop(moved, placed_parts_of(elements)))
        return std::nullopt;
    // The caller's own rule has the last word: a place that suits the automatic placement may
    // still break the rule that asked for the move.
    if (!accept(moved)) return std::nullopt;
    return std::pair{dx, dz};
}

std::vector<BilanFinding> check_kitchen_layout(const Project& project, std::span<const CabinetBuild> elements) {
    using namespace kitchen_checks_impl;
    const SeuilsImplantation limits = effective_layout_thresholds(project);
    std::vector<BilanFinding> out;
    // The context refers to `limits` and `out`, which is why both are declared before it.
    KitchenContext k{project, elements, limits, placed_parts_of(elements), out, project.appliances};
    if (project.room) water_check(k);
    for (const Appliance& hob : project.appliances) {
        if (!is_hob(hob.kind)) continue;
        window_check(k, hob);
        hood_check(k, hob);
        // A range gets the window, hood and oven checks but not this one or the worktop check,
        // which are for separate hobs.
        if (hob.kind == ApplianceKind::Hob) drawer_check(k, hob);
        oven_check(k, hob);
        if (hob.kind == ApplianceKind::Hob) worktop_side_check(k, hob);
    }
    dishwasher_check(k);
    cold_hot_check(k);
    triangle_check(k);
    return out;
}

std::optional<BilanFinding> kitchen_rule_broken_at(const Project& project, std::span<const CabinetBuild> elements,
                                                   const Appliance& appliance) {
    using namespace kitchen_checks_impl;
    // A copy is edited so that the project stays as it is: an appliance already in it is replaced
    // at its own index, a new one is added at the end.
    std::vector<Appliance> appliances = project.appliances;
    const auto same = std::find_if(appliances.begin(), appliances.end(),
                                   [&](const Appliance& a) { return a.id == appliance.id; });
    if (same != appliances.end()) {
        *same = appliance;
    } else {
        appliances.push_back(appliance);
    }
    const SeuilsImplantation limits = effective_layout_thresholds(project);
    std::vector<BilanFinding> out;
    // The empty list stands for `placed`, which none of the checks below read, and `false`
    // switches off the search for moves.
    KitchenContext k{project, elements, limits, {}, out, appliances, false};
    // The rules that depend on where the appliance stands. A hob under a
    // window and the worktop beside a hob are placement rules already; the
    // hood follows the hob, and the work triangle is only advice.
    if (project.room) water_check(k);
    // Every hob is checked, not just the given appliance, because an oven being placed can break a
    // rule of a hob that stays put.
    for (const Appliance& hob : appliances) {
        if (!is_hob(hob.kind)) continue;
        if (hob.kind == ApplianceKind::Hob) drawer_check(k, hob);
        oven_check(k, hob);
    }
    dishwasher_check(k);
    cold_hot_check(k);
    const std::uint32_t element = element_of(appliance);
    for (BilanFinding& f : out) {
        if (f.level < BilanLevel::Warning) continue;
        // Findings between other appliances do not count against this place. Being one of the
        // others is enough, though: a sink moved away from a dishwasher is named only in `ids`.
        if (f.object_id == element || std::find(f.ids.begin(), f.ids.end(), element) != f.ids.end())
            return std::move(f);
    }
    // The worktop that carries a cut-out tells it too close to its edge.
    return cutout_edge_warning(appliance, elements);
}

void kitchen_layout_findings(const Project& project, std::span<const CabinetBuild> elements,
                             std::vector<BilanFinding>& out) {
    for (BilanFinding& f : check_kitchen_layout(project, elements)) out.push_back(std::move(f));
}

}  // namespace vq
