#pragma once
// The room: walls and their finishes.

#include <cstdint>

namespace vq {

// The finish of one wall; stored in the project by its name ("Paint", "Tile"…).
enum class WallMaterial : std::uint8_t { Paint = 0, Tile = 1, Concrete = 2, Wood = 3 };

inline constexpr int wall_material_count = 4;

}  // namespace vq
