// Hinged doors: the hinge of each door, its checks against the hinge chart,
// where its hinges go, and their cups, pilot holes and mounting plates.

#include <algorithm>
#include <cmath>
#include <limits>

#include "construction/drilling.h"
#include "construction/fitting_steps.h"
#include "construction/fittings.h"
#include "construction/interior_tree.h"
#include "construction/part_making.h"
#include "format/number.h"

namespace vq {

namespace {

// Plate holes are pairs whose second value runs along the door's height, counted from the hinge
// centre. The result is the farthest hole above or below that centre, and 0 when the hinge has no
// plate holes.
double largest_plate_offset(const HingeDef& hinge) {
    double m = 0;
    for (const auto& [a, b] : hinge.plate_holes) m = std::max(m, std::abs(b));
    return m;
}

// Shortest length that holds two hinges. Each centre stays m + 19 from its end, and the centres
// stay apart by 2m + 18 or a cup diameter, whichever is larger. With m = 16 and a 35 mm cup:
// max(50, 35) + 32 + 38 = 120, which puts hinges at 35 and 85, 50 apart.
double minimum_door_length(const HingeDef& hinge) {
    const double m = largest_plate_offset(hinge);
    return std::max(2 * m + 18, hinge.cup_diameter) + 2 * m + 38;
}

// The count that a chart's rows give for `value`.
double chart_count(const std::vector<std::pair<double, std::uint32_t>>& rows, double step, double value) {
    if (rows.empty()) return 2;
    // The first row whose limit reaches the value wins, so rows must be in ascending order of
    // limit. The small tolerance keeps a value equal to the limit in that row despite rounding.
    for (const auto& [limit, count] : rows) {
        if (value <= limit + 1e-9) return count;
    }
    const auto& [limit, count] = rows.back();
    // Without a positive step the chart cannot be extended, so its last count stands for larger
    // values.
    if (!(step > 0)) return count;
    // Past the last row, one hinge is added per step begun. With a last row of (2000, 4) and a
    // step of 400, 2500 gives ceil(1.25) = 2, hence 6 hinges. At least one is added, and the cap
    // bounds the result for huge values or tiny steps.
    const double extra = std::min(std::max(1.0, std::ceil((value - limit) / step - 1e-9)), 4294967295.0);
    return count + extra;
}

// True when the span g - r to g + r overlaps an obstacle's span. Spans that merely touch do not
// count, thanks to the 1e-6 slack on both ends.
bool meets_obstacle(double g, double r, const std::vector<std::pair<double, double>>& obstacles) {
    return std::any_of(obstacles.begin(), obstacles.end(),
                       [&](const auto& o) { return g + r > o.first + 1e-6 && o.second - 1e-6 > g - r; });
}

}  // namespace

// Positions are centres measured from the start of `length`, and obstacles must use that same
// origin. A placement rule other than MaxDistance is obeyed as it stands when it yields enough
// positions; MaxDistance is combined with the chart; otherwise two hinges are placed by the
// fallback at the end. An empty result means the door is too short for two.
std::vector<double> hinge_positions(const HingeDef& hinge, const HingeChart& chart, double length, double width,
                                    double weight, const std::vector<std::pair<double, double>>& obstacles) {
    std::vector<double> rule = placement_positions(hinge.rule, length);
    const std::size_t n = rule.size();
    if (std::holds_alternative<PlacementRule::Unique>(hinge.rule.value) && n >= 1) return rule;
    const bool spread = std::holds_alternative<PlacementRule::MaxDistance>(hinge.rule.value);
    if (n >= 2 && !spread) return rule;
    if (n >= 2) {
        const double by_height = chart_count(chart.by_height, chart.height_step, length);
        double by_weight = chart_count(chart.by_weight, chart.weight_step, weight);
        // Extra width adds a hinge to the weight count only, so it has no effect when the height
        // already calls for more.
        if (width > chart.wide_door + 1e-9) by_weight += 1;
        double count = std::max(by_height, by_weight);
        if (count < 3) count = 2;
        // The chart can raise the number given by the rule but never lower it. Below three, the
        // chart asks for no intermediate hinge.
        count = std::max(count, static_cast<double>(n));
        const double first = rule.front();
        const double last = rule.back();
        // Half the height kept for one plate: its farthest hole plus 9 mm. Two centres 2r apart
        // therefore have touching, not overlapping, spans.
        const double r = (hinge.plate_holes.empty() ? 0 : largest_plate_offset(hinge)) + 9;
        const double step = chart.grid_pitch > 0 ? chart.grid_pitch : 32;
        // Only the rule's first and last positions are kept. Those between are recomputed so that
        // they spread evenly for the new total.
        std::vector<double> positions{first};
        // A count beyond what the door can hold is a fault of the chart, not hinges to stack on
        // one another: along its length, a hinge every two plate reaches at the closest. A
        // weight step of a gram or a handle of a tonne would otherwise give every door
        // thousands of hinges, and their drillings, documents and labels with them.
        const double held = std::floor(length / (2 * r) + 1e-9) + 1;
        // Both the count and the bound are at least n, which is at least 2, so the divisor total -
        // 1 below cannot be zero.
        const auto total = static_cast<std::size_t>(std::min({count, std::max(held, static_cast<double>(n)), 10000.0}));
        for (std::size_t j = 1; j + 1 < total; ++j) {
            // Even spacing, then rounding to the grid counted from the first hinge. From 100 to
            // 1900 with four hinges, the second falls at 700; on a 32 mm grid, 600 / 32 = 18.75
            // rounds to 19, giving 708.
            double e = first + static_cast<double>(j) * (last - first) / static_cast<double>(total - 1);
            if (chart.grid_pitch > 0) e = first + std::round((e - first) / chart.grid_pitch) * chart.grid_pitch;
            const double previous = positions.back();
            double placed = e;
            // Tries the ideal spot, then moves away one step at a time, upwards first. A candidate
            // must stay 2r from the hinge already placed below and from the last one, and clear
            // the obstacles. If none of the seven fits, the ideal spot is kept so that the count
            // is still met.
            for (int k : {0, 1, -1, 2, -2, 3, -3}) {
                const double g = e + k * step;
                if (previous + 2 * r - 1e-6 < g && g < last - 2 * r + 1e-6 && !meets_obstacle(g, r, obstacles)) {
                    placed = g;
                    break;
                }
            }
            positions.push_back(placed);
        }
        positions.push_back(last);
        return positions;
    }
    const double m = largest_plate_offset(hinge);
    if (!(length >= minimum_door_length(hinge) - 1e-9)) return {};  // a length that is not a number too
    // A quarter of the length from each end, but never nearer than m + 19. A 720 mm door with m =
    // 16 gets 180 and 540.
    const double d = std::max(length / 4, m + 19);
    return {d, length - d};
}

namespace {

// A door's values shared by the placing and the drilling of its hinges.
struct DoorHinges {
    // Index of the door in the build's parts.
    std::size_t part = 0;
    const HingeDef* hinge = nullptr;
    // 0 puts the hinges on the door's low x edge; other values reaching this step put them on the
    // high x edge.
    std::uint8_t side = 0;
    Vec3 lo{}, hi{};
    double hinge_edge = 0;
    // Distance of the cup centre across the door's width, from the same zero as the door's v
    // coordinate.
    double cup_offset = 0;
    double bottom = 0, top = 0;  // usable range from the door's bottom edge
    double reach = 9;
    // Shelf spans along the height, measured from the door's bottom edge and not from `bottom`.
    std::vector<std::pair<double, double>> obstacles;
    double front_plane = 0;
    double plate_step = 32;
};

// Handles the cabinet's hinged doors one after the other. `run` first gathers what the doors
// share, then `fit_door` takes each door through its warnings, placing, optional snapping and
// drilling. Nothing in the class adds to the build's parts, so the part indices it keeps stay
// valid.
class DoorStep {
public:
    DoorStep(FittingsPass& pass, const HingeDef& hinge) : pass_(pass), s_(pass.state), cabinet_hinge_(hinge) {}

    void run() {
        const Cabinet& c = s_.cabinet;
        const HardwareLibrary& hw = s_.library.hardware;
        const FittingStyle& style = c.fittings;
        if (style.shelf_pin) {
            for (const ShelfPinDef& pin : hw.shelf_pins) {
                if (pin.name == *style.shelf_pin) {
                    // How far a shelf pin reaches below the shelf it carries: half its diameter
                    // plus `below`. It stays 0 if no pin is chosen or the name is not in the
                    // library.
                    pin_reach_ = pin.diameter * 0.5 + pin.below;
                    break;
                }
            }
        }
        std::vector<const Zone*> nodes;
        collect_interior_nodes(c.root, nodes);
        for (const Zone* node : nodes) {
            const auto* leaf = std::get_if<Leaf>(&node->content);
            const auto* door = leaf ? std::get_if<Door>(&leaf->front.value) : nullptr;
            if (door && door->double_door) double_leaves_.push_back(node->id);
        }
        // Step used to shift a hinge whose plate holes are taken. The system 32 pitch comes first
        // so that a shift stays on that grid; `style.system32` must hold a value whenever the pass
        // flag is set, as it is read unchecked.
        plate_step_ = pass_.system32                  ? style.system32->pitch
                      : hw.hinge_chart.grid_pitch > 0 ? hw.hinge_chart.grid_pitch
                                                      : 32;
        for (std::size_t i = 0; i < s_.parts.size(); ++i) {
            const BuiltPart& part = s_.parts[i];
            if (part.role != PartRole::Door || part.excluded || part.hinge_side == 2) continue;
            fit_door(i, nodes);
        }
    }

private:
    FittingsPass& pass_;
    BuildState& s_;
    const HingeDef& cabinet_hinge_;
    double pin_reach_ = 0;
    double plate_step_ = 32;
    std::vector<std::uint32_t> double_leaves_;

    const HingeDef* find_hinge(std::string_view name) const {
        for (const HingeDef& h : s_.library.hardware.hinges) {
            if (h.name == name) return &h;
        }
        return nullptr;
    }

    // Adds a warning once per cabinet and text. Two doors of the same width would otherwise repeat
    // the same sentence; the finding kept points to the zone of the first one.
    void push_door_warning(const BuiltPart& door, std::string_view code, std::string text,
                           std::optional<BilanFix> fix) {
        for (const BilanFinding& f : s_.warnings) {
            if (f.message == text && f.object_id == s_.cabinet.id) return;
        }
        BilanFinding& f = add_finding(s_, std::move(text), BilanLevel::Warning, door.zone);
        f.fix = fix;
        f = tag_warning(std::move(f), code, {});
    }

    void fit_door(std::size_t index, const std::vector<const Zone*>& nodes) {
        const Cabinet& c = s_.cabinet;
        const HingeChart& chart = s_.library.hardware.hinge_chart;
        BuiltPart& door = s_.parts[index];
        const HingeDef* hinge = &cabinet_hinge_;
        if (door.zone) {
            const auto node =
                std::find_if(nodes.begin(), nodes.end(), [&](const Zone* z) { return z->id == *door.zone; });
            if (node != nodes.end()) {
                const auto* leaf = std::get_if<Leaf>(&(*node)->content);
                const auto* d = leaf ? std::get_if<Door>(&leaf->front.value) : nullptr;
                if (d && d->hinge) {
                    // A door's own hinge replaces the cabinet's only if the library knows its
                    // name; otherwise the cabinet's hinge stays.
                    if (const HingeDef* own = find_hinge(*d->hinge)) hinge = own;
                }
            }
        }
        const PanelMaterial* material = find_panel_material(s_.library.panels, door.material);
        const double density = material ? static_cast<double>(material->density) : 650.0;
        const double height = door.length;
        const double width = door.width;
        // Cubic millimetres times 1e-9 give cubic metres, and 650 kg/m³ stands in for a material
        // not found. A door of 2000 × 600 × 19 weighs 0.0228 × 650 = 14.82 kg, plus the handle.
        const double weight = height * width * door.thickness * density * 1e-9 + chart.handle_kg;
        std::optional<BilanFix> fix;
        const bool double_leaf =
            door.zone && std::find(double_leaves_.begin(), double_leaves_.end(), *door.zone) != double_leaves_.end();
        // Splitting is offered only where the zone does not already hold a double door.
        if (!double_leaf) fix = BilanFix{.kind = FixAction::SplitDoor};
        bool straightener = false;
        const auto& accessories = s_.library.hardware.accessories;
        if (!accessories.empty() && height > chart.tall_door + 1e-9 &&
            std::any_of(accessories.begin(), accessories.end(),
                        [](const AccessoryDef& a) { return a.name == "Redresseur de porte"; })) {
            // Counted for each tall door, even when the warning below is dropped as a duplicate.
            add_hardware_count(pass_.tally, "Redresseur de porte", 1);
            straightener = true;
        }
        if (width > chart.wide_door + 1e-9) {
            push_door_warning(
                door, "porte_large",
                message(s_,
                        "Porte battante de {} mm de large (au-delà de {} mm) : voilement et charge sur les "
                        "charnières. Préférez deux portes.",
                        {stepped_length(s_, width), format_number(chart.wide_door)}),
                fix);
        }
        if (height > chart.tall_door + 1e-9) {
            std::string text =
                straightener
                    ? message(s_,
                              "Porte de {} mm de haut (au-delà de {} mm) : redresseur de porte ajouté au devis contre "
                              "le voilement.",
                              {stepped_length(s_, height), format_number(chart.tall_door)})
                    : message(s_,
                              "Porte de {} mm de haut (au-delà de {} mm) : risque de voilement. Prévoyez un redresseur "
                              "de porte.",
                              {stepped_length(s_, height), format_number(chart.tall_door)});
            push_door_warning(door, "porte_haute", text, std::nullopt);
            if (straightener) {
                // The finding is looked up by its text because `push_door_warning` returns nothing
                // and may have kept an earlier identical one. This is also why `text` is copied
                // into the call rather than moved.
                for (BilanFinding& f : s_.warnings) {
                    if (f.message == text && f.object_id == c.id) f.handled = true;
                }
            }
        }
        if (weight > chart.heavy_door + 1e-9) {
            push_door_warning(door, "porte_lourde",
                              message(s_,
                                      "Porte de {} kg (au-delà de {} kg) : trop lourde pour des charnières standard. "
                                      "Divisez-la en deux portes ou choisissez des charnières renforcées.",
                                      {format_number(std::round(weight * 10) / 10), format_number(chart.heavy_door)}),
                              fix);
        }

        DoorHinges d;
        d.part = index;
        d.hinge = hinge;
        d.side = door.hinge_side;
        {
            const PartBounds bounds = part_bounds(door);
            d.lo = bounds.min;
            d.hi = bounds.max;
        }
        d.hinge_edge = d.side == 0 ? d.lo[0] : d.hi[0];
        d.cup_offset = d.side == 0 ? hinge->cup_edge_distance : width - hinge->cup_edge_distance;
        d.reach = (hinge->plate_holes.empty() ? 0 : largest_plate_offset(*hinge)) + 9;
        d.front_plane = carcass_depth(c);
        d.plate_step = plate_step_;
        // Keeps the shelves a hinge could hit: those that overlap the door in height, come within
        // 80 mm of the carcass front, and end less than 60 mm from the door's hinge edge.
        for (const BuiltPart& p : s_.parts) {
            if (p.role != PartRole::FixedShelf && p.role != PartRole::MobileShelf) continue;
            const auto [lo, hi] = part_bounds(p);
            if (!(hi[1] > d.lo[1] && d.hi[1] > lo[1])) continue;
            if (!(hi[2] > d.front_plane - 80)) continue;
            const bool near = d.side == 0 ? std::abs(lo[0] - d.lo[0]) < 60 : std::abs(hi[0] - d.hi[0]) < 60;
            if (!near) continue;
            double low = lo[1] - d.lo[1];
            // A movable shelf also blocks the room taken by its pins underneath.
            if (p.role == PartRole::MobileShelf) low -= pin_reach_;
            d.obstacles.emplace_back(low, hi[1] - d.lo[1]);
        }
        usable_range(door, d);
        std::vector<std::pair<double, double>> shifted;
        // `hinge_positions` counts from the start of the usable range, so obstacles are shifted by
        // `bottom` before the call and the results shifted back after it. `d.obstacles` keeps the
        // door's own origin for the later snapping and drilling.
        for (const auto& [lo, hi] : d.obstacles) shifted.emplace_back(lo - d.bottom, hi - d.bottom);
        std::vector<double> positions = hinge_positions(*hinge, chart, d.top - d.bottom, width, weight, shifted);
        if (positions.empty()) {
            s_.warnings.push_back(door_too_low_error(s_, *hinge, door.zone, d.top - d.bottom));
            return;
        }
        for (double& p : positions) p += d.bottom;
        // Snapping aligns the first plate hole, so it needs at least one. It comes before
        // drilling, which then starts from the snapped positions.
        if (pass_.system32 && !hinge->plate_holes.empty()) snap_to_system32(d, positions);
        drill_hinges(d, positions);
    }

    // For a shaped door, finds the height over which a whole cup fits. The outline is cut along
    // three lines, through the cup's centre and both its edges, and the range kept is what the
    // three spans share.
    void usable_range(const BuiltPart& door, DoorHinges& d) const {
        d.bottom = 0;
        d.top = door.length;
        if (!door.outline || door.outline->empty()) return;
        const auto& points = *door.outline;
        double bottom = 0, top = door.length;
        for (double x :
             {d.cup_offset - d.hinge->cup_diameter / 2, d.cup_offset, d.cup_offset + d.hinge->cup_diameter / 2}) {
            double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const auto [ua, va] = points[i];
                const auto [ub, vb] = points[(i + 1) % points.size()];
                // Skips outline edges that do not reach the line, and those running along it,
                // which would divide by zero.
                if ((va - x) * (vb - x) > 0 || !(std::abs(vb - va) > 1e-9)) continue;
                // Interpolates the crossing. An edge from (100, 0) to (0, 200) meets the line at
                // 50 at u = 50 × (-100) / 200 + 100 = 75.
                const double u = (x - va) * (ub - ua) / (vb - va) + ua;
                lowest = std::min(lowest, u);
                highest = std::max(highest, u);
            }
            if (!std::isfinite(lowest)) continue;
            bottom = std::max(bottom, lowest);
            top = std::min(top, highest);
        }
        // If the three spans share nothing, the full length set at the start remains.
        if (top > bottom) {
            d.bottom = bottom;
            d.top = top;
        }
    }

    void snap_to_system32(const DoorHinges& d, std::vector<double>& positions) const {
        const double pitch = s_.cabinet.fittings.system32->pitch;
        // Door position at which the first plate hole falls on the system 32 origin; whole pitches
        // from there keep it on the grid. With a grid origin of 50, a hole offset of 16 and a door
        // bottom at 2, this is 32. A hinge planned at 100 goes to 96, and its hole to 2 + 96 + 16
        // = 114 = 50 + 2 × 32.
        const double origin = pass_.system32_origin - d.hinge->plate_holes.front().second - d.lo[1];
        // Keeps 70 mm from the ends when the range is long enough, and the plate's reach plus 10
        // otherwise. With a reach of 25, the change comes at 190 mm.
        const double margin = d.top - d.bottom >= 2 * (d.reach + 70) ? 70 : d.reach + 10;
        std::vector<double> snapped;
        for (double p : positions) {
            const double k = std::round((p - origin) / pitch);
            // A hinge with no suitable grid position nearby stays where it was planned.
            double placed = p;
            for (int i : {0, 1, -1, 2, -2}) {
                const double cand = origin + (k + i) * pitch;
                if (cand < d.bottom + margin - 1e-6 || cand > d.top - margin + 1e-6) continue;
                if (std::any_of(snapped.begin(), snapped.end(),
                                [&](double s) { return std::abs(cand - s) < 2 * d.reach - 1e-6; })) {
                    continue;
                }
                if (meets_obstacle(cand, d.reach, d.obstacles)) continue;
                placed = cand;
                break;
            }
            snapped.push_back(placed);
        }
        positions = std::move(snapped);
    }

    // The carcass side that takes the plate of a hinge at `p`, or none.
    std::optional<std::size_t> plate_side(const DoorHinges& d, double p) const {
        const double y = d.lo[1] + p;
        const double z = d.front_plane - 40;
        const double door_centre = (d.lo[0] + d.hi[0]) / 2;
        std::optional<std::size_t> best;
        double best_distance = 0;
        for (std::size_t i = 0; i < s_.parts.size(); ++i) {
            const BuiltPart& part = s_.parts[i];
            if (part.role != PartRole::LeftSide && part.role != PartRole::RightSide && part.role != PartRole::Upright) {
                continue;
            }
            const auto [lo, hi] = part_bounds(part);
            if (y < lo[1] - 0.5 || y > hi[1] + 0.5 || z < lo[2] - 0.5 || z > hi[2] + 0.5) continue;
            const bool left_of_door = (lo[0] + hi[0]) / 2 < door_centre;
            if (left_of_door != (d.side == 0)) continue;
            double distance = 0;
            if (lo[0] - d.hinge_edge > 0) {
                distance = lo[0] - d.hinge_edge;
            } else if (d.hinge_edge - hi[0] > 0) {
                distance = d.hinge_edge - hi[0];
            }
            if (!best || distance < best_distance) {
                best = i;
                best_distance = distance;
            }
        }
        if (best && best_distance < 25) return best;
        return std::nullopt;
    }

    struct PlateHole {
        bool origin_face = false;
        Vec3 point{};
        double u = 0, v = 0;
    };

    // Turns a plate hole into a point on the panel face that looks towards the door: the first
    // value goes back from the carcass front, the second up from the hinge centre. Projecting that
    // point on the panel's length and width axes gives the u and v used for drilling.
    PlateHole plate_hole(const DoorHinges& d, const BuiltPart& side, double p, std::pair<double, double> hole) const {
        const auto [lo, hi] = part_bounds(side);
        const bool left_of_door = (lo[0] + hi[0]) / 2 < (d.lo[0] + d.hi[0]) / 2;
        PlateHole h;
        h.point = {left_of_door ? hi[0] : lo[0], d.lo[1] + p + hole.second, d.front_plane - hole.first};
        const Vec3 rel{h.point[0] - side.origin[0], h.point[1] - side.origin[1], h.point[2] - side.origin[2]};
        h.u = rel[0] * side.length_axis[0] + rel[1] * side.length_axis[1] + rel[2] * side.length_axis[2];
        h.v = rel[0] * side.width_axis[0] + rel[1] * side.width_axis[1] + rel[2] * side.width_axis[2];
        h.origin_face = origin_face_toward(side, {left_of_door ? 1.0 : -1.0, 0, 0});
        return h;
    }

    bool plate_position_is_free(const DoorHinges& d, double p) const {
        if (s_.parts.empty()) return true;
        const std::optional<std::size_t> side = plate_side(d, p);
        // With no panel to take the plate there is nothing to collide with, so the hinge need not
        // move.
        if (!side) return true;
        const BuiltPart& part = s_.parts[*side];
        for (const auto& hole : d.hinge->plate_holes) {
            const PlateHole h = plate_hole(d, part, p, hole);
            if (drilling_collides(part, h.origin_face ? 1 : 0, h.u, h.v, d.hinge->plate_diameter,
                                  d.hinge->plate_depth)) {
                return false;
            }
        }
        return true;
    }

    // Moves a hinge by up to three plate steps when its holes collide with existing ones, then
    // drills it at once. The next hinge, or a door sharing the same upright, is thus checked
    // against a panel that already carries these holes.
    void drill_hinges(const DoorHinges& d, const std::vector<double>& planned) {
        const HingeDef& hinge = *d.hinge;
        const double fy = largest_plate_offset(hinge) + 19;
        std::vector<double> finals;
        for (std::size_t i = 0; i < planned.size(); ++i) {
            const double p = planned[i];
            double placed = p;
            if (!plate_position_is_free(d, p)) {
                for (int k : {1, -1, 2, -2, 3, -3}) {
                    const double cand = p + k * d.plate_step;
                    if (cand < d.bottom + fy || cand > d.top - fy) continue;
                    const auto too_near = [&](double s) { return std::abs(cand - s) < 2 * d.reach - 1e-6; };
                    if (std::any_of(finals.begin(), finals.end(), too_near)) continue;
                    // A shifted hinge must also leave room for those still to be drilled, at their
                    // planned positions. If no candidate passes, the planned position is used.
                    if (std::any_of(planned.begin() + static_cast<std::ptrdiff_t>(i) + 1, planned.end(), too_near)) {
                        continue;
                    }
                    if (meets_obstacle(cand, d.reach, d.obstacles)) continue;
                    if (!plate_position_is_free(d, cand)) continue;
                    placed = cand;
                    break;
                }
            }
            finals.push_back(placed);
            drill_hinge(d, placed);
        }
    }

    void drill_hinge(const DoorHinges& d, double p) {
        const HingeDef& hinge = *d.hinge;
        {
            BuiltPart& door = s_.parts[d.part];
            if (inside_face(door, p, d.cup_offset)) {
                // The cup is sunk from the face at full thickness, and its depth is limited to the
                // door's thickness.
                door.machining.push_back(Drilling{hinge.name, round_mm(p), round_mm(d.cup_offset), door.thickness,
                                                  hinge.cup_diameter, std::min(hinge.cup_depth, door.thickness), 0});
            }
            if (s_.cabinet.fittings.hinge_door_pilots) {
                // The screws lie farther from the hinge edge than the cup centre, so the offset
                // changes sign with the side.
                const double v =
                    d.side == 0 ? d.cup_offset + hinge.door_screw_offset : d.cup_offset - hinge.door_screw_offset;
                for (double u : {p - hinge.door_screw_spacing / 2, p + hinge.door_screw_spacing / 2}) {
                    if (!inside_face(door, u, v)) continue;
                    door.machining.push_back(
                        Drilling{"Avant-trou de vis de charnière", round_mm(u), round_mm(v), door.thickness, 3, 8, 0});
                }
            }
        }
        std::string label = hinge.name;
        if (const std::optional<std::size_t> side = plate_side(d, p)) {
            BuiltPart& part = s_.parts[*side];
            const auto [lo, hi] = part_bounds(part);
            const bool left_of_door = (lo[0] + hi[0]) / 2 < (d.lo[0] + d.hi[0]) / 2;
            // Width of the panel covered by the door. For a left side from 0 to 18, a door
            // starting at 2 covers 16 and keeps the plain name, one starting at 9.5 covers 8.5 and
            // is partial, and one starting at 20 gives -2 and is inset.
            const double overlay = left_of_door ? hi[0] - d.lo[0] : d.hi[0] - lo[0];
            if (overlay < 2) {
                label += ", porte encloisonnée";
            } else if (overlay < 12) {
                label += ", recouvrement partiel";
            }
            for (const auto& hole : hinge.plate_holes) {
                const PlateHole h = plate_hole(d, part, p, hole);
                if (!inside_face(part, h.u, h.v)) continue;
                part.machining.push_back(Drilling{label, round_mm(h.u), round_mm(h.v),
                                                  h.origin_face ? 0 : part.thickness, hinge.plate_diameter,
                                                  hinge.plate_depth, static_cast<std::uint8_t>(h.origin_face ? 1 : 0)});
            }
        }
        // The label carries the overlay, so the tally counts full, partial and inset hinges
        // separately.
        add_hardware_count(pass_.tally, label, 1);
        add_hardware_count(pass_.tally, "Vis système Ø6,3", static_cast<std::uint32_t>(hinge.plate_holes.size()));
    }
};

}  // namespace

// `length` is the usable height, which for a shaped door can be less than its full height. The
// minimum quoted is the same one `hinge_positions` tests.
BilanFinding door_too_low_error(const BuildState& state, const HingeDef& hinge, std::optional<std::uint32_t> zone,
                                double length) {
    BilanFinding f;
    f.message =
        message(state,
                "Porte de {} mm de haut : trop basse pour deux charnières (minimum {} mm). Passez à un abattant "
                "ou agrandissez-la.",
                {stepped_length(state, length), stepped_length(state, minimum_door_length(hinge))});
    f.rule = "porte_trop_basse";
    f.object_id = state.cabinet.id;
    f.zone = zone;
    f.level = BilanLevel::Error;
    return f;
}

// The cabinet's hinge must be chosen and found in the library; otherwise no door is fitted, not
// even one that names its own hinge.
void fit_doors(FittingsPass& pass) {
    const FittingStyle& style = pass.state.cabinet.fittings;
    if (!style.hinge) return;
    for (const HingeDef& h : pass.state.library.hardware.hinges) {
        if (h.name == *style.hinge) {
            DoorStep(pass, h).run();
            return;
        }
    }
}

}  // namespace vq
