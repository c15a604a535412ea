#pragma once
// A materials library exchange file (.qdlib): the sheet materials and edge
// bands of a project's library, and on request its hardware catalogue and
// machining prices, shared between projects.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/enums_market.h"
#include "model/hardware.h"
#include "model/materials.h"
#include "model/pricing.h"

namespace vq {

struct LibraryFile {
    std::string format = "corvalinde-library";  // the format tag written
    std::uint32_t version = 1;                  // the format version written
    std::string name;
    Currency currency = Currency::Eur;  // of the prices in the file
    MarketRegion region = MarketRegion::France;
    std::vector<PanelMaterial> panels;
    std::vector<EdgeMaterial> edges;
    std::optional<HardwareLibrary> hardware;   // none when not exported
    std::optional<MachiningPrices> machining;  // none when not exported

    bool operator==(const LibraryFile&) const = default;
};

}  // namespace vq
