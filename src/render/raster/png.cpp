#include "render/raster/png.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "format/number.h"
#include "panic.h"

namespace vq {

namespace png_detail {

constexpr std::uint64_t max_side = 0x7FFFFFFF;
constexpr std::uint64_t max_chunk = 0x7FFFFFFF;

constexpr std::array<std::uint32_t, 256> crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> crc_lookup = crc_table();

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Length, type, data, then the CRC of type and data.
void write_png_chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, png_crc32({out.data() + start, out.size() - start}));
}

}  // namespace png_detail

using namespace png_detail;

ZlibWriter::ZlibWriter() : stream_(std::make_unique<z_stream>()) {
    if (deflateInit(stream_.get(), 6) != Z_OK) panic("deflateInit failed");
}

ZlibWriter::~ZlibWriter() { deflateEnd(stream_.get()); }

void ZlibWriter::run(std::span<const std::uint8_t> bytes, bool last) {
    // zlib takes its input in any pieces: it holds back what it has not yet
    // matched until more comes or the stream ends, so the pieces leave the
    // stream as it would be for the bytes given at once.
    constexpr std::size_t step = 1u << 30;  // zlib counts in 32 bits
    std::array<std::uint8_t, 1u << 15> buffer;
    z_stream& stream = *stream_;
    const std::uint8_t* next = bytes.data();
    std::size_t left = bytes.size();
    for (;;) {
        const std::size_t now = std::min(left, step);
        const int flush = last && now == left ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(next);
        stream.avail_in = static_cast<uInt>(now);
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        const int status = deflate(&stream, flush);
        // No progress (Z_BUF_ERROR) only follows an output buffer filled to its end.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) panic("deflate failed");
        out_.insert(out_.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
        const std::size_t used = now - stream.avail_in;
        next += used;
        left -= used;
        if (status == Z_STREAM_END) return;
        if (flush == Z_NO_FLUSH && left == 0 && stream.avail_out != 0) return;
    }
}

void ZlibWriter::add(std::span<const std::uint8_t> bytes) {
    if (!bytes.empty()) run(bytes, false);
}

std::vector<std::uint8_t> ZlibWriter::finish() && {
    run({}, true);
    return std::move(out_);
}

std::vector<std::uint8_t> zlib_stream(std::span<const std::uint8_t> raw) {
    ZlibWriter writer;
    writer.add(raw);
    return std::move(writer).finish();
}

std::uint32_t png_crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    std::uint32_t c = crc ^ 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) c = crc_lookup[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace png_detail {

// Each row goes to zlib after its filter byte 0, straight from the pixels.
void add_rows(ZlibWriter& writer, std::span<const std::uint8_t> rows, std::size_t row) {
    const std::uint8_t no_filter[1] = {0};
    for (std::size_t at = 0; at < rows.size(); at += row) {
        writer.add(no_filter);
        writer.add(rows.subspan(at, row));
    }
}

// The file around the compressed rows.
std::vector<std::uint8_t> png_file(const std::vector<std::uint8_t>& data, std::uint64_t w, std::uint64_t h,
                                   std::uint8_t channels) {
    std::vector<std::uint8_t> out{137, 80, 78, 71, 13, 10, 26, 10};  // the signature
    out.reserve(data.size() + 64);
    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(w));
    put_u32(header, static_cast<std::uint32_t>(h));
    // Colour type 2 is RGB, 6 RGB with alpha.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
    write_png_chunk(out, "IHDR", header);
    // One chunk holds at most 2^31 − 1 bytes; only larger data is split.
    std::size_t at = 0;
    do {
        const std::size_t size = std::min<std::size_t>(data.size() - at, max_chunk);
        write_png_chunk(out, "IDAT", {data.data() + at, size});
        at += size;
    } while (at < data.size());
    write_png_chunk(out, "IEND", {});
    return out;
}

// The PNG file of 8-bit pixels of 3 (RGB) or 4 (RGBA) bytes each.
Result<std::vector<std::uint8_t>> encode_pixels(std::span<const std::uint8_t> pixels, std::uint64_t w, std::uint64_t h,
                                                std::uint8_t channels) {
    const bool sides_ok = w >= 1 && h >= 1 && w <= max_side && h <= max_side;
    if (!sides_ok || pixels.size() != w * h * channels) {
        return std::unexpected(Error{
            channels == 4 ? "Image de {} × {} pixels impossible à écrire en PNG : chaque côté doit compter de 1 à {} "
                            "pixels, à 4 octets par pixel ({} octets reçus)."
                          : "Image de {} × {} pixels impossible à écrire en PNG : chaque côté doit compter de 1 à {} "
                            "pixels, à 3 octets par pixel ({} octets reçus).",
            {format_number(static_cast<double>(w)), format_number(static_cast<double>(h)),
             format_number(static_cast<double>(max_side)), format_number(static_cast<double>(pixels.size()))}});
    }
    ZlibWriter writer;
    add_rows(writer, pixels, channels * w);
    return png_file(std::move(writer).finish(), w, h, channels);
}

}  // namespace png_detail

Result<std::vector<std::uint8_t>> encode_png(const RgbImage& image) {
    return png_detail::encode_pixels(image.pixels, image.width, image.height, 3);
}

Result<std::vector<std::uint8_t>> rasterize_png(const SceneMeshes& scene, const OrbitCamera& camera,
                                                const RasterOptions& options) {
    // The picture's size limit keeps both sides far below what PNG can hold.
    ZlibWriter writer;
    const Result<RgbImage> image =
        rasterize_scene(scene, camera, options, [&](const RgbImage& drawn, std::uint64_t first, std::uint64_t end) {
            const std::size_t row = 3 * drawn.width;
            add_rows(writer, std::span(drawn.pixels).subspan(first * row, (end - first) * row), row);
        });
    if (!image) return std::unexpected(image.error());
    return png_file(std::move(writer).finish(), image->width, image->height, 3);
}

Result<std::vector<std::uint8_t>> encode_png_rgba(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                                  std::uint32_t height) {
    return png_detail::encode_pixels(rgba, width, height, 4);
}

}  // namespace vq
