#pragma once
// Edge bands that match a sheet material's decor: the catalogue band nearest
// in colour and thickness, within a colour distance of 15 (CIE76 ΔE).

#include <optional>

#include "model/common.h"
#include "model/enums_market.h"
#include "model/materials.h"

namespace vq {

// The largest colour distance at which a band still matches a decor.
inline constexpr float edge_band_match_limit = 15.0f;

// Whether boards of this kind are edge-banded at all: OSB, glass, metal,
// stone, cork and textile never are.
bool receives_edge_bands(PanelKind kind);

// The band's colour distance to the target plus 8 per millimetre of thickness
// difference; none when the colour is farther than the limit.
std::optional<float> edge_band_score(const EdgeMaterial& band, const Rgb& target, double thickness);

// A copy of the best-scoring band of the market's catalogue, the earlier one
// on equal scores; none when no band lies within the limit.
std::optional<EdgeMaterial> nearest_edge_band(MarketRegion region, const Rgb& target, double thickness);

}  // namespace vq
