#pragma once
// The colours of imported model parts: the mean colour of a texture image,
// the display (gamma-encoded) form of a linear colour, and the mean of a
// list of colours.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace vq {

using ModelColour = std::array<float, 3>;

// Largest texture decoded: its pixels, whatever their format, in millions.
inline constexpr std::uint64_t texture_max_pixels = 64ull << 20;
// Most pixels a file may announce for each of its bytes: far above what any
// codec packs (a deflated one-bit picture stays under 8 300), so only a
// header that lies about its size meets it.
inline constexpr std::uint64_t texture_max_pixels_per_byte = 16384;

// An image file held in memory (PNG, JPEG, BMP and the other formats of the
// image codec, recognised from the content) as 8-bit pixels of `channels`
// components (1 to 4), rows from the top; none when it does not decode or
// announces more than `texture_max_pixels`, or more than
// `texture_max_pixels_per_byte` for each byte of the file (nothing is
// allocated for those).
struct DecodedImage {
    std::unique_ptr<std::uint8_t, void (*)(void*)> pixels{nullptr, nullptr};
    int width = 0;
    int height = 0;
};
std::optional<DecodedImage> decode_image(std::string_view bytes, int channels);

// The mean colour in linear light of an image file held in memory (PNG,
// JPEG, BMP and the other formats of the image codec, recognised from the
// content), or none when it does not decode or holds more than
// `texture_max_pixels`. The image is first scaled to fit 64 × 64 pixels,
// keeping its proportions (each side at least one pixel, small images
// enlarged; each new pixel the average of the pixels it covers), then each
// 8-bit channel c counts as (c / 255)^2.2.
std::optional<ModelColour> texture_average_colour(std::string_view bytes);

// A linear component as a display value: 1 above 1, else max(c, 0)^(1/2.2).
float gamma_encode(float linear);

// The mean of each component, summed in list order in single precision; the
// list is not empty.
ModelColour mean_color(std::span<const ModelColour> colours);

}  // namespace vq
