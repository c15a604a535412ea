// Material textures decoded to 512 × 512 RGBA, their mip chains and the
// atlas slots of a library.

#include <gtest/gtest.h>
#include <stb_image_resize.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "render/raster/png.h"
#include "render/texture/texture_image.h"
#include "render/texture/texture_slots.h"

namespace vq {
namespace texture_image_test {

// A PNG of `width` × `height` whose pixel (x, y) has the colour `at(x, y)`.
template <typename F>
std::string png_of(std::uint64_t width, std::uint64_t height, F at) {
    RgbImage image;
    image.width = width;
    image.height = height;
    // Rows are the outer loop because the pixels are stored row by row from the top.
    for (std::uint64_t y = 0; y < height; ++y) {
        for (std::uint64_t x = 0; x < width; ++x) {
            const std::array<std::uint8_t, 3> c = at(x, y);
            image.pixels.insert(image.pixels.end(), c.begin(), c.end());
        }
    }
    const auto bytes = encode_png(image);
    EXPECT_TRUE(bytes.has_value());
    return std::string(bytes->begin(), bytes->end());
}

// An uncompressed 8-bit grey-scale BMP (a palette of 256 greys).
std::string grey_bmp(int width, int height, std::uint8_t grey) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 takes 8, a width of 64 stays
    // 64.
    const int row = (width + 3) / 4 * 4;
    // The pixels follow the 14-byte file header, the 40-byte picture header and 256 palette
    // entries of four bytes, so they start at byte 1078.
    const std::uint32_t data_at = 14 + 40 + 256 * 4;
    const std::uint32_t size = data_at + static_cast<std::uint32_t>(row * height);
    std::string b;
    // Lowest byte first, the opposite of PNG.
    const auto u16 = [&](std::uint32_t v) { b += char(v & 255), b += char((v >> 8) & 255); };
    const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    b += "BM";
    u32(size), u32(0), u32(data_at);
    u32(40), u32(static_cast<std::uint32_t>(width)), u32(static_cast<std::uint32_t>(height)), u16(1), u16(8);
    u32(0), u32(0), u32(2835), u32(2835), u32(256), u32(0);
    // Entry i is the grey (i, i, i), so a pixel's index is also its level.
    for (int i = 0; i < 256; ++i) b += char(i), b += char(i), b += char(i), b += char(0);
    // Row padding is filled with the same byte. A positive height means rows stored from the
    // bottom up, which makes no difference in a picture of one colour.
    b += std::string(static_cast<std::size_t>(row * height), static_cast<char>(grey));
    return b;
}

// Works only on pictures texture_side wide, and does not check its range. Pixel (300, 511) starts
// at byte (511 × 512 + 300) × 4 = 1047728.
std::array<std::uint8_t, 4> pixel(const std::vector<std::uint8_t>& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * texture_side + x) * 4;
    return {image[at], image[at + 1], image[at + 2], image[at + 3]};
}

TEST(DecodeTexture512, ASquareOf512IsKeptPixelForPixelWithOpaqueAlpha) {
    // Coordinates wrap at 256, so column 300 has red 44; the expected values below go through the
    // same cast.
    const std::string png = png_of(512, 512, [](std::uint64_t x, std::uint64_t y) {
        return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7};
    });
    const auto decoded = decode_texture_512(png);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), texture_byte_count);
    for (const auto& [x, y] : {std::pair{0, 0}, {255, 3}, {300, 511}, {511, 511}}) {
        EXPECT_EQ(pixel(*decoded, x, y),
                  (std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255}));
    }
}

TEST(DecodeTexture512, OtherSizesAreStretchedToTheSquareWithoutKeepingTheAspect) {
    // 1024 × 256: left half red, right half blue; top rows green-tinted.
    const std::string png = png_of(1024, 256, [](std::uint64_t x, std::uint64_t y) {
        return std::array<std::uint8_t, 3>{x < 512 ? std::uint8_t{255} : std::uint8_t{0}, y < 128 ? std::uint8_t{200} : std::uint8_t{0},
                                           x < 512 ? std::uint8_t{0} : std::uint8_t{255}};
    });
    const auto decoded = decode_texture_512(png);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), texture_byte_count);
    // Halved in width: the colour boundary moves to column 256; doubled in
    // height: the tint boundary to row 256.
    EXPECT_EQ(pixel(*decoded, 100, 100), (std::array<std::uint8_t, 4>{255, 200, 0, 255}));
    // Column 400 comes from about column 800 of the source and row 100 from about row 50: blue
    // with the tint. The sampled points lie far from both boundaries, where the filter would blend
    // colours.
    EXPECT_EQ(pixel(*decoded, 400, 100), (std::array<std::uint8_t, 4>{0, 200, 255, 255}));
    EXPECT_EQ(pixel(*decoded, 100, 400), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
}

// An RGBA PNG of random pixels, and the same pixels resized by the image
// codecs' own triangle filter.
struct RgbaPicture {
    std::string png;
    std::vector<std::uint8_t> reference;
};

// The PNG and the reference come from the same pixel array, so a difference between them can only
// arise in decoding or resizing.
RgbaPicture random_rgba_picture(int width, int height, bool translucent, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // Byte i is an alpha when i % 4 is 3. The test i % 28 == 3 picks the alpha of each seventh
    // pixel, at bytes 3, 31, 59 and so on.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = i % 4 == 3 && !translucent ? 255 : static_cast<std::uint8_t>(random());
        // Some fully transparent pixels keep a colour of their own.
        if (i % 4 == 3 && translucent && i % 28 == 3) pixels[i] = 0;
    }
    RgbaPicture picture;
    const auto bytes = encode_png_rgba(pixels, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    EXPECT_TRUE(bytes.has_value());
    picture.png.assign(bytes->begin(), bytes->end());
    picture.reference.resize(texture_byte_count);
    // The strides of 0 mean rows without padding. The 4, 3, 0 are four channels, alpha at index 3
    // and no flags, so colours are weighted by alpha while filtering; a resize that ignored alpha
    // would differ on the translucent cases. Linear colour space means the bytes are filtered as
    // they are, with no sRGB conversion.
    EXPECT_TRUE(stbir_resize_uint8_generic(pixels.data(), width, height, 0, picture.reference.data(), texture_side,
                                           texture_side, 0, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE,
                                           STBIR_COLORSPACE_LINEAR, nullptr));
    return picture;
}

TEST(DecodeTexture512, TheResizeIsTheCodecsTriangleFilterWithinOneLevel) {
    struct Case {
        int width, height;
        bool translucent;
    };
    // Reductions, enlargements, both at once, odd ratios and a thin strip.
    for (const Case c : {Case{1024, 768, false}, Case{1024, 256, true}, Case{300, 600, true}, Case{37, 5, false},
                         Case{513, 511, true}, Case{3, 2000, false}, Case{1200, 1600, true}}) {
        // The seed comes from the size, so each case has its own pixels and keeps them from run to
        // run.
        const RgbaPicture picture = random_rgba_picture(c.width, c.height, c.translucent, 11u * c.width + c.height);
        const auto decoded = decode_texture_512(picture.png);
        ASSERT_TRUE(decoded);
        ASSERT_EQ(decoded->size(), texture_byte_count);
        int worst = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < decoded->size(); ++i) {
            const int gap = std::abs(int{(*decoded)[i]} - int{picture.reference[i]});
            // The strict comparison keeps the first byte with the largest gap. Checking once after
            // the loop gives one message instead of up to a million.
            if (gap > worst) worst = gap, at = i;
        }
        EXPECT_LE(worst, 1) << c.width << " x " << c.height << " at byte " << at;
    }
}

// The codecs' resize stops the program at an assertion for a side of 597 to
// 801 pixels (not 600, 640, 700… all but a few): such pictures decode too.
TEST(DecodeTexture512, PicturesOfSidesTheCodecsResizeRefusesDecode) {
    // The colours meet at source column 350, which lands on column 256.
    const std::string png = png_of(700, 650, [](std::uint64_t x, std::uint64_t) {
        return std::array<std::uint8_t, 3>{x < 350 ? std::uint8_t{255} : std::uint8_t{0}, 90, x < 350 ? std::uint8_t{0} : std::uint8_t{255}};
    });
    const auto decoded = decode_texture_512(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(pixel(*decoded, 0, 0), (std::array<std::uint8_t, 4>{255, 90, 0, 255}));
    // Column 250 is centred near source column 342 and column 262 near 359. The filter reaches
    // less than two source pixels to each side, so neither touches the boundary at 350 and the
    // colours are exact.
    EXPECT_EQ(pixel(*decoded, 250, 511), (std::array<std::uint8_t, 4>{255, 90, 0, 255}));
    EXPECT_EQ(pixel(*decoded, 262, 300), (std::array<std::uint8_t, 4>{0, 90, 255, 255}));
    EXPECT_EQ(pixel(*decoded, 511, 100), (std::array<std::uint8_t, 4>{0, 90, 255, 255}));
}

TEST(DecodeTexture512, AGreyImageGainsItsColoursAndAnOpaqueAlpha) {
    // In a picture of one colour, filter weights that add up to 1 must give 90 again everywhere.
    // The first and last pixels check this at the edges too.
    const auto decoded = decode_texture_512(grey_bmp(64, 32, 90));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(pixel(*decoded, 0, 0), (std::array<std::uint8_t, 4>{90, 90, 90, 255}));
    EXPECT_EQ(pixel(*decoded, 511, 511), (std::array<std::uint8_t, 4>{90, 90, 90, 255}));
}

TEST(DecodeTexture512, BytesThatAreNoImageGiveNothing) {
    const std::string png = png_of(8, 8, [](std::uint64_t, std::uint64_t) { return std::array<std::uint8_t, 3>{1, 2, 3}; });
    // The halved PNG still begins with a valid signature, so recognising the format is not enough
    // to accept the bytes.
    for (const std::string& bytes : {std::string(), std::string("not an image"), png.substr(0, png.size() / 2)}) {
        EXPECT_FALSE(decode_texture_512(bytes)) << bytes.size();
    }
}

TEST(TextureMipChain, EachLevelIsTheRoundedMeanOfFourTexelsDownToOne) {
    // 4 × 4 whose red is the texel's number, whose green is 1 on odd columns.
    std::vector<std::uint8_t> image;
    for (int i = 0; i < 16; ++i) {
        image.insert(image.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i % 2), 0, 255});
    }
    // Level 0 is the input itself, followed by sides 2 and 1.
    const auto levels = texture_mip_chain(image, 4);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0], image);
    ASSERT_EQ(levels[1].size(), 16u);
    // (0 + 1 + 4 + 5 + 2) / 4 = 3, green (0 + 1 + 0 + 1 + 2) / 4 = 1.
    EXPECT_EQ((std::vector<std::uint8_t>(levels[1].begin(), levels[1].begin() + 4)),
              (std::vector<std::uint8_t>{3, 1, 0, 255}));
    // (10 + 11 + 14 + 15 + 2) / 4 = 13.
    EXPECT_EQ(levels[1][12], 13);
    ASSERT_EQ(levels[2].size(), 4u);
    // Level 1 has the reds 3, 5, 11 and 13, and the last level is made from those rounded values:
    // 34 / 4 gives 8.
    EXPECT_EQ(levels[2][0], (3 + 5 + 11 + 13 + 2) / 4);
    // 512 is 2^9, so halving down to 1 gives ten levels, the full size included.
    EXPECT_EQ(texture_mip_chain(std::vector<std::uint8_t>(texture_byte_count), texture_side).size(), 10u);
    // A 2 × 2 picture needs 16 bytes; with 15 the whole chain is empty, not cut short.
    EXPECT_TRUE(texture_mip_chain(std::vector<std::uint8_t>(15), 2).empty());
}

TEST(TextureMipChain, AnOddSideClampsToItsLastTexel) {
    // 3 × 3 red ramp: level 1 is 1 × 1 from texels (0,0), (1,0), (0,1), (1,1).
    std::vector<std::uint8_t> image;
    // The four texels used have the reds 0, 10, 30 and 40, giving 82 / 4 = 20. The third column
    // and third row add nothing to level 1.
    for (int i = 0; i < 9; ++i) image.insert(image.end(), {static_cast<std::uint8_t>(10 * i), 0, 0, 0});
    const auto levels = texture_mip_chain(image, 3);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1][0], (0 + 10 + 30 + 40 + 2) / 4);
}

TEST(TextureSlots, TexturedPanelsInLibraryOrderWithGreyForUndecodableImages) {
    const std::string png = png_of(512, 512, [](std::uint64_t, std::uint64_t) { return std::array<std::uint8_t, 3>{10, 20, 30}; });
    MaterialLibrary library;
    // One textured panel more than the 16 slots expected below, so the last one gets none.
    for (int i = 0; i < 17; ++i) {
        PanelMaterial panel;
        panel.name = "Décor " + std::to_string(i);
        // The broken texture keeps its place in the order; dropping it would shift the later
        // panels to other slots.
        panel.texture = MaterialTexture{"t", texture_bytes(i == 3 ? std::string("broken") : png), 100.0 + i};
        library.panels.push_back(panel);
        if (i == 5) library.panels.push_back(PanelMaterial{});  // untextured: takes no slot
    }
    const std::vector<TextureSlot> slots = texture_slots(library);
    ASSERT_EQ(slots.size(), 16u);
    EXPECT_EQ(slots[0].repeat_mm, 100.0f);
    // 115 is 100 + 15, the panel made when i was 15. Had the untextured panel taken a slot, this
    // one would hold 114.
    EXPECT_EQ(slots[15].repeat_mm, 115.0f);
    EXPECT_EQ(pixel(slots[0].pixels, 7, 7), (std::array<std::uint8_t, 4>{10, 20, 30, 255}));
    // All four bytes are 128, the alpha included.
    EXPECT_EQ(slots[3].pixels, std::vector<std::uint8_t>(texture_byte_count, 128));
    EXPECT_EQ(slots[3].repeat_mm, 103.0f);
}

TEST(TextureSlots, RepeatLengthsAreAtLeastTenMillimetres) {
    EXPECT_EQ(layer_repeat_length(5), 10.0f);
    EXPECT_EQ(layer_repeat_length(600.5f), 600.5f);
    // Comparisons with NaN are false, so the order of operands matters: std::max(10.0f, x) gives
    // 10 for a NaN, while std::max(x, 10.0f) would return the NaN.
    EXPECT_EQ(layer_repeat_length(std::numeric_limits<float>::quiet_NaN()), 10.0f);
}

}  // namespace texture_image_test
}  // namespace vq
