/*
 * Turns a logo path into pixels ready for the quote, or into a translated refusal. A load goes
 * through the checks in order of cost: blank path, extension, size and reading, first bytes,
 * decoding, and last the reduction in size. Each check that fails returns at once or leaves the
 * image empty, so the reduction only ever gets a decoded image. No state is kept between calls.
 */
#include "app/shell/company_logo_load.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/shell/document_exports.h"
#include "export/documents/company_logo.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"

namespace vq {

LogoImage fit_logo_width(LogoImage image) {
    // Only the width triggers scaling: 500 × 2000 comes back untouched, while 1200 × 300 becomes
    // 600 × 150. With a height of 0, the minimum of 1 below would make the loops read a row that
    // does not exist.
    if (image.width <= 600 || image.height == 0) return image;
    const double factor = std::min(600.0 / image.width, 600.0 / image.height);
    const auto w = static_cast<std::uint32_t>(std::max(1.0, std::round(image.width * factor)));
    const auto h = static_cast<std::uint32_t>(std::max(1.0, std::round(image.height * factor)));
    LogoImage out;
    out.width = w;
    out.height = h;
    out.rgb.resize(static_cast<std::size_t>(w) * h * 3);
    for (std::uint32_t y = 0; y < h; ++y) {
        // The product is taken in 64 bits because row times height can exceed 32.
        const std::uint32_t y0 = static_cast<std::uint32_t>(static_cast<std::uint64_t>(y) * image.height / h);
        const std::uint32_t y1 = std::max(y0 + 1, static_cast<std::uint32_t>(static_cast<std::uint64_t>(y + 1) * image.height / h));
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint32_t x0 = static_cast<std::uint32_t>(static_cast<std::uint64_t>(x) * image.width / w);
            // Blocks tile the source without overlap: from 900 to 600 wide, column 0 covers source
            // column 0 and column 1 covers 1 and 2. The lower bound of x0 + 1 keeps the divisor
            // above zero.
            const std::uint32_t x1 = std::max(x0 + 1, static_cast<std::uint32_t>(static_cast<std::uint64_t>(x + 1) * image.width / w));
            for (std::size_t c = 0; c < 3; ++c) {
                std::uint64_t sum = 0;
                for (std::uint32_t sy = y0; sy < y1; ++sy) {
                    for (std::uint32_t sx = x0; sx < x1; ++sx) {
                        // Where char is signed, a byte of 200 would otherwise add -56.
                        sum += static_cast<unsigned char>(image.rgb[(static_cast<std::size_t>(sy) * image.width + sx) * 3 + c]);
                    }
                }
                const std::uint64_t count = static_cast<std::uint64_t>(y1 - y0) * (x1 - x0);
                // Adding half the count rounds to nearest: 10 and 11 give 22 / 2 = 11, not 10.
                out.rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c] = static_cast<char>((sum + count / 2) / count);
            }
        }
    }
    return out;
}

CompanyLogoLoad company_logo_load(std::string_view path) {
    if (trim_white_space(path).empty()) return {};
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    std::string extension;
    // "logo.PNG" gives "png"; ".png" is a name without extension and is refused with an empty one.
    if (dot != std::string::npos && dot != 0 && name != "..") extension = to_lower_case(name.substr(dot + 1));
    if (extension != "png" && extension != "jpg" && extension != "jpeg") {
        return {std::nullopt,
                translate_and_fill("Logo {} : format « .{} » non pris en charge, choisissez une image PNG ou JPG.",
                                   {path, extension})};
    }
    // The codec is the extension's: a JPEG file named .png is not read as a JPEG.
    // A file larger than the decoding may take is refused before it is read.
    const auto bytes = read_file_bytes(std::filesystem::path(path), logo_decode_limit);
    const std::string_view signature = extension == "png" ? std::string_view("\x89PNG", 4) : std::string_view("\xFF\xD8", 2);
    std::optional<LogoImage> image;
    if (bytes && bytes->starts_with(signature)) image = decode_logo_image(*bytes);
    // A failed read, a wrong signature and a failed decoding all end here.
    if (!image) return {std::nullopt, translate_and_fill("Logo {} illisible : choisissez une image PNG ou JPG.", {path})};
    return {fit_logo_width(std::move(*image)), std::nullopt};
}

}  // namespace vq
