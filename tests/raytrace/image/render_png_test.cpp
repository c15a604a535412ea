// The saved photo, read back by pngcheck and Python's PIL.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "error.h"
#include "format/language.h"
#include "raytrace/image/render_png.h"

namespace vq {
namespace render_png_test {

namespace fs = std::filesystem;

// A folder of its own, removed at the end.
struct Folder {
    // The process id keeps two test programs running at once out of each other's files. Tests
    // within one process get the same path, so each relies on the folder having been removed by
    // the one before.
    fs::path dir = fs::temp_directory_path() / ("vq_render_png_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
};

// Standard output and error of the command, and whether it exited with 0.
std::pair<std::string, bool> run(const std::string& command) {
    // The shell merges standard error into the pipe, so what a failing tool says ends up in the
    // text that the assertions print.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"cannot start: " + command, false};
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // The loop above has read to the end of the output, so the command is not cut off by closing
    // the pipe. pclose gives the wait status, which is 0 only for a normal exit with code 0; a
    // signal or a missing program counts as failure.
    return {out, ::pclose(pipe) == 0};
}

TEST(WriteRenderPng, WritesEveryPixelWithItsAlphaInRowOrder) {
    if (!fs::exists("/usr/bin/pngcheck")) FAIL() << "pngcheck is missing: install the Debian package pngcheck";
    if (!fs::exists("/usr/bin/python3")) FAIL() << "/usr/bin/python3 is missing";
    const Folder folder;
    const fs::path path = folder.dir / "rendu.png";
    // A file already stands at the path, so the write has to replace it and not just create it.
    std::ofstream(path) << "an older render";
    // 3 × 2: row 0 red, green, blue; row 1 grey levels; some translucent.
    const RenderImage image{{255, 0, 0, 255, 0, 255, 0, 7, 0, 0, 255, 255,  //
                             10, 10, 10, 255, 128, 128, 128, 0, 250, 251, 252, 255},
                            3,
                            2};
    ASSERT_TRUE(write_render_png(image, path));
    // Two independent readers: pngcheck judges the structure of the file and its checksums, PIL
    // then decodes the values.
    const auto [check, check_ok] = run("/usr/bin/pngcheck " + path.string());
    EXPECT_TRUE(check_ok) << check;
    const auto [pixels, read_ok] =
        run("/usr/bin/python3 -c \"import sys; from PIL import Image; i = Image.open(sys.argv[1]); "
            "print(i.mode, i.size, list(i.getdata()))\" " +
            path.string());
    ASSERT_TRUE(read_ok) << pixels;
    // PIL lists the pixels row by row from the top. Green keeps 255 under alpha 7 and the grey
    // keeps 128 under alpha 0, so colours must be stored neither multiplied by alpha nor cleared
    // where transparent.
    EXPECT_EQ(pixels,
              "RGBA (3, 2) [(255, 0, 0, 255), (0, 255, 0, 7), (0, 0, 255, 255), (10, 10, 10, 255), (128, 128, 128, 0), "
              "(250, 251, 252, 255)]\n");
    EXPECT_FALSE(fs::exists(folder.dir / "rendu.png.tmp"));
}

TEST(WriteRenderPng, FailuresAreReportedAndLeaveTheFileAsItWas) {
    const Folder folder;
    const fs::path kept = folder.dir / "rendu.png";
    std::ofstream(kept) << "an older render";
    struct Case {
        const char* what;
        RenderImage image;
        fs::path path;
    };
    // Valid by itself (4 bytes for 1 × 1), so in the cases that use it the failure can only come
    // from the path.
    const RenderImage pixel{{1, 2, 3, 255}, 1, 1};
    // The first two cases aim a bad image at the existing file, which must survive them; the
    // second gives 4 bytes where 2 × 1 pixels need 8.
    const Case cases[] = {
        {"empty image", RenderImage{}, kept},
        {"bytes short of the size", RenderImage{{1, 2, 3, 255}, 2, 1}, kept},
        {"missing folder", pixel, folder.dir / "absent" / "rendu.png"},
        {"a folder in the way", pixel, folder.dir},
        {"no extension", pixel, folder.dir / "rendu"},
        {"a name ending with a dot", pixel, folder.dir / "rendu."},
        {"an unknown extension", pixel, folder.dir / "rendu.tiff"},
    };
    for (const Case& c : cases) {
        const Result<void> written = write_render_png(c.image, c.path);
        ASSERT_FALSE(written) << c.what;
        // The text stays an unfilled template; the reason travels apart, as the single argument
        // that replaces the braces.
        EXPECT_EQ(written.error().text, "Image du rendu impossible à écrire : {}") << c.what;
        // Stops here if the count differs, since the next line indexes the list.
        ASSERT_EQ(written.error().args.size(), 1u) << c.what;
        EXPECT_FALSE(written.error().args[0].empty()) << c.what;
    }
    // 10 × 10 pixels need 400 bytes, whatever the format.
    for (const char* name : {"court.png", "court.jpg", "court.bmp", "court.tiff", "court"}) {
        // One byte short of the 400. The last two names have no usable format either, yet the
        // reason expected is the image: its size is judged ahead of the extension.
        const Result<void> short_image = write_render_png(RenderImage{std::vector<std::uint8_t>(399, 9), 10, 10},
                                                          folder.dir / name);
        ASSERT_FALSE(short_image);
        EXPECT_EQ(short_image.error().args, std::vector<std::string>{"image invalide"}) << name;
    }
    // The reasons are in the language of the message around them.
    {
        // Declared before the writes, so that both the making of the errors and their wording by
        // error_message happen under it.
        const LanguageOverride english(Language::English);
        const Result<void> unknown = write_render_png(pixel, folder.dir / "rendu.gif");
        ASSERT_FALSE(unknown);
        EXPECT_EQ(error_message(unknown.error()),
                  "The render's picture cannot be written: unknown image format: rendu.gif");
        // 3 bytes where one pixel needs 4, aimed again at the older render.
        const Result<void> short_image =
            write_render_png(RenderImage{std::vector<std::uint8_t>(3, 9), 1, 1}, folder.dir / "rendu.png");
        ASSERT_FALSE(short_image);
        EXPECT_EQ(error_message(short_image.error()), "The render's picture cannot be written: invalid image");
    }
    // Read only after all the failures above, so one check covers every attempt on this path.
    std::ifstream in(kept);
    // The parentheses around the first iterator keep the line from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "an older render");
    EXPECT_FALSE(fs::exists(folder.dir / "absent"));
}

// The format follows the extension, whatever its case; JPEG carries the RGB
// of the image (within its loss), PNG and BMP their alpha too.
TEST(WriteRenderPng, TheExtensionChoosesTheFormat) {
    if (!fs::exists("/usr/bin/python3")) FAIL() << "/usr/bin/python3 is missing";
    const Folder folder;
    std::vector<std::uint8_t> rgba;
    // One flat colour, so that JPEG's loss stays within a few levels per channel.
    for (int i = 0; i < 16 * 8; ++i) rgba.insert(rgba.end(), {200, 120, 40, 255});
    // Row 4, column 6 of 16 is pixel 70, whose alpha is byte 4 × 70 + 3 = 283.
    rgba[4 * (4 * 16 + 6) + 3] = 90;  // pixel (6, 4) translucent
    const RenderImage image{rgba, 16, 8};
    const struct {
        const char* name;
        // Expected format, mode, size and alpha at (6, 4). The JPEG rows say 255 because PIL fills
        // in full opacity when it converts RGB to RGBA.
        const char* read;
    } cases[] = {{"a.PNG", "PNG RGBA (16, 8) 90"}, {"b.JPG", "JPEG RGB (16, 8) 255"},
                 {"c.jpeg", "JPEG RGB (16, 8) 255"}, {"d.bmp", "BMP RGBA (16, 8) 90"}};
    for (const auto& c : cases) {
        const fs::path path = folder.dir / c.name;
        ASSERT_TRUE(write_render_png(image, path)) << c.name;
        // The colour is taken at (5, 4), an opaque neighbour of the translucent pixel, and may be
        // off by 3 per channel. zip stops after the three reference values, so an alpha channel
        // does not enter the comparison.
        const auto [read, ok] = run(
            "/usr/bin/python3 -c \"import sys; from PIL import Image; i = Image.open(sys.argv[1]); "
            "p = i.getpixel((5, 4)); a = i.convert('RGBA').getpixel((6, 4))[3]; "
            "print(i.format, i.mode, i.size, a, all(abs(a - b) <= 3 for a, b in zip(p, (200, 120, 40))))\" " +
            path.string());
        ASSERT_TRUE(ok) << read;
        EXPECT_EQ(read, std::string(c.read) + " True\n") << c.name;
    }
    // ImageMagick reads the BMP as 32 bits a pixel with its alpha.
    if (!fs::exists("/usr/bin/identify")) FAIL() << "identify is missing: install the Debian package imagemagick";
    // Uses the file that the last case of the loop left in the folder. Four channels of 8 bits
    // make the 32 bits.
    const auto [bmp, bmp_ok] = run("/usr/bin/identify -format '%m %[channels] %z' " + (folder.dir / "d.bmp").string());
    ASSERT_TRUE(bmp_ok) << bmp;
    EXPECT_EQ(bmp, "BMP srgba 8");
}

}  // namespace render_png_test
}  // namespace vq
