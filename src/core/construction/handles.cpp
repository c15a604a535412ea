// Handles on doors and drawer fronts: where they go, their fixing holes or
// recess, the tally and the marks that drawings and costing read.

#include <algorithm>
#include <cmath>

#include "construction/construction_steps.h"
#include "construction/drilling.h"
#include "construction/panel.h"
#include "construction/part_making.h"
#include "format/number.h"
#include "geom/poly.h"

namespace vq {

namespace {

// The first entry with that name wins, so a later duplicate is never used. The pointer looks into
// the library's own list and stays valid only while that list is unchanged; null makes
// place_handles skip the front.
const HandleDef* find_handle(const HardwareLibrary& hw, std::string_view name) {
    for (const HandleDef& h : hw.handles) {
        if (h.name == name) return &h;
    }
    return nullptr;
}

// The negated test also sends NaN to 0, and the upper bound keeps the cast within range, since
// casting an out-of-range double is undefined. 596.5 gives 597, and -3 gives 0.
std::uint32_t whole_millimetres(double v) {
    const double r = std::round(v);
    if (!(r > 0)) return 0;
    return r >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(r);
}

}  // namespace

// Works on each front in cabinet coordinates first: it chooses the positions, checks the room,
// then projects both ends of the handle onto the part's own axes for the machining. A front that
// drops out early leaves no mark; only profiles and push-open fittings are tallied without one.
void place_handles(BuildState& state, std::vector<HardwareLine>& tally, std::vector<HandleMark>& marks) {
    const Cabinet& c = state.cabinet;
    const HandleSettings& settings = state.library.handle_settings;
    const double floor_y = c.placement.position.y;
    // The two flags cannot both hold, as they split at a height of 1500. A cabinet under that
    // height whose floor is below 300 is neither, and its doors take the handle near the top.
    const bool wall = floor_y >= 300 && c.height < 1500;
    const bool tall = c.height >= 1500;
    const double e = std::max(settings.edge_distance, 0.0);
    const double dt = std::max(settings.drawer_top, 0.0);
    const double hole = std::max(settings.hole_diameter, 1.0);
    for (BuiltPart& part : state.parts) {
        const bool drawer = part.role == PartRole::DrawerFront;
        if (!drawer && !(part.role == PartRole::Door && part.hinge_side != 2)) continue;
        if (part.excluded) continue;
        const std::optional<std::string> name = front_handle_name(c, state.library, part);
        if (!name) continue;
        const HandleDef* handle = find_handle(state.library.hardware, *name);
        if (!handle) continue;
        const auto [lo, hi] = part_bounds(part);
        const double w = hi[0] - lo[0];
        const double hf = hi[1] - lo[1];
        // A profile is counted by length, not by piece: a front 596.5 mm wide adds 597 to the
        // tally. It gets no holes and no mark.
        if (handle->kind == HandleKind::Profile) {
            add_hardware_count(tally, handle->name, whole_millimetres(w));
            continue;
        }
        if (handle->kind == HandleKind::PushOpen) {
            add_hardware_count(tally, "Poussoir d'ouverture (pousse-lâche)", 1);
            continue;
        }
        // A knob has a single fixing point, so with zero centres the two ends computed further
        // down coincide.
        const double centres = handle->kind == HandleKind::Knob ? 0 : handle->centres;
        bool along_x = true;
        std::vector<std::pair<double, double>> positions;  // (x, y)
        if (drawer) {
            const double y = settings.drawer_position == DrawerHandlePosition::Top ? hi[1] - dt : (lo[1] + hi[1]) / 2;
            // Two handles sit at the quarter points: on a drawer 1000 mm wide, at 250 and 750 from
            // its left edge.
            if (w > settings.double_above) {
                positions = {{lo[0] + w / 4, y}, {lo[0] + 3 * w / 4, y}};
            } else {
                positions = {{(lo[0] + hi[0]) / 2, y}};
            }
        } else {
            const bool vertical = settings.door_orientation == HandleOrientation::Vertical;
            along_x = !vertical;
            // hinge_side 0 means hinged on the left, so the handle goes near the right edge, and
            // the reverse for 1.
            double x = part.hinge_side == 0 ? hi[0] - e : lo[0] + e;
            const double half = vertical ? centres / 2 : 0;
            // The range is narrowed by half the centres so that both holes of a vertical handle
            // stay at the edge distance. A door from 0 to 700 with a distance of 50 and centres of
            // 128 allows 114 to 586.
            const double low = lo[1] + e + half, high = hi[1] - e - half;
            // The column height is measured from the room's floor, so the cabinet's own base
            // height is taken off.
            const double wanted = tall ? settings.column_height - floor_y : wall ? low : high;
            // std::clamp needs low <= high; a door too short for that takes the handle at
            // mid-height.
            const double y = high >= low ? std::clamp(wanted, low, high) : (lo[1] + hi[1]) / 2;
            if (vertical) {
                positions = {{x, y}};
            } else {
                // Shifts a horizontal handle towards the middle so that its outer hole, not its
                // centre, lies at the edge distance. On a left-hinged door from 0 to 600 with
                // distance 50 and centres 128, x goes from 550 to 486 and the holes fall at 422
                // and 550.
                const double sign = x > (lo[0] + hi[0]) / 2 ? -1 : 1;
                x += sign * centres / 2;
                positions = {{x, y}};
                if (w > settings.double_above) positions.emplace_back(x + sign * w / 2, y);
            }
        }
        const double base = along_x ? w : hf;
        // Keeps one hole diameter free at each end along the handle: 150 mm with 5 mm holes leaves
        // 140.
        const double usable = base - 2 * hole;
        if (centres > usable) {
            add_finding(state,
                        message(state,
                                "{} de {} mm d'entraxe sur la façade « {} » de {} mm : pas de place. Choisissez un "
                                "entraxe de {} mm au plus ou un bouton.",
                                {tr_name(state, handle->name), format_number(centres), part.label, format_number(base),
                                 format_number(std::max(usable, 0.0))}),
                        BilanLevel::Warning, part.zone);
            continue;
        }
        std::vector<Point2> outline;
        if (part.outline) {
            for (const auto& [u, v] : *part.outline) outline.push_back({u, v});
        }
        const bool origin_face = origin_face_toward(part, {0, 0, 1});
        const auto face_point = [&](const Vec3& p) {
            const Vec3 r{p[0] - part.origin[0], p[1] - part.origin[1], p[2] - part.origin[2]};
            return Point2{r[0] * part.length_axis[0] + r[1] * part.length_axis[1] + r[2] * part.length_axis[2],
                          r[0] * part.width_axis[0] + r[1] * part.width_axis[1] + r[2] * part.width_axis[2]};
        };
        const auto on_part = [&](const Point2& q) {
            if (q.x < 0 || q.x > part.length || q.y < 0 || q.y > part.width) return false;
            return outline.empty() || point_in_polygon(outline, q.x, q.y);
        };
        for (const auto& [x, y] : positions) {
            const Vec3 a = along_x ? Vec3{x - centres / 2, y, hi[2]} : Vec3{x, y - centres / 2, hi[2]};
            const Vec3 b = along_x ? Vec3{x + centres / 2, y, hi[2]} : Vec3{x, y + centres / 2, hi[2]};
            const Point2 fa = face_point(a), fb = face_point(b);
            // Under a sloped top an end can fall outside the outline. That position is dropped
            // before anything is drilled or counted, and the next one is still tried.
            if (!on_part(fa) || !on_part(fb)) continue;
            double overhang = 0;
            switch (handle->kind) {
                case HandleKind::Bar:
                    for (const Point2& q : {fa, fb}) {
                        part.machining.push_back(Drilling{
                            handle->name, round_mm(q.x), round_mm(q.y), origin_face ? 0 : part.thickness,
                            settings.hole_diameter, part.thickness, static_cast<std::uint8_t>(origin_face ? 1 : 0)});
                    }
                    overhang = (handle->size - centres) / 2;
                    break;
                case HandleKind::Recessed: {
                    // The pocket runs over the centres along the handle and over its size across it.
                    const Point2 mid = face_point({x, y, hi[2]});
                    // Steps 1 mm along the handle to learn which part axis it follows, because the
                    // length axis may run either way on the front. The pocket's two sizes are
                    // swapped accordingly.
                    const Point2 along = face_point(along_x ? Vec3{x + 1, y, hi[2]} : Vec3{x, y + 1, hi[2]});
                    const bool along_u = std::abs(along.x - mid.x) > 0.5;
                    const double eu = along_u ? centres : handle->size;
                    const double ev = along_u ? handle->size : centres;
                    // At least 3 mm is left behind the pocket where the thickness allows: 19 mm
                    // gives the maximum of 12, and 10 mm gives 7.
                    part.machining.push_back(AreaMachining{
                        handle->name, round_mm(mid.x - eu / 2), round_mm(mid.y - ev / 2), round_mm(eu), round_mm(ev),
                        std::clamp(part.thickness - 3, 1.0, 12.0), 2, static_cast<std::uint8_t>(origin_face ? 1 : 0)});
                    overhang = handle->size / 2;
                    break;
                }
                default:
                    drill_inside(part, origin_face, {x, y, hi[2]}, settings.hole_diameter, part.thickness,
                                 handle->name);
                    break;
            }
            add_hardware_count(tally, handle->name, 1);
            HandleMark mark;
            mark.part_id = part.id;
            // The mark covers the whole handle, not just its fixings: a bar of 160 on centres of
            // 128 reaches 16 mm past each hole.
            mark.min = along_x ? Vec3{a[0] - overhang, y, hi[2]} : Vec3{x, a[1] - overhang, hi[2]};
            mark.max = along_x ? Vec3{b[0] + overhang, y, hi[2]} : Vec3{x, b[1] + overhang, hi[2]};
            mark.projection = handle->kind == HandleKind::Bar    ? 30
                              : handle->kind == HandleKind::Knob ? handle->size
                                                                 : 0;
            mark.length = handle->kind == HandleKind::Knob ? handle->centres : handle->size;
            mark.kind = handle->kind;
            mark.finish = handle->finish;
            marks.push_back(std::move(mark));
        }
    }
}

}  // namespace vq
