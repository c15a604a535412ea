/*
 * Sets cabinets against a wall, or computes where a dragged one lands. The two placing functions
 * write position and rotation into the project, whereas `drag_cabinet` only returns a point for
 * the caller to apply. A cabinet's position is treated as its end nearest the wall's first corner,
 * so offsets along the wall add up by widths.
 */
#include "room/wall_placement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "finishing/walls.h"
#include "room/placement_meubles.h"
#include "room/plan_quad.h"
#include "room/snapping.h"

namespace vq {

namespace wall_placement_detail {

// The pointer refers to the project's own cabinet, so writing through it changes the project.
Cabinet* find_cabinet(Project& project, std::uint32_t id) {
    const auto it =
        std::find_if(project.cabinets.begin(), project.cabinets.end(), [&](const Cabinet& c) { return c.id == id; });
    return it == project.cabinets.end() ? nullptr : &*it;
}

}  // namespace wall_placement_detail

unsigned place_cabinets_against_wall(Project& project, std::uint16_t wall, std::span<const std::uint32_t> ids,
                                     double start_offset) {
    if (!project.room) return 0;
    const WallFrame f = wall_frame(*project.room, wall);
    const double rotation = wall_facing_rotation(f.normal);
    double offset = std::isfinite(start_offset) ? std::max(start_offset, 0.0) : 0.0;
    unsigned placed = 0;
    // An id listed twice is moved again to the later offset and counted twice, leaving its first
    // place empty.
    for (const std::uint32_t id : ids) {
        Cabinet* cabinet = wall_placement_detail::find_cabinet(project, id);
        if (!cabinet) continue;
        cabinet->placement.position.x = f.start.x + f.direction.x * offset;
        cabinet->placement.position.z = f.start.z + f.direction.z * offset;
        cabinet->placement.rotation_y_deg = rotation;
        ++placed;
        // From an offset of 100, widths of 600 and 400 give positions 100 and 700. The wall's
        // length is not consulted.
        offset += cabinet->width;
    }
    return placed;
}

bool place_cabinet_against_wall(Project& project, std::uint32_t id, std::uint16_t wall) {
    if (!project.room) return false;
    Cabinet* cabinet = wall_placement_detail::find_cabinet(project, id);
    if (!cabinet) return false;
    const WallFrame f = wall_frame(*project.room, wall);
    const double length = wall_length(*project.room, wall);
    const V3& p = cabinet->placement.position;
    // `p` refers to the live position, so this must be computed before the assignments below.
    const double along = (p.x - f.start.x) * f.direction.x + (p.z - f.start.z) * f.direction.z;
    // On a 3000 mm wall, a 600 mm cabinet projecting at 2700 is held at 2400. One wider than the
    // wall starts at 0.
    const double offset = std::min(std::max(length - cabinet->width, 0.0), std::max(along, 0.0));
    cabinet->placement.position.x = f.start.x + f.direction.x * offset;
    cabinet->placement.position.z = f.start.z + f.direction.z * offset;
    cabinet->placement.rotation_y_deg = wall_facing_rotation(f.normal);
    return true;
}

std::optional<V3> drag_cabinet(const Project& project, std::uint32_t id, double x, double z, bool snap_walls,
                               bool snap_collisions, double snap) {
    const auto dragged =
        std::find_if(project.cabinets.begin(), project.cabinets.end(), [&](const Cabinet& c) { return c.id == id; });
    if (dragged == project.cabinets.end()) return std::nullopt;
    const V3 current = dragged->placement.position;
    if (!std::isfinite(x) || !std::isfinite(z)) return current;
    const double bottom = current.y;
    const double top = bottom + dragged->height;
    const std::vector<PlanQuad> around = items_in_band(project, id, bottom, top);
    // The same items serve for alignment and for collisions, and `snap_walls` switches both the
    // pull to the walls and the alignment.
    return snap_footprint(project, dragged->width, dragged->depth, current, {x, current.y, z},
                          dragged->placement.rotation_y_deg, around, around, snap_walls, snap_walls, snap_collisions,
                          snap);
}

}  // namespace vq
