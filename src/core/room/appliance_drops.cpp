#include "room/appliance_drops.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "room/appliance_walls.h"
#include "room/placement_scans.h"

namespace vq {

namespace appliance_drops_detail {

// Whether the point lies inside the footprint or on its edges: the cross
// products of the four edges with the point all share a sign, those below
// 1e-6 in size counting as either.
bool footprint_holds(const PlanQuad& quad, PlanPoint p) {
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const PlanPoint a = quad[i];
        const PlanPoint b = quad[(i + 1) % 4];
        const double cross = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
        if (std::fabs(cross) < 1e-6) continue;
        (cross > 0 ? positive : negative) = true;
    }
    return !(positive && negative);
}

}  // namespace appliance_drops_detail

std::optional<NicheDrop> drop_appliance_into_cabinet(const Project& project, std::span<const CabinetBuild> elements,
                                                     std::uint32_t appliance_id, double x, double z) {
    using namespace appliance_drops_detail;
    const auto it = std::find_if(project.appliances.begin(), project.appliances.end(),
                                 [&](const Appliance& a) { return a.id == appliance_id; });
    if (it == project.appliances.end() || !is_niche_appliance_kind(it->kind)) return std::nullopt;
    const Appliance& appliance = *it;
    const double a = appliance.rotation_y_deg * std::numbers::pi / 180;
    const PlanPoint centre{x + appliance.width / 2 * std::cos(a) + appliance.depth / 2 * std::sin(a),
                           z - appliance.width / 2 * std::sin(a) + appliance.depth / 2 * std::cos(a)};
    const bool worktop_kind = is_worktop_appliance_kind(appliance.kind);
    const Cabinet* receiving = nullptr;
    PlanQuad footprint{};
    for (const Cabinet& c : project.cabinets) {
        if (!(c.placement.position.y < 300) || (worktop_kind && !(c.height <= 1100))) continue;
        const PlanQuad quad = footprint_quad(c.placement.position.x, c.placement.position.z, c.width, c.depth,
                                             c.placement.rotation_y_deg);
        if (footprint_holds(quad, centre)) {
            receiving = &c;
            footprint = quad;
            break;
        }
    }
    if (receiving == nullptr) return std::nullopt;
    Project without = project;
    std::erase_if(without.appliances, [&](const Appliance& other) { return other.id == appliance_id; });
    PlacementResult outcome = auto_place_appliance(without, elements, appliance, receiving->id, centre);
    if (outcome && !(rotation_apart_deg(outcome->rotation_y_deg, appliance.rotation_y_deg) < 0.5)) {
        outcome = std::unexpected(
            PlacementError{localized("L'appareil n'est pas tourné comme ce meuble."),
                           localized("Faites-le pivoter comme le meuble, puis glissez-le de nouveau.")});
    }
    return NicheDrop{std::move(outcome), footprint, receiving->id};
}

}  // namespace vq
