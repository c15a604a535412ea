/*
 * Turns the bytes of a picture file into a square JPEG with its mean colour, or into a small RGBA
 * thumbnail. Both paths read the picture's header and compare its decoded size with a limit before
 * stb_image allocates the pixels. The filter weights of triangle_taps then serve every change of
 * size, rows being blended first and columns second. An import that fails returns a translated
 * sentence, a thumbnail that fails returns nothing. Pixels from stb_image and the buffer from
 * libjpeg are C allocations that this code releases itself.
 */
#include "app/state/texture_import.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace texture_import_detail {

std::string unreadable(std::string_view reason) { return translate_and_fill("Image illisible : {}", {reason}); }

// The formats read, told from the first bytes rather than from a file name.
bool is_png(std::string_view b) { return b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8); }
// The casts matter where char is signed: 0xFF would then read as -1 and never equal 255.
bool is_jpeg(std::string_view b) {
    return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
           static_cast<unsigned char>(b[2]) == 0xFF;
}
bool is_bmp(std::string_view b) { return b.size() >= 2 && b[0] == 'B' && b[1] == 'M'; }

// The weights of one output sample of the triangle filter.
struct Tap {
    // Index of the first source sample used; weights[k] belongs to source sample first + k.
    int first = 0;
    std::vector<double> weights;
};

// Computes, for each output sample, which source samples it blends and with what share. Going from
// 1024 to 512, ratio and support are 2; output 0 has its centre at 1.0 and covers samples 0 to 3
// with raw weights 0.75, 0.75, 0.25 and 0, which become about 0.43, 0.43, 0.14 and 0 once divided
// by their sum, 1.75. Both sizes must be positive.
std::vector<Tap> triangle_taps(int source, int target) {
    const double ratio = static_cast<double>(source) / target;
    // When enlarging, the ratio is below 1 but the support stays at 1, so each output still
    // reaches its neighbouring source samples and the filter becomes linear interpolation.
    const double support = std::max(ratio, 1.0);
    std::vector<Tap> taps(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        const double centre = (i + 0.5) * ratio;
        // The range is rounded outwards and cut at the picture's borders. A sample beyond the
        // triangle's reach gets weight 0 from the max below, never a negative one.
        const int low = std::max(0, static_cast<int>(std::floor(centre - support - 0.5)));
        const int high = std::min(source - 1, static_cast<int>(std::ceil(centre + support - 0.5)));
        Tap& tap = taps[static_cast<std::size_t>(i)];
        tap.first = low;
        double sum = 0;
        for (int j = low; j <= high; ++j) {
            const double w = std::max(0.0, 1.0 - std::abs((j + 0.5) - centre) / support);
            tap.weights.push_back(w);
            sum += w;
        }
        // Weights that sum to one keep a flat colour unchanged, also at the borders where part of
        // the triangle is cut off.
        if (sum > 0) {
            for (double& w : tap.weights) w /= sum;
        }
    }
    return taps;
}

// The square of `side` pixels (RGB) resampled to `target`: vertical pass
// first, kept in floating point, then the horizontal one.
std::vector<unsigned char> resample_square(const unsigned char* pixels, int stride, int side, int target) {
    // One set of weights serves both passes because source and target are squares.
    const std::vector<Tap> taps = triangle_taps(side, target);
    const std::size_t row = static_cast<std::size_t>(side) * 3;
    std::vector<double> vertical(static_cast<std::size_t>(target) * row, 0.0);
    for (int y = 0; y < target; ++y) {
        const Tap& tap = taps[static_cast<std::size_t>(y)];
        double* out = &vertical[static_cast<std::size_t>(y) * row];
        for (std::size_t k = 0; k < tap.weights.size(); ++k) {
            const double w = tap.weights[k];
            // `stride` is the byte distance between rows of the whole picture, so `pixels` may
            // point at a crop inside a wider one; only the crop's own side × 3 bytes are read from
            // each row.
            const unsigned char* in = pixels + static_cast<std::size_t>(tap.first + static_cast<int>(k)) * stride;
            for (std::size_t c = 0; c < row; ++c) out[c] += w * in[c];
        }
    }
    std::vector<unsigned char> result(static_cast<std::size_t>(target) * target * 3);
    for (int y = 0; y < target; ++y) {
        const double* in = &vertical[static_cast<std::size_t>(y) * row];
        for (int x = 0; x < target; ++x) {
            const Tap& tap = taps[static_cast<std::size_t>(x)];
            double sum[3] = {0, 0, 0};
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const double* px = in + static_cast<std::size_t>(tap.first + static_cast<int>(k)) * 3;
                for (int c = 0; c < 3; ++c) sum[c] += tap.weights[k] * px[c];
            }
            for (int c = 0; c < 3; ++c) {
                // Rounding happens once, here, after both passes, so the first pass adds no
                // rounding error of its own.
                result[(static_cast<std::size_t>(y) * target + x) * 3 + c] =
                    static_cast<unsigned char>(std::lround(std::clamp(sum[c], 0.0, 255.0)));
            }
        }
    }
    return result;
}

// Any picture of `channels` components per pixel stretched to `target` ×
// `target`: vertical pass first, kept in floating point, then the
// horizontal one.
std::vector<unsigned char> resample_stretched(const unsigned char* pixels, int width, int height, int channels,
                                              int target) {
    // Height and width get separate weights, so a picture that is not square is squeezed
    // differently along each axis. Its rows must be packed, since the row length also serves as
    // the stride.
    const std::vector<Tap> rows = triangle_taps(height, target);
    const std::vector<Tap> columns = triangle_taps(width, target);
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<double> vertical(static_cast<std::size_t>(target) * row, 0.0);
    for (int y = 0; y < target; ++y) {
        const Tap& tap = rows[static_cast<std::size_t>(y)];
        double* out = &vertical[static_cast<std::size_t>(y) * row];
        for (std::size_t k = 0; k < tap.weights.size(); ++k) {
            const unsigned char* in = pixels + static_cast<std::size_t>(tap.first + static_cast<int>(k)) * row;
            for (std::size_t c = 0; c < row; ++c) out[c] += tap.weights[k] * in[c];
        }
    }
    const std::size_t n = static_cast<std::size_t>(channels);
    std::vector<unsigned char> result(static_cast<std::size_t>(target) * static_cast<std::size_t>(target) * n);
    for (int y = 0; y < target; ++y) {
        const double* in = &vertical[static_cast<std::size_t>(y) * row];
        for (int x = 0; x < target; ++x) {
            const Tap& tap = columns[static_cast<std::size_t>(x)];
            for (std::size_t c = 0; c < n; ++c) {
                double sum = 0;
                for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                    // Steps from pixel to pixel within one component: with 4 channels, component 3
                    // of source column 5 is at 5 × 4 + 3 = 23.
                    sum += tap.weights[k] * in[static_cast<std::size_t>(tap.first + static_cast<int>(k)) * n + c];
                }
                result[(static_cast<std::size_t>(y) * static_cast<std::size_t>(target) + static_cast<std::size_t>(x)) * n + c] =
                    static_cast<unsigned char>(std::lround(std::clamp(sum, 0.0, 255.0)));
            }
        }
    }
    return result;
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, which
// jpeg_error_exit casts to the whole structure.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's own handler, which ends the process. It must not return to the library, so it
// stores the message and jumps back into encode_jpeg.
void jpeg_error_exit(j_common_ptr info) {
    JpegError* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Baseline JPEG, quality 88 on the standard's example tables, every
// component at full resolution, JFIF density 1 × 1 without unit. Returns
// false with the encoder's message on failure. Only plain values live in
// this frame, so that the long jump of an error skips no destructor.
bool encode_jpeg(const unsigned char* rgb, int side, unsigned char** out, unsigned long* size, char* message) {
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpeg_error_exit;
    // Set before jpeg_create_compress, since that call can already report an error. The first pass
    // returns 0 and goes on; a jump returns 1 and enters the block.
    if (setjmp(error.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // With a null pointer and a size of 0 on entry, libjpeg allocates the buffer itself and the
    // caller has to free it. Pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(side);
    info.image_height = static_cast<JDIMENSION>(side);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and overwrites the other parameters, so every
    // setting of our own has to come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, texture_quality, TRUE);
    for (int c = 0; c < 3; ++c) {
        // The defaults sample luminance at 2 × 2, which would halve the colour components in both
        // directions.
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.write_JFIF_header = TRUE;
    info.density_unit = 0;
    info.X_density = 1;
    info.Y_density = 1;
    info.optimize_coding = FALSE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The cast only satisfies the library's signature; the compressor reads the row.
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<unsigned char*>(rgb + static_cast<std::size_t>(info.next_scanline) * side * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

}  // namespace texture_import_detail


std::string texture_too_large_text() {
    return std::string(translate("Image trop volumineuse (25 Mo maximum).", current_language()));
}

std::expected<ImportedTexture, std::string> import_texture_image(std::string_view bytes, std::string_view name) {
    // This limit also guarantees that the size fits in the int that stb_image takes.
    if (bytes.size() > texture_file_limit) return std::unexpected(texture_too_large_text());
    // stb_image can decode further formats, so this check is what restricts imports to the three.
    if (!texture_import_detail::is_png(bytes) && !texture_import_detail::is_jpeg(bytes) && !texture_import_detail::is_bmp(bytes)) return std::unexpected(texture_import_detail::unreadable("unknown image type"));
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        return std::unexpected(texture_import_detail::unreadable(stbi_failure_reason()));
    }
    const std::size_t depth = stbi_is_16_bit_from_memory(data, length) ? 2 : 1;
    // Grey pictures count as three channels because the decoder is asked for RGB. A 12000 × 12000
    // RGB picture counts 432,000,000 bytes at 8 bits and passes; at 16 bits it counts twice that
    // and is refused.
    if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(std::max(channels, 3)) *
            depth > texture_pixel_limit) {
        return std::unexpected(texture_import_detail::unreadable("image too large"));
    }
    int components = 0;
    // The final 3 asks for RGB whatever the file holds; `components` receives the file's own
    // channel count.
    std::unique_ptr<unsigned char, texture_import_detail::StbFree> pixels(stbi_load_from_memory(data, length, &width, &height, &components, 3));
    if (!pixels) return std::unexpected(texture_import_detail::unreadable(stbi_failure_reason()));
    if (width < 8 || height < 8) return std::unexpected(std::string(translate("Image trop petite.", current_language())));

    const int side = std::min(width, height);
    // A 1000 × 600 picture gives side 600, left 200 and top 0. An odd remainder leaves the extra
    // pixel on the right or at the bottom.
    const int left = (width - side) / 2;
    const int top = (height - side) / 2;
    const int stride = width * 3;
    const unsigned char* corner = pixels.get() + static_cast<std::size_t>(top) * stride + static_cast<std::size_t>(left) * 3;
    std::vector<unsigned char> square;
    if (side == texture_side) {
        square.resize(static_cast<std::size_t>(side) * side * 3);
        for (int y = 0; y < side; ++y) {
            // Copied row by row, as the source rows keep the full picture's stride while the
            // square is packed.
            std::copy_n(corner + static_cast<std::size_t>(y) * stride, side * 3, &square[static_cast<std::size_t>(y) * side * 3]);
        }
    } else {
        square = texture_import_detail::resample_square(corner, stride, side, texture_side);
    }
    // Frees the decoded picture before encoding; `corner` points into it and must not be used from
    // here on.
    pixels.reset();

    unsigned char* jpeg = nullptr;
    unsigned long jpeg_size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    if (!texture_import_detail::encode_jpeg(square.data(), texture_side, &jpeg, &jpeg_size, message)) {
        std::free(jpeg);
        return std::unexpected(texture_import_detail::unreadable(message));
    }
    // The length is passed explicitly because JPEG data contains zero bytes. The copy has to
    // precede the free.
    std::string encoded(reinterpret_cast<const char*>(jpeg), jpeg_size);
    std::free(jpeg);

    std::uint64_t sums[3] = {0, 0, 0};
    // The mean covers the resampled square, so the cropped borders have no part in it, nor do JPEG
    // losses.
    for (std::size_t i = 0; i < square.size(); ++i) sums[i % 3] += square[i];
    const std::uint64_t count = static_cast<std::uint64_t>(texture_side) * texture_side;
    ImportedTexture result;
    result.texture.name = std::string(name);
    result.texture.data = texture_bytes(std::move(encoded));
    result.texture.repeat_mm = texture_repeat_mm;
    // The integer division drops the fraction: a mean of 127.9 is stored as 127 / 255.
    result.mean_color = Rgb{static_cast<float>(sums[0] / count) / 255.0f, static_cast<float>(sums[1] / count) / 255.0f,
                            static_cast<float>(sums[2] / count) / 255.0f};
    return result;
}

// Unlike the import, this does no signature check and gives no reason for a refusal. Alpha is
// kept, as four channels are decoded.
std::optional<std::vector<unsigned char>> texture_thumbnail_pixels(std::string_view bytes, int side) {
    if (side <= 0 || bytes.empty() || bytes.size() > texture_file_limit) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return std::nullopt;
    if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 > texture_pixel_limit) return std::nullopt;
    std::unique_ptr<unsigned char, texture_import_detail::StbFree> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!pixels || width <= 0 || height <= 0) return std::nullopt;
    std::vector<unsigned char> rgba = texture_import_detail::resample_stretched(pixels.get(), width, height, 4, side);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255, hence 100.
        // Alpha 255 leaves a colour unchanged and alpha 0 makes it 0.
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<unsigned char>((rgba[i + c] * alpha + 127) / 255);
    }
    return rgba;
}

}  // namespace vq
