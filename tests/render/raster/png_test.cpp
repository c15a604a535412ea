// PNG files of pictures, read back by pngcheck and by Python's zlib.

#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include "core/thread_census.h"
#include "thread_starts_fail.h"
#include "room/project_build.h"
#include "examples/builtin_examples.h"
#include "parallel.h"
#include "render/raster/png.h"
#include "render/scene/cabinet_meshes.h"
#include "../../core/bytes_digest.h"

namespace vq {
namespace png_test {

namespace fs = std::filesystem;

// Reads the PNG's chunks, inflates the IDAT data with zlib and compares every
// row (after its filter byte 0) with the raw pixel file. Prints the IDAT count.
constexpr const char* reader_script = R"(
import struct, sys, zlib
png = open(sys.argv[1], 'rb').read()
raw = open(sys.argv[2], 'rb').read()
assert png[:8] == b'\x89PNG\r\n\x1a\n', 'signature'
at, chunks, idat = 8, [], b''
while at < len(png):
    size, kind = struct.unpack('>I4s', png[at:at + 8])
    data = png[at + 8:at + 8 + size]
    crc, = struct.unpack('>I', png[at + 8 + size:at + 12 + size])
    assert crc == zlib.crc32(kind + data), 'crc of ' + kind.decode()
    chunks.append(kind.decode())
    if kind == b'IDAT':
        idat += data
    at += 12 + size
width, height = struct.unpack('>II', png[16:24])
rows = zlib.decompress(idat)
stride = 3 * width
assert len(rows) == height * (stride + 1), 'length'
for y in range(height):
    assert rows[y * (stride + 1)] == 0, 'filter byte of row %d' % y
    assert rows[y * (stride + 1) + 1:(y + 1) * (stride + 1)] == raw[y * stride:(y + 1) * stride], 'row %d' % y
print(' '.join(chunks))
)";

struct Files {
    fs::path dir = fs::temp_directory_path() / ("vq_png_test_" + std::to_string(::getpid()));
    Files() { fs::create_directories(dir); }
    ~Files() { fs::remove_all(dir); }
};

void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Standard output of the command, and whether it exited with 0.
std::pair<std::string, bool> run(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"cannot start: " + command, false};
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    return {out, ::pclose(pipe) == 0};
}

void require_tools() {
    if (!fs::exists("/usr/bin/pngcheck")) FAIL() << "pngcheck is missing: install the Debian package pngcheck";
    if (!fs::exists("/usr/bin/python3")) FAIL() << "/usr/bin/python3 is missing";
}

// pngcheck's verdict and the chunk list read back with Python's zlib.
std::pair<std::string, std::string> check_png(const RgbImage& image, const std::vector<std::uint8_t>& png) {
    Files files;
    write_file(files.dir / "image.png", png);
    write_file(files.dir / "pixels.raw", image.pixels);
    std::ofstream(files.dir / "read.py") << reader_script;
    const auto [check, check_ok] = run("/usr/bin/pngcheck -v " + (files.dir / "image.png").string());
    const auto [chunks, read_ok] = run("/usr/bin/python3 " + (files.dir / "read.py").string() + " " +
                                       (files.dir / "image.png").string() + " " + (files.dir / "pixels.raw").string());
    EXPECT_TRUE(check_ok) << check;
    EXPECT_TRUE(read_ok) << chunks;
    return {check, chunks};
}

TEST(EncodePng, OnePixel) {
    require_tools();
    const RgbImage image{{245, 246, 248}, 1, 1};
    const Result<std::vector<std::uint8_t>> png = encode_png(image);
    ASSERT_TRUE(png);
    const auto [check, chunks] = check_png(image, *png);
    EXPECT_EQ(chunks, "IHDR IDAT IEND\n");
    EXPECT_NE(check.find("No errors detected"), std::string::npos) << check;
}

TEST(EncodePng, HeaderAndEndChunks) {
    RgbImage image;
    image.width = 1600;
    image.height = 1000;
    image.pixels.assign(1600 * 1000 * 3, 7);
    const std::vector<std::uint8_t> png = *encode_png(image);
    const std::vector<std::uint8_t> ihdr = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0x00, 0x00, 0x06, 0x40,
                                            0x00, 0x00, 0x03, 0xE8, 0x08, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin() + 8, png.begin() + 29), ihdr);
    const std::vector<std::uint8_t> iend = {0, 0, 0, 0, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    EXPECT_EQ(std::vector<std::uint8_t>(png.end() - 12, png.end()), iend);
    const std::uint8_t type[] = {'I', 'E', 'N', 'D'};
    EXPECT_EQ(png_crc32(type), 0xAE426082u);
}

TEST(EncodePng, RefusesWhatPngCannotHold) {
    const RgbImage cases[] = {
        {{}, 0, 10},
        {{}, 10, 0},
        {std::vector<std::uint8_t>(3 * 4), 2, 3},               // too few bytes
        {std::vector<std::uint8_t>(3 * 6 + 1), 2, 3},           // too many
        {std::vector<std::uint8_t>(3), std::uint64_t{1} << 31, 1},  // a side above 2^31 − 1
    };
    for (const RgbImage& image : cases) {
        const Result<std::vector<std::uint8_t>> png = encode_png(image);
        ASSERT_FALSE(png) << image.width << " × " << image.height;
        EXPECT_NE(error_message(png.error(), Language::English).find("cannot be written as PNG"), std::string::npos);
    }
}

// Carried on from the start value or from the largest sums, over lengths
// around the 32-byte blocks and zlib's 5,552 bytes between reductions, and
// over bytes all 255 (the largest sums) or varied.
TEST(Adler32Checksum, SameAsZlibWhateverTheLength) {
    std::vector<std::uint8_t> varied(70000), full(70000, 255);
    std::uint32_t state = 99;
    for (std::uint8_t& b : varied) b = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    for (const std::uint32_t start : {1u, 0xFFF0FFF0u, 0x12345678u}) {
        for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{32},
                                       std::size_t{33}, std::size_t{5535}, std::size_t{5536}, std::size_t{5552},
                                       std::size_t{5569}, std::size_t{65536}, std::size_t{70000}}) {
            for (const std::vector<std::uint8_t>* bytes : {&varied, &full}) {
                const std::span<const std::uint8_t> part(bytes->data(), size);
                EXPECT_EQ(adler32_checksum(part, start), adler32_z(start, part.data(), part.size()))
                    << size << " bytes from " << start << (bytes == &full ? ", all 255" : "");
            }
        }
    }
}

// zlib's stream of the bytes made in one call, at the level PNG files use.
std::vector<std::uint8_t> one_call_stream(const std::vector<std::uint8_t>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 6), Z_OK);
    out.resize(size);
    return out;
}

// The bytes zlib reads back from the stream, checking its Adler-32; none when
// the stream does not read or holds other than `expected_size` bytes.
std::optional<std::vector<std::uint8_t>> inflated(const std::vector<std::uint8_t>& stream,
                                                  std::size_t expected_size) {
    std::vector<std::uint8_t> out(expected_size + 1);
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK) return std::nullopt;
    if (size != expected_size) return std::nullopt;
    out.resize(size);
    return out;
}

// Long runs (a picture's background), noise, and repeats from far back: the
// matches cross the pieces and reach into the 32 KiB window before them.
std::vector<std::uint8_t> picture_like_bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count + 50000);
    std::uint32_t state = 12345;
    for (int block = 0; bytes.size() < count; ++block) {
        bytes.insert(bytes.end(), 3000 + 97 * (block % 50), static_cast<std::uint8_t>(245 + block % 3));
        for (int i = 0; i < 2000; ++i) {
            state = state * 1103515245u + 12345u;
            bytes.push_back(static_cast<std::uint8_t>(state >> 24));
        }
        if (block % 7 == 6) bytes.insert(bytes.end(), bytes.end() - 30000, bytes.end() - 1000);
    }
    bytes.resize(count);
    return bytes;
}

// Bytes given in pieces of any size, down to one byte and empty ones, make
// the very stream of the whole given at once, whatever the size around the
// pieces the threads deflate; it reads back as the bytes, and a stream of at
// most one piece is zlib's own of one call.
TEST(ZlibWriter, PiecesMakeTheStreamOfTheWhole) {
    const std::size_t piece = zlib_piece_size;
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, piece - 1, piece, piece + 1, 2 * piece,
                                    5 * piece + 40001}) {
        const std::vector<std::uint8_t> bytes = picture_like_bytes(count);
        const std::vector<std::uint8_t> whole = zlib_stream(bytes);
        EXPECT_EQ(inflated(whole, count), bytes) << count << " bytes";
        if (count <= piece) {
            EXPECT_EQ(whole, one_call_stream(bytes)) << count << " bytes";
        }
        for (const std::size_t given : {std::size_t{7}, std::size_t{4801}, std::size_t{65536}, piece + 3}) {
            if (given == 7 && count > 2 * piece) continue;  // a million calls prove nothing more
            ZlibWriter writer;
            for (std::size_t at = 0; at < bytes.size(); at += given) {
                writer.add(std::span(bytes).subspan(at, std::min(given, bytes.size() - at)));
                writer.add({});
            }
            EXPECT_EQ(std::move(writer).finish(), whole) << count << " bytes in pieces of " << given;
        }
    }
}

// A writer given up halfway leaves the pieces being deflated to its helpers,
// which then serve the next streams as before.
TEST(ZlibWriter, GivenUpHalfwayLeavesTheHelpersServing) {
    const std::vector<std::uint8_t> bytes = picture_like_bytes(6 * zlib_piece_size + 1);
    for (int round = 0; round < 3; ++round) {
        ZlibWriter writer;
        writer.add(bytes);
    }
    EXPECT_EQ(inflated(zlib_stream(bytes), bytes.size()), bytes);
}

// The system has no thread left for the helpers of a stream's first pieces:
// the stream is the very one written with them, and its later pieces have
// helpers again once threads can be started.
TEST(ZlibWriter, HelpersThatCannotBeStartedLeaveTheStreamWhole) {
    if (machine_threads() < 2) GTEST_SKIP() << "one core: no helper is ever asked for";
    if (!test::no_helper_kept_yet()) GTEST_SKIP() << "helpers kept by an earlier test: no thread is started";
    const std::vector<std::uint8_t> bytes = picture_like_bytes(6 * zlib_piece_size + 1);
    const std::span<const std::uint8_t> all(bytes);
    std::optional<std::vector<std::uint8_t>> written;
    {
        ZlibWriter writer;
        {
            const test::ThreadStartsFail no_threads(0);
            EXPECT_NO_THROW(writer.add(all.first(3 * zlib_piece_size)));
        }
        EXPECT_EQ(helper_thread_count(), 0u);
        EXPECT_NO_THROW(writer.add(all.subspan(3 * zlib_piece_size)));
        EXPECT_NO_THROW(written = std::move(writer).finish());
    }
    EXPECT_GE(helper_thread_count(), 1u) << "later pieces were given no helper";
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, zlib_stream(bytes));
}

// Streams written on every helper at once, by more threads than the
// machine has: each asks for helpers that cannot begin while all are busy,
// and finishes its stream without them.
TEST(ZlibWriter, StreamsWrittenOnAllTheHelpersAtOnceFinishWithoutTheirOwn) {
    const std::vector<std::uint8_t> bytes = picture_like_bytes(4 * zlib_piece_size + 1);
    const std::size_t writers = machine_threads() + 1, each = 4;
    std::vector<std::vector<std::uint8_t>> written(writers * each);
    auto all = std::async(std::launch::async, [&] {
        std::vector<std::thread> threads;
        for (std::size_t w = 0; w < writers; ++w) {
            threads.emplace_back([&, w] {
                for_each_index_in_parallel(each, 1, [&](std::size_t i) { written[w * each + i] = zlib_stream(bytes); });
            });
        }
        for (std::thread& thread : threads) thread.join();
    });
    if (all.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the streams wait for one another";
        std::_Exit(1);
    }
    for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(inflated(written[i], bytes.size()), bytes) << i;
}

// The stream of many pieces and zlib's stream of one call read back as the
// same bytes, here those of a large picture's rows, by Python's zlib too.
TEST(ZlibWriter, ManyPiecesReadAsOneCall) {
    require_tools();
    const std::vector<std::uint8_t> bytes = picture_like_bytes(9 * zlib_piece_size + 5);
    const std::vector<std::uint8_t> threaded = zlib_stream(bytes);
    const std::vector<std::uint8_t> one_call = one_call_stream(bytes);
    EXPECT_EQ(inflated(threaded, bytes.size()), inflated(one_call, bytes.size()));
    Files files;
    write_file(files.dir / "stream.z", threaded);
    write_file(files.dir / "bytes.raw", bytes);
    const auto [out, ok] = run("/usr/bin/python3 -c \"import sys, zlib; "
                               "sys.exit(zlib.decompress(open(sys.argv[1], 'rb').read()) != "
                               "open(sys.argv[2], 'rb').read())\" " +
                               (files.dir / "stream.z").string() + " " + (files.dir / "bytes.raw").string());
    EXPECT_TRUE(ok) << out;
}

// The scene with a camera from those angles that frames all its items.
std::pair<SceneMeshes, OrbitCamera> framed(SceneMeshes scene, float yaw, float pitch, float margin) {
    OrbitCamera camera;
    camera.yaw = yaw;
    camera.pitch = pitch;
    std::vector<Vec3f> corners;
    for (const SceneItem& item : scene.items) {
        for (const Vec3f& c : item_box_corners(item)) corners.push_back(c);
    }
    fit_camera_to_points(camera, corners, margin);
    return {std::move(scene), camera};
}

// The cabinets of an example kitchen, without room or decor, and a camera
// that frames them.
std::pair<SceneMeshes, OrbitCamera> example_kitchen_view() {
    const Project project = build_example_project(ExampleProject::LShapedKitchen);
    SceneOptions scene_options;
    scene_options.show_room = scene_options.show_decor = false;
    return framed(build_cabinet_meshes(project, build_item_parts(project), scene_options), 0.6f, 0.35f, 1.6f);
}

// The 3-D image export of an example kitchen: 1600 × 1000, twice supersampled,
// outlines on, on the light grey background.
TEST(EncodePng, ExampleKitchenPicture) {
    require_tools();
    const auto [scene, camera] = example_kitchen_view();
    const RasterOptions options{1600, 1000, 2, {245, 246, 248}, true};
    const RgbImage image = *rasterize_scene(scene, camera, options);
    ASSERT_EQ(image.pixels.size(), 1600u * 1000 * 3);
    // The framing leaves the corners empty.
    for (const std::uint64_t at : {std::uint64_t{0}, std::uint64_t{1599}, std::uint64_t{999 * 1600}}) {
        EXPECT_EQ(image.pixels[3 * at], 245);
        EXPECT_EQ(image.pixels[3 * at + 1], 246);
        EXPECT_EQ(image.pixels[3 * at + 2], 248);
    }
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 3) drawn += image.pixels[i] != 245;
    EXPECT_GT(drawn, 1600u * 1000 / 5);

    const Result<std::vector<std::uint8_t>> png = encode_png(image);
    ASSERT_TRUE(png);
    const auto [check, chunks] = check_png(image, *png);
    EXPECT_EQ(chunks, "IHDR IDAT IEND\n");
    EXPECT_NE(check.find("1600 x 1000 image, 24-bit RGB, non-interlaced"), std::string::npos) << check;
}

// The picture compressed while it is drawn is the file of the finished
// picture, byte for byte: with many bands on many threads, with one band
// alone, and with bands that end between pixel rows' samples.
TEST(RasterizePng, SameFileAsThePictureDrawnThenEncoded) {
    const auto [scene, camera] = example_kitchen_view();
    const RasterOptions cases[] = {
        {1600, 1000, 2, {245, 246, 248}, true},
        {37, 23, 3, {255, 255, 255}, true},
        {300, 777, 5, {0, 10, 20}, false},
    };
    for (const RasterOptions& options : cases) {
        const Result<std::vector<std::uint8_t>> png = rasterize_png(scene, camera, options);
        ASSERT_TRUE(png) << options.width;
        EXPECT_EQ(*png, *encode_png(*rasterize_scene(scene, camera, options))) << options.width;
    }
    EXPECT_FALSE(rasterize_png(scene, camera, {0, 10, 1, {}, false}));
}

using test::fnv1a;

// The kitchen in its room, with appliances and shaped items, the fronts half
// see-through and a few parts selected.
std::pair<SceneMeshes, OrbitCamera> kitchen_in_room_view() {
    const Project project = build_example_project(ExampleProject::KitchenInRoom);
    SceneOptions scene_options;
    scene_options.show_decor = false;
    scene_options.front_opacity = 0.45f;
    SceneMeshes scene = build_cabinet_meshes(project, build_item_parts(project), scene_options);
    for (std::size_t i = 0; i < scene.items.size(); i += 17) scene.items[i].selected = true;
    return framed(std::move(scene), 2.7f, 0.25f, 1.1f);
}

// Pictures and files as the rasteriser and the encoder first drew and wrote
// them, recorded as hashes: drawing or compressing them faster must give the
// same pixels and the same bytes.
TEST(RasterizePng, PicturesAndFilesKeepTheirBytes) {
    const auto kitchen = example_kitchen_view();
    const auto room = kitchen_in_room_view();
    OrbitCamera inside = room.second;
    inside.distance *= 0.15f;  // the eye stands within the room: faces are cut at the near plane
    OrbitCamera flat = kitchen.second;
    flat.projection = CameraProjection::Orthographic;
    struct Case {
        const SceneMeshes* scene;
        OrbitCamera camera;
        RasterOptions options;
        std::uint64_t pixels;
        std::uint64_t file;
    };
    const Case cases[] = {
        {&kitchen.first, kitchen.second, {1600, 1000, 2, {245, 246, 248}, true}, 8537221812987421843u,
         10483468096513483622u},
        {&room.first, room.second, {1043, 611, 2, {255, 255, 255}, true}, 2823295868139490616u,
         16202876664321403930u},
        {&room.first, inside, {640, 480, 3, {20, 30, 40}, true}, 5438432200188759202u, 1319236898283685498u},
        {&kitchen.first, flat, {517, 389, 1, {245, 246, 248}, false}, 13659122197395263738u,
         14766959040894098998u},
        {&room.first, room.second, {37, 23, 5, {0, 0, 0}, true}, 14466979240153631117u, 3420246568170302705u},
    };
    for (const Case& c : cases) {
        const Result<RgbImage> image = rasterize_scene(*c.scene, c.camera, c.options);
        ASSERT_TRUE(image) << c.options.width;
        EXPECT_EQ(fnv1a(image->pixels), c.pixels) << c.options.width;
        const Result<std::vector<std::uint8_t>> png = rasterize_png(*c.scene, c.camera, c.options);
        ASSERT_TRUE(png) << c.options.width;
        EXPECT_EQ(fnv1a(*png), c.file) << c.options.width;
    }
}

}  // namespace png_test
}  // namespace vq
