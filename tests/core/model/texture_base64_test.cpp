// The lenient base64 of material textures.

#include "model/texture_base64.h"

#include <gtest/gtest.h>

#include <string>

#include "format/base64.h"

namespace vq::materials {
namespace texture_base64_test {

// Folds bytes and error into one string, so that decoded values and failures can both be checked
// with a plain comparison.
std::string decoded(std::string_view text) {
    const auto bytes = base64_decode(text);
    return bytes ? *bytes : "error: " + bytes.error().text;
}

TEST(TextureBase64, Decodes) {
    const std::string png_signature = "\x89PNG\r\n\x1a\n";
    struct Case {
        const char* text;
        // A `std::string` rather than a character pointer, as decoded bytes may include zeros. The
        // last row therefore gives its length, 4: without it the text would end at the leading
        // zero byte.
        std::string bytes;
    };
    // For "QQ", two groups of 010000 make twelve bits: the first eight are 01000001, an "A", and
    // the other four are dropped.
    const Case cases[] = {
        {"", ""},
        {"iVBORw0KGgo=", png_signature},
        // Padding is neither needed nor checked, and "=" may stand anywhere.
        {"iVBORw0KGgo", png_signature},
        {"iVBO=Rw0K==Ggo", png_signature},
        {"QQ", "A"},
        {"QQ==", "A"},
        {"Q", ""},  // six bits: no whole byte
        {"SGVsbG8sIHdvcmxkIQ==", "Hello, world!"},
        {"SGVs\r\nbG8s IHdv\ncmxkIQ", "Hello, world!"},
        {"+/+/", "\xfb\xff\xbf"},
        {"AAEC/w==", std::string("\x00\x01\x02\xff", 4)},
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.text), c.bytes) << c.text;
}

TEST(TextureBase64, ReadsWhatTheEncoderWritesWrappedOrNot) {
    std::string bytes;
    // 301 is one more than a multiple of 3, so the encoder has to pad. Steps of 7 reach all 256
    // byte values.
    for (int i = 0; i < 301; ++i) bytes.push_back(static_cast<char>(i * 7));
    const std::string one_line = base64_encode(bytes);
    std::string wrapped;
    for (std::size_t i = 0; i < one_line.size(); i += 76) wrapped += one_line.substr(i, 76) + "\r\n";
    std::string unpadded = one_line;
    while (unpadded.back() == '=') unpadded.pop_back();
    // Without padding to strip, the last check would merely repeat the first.
    ASSERT_NE(unpadded, one_line);
    EXPECT_EQ(decoded(one_line), bytes);
    EXPECT_EQ(decoded(wrapped), bytes);
    EXPECT_EQ(decoded(unpadded), bytes);
}

// Spaces and line ends are skipped, but a tab is refused.
TEST(TextureBase64, RefusesBytesOutsideTheAlphabet) {
    // The URL-safe alphabet, a tab, other punctuation and non-ASCII bytes.
    for (const char* text : {"ab-c", "ab_c", "QQ\t", "Q.Q=", "QQ\xc3\xa9", "QQ==\f"}) {
        EXPECT_EQ(decoded(text), "error: base64 invalide") << text;
    }
}

}  // namespace
}  // namespace vq::materials
