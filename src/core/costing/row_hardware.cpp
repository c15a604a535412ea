#include "costing/row_hardware.h"

#include <cmath>
#include <numbers>

#include "model/project.h"

namespace vq {

namespace {

constexpr double row_touch_tolerance = 2;       // mm
constexpr double row_rotation_tolerance = 0.5;  // degrees
constexpr double row_min_side_overlap = 100;    // mm of shared depth

bool cabinets_join(const Cabinet& a, const Cabinet& b) {
    if (a.corner || b.corner) return false;
    const V3& pa = a.placement.position;
    const V3& pb = b.placement.position;
    if (std::fabs(pa.y - pb.y) > row_touch_tolerance) return false;
    if (std::fabs(a.placement.rotation_y_deg - b.placement.rotation_y_deg) > row_rotation_tolerance) return false;
    const double angle = a.placement.rotation_y_deg * std::numbers::pi / 180;
    const double dx = pb.x - pa.x;
    const double dz = pb.z - pa.z;
    const double u = dx * std::cos(angle) - dz * std::sin(angle);
    const double v = dz * std::cos(angle) + dx * std::sin(angle);
    const bool side_by_side =
        std::fabs(u - a.width) <= row_touch_tolerance || std::fabs(u + b.width) <= row_touch_tolerance;
    if (!side_by_side) return false;
    return std::min(a.depth, b.depth + v) - std::max(v, 0.0) >= row_min_side_overlap;
}

bool stands_on_shared_feet(const Cabinet& c) {
    const bool wall_cabinet = !(c.height >= 1500 || c.placement.position.y < 300);
    return !wall_cabinet && c.fittings.mounting.feet == FeetKind::Feet && c.plinth_elevation > 0;
}

bool positive_finite_limit(double x) { return std::isfinite(x) && x > 0; }

}  // namespace

std::vector<ExtraHardwareItem> row_hardware_items(const Project& project) {
    const std::vector<Cabinet>& cabinets = project.cabinets;
    std::int64_t screws = 0;
    std::int64_t shared_feet = 0;
    for (std::size_t i = 0; i < cabinets.size(); ++i) {
        for (std::size_t j = i + 1; j < cabinets.size(); ++j) {
            const Cabinet& a = cabinets[i];
            const Cabinet& b = cabinets[j];
            if (!cabinets_join(a, b)) continue;
            const double h = std::min(a.height, b.height);
            screws += h <= 600 ? 2 : h <= 1200 ? 3 : 4;
            if (stands_on_shared_feet(a) && stands_on_shared_feet(b)) ++shared_feet;
        }
    }
    std::vector<ExtraHardwareItem> items;
    if (screws >= 1) items.push_back({"Vis de liaison entre meubles", screws});
    if (project.pose.pieds_partages && shared_feet > 0) {
        items.push_back({"Vérin de pied réglable 100–150 mm", -2 * shared_feet});
        items.push_back({"Clip de plinthe", -2 * shared_feet});
    }
    if (project.pose.rail_meubles_bas) {
        double rail = 0;
        for (const Cabinet& c : cabinets) {
            if (c.placement.position.y < 300 && c.height < 1500) rail += c.width;
        }
        if (rail > 0) {
            const SeuilsFixation& limits = project.library.hardware.seuils_fixation;
            const bool limits_usable = positive_finite_limit(limits.anti_basculement) &&
                                       positive_finite_limit(limits.elancement) &&
                                       positive_finite_limit(limits.ecart_vis_rail);
            const double spacing = limits_usable ? std::max(limits.ecart_vis_rail, 1.0) : 400;
            const double rail_screws = std::max(std::ceil(rail / spacing), 2.0);
            items.push_back({"Rail de meubles bas", static_cast<std::int64_t>(std::min(std::round(rail), 9e18))});
            items.push_back({"Vis + cheville de rail", static_cast<std::int64_t>(std::min(rail_screws, 9e18))});
        }
    }
    return items;
}

}  // namespace vq
