#include "render/texture/texture_image.h"

#include <stb_image_resize.h>

#include <algorithm>

#include "decor_import/model_colours.h"

namespace vq {

std::optional<std::vector<std::uint8_t>> decode_texture_512(std::string_view bytes) {
    const std::optional<DecodedImage> decoded = decode_image(bytes, 4);
    if (!decoded) return std::nullopt;
    const int width = decoded->width;
    const int height = decoded->height;
    const std::uint8_t* pixels = decoded->pixels.get();
    std::vector<std::uint8_t> out(texture_byte_count);
    if (width == texture_side && height == texture_side) {
        std::copy_n(pixels, texture_byte_count, out.begin());
        return out;
    }
    if (!stbir_resize_uint8_generic(pixels, width, height, 0, out.data(), texture_side, texture_side, 0, 4, 3, 0,
                                    STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr)) {
        return std::nullopt;
    }
    return out;
}

std::vector<std::vector<std::uint8_t>> texture_mip_chain(std::vector<std::uint8_t> image, int side) {
    std::vector<std::vector<std::uint8_t>> levels;
    if (side <= 0 || image.size() != static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4) return levels;
    levels.push_back(std::move(image));
    int s = side;
    while (s > 1) {
        const int next = std::max(1, s / 2);
        const std::vector<std::uint8_t>& above = levels.back();
        std::vector<std::uint8_t> level(static_cast<std::size_t>(next) * next * 4);
        const auto texel = [&](int x, int y, int c) -> unsigned {
            return above[(static_cast<std::size_t>(std::min(y, s - 1)) * s + std::min(x, s - 1)) * 4 + c];
        };
        for (int y = 0; y < next; ++y) {
            for (int x = 0; x < next; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const unsigned sum = texel(2 * x, 2 * y, c) + texel(2 * x + 1, 2 * y, c) +
                                         texel(2 * x, 2 * y + 1, c) + texel(2 * x + 1, 2 * y + 1, c);
                    level[(static_cast<std::size_t>(y) * next + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        levels.push_back(std::move(level));
        s = next;
    }
    return levels;
}

}  // namespace vq
