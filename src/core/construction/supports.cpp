// System 32 rows, shelf pins and drawer runners: the holes in the carcass
// panels beside the openings, found by one search for the nearest panel.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "construction/drawer_systems.h"
#include "construction/drilling.h"
#include "construction/fitting_steps.h"
#include "construction/fittings.h"
#include "construction/interior_tree.h"
#include "construction/panel.h"
#include "construction/part_making.h"
#include "hardware/drawer_box_fittings.h"

namespace vq {

namespace {

// Label given to each hole of the rows; keep_opposite_holes_apart recognises those holes again by
// comparing against it, so drilling and comparison must go on sharing this constant.
constexpr std::string_view kSystem32 = "Système 32";

// The carcass panel that carries a hole at (y, z) on one side of an opening.
struct Support {
    // Index into the parts vector that was searched, valid as long as that vector keeps its order.
    std::size_t part = 0;
    // The x of the panel face turned to the opening: the upper x bound for a support on the left,
    // the lower one for a support on the right.
    double face_x = 0;
    bool origin_face = false;
};

// Keeps the sides and uprights whose bounds contain (y, z) within 0.5 mm and whose centre lies on
// the asked side of x_mid, then takes the one nearest to x_side. With x_side at 18, a left side
// spanning x 0 to 18 has distance 0 and gives face_x 18. On equal distances the earlier part wins.
std::optional<Support> find_support(const std::vector<BuiltPart>& parts, double y, double z, bool left, double x_side,
                                    double x_mid) {
    std::optional<Support> best;
    double best_distance = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const BuiltPart& p = parts[i];
        if (p.role != PartRole::LeftSide && p.role != PartRole::RightSide && p.role != PartRole::Upright) continue;
        const auto [lo, hi] = part_bounds(p);
        if (y < lo[1] - 0.5 || y > hi[1] + 0.5 || z < lo[2] - 0.5 || z > hi[2] + 0.5) continue;
        // A panel centred exactly on x_mid counts as being on the right.
        const bool on_left = (lo[0] + hi[0]) / 2 < x_mid;
        if (left != on_left) continue;
        // Stays zero when x_side falls within the panel's thickness, so a slight overlap still
        // finds the panel.
        double distance = 0;
        if (x_side < lo[0]) {
            distance = lo[0] - x_side;
        } else if (x_side > hi[0]) {
            distance = x_side - hi[0];
        }
        if (!best || distance < best_distance) {
            best = Support{i, left ? hi[0] : lo[0], origin_face_toward(p, {left ? 1.0 : -1.0, 0, 0})};
            best_distance = distance;
        }
    }
    // A panel 25 mm away or more is no support: the opening edge does not rest against it, and
    // callers skip the hole.
    if (best && best_distance < 25) return best;
    return std::nullopt;
}

// Returns a pointer into the library's own list, or null when no pin is named or the name is
// unknown. Among duplicates the first counts.
const ShelfPinDef* find_pin(const HardwareLibrary& hw, const std::optional<std::string>& name) {
    if (!name) return nullptr;
    for (const ShelfPinDef& pin : hw.shelf_pins) {
        if (pin.name == *name) return &pin;
    }
    return nullptr;
}

// Drills a front and a rear row on both sides of each shelf bay, every height lying on one grid
// counted from system32_origin, so that rows of neighbouring bays line up. The cabinet's system32
// setting is dereferenced unchecked and must be present.
void system32_rows(FittingsPass& pass) {
    BuildState& s = pass.state;
    const System32& grid = *s.cabinet.fittings.system32;
    const double front = carcass_depth(s.cabinet);
    const double y0 = pass.system32_origin;
    for (const ShelfBay& bay : s.shelf_bays) {
        const double x_mid = (bay.x_min + bay.x_max) / 2;
        // Index of the first grid height at least grid.first above the bay's bottom. With origin
        // 0, pitch 32, bottom 100 and first 37, 137 / 32 = 4.28 rounds up to 5, a hole at 160. The
        // 1e-9 keeps rounding noise from skipping a height that falls exactly on the grid.
        const double k_first = std::ceil((bay.y_bottom + grid.first - y0) / grid.pitch - 1e-9);
        // A row longer than any cabinet means a pitch no workshop drills; stop there, and where the
        // next hole would fall within the 0.01 mm at which holes are merged into one.
        double last = -std::numeric_limits<double>::infinity();
        for (int n = 0; n < 10000; ++n) {
            const double y = y0 + (k_first + n) * grid.pitch;
            // The height test is negated so that a NaN height ends the row as well.
            if (!(y <= bay.y_top - grid.first + 1e-6) || y - last < 0.01 - 1e-9) break;
            last = y;
            for (const bool left : {true, false}) {
                // Depth z grows towards the front: the front row is measured back from the carcass
                // depth, the rear row from z = 0.
                for (const double z : {front - grid.front_offset, grid.rear_offset}) {
                    const auto support = find_support(s.parts, y, z, left, left ? bay.x_min : bay.x_max, x_mid);
                    if (!support) continue;
                    drill_inside(s.parts[support->part], support->origin_face, {support->face_x, y, z}, grid.diameter,
                                 grid.depth, kSystem32);
                }
            }
        }
    }
}

// Each movable shelf without an outline gets up to four pin positions, left and right, front and
// rear. Each position is a hole below the shelf with, where the style asks for it, further holes
// above and below at 32 mm steps for moving the shelf.
void shelf_pins(FittingsPass& pass, const ShelfPinDef& pin) {
    BuildState& s = pass.state;
    const FittingStyle& style = s.cabinet.fittings;
    for (std::size_t i = 0; i < s.parts.size(); ++i) {
        if (s.parts[i].role != PartRole::MobileShelf || s.parts[i].outline) continue;
        // With System 32 the rows already supply the holes, so the four pins are counted and
        // nothing is drilled here.
        if (style.system32) {
            add_hardware_count(pass.tally, pin.name, 4);
            continue;
        }
        const auto [lo, hi] = part_bounds(s.parts[i]);
        const double y_pin = lo[1] - pin.below;
        const double x_mid = (lo[0] + hi[0]) / 2;
        // Holes on each side of the central one. The division drops the remainder, so a row of 4
        // and a row of 5 both give 2 below, 2 above and the centre.
        const std::int64_t half = style.shelf_pin_row / 2;
        for (const bool left : {true, false}) {
            for (const double z : {hi[2] - pin.front_offset, lo[2] + pin.rear_offset}) {
                const auto support = find_support(s.parts, y_pin, z, left, left ? lo[0] : hi[0], x_mid);
                if (!support) continue;
                BuiltPart& panel = s.parts[support->part];
                const auto [plo, phi] = part_bounds(panel);
                // Offsets that leave the panel are all dropped below: a huge row count need not walk them.
                const double reach = (phi[1] - plo[1]) / 32 + 2;
                // A panel 720 mm high gives a reach of 24.5, hence at most 24 steps each way,
                // enough to cross it from any height. The finiteness test comes first because
                // converting an infinite or NaN value to an integer is undefined.
                const std::int64_t walked =
                    std::isfinite(reach) && reach < static_cast<double>(half) ? static_cast<std::int64_t>(reach) : half;
                for (std::int64_t m = 0; m <= 2 * walked; ++m) {
                    // Walks outward from the shelf: m = 0, 1, 2, 3, 4 gives k = 0, -1, 1, -2, 2.
                    // The hole that carries the shelf thus comes first, and the extra ones give
                    // way to it.
                    const std::int64_t k = m == 0 ? 0 : (m % 2 == 1 ? -(m + 1) / 2 : m / 2);
                    const double y = y_pin + 32.0 * static_cast<double>(k);
                    const Vec3 point{support->face_x, y, z};
                    // The extra holes are optional: one is dropped when its centre is closer than
                    // a pin diameter to the panel's top or bottom, or when it collides with
                    // drilling already there. The central hole skips these tests.
                    if (k != 0) {
                        if (y < plo[1] + pin.diameter || y > phi[1] - pin.diameter) continue;
                        const Vec3 rel{point[0] - panel.origin[0], point[1] - panel.origin[1],
                                       point[2] - panel.origin[2]};
                        // Projects the point, taken from the panel's origin, onto the panel's
                        // length and width axes, the coordinates in which collisions are tested.
                        const auto dot = [&](const Vec3& a) { return rel[0] * a[0] + rel[1] * a[1] + rel[2] * a[2]; };
                        if (drilling_collides(panel, support->origin_face ? 1 : 0, dot(panel.length_axis),
                                              dot(panel.width_axis), pin.diameter, pin.depth)) {
                            continue;
                        }
                    }
                    drill_inside(panel, support->origin_face, point, pin.diameter, pin.depth, pin.name);
                }
                // One pin for each supported position, however many holes its row has.
                add_hardware_count(pass.tally, pin.name, 1);
            }
        }
    }
}

// Holes of rows and pins drilled from both faces of a panel keep 1 mm apart.
void keep_opposite_holes_apart(FittingsPass& pass) {
    const std::optional<std::string>& pin = pass.state.cabinet.fittings.shelf_pin;
    const auto counts = [&](const Drilling& d) { return d.label == kSystem32 || (pin && d.label == *pin); };
    for (BuiltPart& part : pass.state.parts) {
        bool face0 = false, face1 = false;
        for (const Machining& m : part.machining) {
            const auto* d = std::get_if<Drilling>(&m);
            if (!d || d->face > 1 || !counts(*d)) continue;
            (d->face == 0 ? face0 : face1) = true;
        }
        if (!face0 || !face1) continue;
        for (Machining& m : part.machining) {
            auto* d = std::get_if<Drilling>(&m);
            if (d && d->face <= 1 && counts(*d)) d->depth = std::min(d->depth, (part.thickness - 1) / 2);
        }
    }
}

}  // namespace

// The depth limit must come last, since it looks at the holes that the rows and the pins have
// already put on both faces.
void fit_shelf_supports(FittingsPass& pass) {
    if (pass.system32) system32_rows(pass);
    const FittingStyle& style = pass.state.cabinet.fittings;
    if (const ShelfPinDef* pin = find_pin(pass.state.library.hardware, style.shelf_pin)) shelf_pins(pass, *pin);
    keep_opposite_holes_apart(pass);
}

// Distances of the runner screws from the carcass front, all of the form 37 + 32n. Length 500 has
// two segments: the last hole is floor(426 / 32) * 32 + 37 = 453, the middle one is 250 moved to
// the nearest such value, 261, giving 37, 261, 453.
std::vector<double> runner_hole_positions(double length) {
    const int segments = length < 375 ? 1 : length < 575 ? 2 : 3;
    // Taking off 74, twice 37, keeps the last hole at least 37 mm from the rear end; the clamp to
    // zero makes very short lengths fall back to 37.
    const double last = std::floor(std::max(length - 74, 0.0) / 32) * 32 + 37;
    std::vector<double> raw{37};
    for (int i = 1; i < segments; ++i) {
        raw.push_back(std::min(last, std::max(37.0, std::round((i * length / segments - 37) / 32) * 32 + 37)));
    }
    raw.push_back(last);
    std::vector<double> positions;
    for (double p : raw) {
        // A short runner yields 37 as both first and last hole; the repeat is dropped so that the
        // screw isn't drilled or counted twice.
        if (positions.empty() || std::abs(p - positions.back()) >= 1e-6) positions.push_back(p);
    }
    return positions;
}

namespace {

// The drawer number N of an identifier ".../tiroir<N>/<last>", or none.
std::optional<std::uint64_t> drawer_number(std::string_view id) {
    const std::size_t last = id.rfind('/');
    if (last == std::string_view::npos) return std::nullopt;
    const std::string_view head = id.substr(0, last);
    const std::size_t before = head.rfind('/');
    std::string_view piece = before == std::string_view::npos ? head : head.substr(before + 1);
    if (!piece.starts_with("tiroir")) return std::nullopt;
    piece.remove_prefix(6);
    if (piece.starts_with('+')) piece.remove_prefix(1);
    if (piece.empty() || !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    if (error != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
    return n;
}

// Settles in turn the drawer's system and runner, the runner height y_run and the screw positions,
// then drills the carcass panels, the sides of a wooden box and, for some systems, the front. The
// later steps reuse y_run, the positions and the panel faces found earlier.
void fit_drawer(FittingsPass& pass, std::size_t front_index, const RunnerDef& cabinet_runner,
                const std::vector<const Zone*>& nodes) {
    BuildState& s = pass.state;
    const HardwareLibrary& hw = s.library.hardware;
    const BuiltPart front = s.parts[front_index];
    const double z_front = carcass_depth(s.cabinet);

    const Drawer* drawer = nullptr;
    // Numbers in identifiers start at 1, hence the index *n - 1. Zero, a number beyond the zone's
    // drawers or an unknown zone leaves drawer null, and the cabinet's own runner applies.
    if (const auto n = drawer_number(front.id); n && front.zone && *n >= 1) {
        const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const Zone* z) { return z->id == *front.zone; });
        if (node != nodes.end()) {
            const std::vector<const Drawer*> drawers = collect_drawers(**node);
            if (*n <= drawers.size()) drawer = drawers[*n - 1];
        }
    }
    std::optional<DrawerSystemDef> system;
    const RunnerDef* runner = &cabinet_runner;
    if (drawer) {
        std::optional<std::string_view> name;
        if (drawer->slide_system) name = *drawer->slide_system;
        system = find_drawer_system(hw.drawer_systems, name,
                                    std::holds_alternative<DrawerSystem::Prefab>(drawer->system.value));
        if (system->runner) {
            // The system's runner replaces the cabinet's when the library knows it; otherwise the
            // cabinet's stays.
            if (const RunnerDef* own = find_runner(hw.runners, *system->runner)) runner = own;
        }
    }
    const bool undermount = system && system->undermount.has_value();
    const bool metal = system && system->metal_box;
    const bool plain = !system || metal;
    const auto [flo, fhi] = part_bounds(front);
    const double x_mid = (flo[0] + fhi[0]) / 2;
    const bool named = front.id.ends_with("facade");
    std::vector<std::size_t> sides, bottoms, backs;
    if (named) {
        // Cutting the 6 letters of "facade" leaves the start shared by the drawer's parts:
        // "a/tiroir1/facade" gives "a/tiroir1/", whose slash keeps the parts of tiroir10 out.
        const std::string_view prefix = std::string_view(front.id).substr(0, front.id.size() - 6);
        for (std::size_t i = 0; i < s.parts.size(); ++i) {
            const BuiltPart& p = s.parts[i];
            if (!p.id.starts_with(prefix)) continue;
            if (p.role == PartRole::DrawerSide) sides.push_back(i);
            if (p.role == PartRole::DrawerBottom) bottoms.push_back(i);
            if (p.role == PartRole::DrawerBack) backs.push_back(i);
        }
    }
    const bool wooden_box = system && !metal && !undermount && named && !sides.empty();
    // Height used when no box part tells better: a fixed rise above the front's lower edge.
    double y_run = flo[1] + runner->side_hole_dy;
    bool bottom_found = false;
    if (wooden_box) {
        const auto [slo, shi] = part_bounds(s.parts[sides.front()]);
        y_run = (slo[1] + shi[1]) / 2;
        if (pass.system32) {
            const double pitch = s.cabinet.fittings.system32->pitch;
            // Moves the runner to the nearest grid height if the slide still fits on the box side.
            // For a side from 100 to 200, origin 0 and pitch 32, 150 becomes 160; a 45 mm slide
            // then spans 137.5 to 182.5 and the move is kept.
            const double ys = pass.system32_origin + std::round((y_run - pass.system32_origin) / pitch) * pitch;
            if (ys - runner->slide_height / 2 >= slo[1] - 1e-6 && ys + runner->slide_height / 2 <= shi[1] + 1e-6) {
                y_run = ys;
            }
        }
    } else if (undermount && named && !bottoms.empty()) {
        y_run = part_bounds(s.parts[bottoms.front()]).min[1] + system->undermount->screw_above_bottom;
        bottom_found = true;
    } else if (metal && named && !bottoms.empty()) {
        y_run = part_bounds(s.parts[bottoms.front()]).min[1] + 24;
        bottom_found = true;
    }
    if (undermount) add_hardware_count(pass.tally, "Dispositifs de verrouillage de coulisse invisible (paire)", 1);

    std::vector<double> positions = runner->side_hole_z;
    if (named && !sides.empty()) {
        double longest = 0;
        for (std::size_t i : sides) {
            const auto [lo, hi] = part_bounds(s.parts[i]);
            longest = std::max(longest, hi[2] - lo[2]);
        }
        if (longest > 0) {
            // The longest box side is matched to the nearest length from 250 to 650 in steps of
            // 50. The strict comparison gives ties to the shorter one: 475 becomes 450, with holes
            // at 37, 229 and 389.
            double nominal = 250;
            for (double l = 250; l <= 650; l += 50) {
                if (std::abs(l - longest) < std::abs(nominal - longest)) nominal = l;
            }
            positions = runner_hole_positions(nominal);
        }
    }
    // Two runners per drawer, so twice the positions, counted even where no panel is found to
    // drill.
    add_hardware_count(pass.tally, "Vis système Ø6,3", static_cast<std::uint32_t>(2 * positions.size()));

    std::optional<double> face_left, face_right;
    for (const bool left : {true, false}) {
        for (double p : positions) {
            const auto support = find_support(s.parts, y_run, z_front - p, left, left ? flo[0] : fhi[0], x_mid);
            if (!support) continue;
            drill_inside(s.parts[support->part], support->origin_face, {support->face_x, y_run, z_front - p},
                         runner->diameter, runner->depth, runner->name);
            (left ? face_left : face_right) = support->face_x;
        }
    }
    if (wooden_box) {
        const std::string label(tr(s, "Avant-trou de coulisse sur le côté du coffre"));
        for (std::size_t i : sides) {
            BuiltPart& side = s.parts[i];
            const auto [lo, hi] = part_bounds(side);
            // The pilot holes go into the outer face of each box side, the one turned to the
            // carcass panel, at the same height and depths as the carcass holes.
            const bool right = (lo[0] + hi[0]) / 2 >= x_mid;
            const bool origin_face = origin_face_toward(side, {right ? 1.0 : -1.0, 0, 0});
            for (double p : positions) {
                const double z = z_front - p;
                // Positions within 5 mm of either end of the side are left out.
                if (lo[2] + 5 < z && z < hi[2] - 5) {
                    drill_inside(side, origin_face, {right ? hi[0] : lo[0], y_run, z}, runner->box_pilot_diameter,
                                 runner->box_pilot_depth, label);
                }
            }
        }
    }
    if (plain) {
        BuiltPart& f = s.parts[front_index];
        // Horizontal position counted from the front's left edge. With the carcass face at 18, a
        // hole edge distance of 12 and the front starting at 2, it is 28. Without a support the
        // distance is taken from the front's own edge.
        const double left_v = face_left ? *face_left + runner->front_hole_edge - flo[0] : runner->front_hole_edge;
        const double right_v =
            face_right ? *face_right - runner->front_hole_edge - flo[0] : f.width - runner->front_hole_edge;
        std::vector<double> ups;
        if (metal && bottom_found && named && !backs.empty()) {
            const auto [blo, bhi] = part_bounds(s.parts[backs.front()]);
            // Metal boxes get two holes 32 mm apart, the lower one depending on the height of the
            // back. With the bottom's underside at 120, a back 100 high and the front starting at
            // 100, they sit at 67.5 and 99.5 above the front's lower edge.
            const double a =
                part_bounds(s.parts[bottoms.front()]).min[1] + (bhi[1] - blo[1] < 80 ? 32.5 : 47.5) - flo[1];
            for (double u : {a, a + 32}) {
                if (u > 0 && u < f.length) ups.push_back(u);
            }
        } else {
            ups.push_back(f.length / 2);
        }
        for (double v : {left_v, right_v}) {
            for (double u : ups) {
                if (!inside_face(f, u, v)) continue;
                f.machining.push_back(Drilling{runner->name, round_mm(u), round_mm(v), f.thickness,
                                               runner->front_hole_diameter, runner->front_hole_depth, 0});
            }
        }
    }
    add_hardware_count(pass.tally, runner->name, 1);
}

}  // namespace

// Without a known cabinet runner no drawer is fitted, even one whose system names its own. The
// zones are collected once for all fronts, as pointers into the cabinet's tree.
void fit_drawer_runners(FittingsPass& pass) {
    BuildState& s = pass.state;
    const std::optional<std::string>& name = s.cabinet.fittings.runner;
    if (!name) return;
    const RunnerDef* runner = find_runner(s.library.hardware.runners, *name);
    if (!runner) return;
    std::vector<const Zone*> nodes;
    collect_interior_nodes(s.cabinet.root, nodes);
    for (std::size_t i = 0; i < s.parts.size(); ++i) {
        if (s.parts[i].role == PartRole::DrawerFront) fit_drawer(pass, i, *runner, nodes);
    }
}

}  // namespace vq
