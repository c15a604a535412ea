// Mitre joints: biscuit slots, dowel holes and corner connectors where the
// mitred sides meet the mitred top and bottom.

#include <algorithm>
#include <cmath>
#include <limits>

#include "construction/drilling.h"
#include "construction/fitting_steps.h"
#include "construction/fittings.h"
#include "construction/panel.h"
#include "construction/part_making.h"

namespace vq {

namespace {

double mitre_dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A vector of almost no length comes back unchanged instead of being divided by zero; the dowels'
// empty slot axis relies on this.
Vec3 mitre_unit(const Vec3& v) {
    const double n = std::sqrt(mitre_dot(v, v));
    if (n < 1e-12) return v;
    return {v[0] / n, v[1] / n, v[2] / n};
}

Vec3 mitre_cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double mitre_round(double v, double step) { return std::round(v / step) * step; }

}  // namespace

// Converts the point and direction to the part's own axes, finds how deep the tool can go inside
// the part's box and adds one machining. Returns the depth used, or 0 when nothing was added,
// which the biscuit case tests.
double add_joint_machining(BuiltPart& part, bool drilling_asked, const Vec3& point, const Vec3& direction,
                           double tool_size, const JointTool& tool, double max_depth, std::string_view label) {
    const Vec3 n = part_normal(part);
    const Vec3 rel{point[0] - part.origin[0], point[1] - part.origin[1], point[2] - part.origin[2]};
    const std::array<Vec3, 3> axes{part.length_axis, part.width_axis, n};
    const std::array<double, 3> p{mitre_dot(rel, axes[0]), mitre_dot(rel, axes[1]), mitre_dot(rel, axes[2])};
    const Vec3 d = mitre_unit(direction);
    const std::array<double, 3> dl{mitre_dot(d, axes[0]), mitre_dot(d, axes[1]), mitre_dot(d, axes[2])};
    const std::array<double, 3> extent{part.length, part.width, part.thickness};
    const Vec3 slot = mitre_unit(tool.slot_axis);
    const Vec3 across = mitre_cross(d, slot);
    std::array<double, 3> e{};
    for (std::size_t k = 0; k < 3; ++k) {
        // Half the room the tool takes along each axis at its entry. A slot takes 30 mm each way
        // along its length and 2 across; a drill takes its radius times the sine of its angle to
        // the axis, so 8 mm drilled straight along the length needs 0 there and 4 on the other
        // two.
        e[k] = tool.slot_cutter ? 30 * std::abs(mitre_dot(slot, axes[k])) + 2 * std::abs(mitre_dot(across, axes[k]))
                                : tool_size / 2 * std::sqrt(std::max(0.0, 1 - dl[k] * dl[k]));
    }
    double usable = 0;
    bool fits = true;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!(e[k] - 1e-6 <= p[k] && p[k] <= extent[k] - e[k] + 1e-6)) fits = false;
    }
    if (!fits) {
        usable = -0.5;
    } else {
        // The first face met on any axis sets the limit. Axes almost square to the direction are
        // left out, as they would mean dividing by nearly zero.
        double travel = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < 3; ++k) {
            if (dl[k] > 1e-9) travel = std::min(travel, (extent[k] - e[k] - p[k]) / dl[k]);
            if (dl[k] < -1e-9) travel = std::min(travel, (e[k] - p[k]) / dl[k]);
        }
        usable = std::max(travel, 0.0) - 0.5;
    }
    // Half a millimetre of material is kept and the depth is rounded down to halves: a travel of
    // 13.4 leaves 12.9 and gives 12.5. Below 1 mm the function returns before touching the part.
    const double depth = std::floor(2 * std::min(max_depth, usable)) / 2;
    if (!(depth >= 1)) return 0;
    // Angle in degrees to the nearest part axis. Rounding can push a cosine just above 1, where
    // acos gives NaN, hence the bound.
    const double angle =
        std::acos(std::min(1.0, std::max({std::abs(dl[0]), std::abs(dl[1]), std::abs(dl[2])}))) * 57.29577951308232;
    // A hole square to the part becomes a plain drilling on the face it enters, with the matching
    // coordinate set exactly on that face. Drilling towards +u enters at u = 0 on face 2, towards
    // -u at the full length on face 3.
    if (drilling_asked && angle < 0.5) {
        Drilling hole{std::string(label), round_mm(p[0]), round_mm(p[1]), round_mm(p[2]), tool_size, depth, 0};
        if (dl[0] > 0.5) {
            hole.face = 2;
            hole.u = 0;
        } else if (dl[0] < -0.5) {
            hole.face = 3;
            hole.u = round_mm(part.length);
        } else if (dl[1] > 0.5) {
            hole.face = 4;
            hole.v = 0;
        } else if (dl[1] < -0.5) {
            hole.face = 5;
            hole.v = round_mm(part.width);
        } else if (dl[2] > 0) {
            hole.face = 1;
            hole.level = 0;
        } else {
            hole.face = 0;
        }
        part.machining.emplace_back(std::move(hole));
        return depth;
    }
    // Slots, and holes at a slant, keep their entry point and direction instead of a face.
    AngledMachining m;
    m.label = std::string(label);
    m.u = round_mm(p[0]);
    m.v = round_mm(p[1]);
    m.level = round_mm(p[2]);
    m.dir_u = mitre_round(dl[0], 1e-6);
    m.dir_v = mitre_round(dl[1], 1e-6);
    m.dir_n = mitre_round(dl[2], 1e-6);
    m.tool_size = tool_size;
    m.cutter_diameter = tool.slot_cutter ? 60 : 0;
    m.depth = depth;
    m.angle = std::round(angle * 10) / 10;
    m.drilling_asked = drilling_asked;
    m.inclined = angle > 30;
    part.machining.emplace_back(std::move(m));
    return depth;
}

// Pairs each mitred side with each mitred top or bottom and spreads fixings along the depth they
// share. Works only on cabinets with mitre priority that are not corner units.
void fit_mitre_joints(FittingsPass& pass) {
    BuildState& s = pass.state;
    const Cabinet& c = s.cabinet;
    if (c.priority != CarcassPriority::Mitre || c.corner || c.fittings.mitre_joint == MitreJoint::Glued) return;
    const std::vector<std::size_t> sides =
        parts_with_mitred_edges(s.parts, 0, s.parts.size(), {PartRole::LeftSide, PartRole::RightSide});
    const std::vector<std::size_t> tops =
        parts_with_mitred_edges(s.parts, 0, s.parts.size(), {PartRole::Top, PartRole::Bottom});
    for (std::size_t ia : sides) {
        for (std::size_t ib : tops) {
            const auto [alo, ahi] = part_bounds(s.parts[ia]);
            const auto [blo, bhi] = part_bounds(s.parts[ib]);
            const double z0 = std::max(alo[2], blo[2]);
            const double length = std::min(ahi[2], bhi[2]) - z0;
            if (length < 1) continue;
            const bool left = s.parts[ia].role == PartRole::LeftSide;
            const bool bottom = s.parts[ib].role == PartRole::Bottom;
            // (x0, y0) is the outer corner, and sx and sy point from it into the cabinet. The
            // mitre runs to the inner corner p1: with 18 mm panels and the left bottom corner at
            // 0, 0, that is 18, 18 and the middle is 9, 9.
            const double x0 = left ? alo[0] : ahi[0], sx = left ? 1 : -1;
            const double y0 = bottom ? blo[1] : bhi[1], sy = bottom ? 1 : -1;
            const double ta = ahi[0] - alo[0], tb = bhi[1] - blo[1];
            const double p1x = x0 + sx * ta, p1y = y0 + sy * tb;
            const double mx = (x0 + p1x) / 2, my = (y0 + p1y) / 2;
            Vec3 m{p1x - x0, p1y - y0, 0};
            m = mitre_unit(m);
            // Square to the mitre, turned to point into the side panel: at the left bottom corner
            // it goes up and outwards. The top or bottom takes the opposite direction.
            Vec3 da{m[1], -m[0], 0};
            if ((da[1] >= 0) != (sy > 0)) da = {-da[0], -da[1], 0};
            const Vec3 db{-da[0], -da[1], 0};
            std::vector<double> offsets;
            if (length <= 120) {
                offsets = {length / 2};
            } else {
                // Fixings start 60 mm from each end and lie at most 150 apart. A length of 560
                // leaves 440, so 3 steps, at 60, 206.7, 353.3 and 500.
                const double k = std::max(1.0, std::ceil((length - 120) / 150 - 1e-9));
                for (int i = 0; i <= static_cast<int>(std::min(k, 10000.0)); ++i) {
                    offsets.push_back(60 + i * (length - 120) / k);
                }
            }
            for (double offset : offsets) {
                const double z = z0 + offset;
                BuiltPart& a = s.parts[ia];
                BuiltPart& b = s.parts[ib];
                switch (c.fittings.mitre_joint) {
                    case MitreJoint::Biscuits: {
                        // Remembered because a biscuit needs a slot in both panels: if one has no
                        // room, the other's slot is removed again.
                        const std::size_t na = a.machining.size(), nb = b.machining.size();
                        const JointTool slot{true, {0, 0, 1}};
                        // The labels stay empty for now, as the biscuit's size depends on the
                        // shallower of the two slots.
                        const double d = std::min(add_joint_machining(a, false, {mx, my, z}, da, 4, slot, 12.5, ""),
                                                  add_joint_machining(b, false, {mx, my, z}, db, 4, slot, 12.5, ""));
                        if (d <= 0) {
                            a.machining.resize(na);
                            b.machining.resize(nb);
                            break;
                        }
                        const double dd = d + 1e-9;
                        const std::string_view name = dd >= 12.5   ? "Lamelle d'assemblage n° 20"
                                                      : dd >= 10.5 ? "Lamelle d'assemblage n° 10"
                                                                   : "Lamelle d'assemblage n° 0";
                        // Both slots are cut back to the depth of the chosen biscuit: a common
                        // depth of 11.5 gives n° 10 and slots of 10.5.
                        const double cap = dd >= 12.5 ? 12.5 : dd >= 10.5 ? 10.5 : 8.5;
                        for (BuiltPart* part : {&a, &b}) {
                            // The last machining is the slot just added, since a positive depth
                            // means both calls added one.
                            if (auto* last = std::get_if<AngledMachining>(&part->machining.back())) {
                                last->depth = std::min(last->depth, cap);
                                last->label = std::string(name);
                            }
                        }
                        add_hardware_count(pass.tally, name, 1);
                        break;
                    }
                    case MitreJoint::Dowels: {
                        constexpr std::string_view dowel = "Tourillon d'onglet Ø8×30";
                        // Equal panel thicknesses give a slant of 45 degrees, so these become
                        // angled machinings that carry the drilling request.
                        add_joint_machining(a, true, {mx, my, z}, da, 8, {}, 15, dowel);
                        add_joint_machining(b, true, {mx, my, z}, db, 8, {}, 15, dowel);
                        add_hardware_count(pass.tally, dowel, 1);
                        break;
                    }
                    case MitreJoint::Connector: {
                        constexpr std::string_view connector = "Ferrure d'assemblage d'angle à encastrer";
                        const auto pocket = [&](BuiltPart& part, const Vec3& at, const Vec3& looks) {
                            // Keeps at least 4 mm behind the pocket, with 12 as the maximum: 15 mm
                            // gives 11 and 18 gives 12.
                            const double depth = std::min(part.thickness - 4, 12.0);
                            if (depth >= 1)
                                drill_inside(part, origin_face_toward(part, looks), at, 20, depth, connector);
                        };
                        // Each pocket is centred on its panel's inner face, 25 mm from the inner
                        // corner, so the two face each other around it.
                        pocket(a, {p1x, p1y + 25 * sy, z}, {sx, 0, 0});
                        pocket(b, {p1x + 25 * sx, p1y, z}, {0, sy, 0});
                        add_hardware_count(pass.tally, connector, 1);
                        break;
                    }
                    // Not reached, as glued joints return at the top.
                    case MitreJoint::Glued:
                        break;
                }
            }
        }
    }
}

}  // namespace vq
