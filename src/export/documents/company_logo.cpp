#include "export/documents/company_logo.h"

#include <stb_image.h>

#include <memory>
#include <string>

namespace vq {

std::optional<LogoImage> decode_logo_image(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > logo_decode_limit) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The size is read from the header first: a file of a few kilobytes can
    // announce 20000 × 20000 pixels, which would take gigabytes to decode.
    if (!stbi_info_from_memory(data, size, &width, &height, &channels) || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const std::uint64_t sample_bytes = stbi_is_16_bit_from_memory(data, size) ? 2 : 1;
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 * sample_bytes > logo_decode_limit) {
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels || width <= 0 || height <= 0) return std::nullopt;
    LogoImage logo;
    logo.width = static_cast<std::uint32_t>(width);
    logo.height = static_cast<std::uint32_t>(height);
    // Transparent parts show the white of the page, not the colour that the
    // file happens to store under them.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    logo.rgb.resize(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned alpha = pixels.get()[i * 4 + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            const unsigned value = pixels.get()[i * 4 + c];
            logo.rgb[i * 3 + c] = static_cast<char>((value * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
    return logo;
}

}  // namespace vq
