// CornerPlan cabinets: the L-shaped (or cut-corner) carcass standing in a room
// corner, its two backs, its corner shelves and its doors with their hinges.

#include <algorithm>
#include <cmath>

#include "construction/construction_steps.h"
#include "construction/drilling.h"
#include "construction/fittings.h"
#include "construction/panel.h"
#include "construction/part_making.h"
#include "format/number.h"

namespace vq {

namespace {

using PlanOutline = std::vector<std::pair<double, double>>;

// Face 1 is the one that holds the part's origin and 0 the one opposite, so the result says which
// of them looks in the given direction.
std::uint8_t face_looking(const BuiltPart& part, const Vec3& direction) {
    return origin_face_toward(part, direction) ? 1 : 0;
}

// Sizes shared by the steps of one corner build, filled once at the start of build_corner_cabinet.
// a and b are the arm depths with the front reserve r already taken off, and v is where the
// carcass starts in front of the walls: the back's thickness when it is applied, otherwise 0.
struct CornerPlan {
    double w, h, d, p, t, bt, r, a, b, v;  // W H D P T t r a′ b′ v
    bool diagonal;
    double len;  // L, the cut-corner face
};

// Treats the first count parts of the state as the carcass, so the build must start from an empty
// list and add the two arm ends, the bottom and the top before anything else.
void corner_machining(BuildState& state, const CornerPlan& k, std::size_t count) {
    const auto inward = [](const BuiltPart& part) -> Vec3 {
        switch (part.role) {
            case PartRole::Top:
                return {0, -1, 0};
            case PartRole::Bottom:
                return {0, 1, 0};
            case PartRole::RightSide:
                return {-1, 0, 0};
            // The end of arm B, made with the LeftSide role, closes the cabinet at its largest z
            // and therefore looks back towards -z, not along x as a left side does in a straight
            // cabinet.
            default:
                return {0, 0, -1};
        }
    };
    if (const auto* g = std::get_if<BackStyle::Grooved>(&state.back.value)) {
        const std::string label(tr(state, "Rainure de fond"));
        // Half of the play lies on each side of the back: a setback of 10, a play of 1 and an 8 mm
        // back put the groove from 9.5 to 18.5.
        const double gv = g->setback - g->groove_play / 2;
        const double gw = k.bt + g->groove_play;
        const double depth = g->overlap + g->groove_play;
        for (std::size_t i = 0; i < count; ++i) {
            BuiltPart& part = state.parts[i];
            const std::uint8_t face = face_looking(part, inward(part));
            const auto groove = [&](double su, double sv, double eu, double ev) {
                part.machining.push_back(AreaMachining{label, round_mm(su), round_mm(sv), round_mm(eu), round_mm(ev),
                                                       round_mm(depth), 0, face});
            };
            if (part.role == PartRole::Top || part.role == PartRole::Bottom) {
                // A setback smaller than half the play would put the start outside the panel, so
                // it is held at 0.
                const double start = std::max(gv, 0.0);
                // Bottom and top take two grooves that cross near the corner, one along the length
                // for the back of arm A and one along the width for arm B. Positions in the room
                // can be used directly, since a grooved back leaves v at 0.
                groove(start, gv, std::min(k.w - k.t + g->overlap, part.length) - start, gw);
                groove(start, gv, gw, std::min(k.d - k.t + g->overlap, part.width) - gv);
            } else {
                // Measured from the lower end of the side: with 18 mm panels and an overlap of 6
                // it is 12 for a side that starts at the plinth. A side resting on the bottom
                // panel would give -6, so the start is held at 0.
                const double start = std::max(k.p + k.t - g->overlap - part.origin[1], 0.0);
                const double end = std::min(k.h - k.t + g->overlap - part.origin[1], part.length);
                groove(start, gv, end - start, gw);
            }
        }
    } else if (const auto* rb = std::get_if<BackStyle::Rebated>(&state.back.value)) {
        const std::string label(tr(state, "Feuillure de fond"));
        const double rw = k.bt + rb->play;
        const double depth = rb->rebate_depth + rb->play;
        for (std::size_t i = 0; i < count; ++i) {
            BuiltPart& part = state.parts[i];
            const std::uint8_t face = face_looking(part, inward(part));
            const auto rebate = [&](double su, double eu, double ev) {
                part.machining.push_back(
                    AreaMachining{label, round_mm(su), 0, round_mm(eu), round_mm(ev), round_mm(depth), 1, face});
            };
            if (part.role == PartRole::Top || part.role == PartRole::Bottom) {
                // Both walls have a rebate here, one along each rear edge and each over its full
                // length, so they overlap in the corner.
                rebate(0, part.length, rw);
                rebate(0, rw, part.width);
            } else {
                const double start = std::max(k.p + k.t - part.origin[1], 0.0);
                rebate(start, std::min((k.h - k.t) - (k.p + k.t), part.length - start), rw);
            }
        }
    }
}

// Hinges of one corner door, on the arm end that carries it.
void hinge_corner_door(BuildState& state, const CornerPlan& k, std::size_t door_index, std::size_t side_index,
                       bool on_arm_a, bool cup_from_far_edge) {
    const Cabinet& c = state.cabinet;
    const HardwareLibrary& hw = state.library.hardware;
    if (!c.fittings.hinge) return;
    const auto found = std::find_if(hw.hinges.begin(), hw.hinges.end(),
                                    [&](const HingeDef& h) { return h.name == *c.fittings.hinge; });
    if (found == hw.hinges.end()) return;
    const HingeDef& hinge = *found;
    BuiltPart& door = state.parts[door_index];
    const PanelMaterial* material = find_panel_material(state.library.panels, door.material);
    const double density = material ? static_cast<double>(material->density) : 650.0;
    // The factor 1e-9 turns cubic millimetres into cubic metres. A door of 2000 x 500 x 19 is
    // 0.019 m³, or 12.35 kg at the 650 used for an unknown material, before the handle is added.
    const double weight = door.length * door.width * door.thickness * density * 1e-9 + hw.hinge_chart.handle_kg;
    const std::vector<double> positions = hinge_positions(hinge, hw.hinge_chart, door.length, door.width, weight, {});
    // No position means that the door is too low for this hinge: a warning is left, and neither
    // holes nor hardware are added.
    if (positions.empty()) {
        state.warnings.push_back(door_too_low_error(state, hinge, door.zone, door.length));
        return;
    }
    // Hinge positions count from the door's lower edge, while the plate holes in the arm end are
    // placed in the room, so this height links the two.
    const double bottom = part_bounds(door).min[1];
    const double cup = cup_from_far_edge ? door.width - hinge.cup_edge_distance : hinge.cup_edge_distance;
    for (double pos : positions) {
        BuiltPart& d = state.parts[door_index];
        if (inside_face(d, pos, cup)) {
            // The cup's depth is capped at the door's thickness, which a thin door could otherwise
            // fall short of.
            d.machining.push_back(Drilling{hinge.name, round_mm(pos), round_mm(cup), d.thickness, hinge.cup_diameter,
                                           std::min(hinge.cup_depth, d.thickness), 0});
        }
        BuiltPart& side = state.parts[side_index];
        const Vec3 looks = on_arm_a ? Vec3{-1, 0, 0} : Vec3{0, 0, -1};
        for (const auto& [a, b] : hinge.plate_holes) {
            const double y = bottom + pos + b;
            // The first value of a plate hole is measured back from the front edge of the arm end
            // and the second one upwards from the hinge's height. A hole (37, 16) on arm A lies at
            // z = k.a - 37, 16 mm above the cup.
            const Vec3 at = on_arm_a ? Vec3{k.w - k.t, y, k.a - a} : Vec3{k.b - a, y, k.d - k.t};
            drill_inside(side, origin_face_toward(side, looks), at, hinge.plate_diameter, hinge.plate_depth,
                         hinge.name);
        }
    }
    const auto n = static_cast<std::uint32_t>(positions.size());
    state.hardware.push_back({hinge.name, n});
    // One screw per plate hole: 3 hinges with 2 holes each add 6 screws.
    state.hardware.push_back({"Vis système Ø6,3", n * static_cast<std::uint32_t>(hinge.plate_holes.size())});
}

}  // namespace

// Builds in the order carcass, backs, machining, shelves, doors. Invalid sizes or back settings
// add an error and stop the build there, so parts made before that point stay in the state.
void build_corner_cabinet(BuildState& state) {
    const Cabinet& c = state.cabinet;
    if (!c.corner) return;
    const CornerSpec& spec = *c.corner;
    CornerPlan k{};
    k.w = c.width;
    k.h = c.height;
    k.d = c.depth;
    k.p = c.plinth_elevation;
    k.t = state.body_thickness;
    k.bt = panel_thickness(state.library, c.materials.back);
    // The recess is taken off the arms when there are doors or when the cabinet asks for the
    // reserve; the doors are then placed in the depth that this frees.
    k.r = c.reserve_front || spec.doors ? c.front_recess : 0;
    k.a = spec.depth_a - k.r;
    k.b = spec.depth_b - k.r;
    k.v = std::holds_alternative<BackStyle::Applied>(state.back.value) ? k.bt : 0;
    k.diagonal = spec.diagonal;
    k.len = std::hypot(k.d - k.a, k.w - k.b);
    // Each arm must be deeper than two panels and the back, and end more than one panel short of
    // the cabinet's far side. With a positive thickness this also keeps k.w - k.b and k.d - k.a
    // above 0, as the divisions below require. Comparisons with a value that is not a number are
    // false, hence the separate test.
    if (k.t + k.a >= k.d || k.t + k.b >= k.w || 2 * k.t + k.bt >= k.a || 2 * k.t + k.bt >= k.b ||
        std::isnan(k.a + k.b)) {
        add_finding(state,
                    std::string(tr(state,
                                   "Dimensions du meuble d'angle incohérentes : les bras doivent être plus "
                                   "profonds que deux épaisseurs et plus courts que le meuble.")),
                    BilanLevel::Error);
        return;
    }
    if (k.diagonal && (3 * k.t >= k.w - k.b || 3 * k.t >= k.d - k.a)) {
        add_finding(state,
                    std::string(tr(state,
                                   "Meuble d'angle à pan coupé : la diagonale est trop courte (les bras "
                                   "doivent être nettement plus courts que le meuble).")),
                    BilanLevel::Error);
        return;
    }
    if (std::holds_alternative<BackStyle::None>(state.back.value)) {
        add_finding(state, std::string(tr(state, "Meuble d'angle sans fond : le coin n'est pas fermé.")),
                    BilanLevel::Warning);
    }
    const bool over = c.priority == CarcassPriority::TopBottomOver;
    // When the bottom and top go over, the arm ends lose a panel at each end and the plates reach
    // the outer faces. In every other case the arm ends run the full height and the plates stop
    // against them.
    const double y0 = over ? k.p + k.t : k.p, y1 = over ? k.h - k.t : k.h;
    const double xe = over ? k.w : k.w - k.t, ze = over ? k.d : k.d - k.t;
    const EdgeBands side_bands = side_edge_bands(c.edges);
    EdgeBands across;
    across.haut = c.edges.body_front;
    across.droite = c.edges.body_front;
    const std::string& body = c.materials.body;
    const std::size_t arm_a =
        add_box_part(state, "joue-bras-a", std::string(tr(state, "Joue droite (bras A)")), PartRole::RightSide,
                     std::nullopt, body, {{k.w - k.t, y0, k.v}, {k.w, y1, k.a}}, 1, true, 2, side_bands);
    const std::size_t arm_b =
        add_box_part(state, "joue-bras-b", std::string(tr(state, "Joue d'extrémité (bras B)")), PartRole::LeftSide,
                     std::nullopt, body, {{k.v, y0, k.d - k.t}, {k.b, y1, k.d}}, 1, true, 0, side_bands);
    PlanOutline plan;
    if (!k.diagonal) {
        // The points are relative to the plate's own corner, which stands at k.v in both
        // directions, so k.v is taken off each one. The fourth point is the inner corner of the L.
        plan = {{0, 0},       {xe - k.v, 0}, {xe - k.v, k.a - k.v}, {k.b - k.v, k.a - k.v}, {k.b - k.v, ze - k.v},
                {0, ze - k.v}};
    } else {
        // The cut runs from (k.w, k.a) to (k.b, k.d), and these are the points where it meets the
        // plate's two ends. For 900 x 900 with arms of 500 and plates that stop at 882, both come
        // to 518.
        const double zd = k.a + (k.d - k.a) * (k.w - xe) / (k.w - k.b);
        const double xd = k.w - (k.w - k.b) * (ze - k.a) / (k.d - k.a);
        plan = {{0, 0}, {xe - k.v, 0}, {xe - k.v, zd - k.v}, {xd - k.v, ze - k.v}, {0, ze - k.v}};
    }
    for (const bool top : {false, true}) {
        const double yb = top ? k.h - k.t : k.p;
        const std::size_t i =
            add_box_part(state, top ? "toit" : "socle", std::string(tr(state, top ? "Toit" : "Socle")),
                         top ? PartRole::Top : PartRole::Bottom, std::nullopt, body,
                         {{k.v, yb, k.v}, {xe, yb + k.t, ze}}, 0, true, 2, across);
        state.parts[i].outline = plan;
    }
    // Taken before the backs are added, so that the machining leaves them out.
    const std::size_t carcass_count = state.parts.size();

    // The backs.
    const std::string& back = c.materials.back;
    const auto add_backs = [&](const Box3& box_a, const Box3& box_b) {
        add_box_part(state, "fond-a", std::string(tr(state, "Fond (bras A)")), PartRole::Back, std::nullopt, back,
                     box_a, 1, true, 0, EdgeBands{});
        add_box_part(state, "fond-b", std::string(tr(state, "Fond (bras B)")), PartRole::Back, std::nullopt, back,
                     box_b, 1, false, 2, EdgeBands{});
    };
    if (std::holds_alternative<BackStyle::Applied>(state.back.value)) {
        // The back of arm A covers the whole width here and the one of arm B starts at its front
        // face, so they do not overlap in the corner.
        add_backs({{0, k.p, 0}, {k.w, k.h, k.bt}}, {{0, k.p, k.bt}, {k.bt, k.h, k.d}});
    } else if (const auto* g = std::get_if<BackStyle::Grooved>(&state.back.value)) {
        const double s = g->setback, o = g->overlap;
        if (o >= k.t || s < 0 || g->groove_play < 0 || o <= 0 || s + k.bt > std::min(k.a, k.b)) {
            add_finding(state,
                        std::string(tr(state,
                                       "Meuble d'angle : paramètres du fond rainuré invalides ou fond trop "
                                       "profond pour les bras.")),
                        BilanLevel::Error);
            return;
        }
        // The corner belongs to the back of arm B this time, and the one of arm A starts against
        // its front face. Their other edges go into the panels by the overlap.
        add_backs({{s + k.bt, k.p + k.t - o, s}, {k.w - k.t + o, k.h - k.t + o, s + k.bt}},
                  {{s, k.p + k.t - o, s}, {s + k.bt, k.h - k.t + o, k.d - k.t + o}});
    } else if (const auto* rb = std::get_if<BackStyle::Rebated>(&state.back.value)) {
        const double rd = rb->rebate_depth;
        if (rd <= 0 || rb->play < 0 || std::min(k.a, k.b) <= k.bt + rb->play) {
            add_finding(state, std::string(tr(state, "Meuble d'angle : paramètres de la feuillure de fond invalides.")),
                        BilanLevel::Error);
            return;
        }
        add_backs({{k.bt, k.p + k.t - rd, 0}, {k.w - k.t + rd, k.h - k.t + rd, k.bt}},
                  {{0, k.p + k.t - rd, 0}, {k.bt, k.h - k.t + rd, k.d - k.t + rd}});
    }
    corner_machining(state, k, carcass_count);

    // Shelves.
    double play = c.separators.mobile_side_play.value_or(state.library.shelf_clearance);
    // A side play outside 0 to 5 mm is brought to the nearest limit, and one that is not finite
    // becomes 1, so the shelf's size stays a usable number.
    play = std::isfinite(play) ? std::clamp(play, 0.0, 5.0) : 1.0;
    const double setback = c.separators.mobile_front_setback;
    const double xs = k.w - k.t - play, zs = k.d - k.t - play;
    double z_front = k.a - setback, x_front = k.b - setback;
    PlanOutline shelf_plan{{0, 0},
                       {xs - k.v, 0},
                       {xs - k.v, k.a - setback - k.v},
                       {k.b - setback - k.v, k.a - setback - k.v},
                       {k.b - setback - k.v, zs - k.v},
                       {0, zs - k.v}};
    // Unit vectors of the cut face: n points out towards the room and u runs along the face from
    // arm A to arm B. With k.d - k.a = 300 and k.w - k.b = 400 the length is 500, n is (0.6, 0.8)
    // and u is (-0.8, 0.6).
    const double nx = (k.d - k.a) / k.len, nz = (k.w - k.b) / k.len;
    const double ux = (k.b - k.w) / k.len, uz = (k.d - k.a) / k.len;
    if (k.diagonal) {
        // Moves the cut line back by the setback along n, then follows u to the shelf's end at xs.
        // With 900 x 900, arms of 500, 18 mm panels, a play of 1 and a setback of 10, xs is 881
        // and z_front about 504.86. The next line does the same for arm B.
        z_front = k.a - setback * nz + (xs - k.w + setback * nx) / ux * uz;
        x_front = k.w - setback * nx + (zs - k.a + setback * nz) / uz * ux;
        shelf_plan = {{0, 0}, {xs - k.v, 0}, {xs - k.v, z_front - k.v}, {x_front - k.v, zs - k.v}, {0, zs - k.v}};
    }
    const std::uint32_t n = spec.mobile_shelves;
    if (n > 0) {
        const double free_height = (k.h - k.t) - (k.p + k.t);
        // n shelves leave n + 1 equal gaps. A free height of 664 with two 18 mm shelves gives (664
        // - 36) / 3, about 209.33, and a negative gap means that they do not fit.
        const double gap = (free_height - n * k.t) / (n + 1.0);
        if (gap < 0 || n > most_mobile_shelves) {
            add_finding(state, message(state, "{} étagères ne tiennent pas dans le meuble d'angle.", {count_text(n)}),
                        BilanLevel::Error);
        } else {
            const ShelfPinDef* pin = nullptr;
            if (c.fittings.shelf_pin) {
                for (const ShelfPinDef& sp : state.library.hardware.shelf_pins) {
                    if (sp.name == *c.fittings.shelf_pin) {
                        pin = &sp;
                        break;
                    }
                }
            }
            EdgeBands bands;
            bands.haut = c.edges.body_front;
            bands.droite = c.edges.body_front;
            for (std::uint32_t j = 1; j <= n; ++j) {
                const double yj = k.p + k.t + j * gap + (j - 1) * k.t;
                const std::size_t i = add_box_part(
                    state, "etagere" + std::to_string(j), std::string(tr(state, "Étagère d'angle")),
                    PartRole::MobileShelf, std::nullopt, body, {{k.v, yj, k.v}, {xs, yj + k.t, zs}}, 0, true, 2, bands);
                state.parts[i].outline = shelf_plan;
                if (!pin) continue;
                // The pin holes are drilled below the underside of the shelf by the distance that
                // the pin's definition gives.
                const double y = yj - pin->below;
                // Fetched again for each shelf, after it has been added, because a growing list
                // can move its elements and leave an older reference dangling.
                BuiltPart& a = state.parts[arm_a];
                for (double z : {z_front - pin->front_offset, k.v + pin->rear_offset}) {
                    drill_inside(a, origin_face_toward(a, {-1, 0, 0}), {k.w - k.t, y, z}, pin->diameter, pin->depth,
                                 pin->name);
                }
                BuiltPart& b = state.parts[arm_b];
                for (double x : {x_front - pin->front_offset, k.v + pin->rear_offset}) {
                    drill_inside(b, origin_face_toward(b, {0, 0, -1}), {x, y, k.d - k.t}, pin->diameter, pin->depth,
                                 pin->name);
                }
            }
            // Two pins in each arm end make four per shelf. Without a pin of the chosen name, the
            // shelves are still made but get neither holes nor hardware.
            if (pin) state.hardware.push_back({pin->name, 4 * n});
        }
    }

    // Doors.
    if (!spec.doors) return;
    const double g = c.doors.overlay_gap;
    const std::string& faces = c.materials.faces;
    const double tf = panel_thickness(state.library, faces);
    const EdgeBands face_bands = edge_bands_all_round(c.edges.faces);
    if (k.diagonal) {
        // Distances along the door's line, which lies k.r in front of the cut: q_r is where z
        // reaches k.d - g, and q_p where x reaches k.w - g. The door fits between the two.
        const double q_r = (k.d - g - k.a - k.r * nz) / nx;
        const double q_p = (g + k.r * nx) / std::abs(ux);
        const double w0 = q_r - q_p;
        // The width is rounded down to half a millimetre and what is left is shared between both
        // edges. For 900 x 900 with arms of 500, no recess and a gap of 2, about 560.03 becomes
        // 560. The small addition keeps an exact half from dropping a step through rounding.
        const double w = std::floor(2 * w0 + 1e-9) / 2;
        const double e = (w0 - w) / 2;
        const double q = q_r - e;
        // The origin is at the arm B end and the width runs back towards arm A. The far edge is
        // thus the one at arm A, which is why the cups are measured from that edge in the call
        // below.
        const Vec3 origin{k.w + k.r * nx + q * ux, k.p + g, k.a + k.r * nz + q * uz};
        const std::size_t door =
            add_framed_part(state, "porte-diag", PartRole::Door, std::string(tr(state, "Porte (pan coupé)")), faces,
                            k.h - k.p - 2 * g, w, tf, origin, {0, 1, 0}, {-ux, 0, -uz}, face_bands);
        hinge_corner_door(state, k, door, arm_a, true, true);
        return;
    }
    const std::size_t door_a =
        add_box_part(state, "porte-a", std::string(tr(state, "Porte bras A")), PartRole::Door, std::nullopt, faces,
                     {{k.b + g, k.p + g, spec.depth_a - tf}, {k.w - g, k.h - g, spec.depth_a}}, 1, true, 0, face_bands);
    const std::size_t door_b = add_box_part(
        state, "porte-b", std::string(tr(state, "Porte bras B")), PartRole::Door, std::nullopt, faces,
        {{spec.depth_b - tf, k.p + g, spec.depth_a + g}, {spec.depth_b, k.h - g, k.d - g}}, 1, false, 2, face_bands);
    hinge_corner_door(state, k, door_a, arm_a, true, true);
    // The last flag tells which edge of the door lies at its arm end, so it has to agree with the
    // width direction given when the door was made: the far edge for door A, the near one for door
    // B.
    hinge_corner_door(state, k, door_b, arm_b, false, false);
}

}  // namespace vq
