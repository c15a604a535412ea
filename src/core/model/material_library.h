#pragma once
// Records of the project's materials library: its sheet materials and edge
// bands, hardware catalogue, prices and the project-wide settings that go with
// them. Lengths in mm.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/hardware.h"
#include "model/market.h"
#include "model/materials.h"
#include "model/pricing.h"

namespace vq {

enum class HandleOrientation : std::uint8_t { Vertical, Horizontal };
enum class DrawerHandlePosition : std::uint8_t { Top, Centered };

// The project-wide handle rules.
struct HandleSettings {
    std::optional<std::string> handle = "Poignée barre 128 mm";  // where neither the front nor the cabinet names one
    HandleOrientation door_orientation = HandleOrientation::Vertical;
    double edge_distance = 35;
    DrawerHandlePosition drawer_position = DrawerHandlePosition::Top;
    double drawer_top = 30;
    double column_height = 1000;
    double double_above = 900;
    double hole_diameter = 5;

    bool operator==(const HandleSettings&) const = default;
};

// The handle rules of a new library, and of a file that leaves them out.
inline HandleSettings default_handle_settings() { return {}; }

// Automatic choice of edge bands matching the panels, with the band thickness by use.
struct EdgeMatching {
    bool auto_match = true;  // stored as `auto`
    double front = 2.0;
    double inner = 0.8;
    double hidden = 0.4;

    bool operator==(const EdgeMatching&) const = default;
};

// The `library` of a project. A new project's content (catalogue panels, built-in
// hardware) is made elsewhere; here the lists are empty.
struct MaterialLibrary {
    std::vector<PanelMaterial> panels;
    std::vector<EdgeMaterial> edges;
    HardwareLibrary hardware;
    MachiningPrices machining;
    PricingSettings pricing;
    double edge_trim = 0;          // taken off an applied edge band by the trimmer
    double recut_oversize = 0;     // per side, on parts recut after veneering or laminating
    double shelf_clearance = 1.0;  // side play of loose shelves, per side; a cabinet may override it
    EdgeMatching edge_matching;
    HandleSettings handle_settings;
    std::optional<MarketMemo> market_memo;
    std::vector<MarketOrigin> market_origins;
    std::optional<PriceEntry> price_entry;

    bool operator==(const MaterialLibrary&) const = default;
};

}  // namespace vq
