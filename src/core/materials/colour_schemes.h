#pragma once
// The ready-made colour schemes of the finishes window, and the choice of the
// market's catalogue materials that carry them out.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/enums_market.h"
#include "model/materials.h"

namespace vq {

struct AmbianceSlot {
    double thickness = 0;     // mm
    std::uint32_t color = 0;  // 0xRRGGBB
    PanelKind kind = PanelKind::Melamine;
};

struct Ambiance {
    std::array<std::string_view, 6> name;         // fr, en, es, de, it, pt
    std::array<std::string_view, 6> description;  // same order
    std::string_view key;
    AmbianceSlot carcass;
    AmbianceSlot fronts;
    AmbianceSlot back;
    AmbianceSlot plinth;
    std::uint32_t edge_color = 0;  // 0xRRGGBB
};

// The ten built-in schemes, from "scandi" to "loft".
std::span<const Ambiance> ambiances();

// Copies of catalogue materials: the four panels and the bands of the carcass
// front edges and of the fronts.
struct SchemeMaterials {
    PanelMaterial carcass;
    PanelMaterial fronts;
    PanelMaterial back;
    PanelMaterial plinth;
    EdgeMaterial carcass_edge;  // nearest to the carcass panel chosen, 1 mm
    EdgeMaterial fronts_edge;   // nearest to the scheme's edge colour, 1 mm
};

// The market catalogue's nearest panel for each slot and the two bands; none
// only when a catalogue is empty.
std::optional<SchemeMaterials> pick_scheme_panels(const Ambiance& scheme, MarketRegion region);

}  // namespace vq
