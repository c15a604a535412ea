// Plain PNG pictures read without the image codec: the same pixels as the
// codec gives, for every colour type and row filter; everything else is
// left to the codec.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "render/raster/png.h"
#include "render/texture/png_decode.h"
#include "render/texture/texture_image.h"

namespace vq {
namespace png_decode_test {

// Row filters as PNG writers apply them, so that the reader has to undo each.
std::vector<std::uint8_t> filtered(const std::vector<std::uint8_t>& pixels, std::size_t stride, std::size_t bpp,
                                   const std::vector<int>& filters) {
    // Each row gains one leading byte, its filter number, so the result holds rows × (stride + 1)
    // bytes. Predictions read the unfiltered pixels, because a reader has already restored those
    // neighbours when it reaches a byte.
    std::vector<std::uint8_t> raw;
    const std::size_t rows = pixels.size() / stride;
    for (std::size_t y = 0; y < rows; ++y) {
        const int filter = filters[y % filters.size()];
        raw.push_back(static_cast<std::uint8_t>(filter));
        const auto at = [&](std::size_t row, std::size_t x) -> int { return pixels[row * stride + x]; };
        for (std::size_t x = 0; x < stride; ++x) {
            // Neighbours outside the picture count as 0, as PNG prescribes. Stepping back by bpp
            // rather than by 1 compares a channel with the same channel of the previous pixel.
            const int left = x >= bpp ? at(y, x - bpp) : 0;
            const int up = y > 0 ? at(y - 1, x) : 0;
            const int corner = y > 0 && x >= bpp ? at(y - 1, x - bpp) : 0;
            int predicted = 0;
            if (filter == 1) predicted = left;
            if (filter == 2) predicted = up;
            // The sum is taken in int, so it keeps its ninth bit: 200 and 100 give 150, where a
            // sum held in a byte would give 22.
            if (filter == 3) predicted = (left + up) / 2;
            if (filter == 4) {
                const int p = left + up - corner;
                const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - corner);
                // Ties go to left, then up, then corner; a reader using another order would
                // restore other bytes. With left 10, up 20 and corner 12, p is 18, the gaps are 8,
                // 2 and 6, and up is chosen.
                predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
            }
            // The difference wraps modulo 256: 5 predicted as 10 is stored as 251, and adding 10
            // modulo 256 gives 5 again. A filter number above 4 leaves the prediction at 0, so the
            // bytes go out unchanged behind that number.
            raw.push_back(static_cast<std::uint8_t>(at(y, x) - predicted));
        }
    }
    return raw;
}

// The length counts the body alone, while the checksum covers type and body. The type must have at
// least four characters, since four are read unchecked.
void chunk(std::string& file, const char* type, const std::vector<std::uint8_t>& body) {
    const auto u32 = [&](std::uint32_t v) {
        // Highest byte first, as PNG stores its integers.
        for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>((v >> shift) & 255);
    };
    u32(static_cast<std::uint32_t>(body.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    file.append(type, 4);
    file.append(body.begin(), body.end());
    u32(png_crc32(typed));
}

// The defaults describe a picture the plain reader accepts once it has a size. The depth and
// interlace fields reach only the header: rows are written in order with one byte per channel
// whatever they say.
struct Picture {
    int width = 0, height = 0;
    int colour = 2;  // PNG colour type
    int depth = 8;
    int interlace = 0;
    // Used in turn down the rows and started again at the end, so the list must not be empty.
    std::vector<int> filters{0};
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> extra;  // chunks before the data
    std::size_t split = 0;  // the data in two chunks at this byte, when not 0
};

// A palette picture has one channel, the index; any type not listed counts as 3.
int channels_of(int colour) { return colour == 0 ? 1 : colour == 4 ? 2 : colour == 6 ? 4 : colour == 3 ? 1 : 3; }

std::string png_file(const Picture& p, const std::vector<std::uint8_t>& pixels) {
    std::string file("\x89PNG\r\n\x1a\n", 8);
    const auto w = static_cast<std::uint32_t>(p.width), h = static_cast<std::uint32_t>(p.height);
    chunk(file, "IHDR",
          {static_cast<std::uint8_t>(w >> 24), static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8),
           static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(h >> 24), static_cast<std::uint8_t>(h >> 16),
           static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(p.depth),
           static_cast<std::uint8_t>(p.colour), 0, 0, static_cast<std::uint8_t>(p.interlace)});
    for (const auto& [type, body] : p.extra) chunk(file, type.c_str(), body);
    const std::size_t bpp = static_cast<std::size_t>(channels_of(p.colour));
    const std::vector<std::uint8_t> data =
        zlib_stream(filtered(pixels, static_cast<std::size_t>(p.width) * bpp, bpp, p.filters));
    // The cut falls inside one zlib stream, so a reader must join the chunks before inflating. A
    // split at or past the end writes a single chunk instead of an empty second one.
    if (p.split > 0 && p.split < data.size()) {
        chunk(file, "IDAT", std::vector<std::uint8_t>(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(p.split)));
        chunk(file, "IDAT", std::vector<std::uint8_t>(data.begin() + static_cast<std::ptrdiff_t>(p.split), data.end()));
    } else {
        chunk(file, "IDAT", data);
    }
    chunk(file, "IEND", {});
    return file;
}

// The same seed gives the same pixels on each run, so a failure can be repeated.
std::vector<std::uint8_t> random_pixels(const Picture& p, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(p.width) * p.height * channels_of(p.colour));
    // Smooth gradients with noise, as photographs of wood are.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i / 7 + random() % 9);
    return pixels;
}

// The codec's pixels of the file, with the file's own channel count.
std::vector<std::uint8_t> codec_pixels(const std::string& file, int channels) {
    int w = 0, h = 0, found = 0;
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), static_cast<int>(file.size()),
                                             &w, &h, &found, channels);
    // This check reports and goes on, because the fatal form cannot be used in a function that
    // returns a value. A failed decode then yields an empty vector.
    EXPECT_NE(decoded, nullptr) << stbi_failure_reason();
    std::vector<std::uint8_t> pixels;
    if (decoded) pixels.assign(decoded, decoded + static_cast<std::size_t>(w) * h * channels);
    stbi_image_free(decoded);
    return pixels;
}

TEST(DecodePlainPng, EveryColourTypeAndRowFilterGivesTheCodecsPixels) {
    for (const int colour : {0, 2, 4, 6}) {
        Picture p;
        p.width = 37;
        p.height = 23;
        p.colour = colour;
        // The 23 rows run through these nine entries twice and then the first five again, so each
        // filter also follows a row written with a different one.
        p.filters = {0, 1, 2, 3, 4, 4, 3, 2, 1};
        p.split = 100;
        const std::string file = png_file(p, random_pixels(p, static_cast<unsigned>(colour)));
        const std::optional<PngPixels> png = decode_plain_png(file);
        // Fatal, because the lines below dereference the result.
        ASSERT_TRUE(png) << "colour type " << colour;
        EXPECT_EQ(png->width, 37);
        EXPECT_EQ(png->height, 23);
        EXPECT_EQ(png->channels, channels_of(colour));
        EXPECT_EQ(png->pixels, codec_pixels(file, channels_of(colour))) << "colour type " << colour;
    }
}

TEST(DecodePlainPng, OtherPicturesAreLeftToTheCodec) {
    Picture plain;
    plain.width = 8;
    plain.height = 8;
    const std::string good = png_file(plain, random_pixels(plain, 1));
    // The unchanged picture must be accepted first; otherwise the refusals below would not show
    // that the single change in each variant caused them.
    ASSERT_TRUE(decode_plain_png(good));

    Picture interlaced = plain;
    interlaced.interlace = 1;
    Picture sixteen = plain;
    sixteen.depth = 16;
    Picture palette = plain;
    palette.colour = 3;
    // With 256 entries each random index is valid, so the palette itself is the reason for the
    // refusal.
    palette.extra = {{"PLTE", std::vector<std::uint8_t>(256 * 3, 7)}};
    Picture keyed = plain;
    // A colour key for an RGB picture is three 16-bit samples, here 1, 2 and 3.
    keyed.extra = {{"tRNS", {0, 1, 0, 2, 0, 3}}};
    Picture unknown_critical = plain;
    // The capital first letter marks a chunk as critical in PNG: a reader that does not know it
    // must not go on. The lower-case t of tEXt marks one that may be skipped.
    unknown_critical.extra = {{"ABCD", {1}}};
    Picture bad_filter = plain;
    // Row 0 is valid and row 1 is not, so the filter has to be checked on each row.
    bad_filter.filters = {0, 5};
    // The cut takes the 12 bytes of IEND, the data chunk's checksum and the last 4 bytes of its
    // data.
    std::string truncated = good.substr(0, good.size() - 20);
    std::string not_png = "GIF89a..........";
    for (const std::string& file :
         {png_file(interlaced, random_pixels(interlaced, 2)), png_file(sixteen, random_pixels(plain, 3)),
          png_file(palette, random_pixels(palette, 4)), png_file(keyed, random_pixels(keyed, 5)),
          png_file(unknown_critical, random_pixels(plain, 6)), png_file(bad_filter, random_pixels(plain, 7)), truncated,
          not_png, std::string()}) {
        EXPECT_FALSE(decode_plain_png(file)) << file.size();
    }

    // An ancillary chunk the reader does not know is skipped.
    Picture with_text = plain;
    with_text.extra = {{"tEXt", {'a', 0, 'b'}}};
    EXPECT_TRUE(decode_plain_png(png_file(with_text, random_pixels(plain, 8))));
}

TEST(DecodePlainPng, AHeaderAnnouncingTooManyPixelsAllocatesNothing) {
    // 2^20 × 2^20 pixels announced by a file of a few bytes.
    std::string file("\x89PNG\r\n\x1a\n", 8);
    // The bytes 0, 16, 0, 0 read as 16 × 65536 = 2^20. At three bytes a pixel the picture would
    // need 3 × 2^40 bytes, so the size must be judged before any buffer is made from it.
    chunk(file, "IHDR", {0, 16, 0, 0, 0, 16, 0, 0, 8, 2, 0, 0, 0});
    chunk(file, "IDAT", {120, 156, 3, 0, 0, 0, 0, 1});
    chunk(file, "IEND", {});
    EXPECT_FALSE(decode_plain_png(file));
}

// A texture is the same through either reader: a grey picture once plain,
// once with a transparent grey no pixel has (which the codec then reads).
TEST(DecodePlainPng, TexturesAreTheSameThroughEitherReader) {
    for (const int colour : {0, 2}) {
        Picture plain;
        plain.width = 300;
        plain.height = 200;
        plain.colour = colour;
        plain.filters = {1, 4};
        std::vector<std::uint8_t> pixels = random_pixels(plain, 9);
        // The transparent level below is 1, which is odd; clearing the lowest bit ensures that no
        // pixel matches it and alpha stays 255.
        for (std::uint8_t& byte : pixels) byte &= 0xFE;  // even levels only
        Picture keyed = plain;
        keyed.extra = {{"tRNS", colour == 0 ? std::vector<std::uint8_t>{0, 1} : std::vector<std::uint8_t>{0, 1, 0, 1, 0, 1}}};
        const std::string keyed_file = png_file(keyed, pixels);
        // Without this check both textures could come through the same reader and the comparison
        // would prove nothing.
        ASSERT_FALSE(decode_plain_png(keyed_file));
        const auto via_plain = decode_texture_512(png_file(plain, pixels));
        const auto via_codec = decode_texture_512(keyed_file);
        ASSERT_TRUE(via_plain && via_codec);
        EXPECT_EQ(*via_plain, *via_codec) << "colour type " << colour;
    }
}

}  // namespace png_decode_test
}  // namespace vq
