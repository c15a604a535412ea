/*
 * Walks the chunks of a PNG, joins its compressed data, inflates it in one call and undoes the row
 * filters into the final pixels. The header must come first, because the channel count and the
 * size of both pixel buffers follow from it, and its pixel count is bounded before either is
 * allocated. Damage and a merely unsupported format give the same nullopt, so a caller can simply
 * hand the bytes to a more general decoder.
 */
#include "render/texture/png_decode.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "decor_import/model_colours.h"

namespace vq {

namespace {

// Each byte is widened before its shift: as a plain int, a first byte of 128 or more would
// overflow when moved up 24 bits. Bytes 0, 0, 2, 0 give 512. Four readable bytes are the caller's
// duty.
std::uint32_t big_endian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by picking the one
// nearest to a + b - c. For 10, 20 and 12 the estimate is 18, so b wins with a distance of 2. Ties
// go to a, then b; the order must stay, as the encoder made the same choice.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the filter of each row of `raw` (a filter byte, then the row) into
// `out`; false for an unknown filter.
bool unfilter(const std::uint8_t* raw, std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t bpp) {
    // Null stands for the row above the first, which counts as zeros. Later it points at the
    // previous row as decoded, not as stored.
    const std::uint8_t* above = nullptr;
    for (std::size_t y = 0; y < rows; ++y, raw += stride + 1, out += stride) {
        const std::uint8_t filter = raw[0];
        const std::uint8_t* in = raw + 1;
        const auto up = [&](std::size_t x) -> int { return above ? above[x] : 0; };
        switch (filter) {
            case 0: std::memcpy(out, in, stride); break;
            case 1:
                for (std::size_t x = 0; x < stride; ++x) {
                    // The sum wraps modulo 256, as the filter requires: 200 + 100 gives 44. Going
                    // left to right matters, since out[x - bpp] must already be decoded.
                    out[x] = static_cast<std::uint8_t>(in[x] + (x >= bpp ? out[x - bpp] : 0));
                }
                break;
            case 2:
                for (std::size_t x = 0; x < stride; ++x) out[x] = static_cast<std::uint8_t>(in[x] + up(x));
                break;
            case 3:
                for (std::size_t x = 0; x < stride; ++x) {
                    const int left = x >= bpp ? out[x - bpp] : 0;
                    // The mean needs the full int sum: 200 and 101 give 150, whereas a sum cut to
                    // 8 bits would give 22.
                    out[x] = static_cast<std::uint8_t>(in[x] + ((left + up(x)) >> 1));
                }
                break;
            case 4:
                for (std::size_t x = 0; x < stride; ++x) {
                    const int left = x >= bpp ? out[x - bpp] : 0;
                    const int corner = x >= bpp ? up(x - bpp) : 0;
                    out[x] = static_cast<std::uint8_t>(in[x] + paeth(left, up(x), corner));
                }
                break;
            default: return false;
        }
        above = out;
    }
    return true;
}

}  // namespace

std::optional<PngPixels> decode_plain_png(std::string_view bytes) {
    static constexpr unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 8 || std::memcmp(data, signature, 8) != 0) return std::nullopt;

    PngPixels png;
    std::vector<std::uint8_t> compressed;
    bool header = false;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        // A chunk takes 12 bytes besides its body: length, type and checksum. As `at` never passes
        // `size`, the subtraction cannot wrap, and comparing lengths this way avoids an
        // overflowing addition.
        if (size - at < 12) return std::nullopt;
        const std::uint32_t length = big_endian(data + at);
        const unsigned char* type = data + at + 4;
        const unsigned char* body = data + at + 8;
        if (length > size - at - 12) return std::nullopt;
        const auto is = [&](const char* name) { return std::memcmp(type, name, 4) == 0; };
        if (!header && !is("IHDR")) return std::nullopt;
        if (is("IHDR")) {
            if (header || length != 13) return std::nullopt;
            header = true;
            const std::uint32_t width = big_endian(body);
            const std::uint32_t height = big_endian(body + 4);
            const int depth = body[8];
            const int colour = body[9];
            // Indexed by the PNG colour type; 0 marks the types refused here, among them palette
            // pictures (3). The test `colour > 6` has to come before the lookup.
            static constexpr int channels_of[7] = {1, 0, 3, 0, 2, 0, 4};
            if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || depth != 8 ||
                colour > 6 || channels_of[colour] == 0 || body[10] != 0 || body[11] != 0 || body[12] != 0) {
                return std::nullopt;
            }
            // Multiplied in 64 bits, as two 31-bit sides overflow 32. The second limit grows with
            // the file's size, so a tiny file cannot claim a huge buffer.
            const std::uint64_t pixels = std::uint64_t{width} * height;
            if (pixels > texture_max_pixels || pixels > texture_max_pixels_per_byte * size) return std::nullopt;
            png.width = static_cast<int>(width);
            png.height = static_cast<int>(height);
            png.channels = channels_of[colour];
        } else if (is("IDAT")) {
            // The compressed stream may be cut anywhere between IDAT chunks, so it is inflated
            // only once joined.
            compressed.insert(compressed.end(), body, body + length);
        } else if (is("IEND")) {
            ended = true;
        } else if (is("PLTE")) {
            // Only a suggested palette is plain (for RGB pictures).
            if (png.channels < 3) return std::nullopt;
        } else if ((type[0] & 0x20) == 0 || is("tRNS") || is("CgBI")) {
            // Critical chunks other than these, transparent colours and
            // Apple's variant are left to the codec.
            return std::nullopt;
        }
        at += std::size_t{length} + 12;
    }
    if (compressed.empty()) return std::nullopt;

    const std::size_t stride = static_cast<std::size_t>(png.width) * static_cast<std::size_t>(png.channels);
    const std::size_t rows = static_cast<std::size_t>(png.height);
    // Each stored row has its filter byte in front: 512 × 512 RGB needs 1537 × 512 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * rows);
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return std::nullopt;
    std::size_t inflated = 0;
    // Too much data fails for lack of room; too little still reports success, hence the separate
    // check of the inflated count.
    if (libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(), raw.data(), raw.size(),
                                   &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != raw.size()) {
        return std::nullopt;
    }
    png.pixels.resize(stride * rows);
    if (!unfilter(raw.data(), png.pixels.data(), stride, rows, static_cast<std::size_t>(png.channels))) {
        return std::nullopt;
    }
    return png;
}

}  // namespace vq
