/*
 * Checks how picture files become panel textures, using Pillow as an independent reference. A
 * Python script draws test pictures into a scratch folder, the import turns their bytes into a
 * stored 512 × 512 JPEG with a mean colour, and a second script measures the source and the result
 * for comparison. Other tests cover the refusal messages, applying a chosen file to a panel and
 * the swatch pixels. They need /usr/bin/python3 with Pillow, and a system with popen and mkfifo.
 */
#include "app/state/texture_import.h"

#include "app/state/materials_actions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "format/language.h"
#include "platform/test_environment.h"

namespace vq::test {
namespace texture_import_test {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a Python script of Debian's interpreter (where Pillow lives) with
// fixed arguments; its standard output.
std::string python(const std::filesystem::path& folder, const std::string& script, const std::string& arguments) {
    const std::filesystem::path file = folder / "script.py";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the interpreter starts. A later call in the same folder overwrites it.
    std::ofstream(file) << script;
    std::string output;
    // The arguments reach the shell as written, so callers put their own quotes around paths.
    const std::string command = "/usr/bin/python3 '" + file.string() + "' " + arguments;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        // pclose waits for the script to end, so the files it saves are complete when this
        // function returns. A missing Pillow makes the script exit with a status other than 0,
        // which is reported here without stopping the test.
        const int status = pclose(pipe);
        EXPECT_EQ(status, 0) << "Pillow (python3-pil) is needed: " << command;
    }
    return output;
}

// A photo-like picture: smooth gradients with a fine stripe pattern, so that
// a wrong crop, filter or channel order moves the mean.
constexpr const char* make_picture = R"(
import sys
from PIL import Image
w, h, path, mode = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
red = bytes((x * 255) // w for x in range(w))
stripes = [bytes(60 + 120 * ((x // 7 + k) % 2) for x in range(w)) for k in (0, 1)]
r = Image.frombytes('L', (w, h), red * h)
g = Image.frombytes('L', (w, h), b''.join(bytes([(y * 200) // h]) * w for y in range(h)))
b = Image.frombytes('L', (w, h), b''.join(stripes[(y // 5) % 2] for y in range(h)))
img = Image.merge('RGB', (r, g, b))
if mode == 'RGBA':
    img = img.convert('RGBA')
img.save(path)
)";

// Pillow's own pipeline: the centred square, its resize to 512 (triangle
// filter), the mean of the decoded pixels; then the stored JPEG decoded.
constexpr const char* pillow_means = R"(
import sys
from PIL import Image, ImageStat
src = Image.open(sys.argv[1]).convert('RGB')
w, h = src.size
side = min(w, h)
left, top = (w - side) // 2, (h - side) // 2
square = src.crop((left, top, left + side, top + side)).resize((512, 512), Image.BILINEAR)
jpeg = Image.open(sys.argv[2])
jpeg.load()
print(' '.join('%.4f' % v for v in ImageStat.Stat(square).mean))
print(' '.join('%.4f' % v for v in ImageStat.Stat(jpeg.convert('RGB')).mean))
print(jpeg.format, jpeg.mode, jpeg.size[0], jpeg.size[1], 'icc_profile' in jpeg.info, 'exif' in jpeg.info,
      jpeg.info.get('jfif_density'), jpeg.layer)
)";

struct TextureImport : ::testing::Test {
    // The expected messages are compared in French, so the language is fixed for the whole test.
    LanguageOverride french{Language::French};
    ScratchFolder scratch{"texture-import"};

    // Besides returning the bytes, this leaves the file in the scratch folder under its name; some
    // tests call it for that file and pass its path on.
    std::string picture(int w, int h, const std::string& name, const std::string& mode = "RGB") {
        const std::filesystem::path path = scratch.path() / name;
        python(scratch.path(), make_picture, std::to_string(w) + " " + std::to_string(h) + " '" + path.string() + "' " + mode);
        return read_bytes(path);
    }
};

TEST_F(TextureImport, ALargePngBecomesA512JpegWithPillowsMeanColour) {
    // The width exceeds the height so that the crop matters. The centred square spans columns 500
    // to 3499, with a mean red near 127; a square taken from the left edge would give about 95.
    const std::string png = picture(4000, 3000, "photo.png");
    ASSERT_GT(png.size(), 1000u);
    const auto imported = import_texture_image(png, "photo.png");
    ASSERT_TRUE(imported) << imported.error();
    EXPECT_EQ(imported->texture.name, "photo.png");
    EXPECT_EQ(imported->texture.repeat_mm, 600.0);
    const std::filesystem::path stored = scratch.path() / "stored.jpg";
    // Closed at the end of the statement, so Pillow reads a complete file.
    std::ofstream(stored, std::ios::binary) << imported->texture.bytes();

    // The script prints the source's three means, then those of the stored JPEG, then its
    // properties; the reads below must follow that order.
    std::istringstream lines(python(scratch.path(), pillow_means,
                                    "'" + (scratch.path() / "photo.png").string() + "' '" + stored.string() + "'"));
    double pillow[3], decoded[3];
    for (double& v : pillow) lines >> v;
    for (double& v : decoded) lines >> v;
    std::string format, mode, icc, exif, density;
    int width = 0, height = 0;
    lines >> format >> mode >> width >> height >> icc >> exif;
    // The density is a tuple printed with spaces, so the rest of the line is taken whole.
    std::getline(lines, density);
    EXPECT_EQ(format, "JPEG");
    EXPECT_EQ(mode, "RGB");
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 512);
    EXPECT_EQ(icc, "False");
    EXPECT_EQ(exif, "False");
    const float mean[3] = {imported->mean_color.r, imported->mean_color.g, imported->mean_color.b};
    for (int c = 0; c < 3; ++c) {
        // Pillow's means run from 0 to 255 and the import's from 0 to 1, hence the division; two
        // levels of difference are allowed.
        EXPECT_NEAR(mean[c], pillow[c] / 255.0, 2.0 / 255.0) << c;
        // Checks the stored pixels themselves, which could be wrong even if the reported mean were
        // right.
        EXPECT_NEAR(decoded[c] / 255.0, pillow[c] / 255.0, 2.0 / 255.0) << c;
    }

    // Baseline frame, three components each sampled 1 × 1, quality-88 tables.
    const std::string& jpeg = imported->texture.bytes();
    const std::size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // From the marker: 2 bytes of marker, 2 of length, 1 of precision, 4 of height and width, 1 of
    // component count, then 3 bytes per component. The first sampling byte is thus at 11, the next
    // at 14 and 17; 0x11 means the colour is not subsampled.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(static_cast<unsigned char>(jpeg[sof + 11 + 3 * c]), 0x11) << c;
    const std::size_t dqt = jpeg.find("\xFF\xDB");
    ASSERT_NE(dqt, std::string::npos);
    // The first entry follows the marker, the length and the table's number. Quality 88 scales the
    // standard table by 200 - 2 × 88 = 24 percent, so its first value, 16, becomes 434 / 100 = 4.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[dqt + 5]), (16 * 24 + 50) / 100);  // first luminance entry
}

TEST_F(TextureImport, SmallSquareAndTransparentPicturesKeepTheirPixels) {
    // 512 × 512 is not resampled: its mean is the plain mean of its pixels.
    const auto exact = import_texture_image(picture(512, 512, "exact.png"), "");
    ASSERT_TRUE(exact) << exact.error();
    EXPECT_EQ(exact->texture.name, "");
    // The picture's own pixels, counted here: the red ramp and the blue stripes.
    std::uint64_t red = 0, blue = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            // The same whole-number formulas as in the Python script; changing one without the
            // other breaks the comparison.
            red += static_cast<std::uint64_t>(x * 255 / 512);
            blue += static_cast<std::uint64_t>(60 + 120 * ((x / 7 + y / 5) % 2));
        }
    }
    // The integer division drops the fraction: a row of red sums to 64897, 126.75 per pixel, so
    // the expected mean is 126 / 255. The import's mean is therefore held to whole levels, cut
    // down and not rounded.
    EXPECT_FLOAT_EQ(exact->mean_color.r, static_cast<float>(red / (512 * 512)) / 255.0f);
    EXPECT_FLOAT_EQ(exact->mean_color.b, static_cast<float>(blue / (512 * 512)) / 255.0f);
    // A side of 8 is accepted, while the next test has one of 7 refused.
    const auto tiny = import_texture_image(picture(8, 8, "tiny.png"), "tiny");
    ASSERT_TRUE(tiny) << tiny.error();
    const auto rgba = import_texture_image(picture(64, 40, "alpha.png", "RGBA"), "alpha");
    ASSERT_TRUE(rgba) << rgba.error();
}

TEST_F(TextureImport, RefusalsInTheOrderOfTheChecks) {
    // The first case is one byte over the limit and no picture either, so its message shows that
    // size is checked before decoding. The 7 × 100 picture decodes well and is refused for its
    // shorter side.
    const struct {
        std::string bytes;
        std::string message_start;
    } cases[] = {
        {std::string(texture_file_limit + 1, 'x'), "Image trop volumineuse (25 Mo maximum)."},
        {"", "Image illisible : "},
        {"GIF89a\x01\x00\x01\x00", "Image illisible : "},
        {"texte simple", "Image illisible : "},
        {picture(7, 100, "narrow.png"), "Image trop petite."},
        {std::string("\x89PNG\r\n\x1a\n", 8) + "tronqué", "Image illisible : "},
    };
    for (const auto& c : cases) {
        const auto result = import_texture_image(c.bytes, "x");
        ASSERT_FALSE(result) << c.message_start;
        // Compared by its start alone, because the text after "Image illisible : " is not fixed
        // here.
        EXPECT_TRUE(result.error().starts_with(c.message_start)) << result.error();
    }
}

TEST_F(TextureImport, AChosenFileReplacesTheTextureOrLeavesThePanelAlone) {
    PanelMaterial panel;
    // A colour the picture does not have, so that the check after the import shows it was replaced
    // by the texture's.
    panel.color = Rgb{0.1f, 0.2f, 0.3f};
    picture(64, 64, "chene.png");
    EXPECT_EQ(apply_texture_file(panel, scratch.path() / "chene.png"),
              vq::NoticeText("Texture « chene.png » appliquée.", vq::NoticeKind::success));
    ASSERT_TRUE(panel.texture);
    EXPECT_EQ(panel.texture->name, "chene.png");
    EXPECT_NE(panel.color, (Rgb{0.1f, 0.2f, 0.3f}));
    // The state after the successful import; the refusals below must leave the panel equal to it.
    const PanelMaterial textured = panel;

    // 3 GiB that take no room on disk are refused before they are read, and
    // a FIFO is not waited on.
    const std::filesystem::path big = scratch.path() / "grand.png";
    std::ofstream(big, std::ios::binary).close();
    // resize_file needs an existing file, hence the empty one made just before. The 64-bit type
    // matters because 3 << 30 does not fit in a 32-bit int.
    std::filesystem::resize_file(big, std::uint64_t{3} << 30);
    EXPECT_EQ(apply_texture_file(panel, big),
              vq::NoticeText("Image trop volumineuse (25 Mo maximum).", vq::NoticeKind::failure));
    const std::filesystem::path fifo = scratch.path() / "tube.png";
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(apply_texture_file(panel, fifo),
              vq::NoticeText("Lecture impossible : pas un fichier ordinaire (dossier, tube ou périphérique)",
                             vq::NoticeKind::failure));
    const vq::NoticeText unread = apply_texture_file(panel, scratch.path() / "absent.png");
    EXPECT_TRUE(unread.text.starts_with("Lecture impossible : ")) << unread;
    EXPECT_EQ(unread.kind, vq::NoticeKind::failure);
    // Compared once, after the four refusals, so a change made by one of them shows here.
    EXPECT_EQ(panel, textured);
}

TEST_F(TextureImport, TheSwatchPictureIsTheWholePictureStretchedToASquare) {
    // 96 × 48: the red ramp runs across the whole width, the green one down
    // the whole height; a centred crop would start the red ramp at 64.
    const auto pixels = texture_thumbnail_pixels(picture(96, 48, "wide.png"), 64);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->size(), 64u * 64u * 4u);
    // Four bytes per pixel, row after row from the top; c is 0 for red, 1 for green, 2 for blue
    // and 3 for opacity.
    const auto at = [&](int x, int y, int c) { return (*pixels)[(static_cast<std::size_t>(y) * 64 + x) * 4 + c]; };
    EXPECT_LT(at(0, 32, 0), 8);
    // The last source column has red 95 × 255 / 96 = 252, so the right edge must be close to that.
    // At the bottom, green reaches 47 × 200 / 48 = 195, hence the limit of 190 further down.
    EXPECT_GT(at(63, 32, 0), 245);
    EXPECT_LT(at(32, 0, 1), 8);
    EXPECT_GT(at(32, 63, 1), 190);
    // The source has no alpha channel, so the swatch fills it in as opaque.
    EXPECT_EQ(at(10, 10, 3), 255);
    EXPECT_FALSE(texture_thumbnail_pixels("pas une image", 64));
}

}  // namespace texture_import_test
}  // namespace vq::test
