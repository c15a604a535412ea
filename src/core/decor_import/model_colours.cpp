/*
 * Decodes image files held in memory and reduces a picture or a list of colours to one mean
 * colour. The texture mean takes its pixels from the decoder, so the decoder's size limits hold
 * for it too. Means are linear values, and the gamma step turns a component into its display form.
 * No state is kept between calls.
 */
#include "decor_import/model_colours.h"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace vq {

std::optional<DecodedImage> decode_image(std::string_view bytes, int channels) {
    // The codec takes the length as an int, so a larger size is refused before the narrowing cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int found = 0;
    // The size is read first so that a few bytes announcing a huge picture allocate nothing.
    if (!stbi_info_from_memory(data, size, &width, &height, &found) || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // A 1 000-byte file may announce 16 384 000 pixels at most; from 4 096 bytes on, the fixed
    // limit of 67 108 864 decides. The product cannot overflow, since the size fits an int.
    if (pixels > texture_max_pixels || pixels > texture_max_pixels_per_byte * bytes.size()) return std::nullopt;
    // Braced initialisers run left to right, so width and height are copied after the load has
    // written them. The pointer owns the buffer and releases it with the codec's own function; a
    // failed load leaves it null.
    DecodedImage image{{stbi_load_from_memory(data, size, &width, &height, &found, channels), stbi_image_free}, width,
                       height};
    if (!image.pixels || width <= 0 || height <= 0) return std::nullopt;
    return image;
}

std::optional<ModelColour> texture_average_colour(std::string_view bytes) {
    const std::optional<DecodedImage> decoded = decode_image(bytes, 3);
    if (!decoded) return std::nullopt;
    const int width = decoded->width;
    const int height = decoded->height;
    const stbi_uc* pixels = decoded->pixels.get();
    // The tighter side sets the scale: 256 × 128 gives 0.25, hence 64 × 32. For 1000 × 4 the
    // height rounds to 0 and is raised to 1.
    const double ratio = std::min(64.0 / width, 64.0 / height);
    const int new_width = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int new_height = std::max(1, static_cast<int>(std::lround(height * ratio)));
    std::vector<stbi_uc> small(static_cast<std::size_t>(new_width) * static_cast<std::size_t>(new_height) * 3);
    // The linear setting makes the box filter average the stored 8-bit values as they are; the
    // power curve is applied only afterwards, to the reduced pixels.
    if (!stbir_resize_uint8_generic(pixels, width, height, 0, small.data(), new_width, new_height, 0, 3,
                                    STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                    STBIR_COLORSPACE_LINEAR, nullptr)) {
        return std::nullopt;
    }
    // One entry per possible byte value, so the power is computed 256 times and not for each
    // channel of each pixel.
    std::array<float, 256> linear{};
    for (int c = 0; c < 256; ++c) linear[c] = std::pow(static_cast<float>(c) / 255.0f, 2.2f);
    ModelColour sums{0, 0, 0};
    for (std::size_t at = 0; at < small.size(); at += 3) {
        for (std::size_t c = 0; c < 3; ++c) sums[c] += linear[small[at + c]];
    }
    const float count = static_cast<float>(std::max<std::size_t>(small.size() / 3, 1));
    return ModelColour{sums[0] / count, sums[1] / count, sums[2] / count};
}

float gamma_encode(float linear) {
    if (linear > 1.0f) return 1.0f;
    // A negative base with a fractional exponent would give NaN, hence the floor at 0. For
    // example, 0.5 becomes about 0.73.
    return std::pow(std::max(linear, 0.0f), 1.0f / 2.2f);
}

ModelColour mean_color(std::span<const ModelColour> colours) {
    ModelColour sums{0, 0, 0};
    for (const ModelColour& colour : colours) {
        for (std::size_t c = 0; c < 3; ++c) sums[c] += colour[c];
    }
    // The floor of 1 makes an empty list give black instead of 0 / 0.
    const float count = static_cast<float>(std::max<std::size_t>(colours.size(), 1));
    return ModelColour{sums[0] / count, sums[1] / count, sums[2] / count};
}

}  // namespace vq
