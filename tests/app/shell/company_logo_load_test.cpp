// The company logo read for the customer quote: the extension decides the
// codec, unreadable files are said so, and wide images are brought to 600
// pixels.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/company_logo_load.h"
#include "format/language.h"
#include "platform/test_environment.h"
#include "render/raster/png.h"

namespace company_logo_load_test {

namespace fs = std::filesystem;

void write_png(const fs::path& path, std::uint64_t width, std::uint64_t height) {
    vq::RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(width * height * 3, 0);
    // Left half red, right half blue.
    for (std::uint64_t y = 0; y < height; ++y) {
        for (std::uint64_t x = 0; x < width; ++x) image.pixels[(y * width + x) * 3 + (x < width / 2 ? 0 : 2)] = 255;
    }
    const auto bytes = vq::encode_png(image);
    ASSERT_TRUE(bytes);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
}

TEST(CompanyLogoLoad, ExtensionsAndUnreadableFiles) {
    vq::LanguageOverride french(vq::Language::French);
    vq::test::ScratchFolder scratch("logo");
    EXPECT_FALSE(vq::company_logo_load("  ").logo);
    EXPECT_FALSE(vq::company_logo_load("  ").error);
    for (const char* name : {"logo.PNG", "logo.Png"}) {
        write_png(scratch.path() / name, 20, 10);
        const vq::CompanyLogoLoad load = vq::company_logo_load((scratch.path() / name).string());
        ASSERT_TRUE(load.logo) << name;
        EXPECT_EQ(load.logo->width, 20u);
        EXPECT_FALSE(load.error);
    }
    struct Refused {
        std::string name;
        std::string extension;
    };
    for (const Refused& r : {Refused{"logo.gif", "gif"}, Refused{"logo.BMP", "bmp"}, Refused{"logo", ""},
                             Refused{"logo.png ", "png "}, Refused{".png", ""}}) {
        const std::string path = (scratch.path() / r.name).string();
        EXPECT_EQ(vq::company_logo_load(path).error,
                  "Logo " + path + " : format « ." + r.extension + " » non pris en charge, choisissez une image PNG ou JPG.");
    }
    // A JPEG named .png, an empty file, a missing file, a folder: unreadable.
    std::ofstream(scratch.path() / "photo.png", std::ios::binary) << "\xFF\xD8\xFF\xE0 not a png";
    std::ofstream(scratch.path() / "empty.jpg", std::ios::binary);
    fs::create_directory(scratch.path() / "folder.png");
    for (const char* name : {"photo.png", "empty.jpg", "missing.jpeg", "folder.png"}) {
        const std::string path = (scratch.path() / name).string();
        const vq::CompanyLogoLoad load = vq::company_logo_load(path);
        EXPECT_FALSE(load.logo) << name;
        EXPECT_EQ(load.error, "Logo " + path + " illisible : choisissez une image PNG ou JPG.");
    }
}

// A black grey-scale PNG of `depth` bits a sample, written row by row: a
// few kilobytes for a picture of hundreds of millions of pixels.
void write_blank_png(const fs::path& path, std::uint32_t width, std::uint32_t height, std::uint8_t depth) {
    std::string file("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& body) {
        const auto u32 = [&](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>((v >> shift) & 255);
        };
        std::vector<std::uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), body.begin(), body.end());
        u32(static_cast<std::uint32_t>(body.size()));
        file.append(typed.begin(), typed.end());
        u32(vq::png_crc32(typed));
    };
    const auto b = [](std::uint32_t v, int shift) { return static_cast<std::uint8_t>(v >> shift); };
    chunk("IHDR", {b(width, 24), b(width, 16), b(width, 8), b(width, 0), b(height, 24), b(height, 16), b(height, 8),
                   b(height, 0), depth, 0, 0, 0, 0});
    vq::ZlibWriter data;
    const std::vector<std::uint8_t> row(1 + (std::size_t{width} * depth + 7) / 8, 0);
    for (std::uint32_t y = 0; y < height; ++y) data.add(row);
    chunk("IDAT", std::move(data).finish());
    chunk("IEND", {});
    std::ofstream(path, std::ios::binary) << file;
}

// Pictures whose decoded pixels would pass 512 MiB are refused before they
// are decoded, as the settings window loads the logo at every frame.
TEST(CompanyLogoLoad, PicturesTooLargeToDecodeAreUnreadable) {
    vq::LanguageOverride french(vq::Language::French);
    vq::test::ScratchFolder scratch("logo");
    struct Case {
        std::uint32_t side;
        std::uint8_t depth;
    };
    // 11586² RGBA pixels of one byte are just above 512 MiB; 8193² of two bytes too.
    for (const Case c : {Case{20000, 1}, Case{11586, 1}, Case{8193, 16}}) {
        const fs::path path = scratch.path() / ("logo" + std::to_string(c.side) + ".png");
        write_blank_png(path, c.side, c.side, c.depth);
        ASSERT_LT(fs::file_size(path), 1u << 20);
        const vq::CompanyLogoLoad load = vq::company_logo_load(path.string());
        EXPECT_FALSE(load.logo) << c.side;
        EXPECT_EQ(load.error, "Logo " + path.string() + " illisible : choisissez une image PNG ou JPG.");
    }
}

// A file larger than the decoding may take is refused without being read:
// the settings window loads the logo at every frame, where reading a file of
// 600 MiB would hold each frame for seconds and more than a gigabyte.
TEST(CompanyLogoLoad, FilesLargerThanTheDecodingMayTakeAreNotRead) {
    vq::LanguageOverride french(vq::Language::French);
    vq::test::ScratchFolder scratch("logo");
    const fs::path path = scratch.path() / "poster.png";
    std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8);
    fs::resize_file(path, std::uintmax_t{600} << 20);  // sparse: takes no room on the disk
    const auto peak_kib = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peak_kib();
    const vq::CompanyLogoLoad load = vq::company_logo_load(path.string());
    EXPECT_FALSE(load.logo);
    EXPECT_EQ(load.error, "Logo " + path.string() + " illisible : choisissez une image PNG ou JPG.");
    EXPECT_LT(peak_kib() - before, 64 * 1024);
}

TEST(CompanyLogoLoad, WideImagesFitSixHundredPixels) {
    vq::test::ScratchFolder scratch("logo");
    struct Case {
        std::uint64_t width, height;
        std::uint32_t fitted_width, fitted_height;
    };
    for (const Case c : {Case{1200, 300, 600, 150}, Case{1200, 3000, 240, 600}, Case{500, 2000, 500, 2000}}) {
        const fs::path path = scratch.path() / ("logo" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        write_png(path, c.width, c.height);
        const vq::CompanyLogoLoad load = vq::company_logo_load(path.string());
        ASSERT_TRUE(load.logo);
        EXPECT_EQ(load.logo->width, c.fitted_width);
        EXPECT_EQ(load.logo->height, c.fitted_height);
        ASSERT_EQ(load.logo->rgb.size(), std::size_t{c.fitted_width} * c.fitted_height * 3);
        // The colours survive the averaging: red on the left, blue on the right.
        EXPECT_EQ(static_cast<unsigned char>(load.logo->rgb[0]), 255);
        EXPECT_EQ(static_cast<unsigned char>(load.logo->rgb[2]), 0);
        EXPECT_EQ(static_cast<unsigned char>(load.logo->rgb[load.logo->rgb.size() - 1]), 255);
    }
}

}  // namespace company_logo_load_test
