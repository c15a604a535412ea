#pragma once
// The kinds of cabinet that can be created from a template. The value names
// are the keys that the cabinet tool accepts.

#include <cstdint>

namespace vq {

enum class CabinetTemplate : std::uint8_t {
    empty,
    base_doors,
    base_drawers,
    wall,
    column,
    bookcase,
    base_two_bays,
    corner,
    sloped,
    sliding_wardrobe,
    oven_column,
};

inline constexpr int cabinet_template_count = 11;

}  // namespace vq
