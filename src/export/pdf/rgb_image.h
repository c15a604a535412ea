#pragma once
// Raster images for the pages: RGB pixels compressed into the zlib stream
// that `page_image` places.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "export/pdf/document.h"

namespace vq::pdf {

// The bytes as one zlib stream at the compression level (0 to 9); none when
// the compressor fails.
std::optional<std::string> zlib_compress(std::string_view bytes, int level);

// An image of 8-bit RGB pixels, rows from top to bottom, compressed at level
// 6 (`zlib_stream`). None when a side is 0 or the bytes are not width × height × 3.
std::optional<PdfImage> pdf_rgb_image(std::string_view rgb, std::uint32_t width, std::uint32_t height);

}  // namespace vq::pdf
