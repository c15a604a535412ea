#pragma once
// Plain PNG pictures read quickly: 8-bit grey, grey and alpha, RGB or RGBA,
// not interlaced, without a transparent colour. The image codec reads every
// PNG, but inflates and unfilters them several times slower; texture
// pictures are nearly always of this plain kind.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vq {

struct PngPixels {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    std::vector<std::uint8_t> pixels;  // rows from the top, `channels` bytes a pixel
};

// The pixels of a plain PNG file; none for any other file, and for a PNG
// that is not plain, is damaged or announces more pixels than textures may
// have: the image codec then reads it (or refuses it) as for any picture.
std::optional<PngPixels> decode_plain_png(std::string_view bytes);

}  // namespace vq
