/*
 * Finds the cabinet under a dragged appliance and asks the placement assistant for a place in it.
 * Both public overloads share `drop_with` and differ only in how they supply the build, which is
 * requested after a cabinet has been found, so a drag over empty floor costs no build. An empty
 * result means that no cabinet receives the appliance, while a `NicheDrop` holding an error means
 * that one does but refuses it.
 */
#include "room/appliance_drops.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "room/appliance_walls.h"
#include "room/placement_scans.h"
#include "room/project_build.h"

namespace vq {

namespace appliance_drops_detail {

// `elements()` gives the project's build; it is asked for only once a cabinet receives the appliance.
template <class Elements>
std::optional<NicheDrop> drop_with(const Project& project, std::uint32_t appliance_id, double x, double z,
                                   Elements&& elements) {
    const auto it = std::find_if(project.appliances.begin(), project.appliances.end(),
                                 [&](const Appliance& a) { return a.id == appliance_id; });
    if (it == project.appliances.end() || !is_niche_appliance_kind(it->kind)) return std::nullopt;
    const Appliance& appliance = *it;
    const double a = appliance.rotation_y_deg * std::numbers::pi / 180;
    // Goes from the reference corner half the width and half the depth along the turned axes. With
    // width 600, depth 500 and the corner at (1000, 0), the centre is (1300, 250) at 0° and (1250,
    // -300) at 90°.
    const PlanPoint centre{x + appliance.width / 2 * std::cos(a) + appliance.depth / 2 * std::sin(a),
                           z - appliance.width / 2 * std::sin(a) + appliance.depth / 2 * std::cos(a)};
    const bool worktop_kind = is_worktop_appliance_kind(appliance.kind);
    const Cabinet* receiving = nullptr;
    PlanQuad footprint{};
    for (const Cabinet& c : project.cabinets) {
        if (!(c.placement.position.y < 300) || (worktop_kind && !(c.height <= 1100))) continue;
        const PlanQuad quad = footprint_quad(c.placement.position.x, c.placement.position.z, c.width, c.depth,
                                             c.placement.rotation_y_deg);
        if (point_in_footprint(quad, centre)) {
            receiving = &c;
            footprint = quad;
            break;
        }
    }
    if (receiving == nullptr) return std::nullopt;
    // The assistant works on a copy without the dragged appliance, which would otherwise stand in
    // its own way. Only appliances are erased, so cabinet i still matches element i of the build.
    Project without = project;
    std::erase_if(without.appliances, [&](const Appliance& other) { return other.id == appliance_id; });
    // Holds either the caller's span or a freshly built vector, which must stay alive during the
    // placement below.
    const auto builds = elements();
    PlacementResult outcome = auto_place_appliance(without, builds, appliance, receiving->id, centre);
    // Compared after placing, because the assistant returns the rotation the appliance would take
    // and a drag must not turn it. The negation also refuses a NaN angle, and a difference of
    // exactly 0.5° is refused.
    if (outcome && !(rotation_apart_deg(outcome->rotation_y_deg, appliance.rotation_y_deg) < 0.5)) {
        outcome = std::unexpected(
            PlacementError{placement_text("L'appareil n'est pas tourné comme ce meuble."),
                           placement_text("Faites-le pivoter comme le meuble, puis glissez-le de nouveau.")});
    }
    return NicheDrop{std::move(outcome), footprint, receiving->id};
}

}  // namespace appliance_drops_detail

std::optional<NicheDrop> drop_appliance_into_cabinet(const Project& project, std::span<const CabinetBuild> elements,
                                                     std::uint32_t appliance_id, double x, double z) {
    return appliance_drops_detail::drop_with(project, appliance_id, x, z, [&] { return elements; });
}

std::optional<NicheDrop> drop_appliance_into_cabinet(const Project& project, std::uint32_t appliance_id, double x,
                                                     double z) {
    return appliance_drops_detail::drop_with(project, appliance_id, x, z, [&] { return build_item_parts(project); });
}

}  // namespace vq
