#include "raytrace/image/render_png.h"

#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "project/core_error.h"
#include "project/project_writer.h"
#include "render/raster/png.h"

namespace vq {

namespace render_png_detail {

enum class ImageFormat { Png, Jpeg, Bmp, Unknown };

// The format named by the file name's extension: the text after its last
// dot, unless that dot opens the name (".png" has no extension).
ImageFormat format_of(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return ImageFormat::Unknown;
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (extension == "png") return ImageFormat::Png;
    if (extension == "jpg" || extension == "jpeg") return ImageFormat::Jpeg;
    if (extension == "bmp") return ImageFormat::Bmp;
    return ImageFormat::Unknown;
}

void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace render_png_detail

Result<void> write_render_png(const RenderImage& image, const std::filesystem::path& path) {
    using namespace render_png_detail;
    const auto refused = [](std::string reason) {
        return std::unexpected(Error{"Image du rendu impossible à écrire : {}", {std::move(reason)}});
    };
    // The picture's own reasons, in the language the message is shown in.
    const auto refused_for = [&refused](std::string_view reason, std::string_view value = {}) {
        return refused(fill_placeholders(translate(reason, current_language()), {value}));
    };
    // The image is checked before the name: bytes short of the size are
    // refused whatever the extension; bytes beyond it are ignored.
    const std::uint64_t pixels = std::uint64_t{image.width} * image.height;
    if (pixels > 0 && image.rgba.size() / 4 < pixels) return refused_for("image invalide");
    const ImageFormat format = format_of(path);
    if (format == ImageFormat::Unknown) {
        const std::string name = path.filename().string();
        return refused_for("format d'image inconnu : {}", name);
    }
    std::vector<std::uint8_t> encoded;
    if (format == ImageFormat::Png) {
        // PNG keeps the alpha channel.
        Result<std::vector<std::uint8_t>> png = encode_png_rgba(
            std::span<const std::uint8_t>(image.rgba.data(), static_cast<std::size_t>(pixels) * 4), image.width,
            image.height);
        if (!png) return refused(error_message(png.error()));
        encoded = std::move(*png);
    } else {
        if (pixels == 0 || image.width > 65535 || image.height > 65535) return refused_for("image invalide");
        const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
        int written = 0;
        if (format == ImageFormat::Jpeg) {
            // JPEG carries no alpha: the colour alone.
            std::vector<std::uint8_t> rgb(static_cast<std::size_t>(pixels) * 3);
            for (std::size_t p = 0; p < pixels; ++p) {
                for (std::size_t c = 0; c < 3; ++c) rgb[3 * p + c] = image.rgba[4 * p + c];
            }
            written = stbi_write_jpg_to_func(append_bytes, &encoded, width, height, 3, rgb.data(), 92);
        } else {
            // BMP keeps the alpha channel: 32 bits a pixel.
            written = stbi_write_bmp_to_func(append_bytes, &encoded, width, height, 4, image.rgba.data());
        }
        if (written == 0 || encoded.empty()) return refused_for("image invalide");
    }
    const std::string_view bytes(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    if (auto saved = replace_file(bytes, path); !saved) return refused(error_message_text(saved.error()));
    return {};
}

}  // namespace vq
