#pragma once
// The families of parts to which the material tools apply a colour or a material.

#include <cstdint>

namespace vq {

enum class PartFamily : std::uint8_t { Fronts = 0, Carcass = 1, Back = 2, Plinth = 3, Worktops = 4 };

inline constexpr int part_family_count = 5;

}  // namespace vq
