/*
 * Scores the entries of a region's catalogue against a wanted colour and thickness and hands back
 * the one with the lowest sum. Both searches convert the wanted colour to Lab once, then pass a
 * scoring function to the shared minimum search, so they differ only in their list and in the
 * terms they add.
 */
#include "materials/catalogue_equivalents.h"

#include <cmath>
#include <vector>

#include "color/lab.h"
#include "materials/edge_band_catalogue.h"
#include "materials/market_catalogue.h"

namespace vq {

namespace {
// |a − b| taken in double precision, then narrowed as the scores are single precision.
float thickness_gap(double a, double b) { return std::fabs(static_cast<float>(a - b)); }

// The first item of the lowest score, moved out of the list.
template <class Item, class Score>
std::optional<Item> lowest_score(std::vector<Item> items, Score score) {
    if (items.empty()) return std::nullopt;
    std::size_t kept = 0;
    float kept_score = score(items[0]);
    for (std::size_t i = 1; i < items.size(); ++i) {
        const float s = score(items[i]);
        // Strictly less, so an earlier entry keeps its place on equal scores.
        if (s < kept_score) kept = i, kept_score = s;
    }
    return std::move(items[kept]);
}
}  // namespace

std::optional<EdgeMaterial> closest_catalogue_edge(MarketRegion region, const Rgb& color, double thickness) {
    const LabColor target = srgb_to_lab(color);
    return lowest_score(default_edge_bands(region), [&](const EdgeMaterial& band) {
        return lab_distance(srgb_to_lab(band.color), target) + 4.0f * thickness_gap(band.thickness, thickness);
    });
}

std::optional<CatalogueEntry> closest_catalogue_panel(MarketRegion region, PanelKind kind, const Rgb& color,
                                                      double thickness) {
    const LabColor target = srgb_to_lab(color);
    return lowest_score(market_panel_catalogue(region), [&](const CatalogueEntry& entry) {
        const PanelMaterial& m = entry.material;
        // Between opaque panels, one of equal colour but another kind and 2 mm off scores 60 + 3 =
        // 63, so the right kind in the exact thickness wins while its colour distance stays below
        // 63.
        return lab_distance(srgb_to_lab(m.color), target) + (m.kind != kind ? 60.0f : 0.0f) +
               1.5f * thickness_gap(m.thickness, thickness) + (m.opacity < 0.99f ? 40.0f : 0.0f);
    });
}

}  // namespace vq
