#pragma once
// Plinth generation: one plinth along the fronts of the raised floor cabinets,
// set back behind them, in straight segments joined where cabinets meet.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/cabinet.h"
#include "model/plinth.h"

namespace vq {

// The plinth under every raised floor cabinet turned by a quarter turn, its
// face `setback` behind their fronts; none when no cabinet qualifies. Its
// height is the smallest plinth elevation, its signature the cabinets' plinth
// signature. Changes nothing.
std::optional<Plinth> generate_plinths(std::uint32_t id, std::span<const Cabinet> cabinets,
                                       std::string_view material, double thickness, double setback);

}  // namespace vq
