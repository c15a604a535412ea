#pragma once
// Setting one of the two front edge bands of cabinets.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/cabinet.h"

namespace vq {

enum class EdgeBandTarget : std::uint8_t {
    CarcassFront,  // `body_front`: the front edges of the carcass parts
    Fronts,        // `faces`: the fronts
};

// Sets (or, without a name, clears) the target band of every cabinet, or of
// the cabinets with that id; gives the number of cabinets that changed. The
// name is stored as it is, whether the library holds it or not.
std::size_t set_cabinet_edge_band(std::span<Cabinet> cabinets, bool all, std::uint32_t id, EdgeBandTarget target,
                                  const std::optional<std::string>& band);

}  // namespace vq
