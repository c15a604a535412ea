#pragma once
// The clipboard payload of copied cabinets: the cabinets with the sheet
// materials and edge bands they use, so that a paste into another project
// brings them along.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/cabinet.h"
#include "model/materials.h"

namespace vq {

// The `format` that the copy writes, and the one earlier versions wrote.
inline constexpr std::string_view presse_papiers_format = "corvalinde-presse-papiers";
inline constexpr std::string_view former_presse_papiers_format = "garrowind-presse-papiers";
inline constexpr std::uint32_t presse_papiers_version = 1;

struct PressePapiers {
    std::string format;  // the payload's tag, checked by the paste
    std::uint32_t version = 0;
    std::vector<Cabinet> cabinets;
    std::vector<PanelMaterial> panneaux;  // the sheet materials the cabinets use
    std::vector<EdgeMaterial> chants;     // the edge bands they use

    bool operator==(const PressePapiers&) const = default;
};

}  // namespace vq
