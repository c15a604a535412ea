/*
 * Compresses bytes with zlib and wraps checked RGB pixels as an image for a page.
 */
#include "export/pdf/rgb_image.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "render/raster/png.h"

namespace vq::pdf {

std::optional<std::string> zlib_compress(std::string_view bytes, int level) {
    // The worst-case size, so the output fits; compress2 then sets size to the bytes it used.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string compressed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), level) != Z_OK) {
        return std::nullopt;
    }
    compressed.resize(size);
    return compressed;
}

std::optional<PdfImage> pdf_rgb_image(std::string_view rgb, std::uint32_t width, std::uint32_t height) {
    // Dividing keeps width × height from overflowing, and the remainder catches spare bytes: 13
    // bytes for 2 × 2 pixels pass the first comparison, but 13 % 6 is 1.
    if (width == 0 || height == 0 || rgb.size() / 3 / width != height || rgb.size() % (3ull * width) != 0)
        return std::nullopt;
    const std::vector<std::uint8_t> data =
        zlib_stream({reinterpret_cast<const std::uint8_t*>(rgb.data()), rgb.size()});
    return PdfImage{std::string(data.begin(), data.end()), width, height};
}

}  // namespace vq::pdf
