#include "raytrace/image/render_png.h"

#include <string>

#include "project/core_error.h"
#include "project/project_writer.h"
#include "render/raster/png.h"

namespace vq {

Result<void> write_render_png(const RenderImage& image, const std::filesystem::path& path) {
    const auto refused = [](std::string reason) {
        return std::unexpected(Error{"Image du rendu impossible à écrire : {}", {std::move(reason)}});
    };
    // Bytes that do not match the size leave the picture empty, which the
    // encoder refuses, as it refuses a side of 0.
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    RgbImage rgb;
    rgb.width = image.width;
    rgb.height = image.height;
    if (image.rgba.size() == pixels * 4) {
        rgb.pixels.resize(pixels * 3);
        for (std::size_t p = 0; p < pixels; ++p) {
            for (int c = 0; c < 3; ++c) rgb.pixels[3 * p + c] = image.rgba[4 * p + c];
        }
    }
    const Result<std::vector<std::uint8_t>> png = encode_png(rgb);
    if (!png) return refused(error_message(png.error()));
    const std::string_view bytes(reinterpret_cast<const char*>(png->data()), png->size());
    if (auto saved = replace_file(bytes, path); !saved) return refused(error_message_text(saved.error()));
    return {};
}

}  // namespace vq
