/*
 * Scores bands by colour distance in Lab plus a thickness penalty, then scans a market's catalogue
 * for the lowest score.
 */
#include "materials/edge_band_match.h"

#include <cmath>

#include "color/lab.h"
#include "materials/edge_band_catalogue.h"

namespace vq {

// Kinds are excluded by name, so one added to the enum counts as banded until it is listed here.
bool receives_edge_bands(PanelKind kind) {
    switch (kind) {
        case PanelKind::Osb:
        case PanelKind::Glass:
        case PanelKind::Metal:
        case PanelKind::Stone:
        case PanelKind::Cork:
        case PanelKind::Textile:
            return false;
        default:
            return true;
    }
}

std::optional<float> edge_band_score(const EdgeMaterial& band, const Rgb& target, double thickness) {
    const float distance = lab_distance(srgb_to_lab(band.color), srgb_to_lab(target));
    // Written so that a colour or thickness that is not a number never qualifies.
    if (!(distance <= edge_band_match_limit)) return std::nullopt;
    const float difference = static_cast<float>(band.thickness - thickness);
    // At distance 3, a 0.8 mm band for a 1 mm target scores 3 + 8 × 0.2 = 4.6. The limit applies
    // to colour alone, so a score may exceed 15.
    const float score = distance + 8.0f * std::fabs(difference);
    if (std::isnan(score)) return std::nullopt;
    return score;
}

std::optional<EdgeMaterial> nearest_edge_band(MarketRegion region, const Rgb& target, double thickness) {
    std::optional<EdgeMaterial> best;
    float best_score = 0;
    for (EdgeMaterial& band : default_edge_bands(region)) {
        const std::optional<float> score = edge_band_score(band, target, thickness);
        // `best` is tested first because the initial `best_score` of 0 is no real score and would
        // reject every band.
        if (!score || (best && *score >= best_score)) continue;
        best_score = *score;
        best = std::move(band);
    }
    return best;
}

}  // namespace vq
