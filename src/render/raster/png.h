#pragma once
// PNG files of pictures, in memory: 8-bit RGB, no filtering, the image data
// compressed in one zlib stream at level 6 and carried in one IDAT chunk.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "error.h"
#include "render/raster/rasterize.h"

namespace vq {

// The bytes of the PNG file. Refuses an image that PNG cannot hold (a side of
// 0 or above 2^31 − 1 pixels) or whose pixel bytes do not match its size.
Result<std::vector<std::uint8_t>> encode_png(const RgbImage& image);
// The PNG file of the scene's picture (see `rasterize_scene`), the same bytes
// as `encode_png` of it, its rows compressed while the rows below are drawn.
Result<std::vector<std::uint8_t>> rasterize_png(const SceneMeshes& scene, const OrbitCamera& camera,
                                                const RasterOptions& options);
// The same with the alpha channel: 4 bytes a pixel, rows from the top.
Result<std::vector<std::uint8_t>> encode_png_rgba(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                                  std::uint32_t height);

// The bytes as one zlib stream at compression level 6, as PNG files and the
// pictures of PDF pages carry them. Above one piece (`zlib_piece_size`), the
// pieces are deflated side by side on the machine's threads, each with the
// 32 KiB before it as its dictionary, and joined into the one stream.
std::vector<std::uint8_t> zlib_stream(std::span<const std::uint8_t> raw);

// The bytes each thread deflates at a time: a stream of at most this many
// bytes is the one zlib makes in one call.
inline constexpr std::size_t zlib_piece_size = std::size_t{256} * 1024;

// The same stream built from bytes given in pieces of any size, without
// waiting for the rest: each full piece is deflated on a thread of its own
// while more bytes come, and `finish` gives exactly what `zlib_stream` gives
// for the bytes joined.
class ZlibWriter {
public:
    ZlibWriter();
    ~ZlibWriter();
    ZlibWriter(const ZlibWriter&) = delete;
    ZlibWriter& operator=(const ZlibWriter&) = delete;

    void add(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> finish() &&;

private:
    struct Crew;
    void hand_over(bool last);

    std::shared_ptr<Crew> crew_;  // shared with its helpers
    std::vector<std::uint8_t> filling_;
};

// The CRC-32 of PNG chunks (the same as zlib's).
std::uint32_t png_crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// The Adler-32 of zlib streams, carried on from `adler` (the same as zlib's).
std::uint32_t adler32_checksum(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

}  // namespace vq
