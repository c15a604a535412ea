#include "render/raster/png.h"

#include <immintrin.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "format/number.h"
#include "kept_for_reuse.h"
#include "parallel.h"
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

namespace png_detail {

// Deflate's window: a piece's matches reach this far into the bytes before it.
constexpr std::size_t deflate_window = std::size_t{32} * 1024;

// One piece of the stream: its bytes and the window before them, then its
// deflate data and the Adler-32 of its bytes.
struct DeflatePiece {
    std::vector<std::uint8_t> input;
    std::vector<std::uint8_t> dictionary;
    bool last = false;
    std::vector<std::uint8_t> output;
    std::size_t size = 0;
    uLong adler = 0;
};

// A raw deflate stream at level 6 (the zlib header and trailer are written
// around the joined pieces), reset for each piece, with room for a piece's
// deflate data.
struct RawDeflater {
    z_stream stream{};
    std::vector<std::uint8_t> room;
    RawDeflater() {
        if (deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) panic("deflateInit2 failed");
        // The bound covers the ending of either kind (a sync flush adds at
        // most the five bytes of an empty stored block and one of bits).
        room.resize(deflateBound(&stream, zlib_piece_size) + 16);
    }
    ~RawDeflater() { deflateEnd(&stream); }
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;

    // A piece before the last ends on a byte boundary with an empty stored
    // block (a sync flush), so the next piece's blocks follow it; the last
    // piece closes the stream.
    void deflate_piece(DeflatePiece& piece) {
        if (deflateReset(&stream) != Z_OK) panic("deflateReset failed");
        if (!piece.dictionary.empty() &&
            deflateSetDictionary(&stream, piece.dictionary.data(), static_cast<uInt>(piece.dictionary.size())) !=
                Z_OK) {
            panic("deflateSetDictionary failed");
        }
        piece.size = piece.input.size();
        piece.adler = adler32_checksum(piece.input);
        stream.next_in = piece.input.data();
        stream.avail_in = static_cast<uInt>(piece.input.size());
        stream.next_out = room.data();
        stream.avail_out = static_cast<uInt>(room.size());
        const int status = deflate(&stream, piece.last ? Z_FINISH : Z_SYNC_FLUSH);
        if (status != (piece.last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0 || stream.avail_out == 0) {
            panic("deflate failed");
        }
        piece.output.assign(room.data(), room.data() + (room.size() - stream.avail_out));
        piece.dictionary = {};
    }
};

// The deflaters of the process, kept between streams: a fresh one's half
// megabyte would be taken from the system a page at a time for each stream.
KeptForReuse<std::unique_ptr<RawDeflater>>& kept_deflaters() {
    // Never destroyed: a helper may give one back while the process ends.
    static auto& kept = *new KeptForReuse<std::unique_ptr<RawDeflater>>(machine_threads() + 2);
    return kept;
}

std::unique_ptr<RawDeflater> take_deflater() {
    return kept_deflaters().take([] { return std::make_unique<RawDeflater>(); });
}

// Rooms for pieces' bytes, kept between streams: a fresh one would be taken
// from the system a page at a time for each piece of each stream.
KeptForReuse<std::vector<std::uint8_t>>& kept_piece_rooms() {
    // Never destroyed: a helper may give one back while the process ends.
    static auto& kept = *new KeptForReuse<std::vector<std::uint8_t>>(machine_threads() + 2);
    return kept;
}

std::vector<std::uint8_t> take_piece_room() {
    std::vector<std::uint8_t> room = kept_piece_rooms().take([] {
        std::vector<std::uint8_t> fresh;
        fresh.reserve(zlib_piece_size);
        return fresh;
    });
    room.clear();
    return room;
}

void give_back_piece_room(std::vector<std::uint8_t>&& room) {
    if (room.capacity() == zlib_piece_size) kept_piece_rooms().give_back(std::move(room));
}

}  // namespace png_detail

// The pieces handed over, and the threads that deflate them while more come;
// the thread that finishes the stream deflates what is left with them.
struct ZlibWriter::Crew : std::enable_shared_from_this<ZlibWriter::Crew> {
    std::mutex mutex;
    std::condition_variable settled;
    std::deque<png_detail::DeflatePiece> pieces;  // in stream order; a deque keeps them in place
    std::deque<png_detail::DeflatePiece*> waiting;
    std::size_t unfinished = 0;
    std::size_t helping = 0;  // helpers deflating this stream's pieces
    std::vector<std::uint8_t> window;  // the last bytes handed over, the next piece's dictionary

    // Deflates waiting pieces until none is left; a helper then leaves.
    void work(png_detail::RawDeflater& deflater, bool helper) {
        std::unique_lock lock(mutex);
        while (!waiting.empty()) {
            png_detail::DeflatePiece& piece = *waiting.front();
            waiting.pop_front();
            lock.unlock();
            deflater.deflate_piece(piece);
            png_detail::give_back_piece_room(std::move(piece.input));
            lock.lock();
            --unfinished;
        }
        if (helper) --helping;
        if (unfinished == 0) settled.notify_all();
    }

    void add_piece(std::vector<std::uint8_t>&& bytes, bool last) {
        std::vector<std::uint8_t> next_window(bytes.end() - static_cast<std::ptrdiff_t>(
                                                                  std::min(bytes.size(), png_detail::deflate_window)),
                                              bytes.end());
        std::size_t wanted = 0;
        {
            const std::lock_guard lock(mutex);
            pieces.push_back({std::move(bytes), std::move(window), last, {}, 0, 0});
            waiting.push_back(&pieces.back());
            ++unfinished;
            // A helper more while pieces wait, up to half the machine's
            // cores: the pieces of a picture come while its rows are drawn
            // on the other cores, and on a loaded machine more threads wait
            // on each other more than they gain. The last piece is deflated
            // by the thread that finishes.
            if (!last && helping < waiting.size() && 2 * (helping + 1) <= machine_threads()) wanted = 1;
            helping += wanted;
        }
        window = std::move(next_window);
        start_helpers(wanted);
    }

    // Once all bytes are given, nothing else of the stream's is left to do:
    // each piece still waiting gets a thread of its own, the calling thread
    // taking one, up to all the machine's cores.
    void call_helpers_for_the_rest() {
        std::size_t wanted = 0;
        {
            const std::lock_guard lock(mutex);
            const std::size_t free_cores = machine_threads() - 1 - std::min(helping, machine_threads() - 1);
            wanted = std::min(waiting.empty() ? 0 : waiting.size() - 1, free_cores);
            helping += wanted;
        }
        start_helpers(wanted);
    }

    // `count` helpers, already counted in `helping`. Each holds the crew: one
    // that begins once the stream is finished, all its pieces deflated
    // (helpers were all busy), finds nothing left and touches nothing else.
    // Those that could not be started are counted no more: their pieces are
    // left to the others and to the thread that finishes.
    void start_helpers(std::size_t count) {
        const std::size_t started = run_on_helper_threads(count, [crew = shared_from_this()] {
            std::unique_ptr<png_detail::RawDeflater> deflater = png_detail::take_deflater();
            crew->work(*deflater, true);
            png_detail::kept_deflaters().give_back(std::move(deflater));
        });
        if (started == count) return;
        const std::lock_guard lock(mutex);
        helping -= count - started;
    }

    // Waits until every piece is deflated, by this thread or by the helpers
    // that took one; a helper yet to begin is not waited for.
    void wait_for_pieces() {
        std::unique_lock lock(mutex);
        settled.wait(lock, [&] { return unfinished == 0; });
    }

    // Deflates what is left on this thread, waits for the helpers and joins
    // the pieces between the zlib header and the Adler-32 of the whole.
    std::vector<std::uint8_t> join() {
        call_helpers_for_the_rest();
        {
            std::unique_ptr<png_detail::RawDeflater> deflater = png_detail::take_deflater();
            work(*deflater, false);
            png_detail::kept_deflaters().give_back(std::move(deflater));
        }
        wait_for_pieces();
        std::size_t total = 6;
        for (const png_detail::DeflatePiece& piece : pieces) total += piece.output.size();
        std::vector<std::uint8_t> out(total);
        out[0] = 0x78;  // deflate with a 32 KiB window
        out[1] = 0x9C;  // level 6's flag, and the check bits
        std::size_t at = 2;
        uLong adler = adler32(0, nullptr, 0);
        for (const png_detail::DeflatePiece& piece : pieces) {
            std::copy(piece.output.begin(), piece.output.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
            at += piece.output.size();
            adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.size));
        }
        for (const int shift : {24, 16, 8, 0}) out[at++] = static_cast<std::uint8_t>(adler >> shift);
        return out;
    }
};

ZlibWriter::ZlibWriter() : crew_(std::make_shared<Crew>()), filling_(png_detail::take_piece_room()) {}

// A stream left unfinished: its waiting pieces are dropped, and the helpers
// deflating one finish it on the crew they hold.
ZlibWriter::~ZlibWriter() {
    const std::lock_guard lock(crew_->mutex);
    crew_->unfinished -= crew_->waiting.size();
    crew_->waiting.clear();
}

void ZlibWriter::hand_over(bool last) {
    crew_->add_piece(std::move(filling_), last);
    filling_ = last ? std::vector<std::uint8_t>() : png_detail::take_piece_room();
}

void ZlibWriter::add(std::span<const std::uint8_t> bytes) {
    // A full piece goes once more bytes come, so that a stream of exactly one
    // piece is deflated in one call.
    while (!bytes.empty()) {
        if (filling_.size() == zlib_piece_size) hand_over(false);
        const std::size_t now = std::min(bytes.size(), zlib_piece_size - filling_.size());
        filling_.insert(filling_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(now));
        bytes = bytes.subspan(now);
    }
}

std::vector<std::uint8_t> ZlibWriter::finish() && {
    hand_over(true);
    return crew_->join();
}

std::vector<std::uint8_t> zlib_stream(std::span<const std::uint8_t> raw) {
    ZlibWriter writer;
    writer.add(raw);
    return std::move(writer).finish();
}

namespace png_detail {

// Thirty-two bytes at a time: the sums of the bytes and of the bytes weighed
// by their distance from the end of each block, gathered in lanes and
// reduced modulo 65521 before they could overflow, as zlib reduces them.
__attribute__((target("avx2"))) std::uint32_t adler32_in_blocks(const std::uint8_t* p, std::size_t size,
                                                                std::uint32_t adler) {
    constexpr std::uint32_t base = 65521;
    constexpr std::size_t most_blocks = 5552 / 32;  // zlib's bound on bytes between reductions
    std::uint32_t s1 = adler & 0xFFFF, s2 = adler >> 16;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i weights = _mm256_set_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                            21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32);
    const __m256i ones = _mm256_set1_epi16(1);
    alignas(32) std::uint32_t lanes[2][8];
    while (size >= 32) {
        std::size_t blocks = std::min(size / 32, most_blocks);
        size -= 32 * blocks;
        // s2 takes 32 × s1 for each block: s1 before the blocks, then each block's byte sum.
        __m256i earlier = _mm256_set_epi32(0, 0, 0, 0, 0, 0, 0, static_cast<int>(s1 * blocks));
        __m256i sums = zero;
        __m256i weighed = _mm256_set_epi32(0, 0, 0, 0, 0, 0, 0, static_cast<int>(s2));
        do {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            earlier = _mm256_add_epi32(earlier, sums);
            sums = _mm256_add_epi32(sums, _mm256_sad_epu8(bytes, zero));
            weighed = _mm256_add_epi32(weighed, _mm256_madd_epi16(_mm256_maddubs_epi16(bytes, weights), ones));
            p += 32;
        } while (--blocks != 0);
        weighed = _mm256_add_epi32(weighed, _mm256_slli_epi32(earlier, 5));
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[0]), sums);
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[1]), weighed);
        std::uint32_t sum = 0, weighed_sum = 0;
        for (int i = 0; i < 8; ++i) {
            sum += lanes[0][i];
            weighed_sum += lanes[1][i];
        }
        s1 = (s1 + sum) % base;
        s2 = weighed_sum % base;
    }
    for (; size > 0; --size) {
        s1 += *p++;
        s2 += s1;
    }
    return (s2 % base) << 16 | (s1 % base);
}

}  // namespace png_detail

std::uint32_t adler32_checksum(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
    static const bool in_blocks = __builtin_cpu_supports("avx2");
    if (in_blocks) return png_detail::adler32_in_blocks(bytes.data(), bytes.size(), adler);
    return static_cast<std::uint32_t>(adler32_z(adler, bytes.data(), bytes.size()));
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
    // Its pixels are drawn into the room of the last picture, kept up to the
    // size of an exported one.
    static KeptForReuse<std::vector<std::uint8_t>> kept_pixels(1);
    constexpr std::size_t most_kept = std::size_t{8} << 20;
    ZlibWriter writer;
    Result<RgbImage> image = rasterize_scene(
        scene, camera, options,
        [&](const RgbImage& drawn, std::uint64_t first, std::uint64_t end) {
            const std::size_t row = 3 * drawn.width;
            add_rows(writer, std::span(drawn.pixels).subspan(first * row, (end - first) * row), row);
        },
        kept_pixels.take([] { return std::vector<std::uint8_t>(); }));
    if (!image) return std::unexpected(image.error());
    std::vector<std::uint8_t> file = png_file(std::move(writer).finish(), image->width, image->height, 3);
    if (image->pixels.capacity() <= most_kept) kept_pixels.give_back(std::move(image->pixels));
    return file;
}

Result<std::vector<std::uint8_t>> encode_png_rgba(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                                  std::uint32_t height) {
    return png_detail::encode_pixels(rgba, width, height, 4);
}

}  // namespace vq
