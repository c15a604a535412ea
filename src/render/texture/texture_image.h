#pragma once
// The material textures as the views sample them: every image becomes a
// square of 512 × 512 RGBA pixels, with its chain of smaller levels.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vq {

inline constexpr int texture_side = 512;
inline constexpr std::size_t texture_byte_count = std::size_t{texture_side} * texture_side * 4;

// The image file's bytes (PNG, JPEG or BMP, recognised from the bytes) as
// 512 × 512 RGBA pixels, rows from the top: the image as it is when it has
// that size, else stretched to it with a linear filter in each direction
// (the aspect ratio is not kept). Images without alpha get 255. None for
// bytes that do not decode, or that announce an image of more than 64 Mi
// pixels (nothing is allocated for them).
std::optional<std::vector<std::uint8_t>> decode_texture_512(std::string_view bytes);

// The levels of a square RGBA image of `side` pixels, the image first, each
// next one half as wide (at least 1): texel (x, y) is the rounded mean
// (a + b + c + d + 2) / 4 of the four texels at columns 2x, 2x + 1 and rows
// 2y, 2y + 1 of the level above, clamped to its last column and row.
// Empty when the byte count is not side² × 4.
std::vector<std::vector<std::uint8_t>> texture_mip_chain(std::vector<std::uint8_t> image, int side);

}  // namespace vq
