#include "project/free_distances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "finishing/walls.h"
#include "geom/plan_frame.h"
#include "model/project.h"
#include "room/placement_meubles.h"
#include "room/plan_quad.h"

namespace vq {

namespace free_distances_detail {

// Farther than this, a side counts as open.
constexpr double open_distance = 4000;

struct Side {
    PlanPoint start;      // in the cabinet's frame
    PlanPoint direction;  // outward, in the cabinet's frame
};

double cross(PlanPoint a, PlanPoint b) { return a.x * b.z - a.z * b.x; }

// The distance from a side to an obstacle's box in the cabinet's frame, when
// the box faces that side across the cabinet (beyond a 0.5 mm overlap).
std::optional<double> distance_to_box(std::size_t side, const PlanQuad& local, double width, double depth) {
    const auto [min_x, max_x, min_z, max_z] = quad_bounds(local);
    if (side < 2) {
        if (!(max_z > 0.5 && min_z < depth - 0.5)) return std::nullopt;
        return side == 0 ? -max_x : min_x - width;
    }
    if (!(max_x > 0.5 && min_x < width - 0.5)) return std::nullopt;
    return side == 2 ? min_z - depth : -max_z;
}

// Where the ray from the side meets the wall segment, ends included; none
// for a parallel wall or one the ray passes by.
std::optional<double> distance_to_wall(const Side& side, PlanPoint a, PlanPoint b) {
    const PlanPoint along{b.x - a.x, b.z - a.z};
    const double c = cross(side.direction, along);
    if (std::fabs(c) < 1e-9) return std::nullopt;
    const PlanPoint to_wall{a.x - side.start.x, a.z - side.start.z};
    const double t = cross(to_wall, along) / c;
    const double s = cross(to_wall, side.direction) / c;
    if (s < -1e-6 || s > 1.000001) return std::nullopt;
    return t;
}

}  // namespace free_distances_detail

std::vector<SideGap> cabinet_side_gaps(const Project& project, std::uint32_t cabinet_id) {
    namespace detail = free_distances_detail;
    const auto found = std::ranges::find(project.cabinets, cabinet_id, &Cabinet::id);
    if (found == project.cabinets.end()) return {};
    const Cabinet& cabinet = *found;
    const double w = cabinet.width;
    const double d = cabinet.depth;
    const PlanFrame frame =
        PlanFrame::of(cabinet.placement.position.x, cabinet.placement.position.z, cabinet.placement.rotation_y_deg);

    std::vector<PlanQuad> boxes = placement_obstacles(project, cabinet);
    for (auto& box : boxes)
        for (PlanPoint& corner : box) corner = frame.to_local(corner);
    std::vector<PlanPoint> corners;
    if (project.room)
        for (const PlanPoint& corner : room_outline_points(*project.room)) corners.push_back(frame.to_local(corner));

    const std::array<detail::Side, 4> sides = {detail::Side{{0, d / 2}, {-1, 0}}, detail::Side{{w, d / 2}, {1, 0}},
                                               detail::Side{{w / 2, d}, {0, 1}}, detail::Side{{w / 2, 0}, {0, -1}}};
    std::vector<SideGap> gaps;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const detail::Side& side = sides[i];
        double best = detail::open_distance;
        const auto consider = [&](std::optional<double> t) {
            if (t && *t > -0.5 && *t < best) best = std::max(*t, 0.0);
        };
        for (const auto& box : boxes) consider(detail::distance_to_box(i, box, w, d));
        for (std::size_t k = 0; k < corners.size(); ++k)
            consider(detail::distance_to_wall(side, corners[k], corners[(k + 1) % corners.size()]));
        if (best < 0.5 || best >= detail::open_distance) continue;
        gaps.push_back({frame.to_plan(side.start.x, side.start.z),
                        frame.to_plan(side.start.x + best * side.direction.x, side.start.z + best * side.direction.z),
                        best});
    }
    return gaps;
}

}  // namespace vq
