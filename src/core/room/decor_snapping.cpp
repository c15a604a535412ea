/*
 * Finds where a decor object asked at a point of the plan may rest, by collecting the footprints
 * of whatever shares its height band and handing them to `snap_footprint`. The object's stored
 * height and scaled size decide which items count; the request supplies only x and z. Cabinets,
 * appliances, other decor and room obstacles all end up in one list of plan quadrilaterals.
 */
#include "room/decor_snapping.h"

#include <algorithm>
#include <vector>

#include "room/decor_objects.h"
#include "room/obstacle_footprints.h"
#include "room/plan_quad.h"
#include "room/snapping.h"

namespace vq {

namespace decor_snapping_detail {

constexpr double decor_snap_distance = 30;

struct DecorBox {
    V3 size;  // scaled extents
    PlanQuad footprint;
    double bottom = 0;
    double top = 0;
};

// `position.y` is the underside: an object at 900 whose model is 200 high, at scale 1.5, spans 900
// to 1200.
DecorBox decor_box(const Project& project, const DecorObject& object) {
    const V3 size = decor_model_size(project.decor_models, object.model, object.scale);
    return DecorBox{size, footprint_quad(object.position.x, object.position.z, size.x, size.z, object.rotation_y_deg),
                    object.position.y, object.position.y + size.y};
}

}  // namespace decor_snapping_detail

std::optional<V3> snap_decor_object(const Project& project, std::uint32_t decor_id, double x, double z, bool snap) {
    using namespace decor_snapping_detail;
    const auto it = std::find_if(project.decor.begin(), project.decor.end(),
                                 [&](const DecorObject& object) { return object.id == decor_id; });
    if (it == project.decor.end()) return std::nullopt;
    const DecorObject& object = *it;
    const DecorBox own = decor_box(project, object);
    // The half millimetre on both sides keeps things that merely stand on each other from
    // blocking. For an object standing at 900 on a cabinet from 0 to 900, 900 > 900.5 fails and
    // the cabinet is left out.
    const auto at_height = [&](double bottom, double height) {
        return bottom < own.top - 0.5 && bottom + height > own.bottom + 0.5;
    };
    std::vector<PlanQuad> blocking;
    for (const Cabinet& cabinet : project.cabinets) {
        const Placement& placement = cabinet.placement;
        if (!at_height(placement.position.y, cabinet.height)) continue;
        blocking.push_back(footprint_quad(placement.position.x, placement.position.z, cabinet.width, cabinet.depth,
                                          placement.rotation_y_deg));
    }
    for (const Appliance& appliance : project.appliances) {
        if (appliance.kind == ApplianceKind::Hob || appliance.kind == ApplianceKind::Sink) continue;
        if (!at_height(appliance.position.y, appliance.height)) continue;
        blocking.push_back(footprint_quad(appliance.position.x, appliance.position.z, appliance.width, appliance.depth,
                                          appliance.rotation_y_deg));
    }
    for (const DecorObject& other : project.decor) {
        // The addresses can be compared because `object` refers to the element inside
        // `project.decor`; without this test the object would block its own move.
        if (&other == &object || other.hidden) continue;
        const DecorBox box = decor_box(project, other);
        if (!at_height(box.bottom, box.top - box.bottom)) continue;
        blocking.push_back(box.footprint);
    }
    if (project.room) {
        // The height band goes along with the call, so these footprints are not put through
        // `at_height`.
        const std::vector<PlanQuad> obstacles = obstacle_footprints(*project.room, own.bottom, own.top);
        blocking.insert(blocking.end(), obstacles.begin(), obstacles.end());
    }
    const V3 target{x, object.position.y, z};
    // The one list is passed twice and the one `snap` flag sets all three switches, so decor has
    // no partial snapping.
    return snap_footprint(project, own.size.x, own.size.z, object.position, target, object.rotation_y_deg, blocking,
                          blocking, snap, snap, snap, decor_snap_distance);
}

}  // namespace vq
