// The one base64 encoder, read back by both decoders.

#include "format/base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/decor_base64.h"
#include "model/texture_base64.h"

namespace vq {
namespace base64_test {

// The lengths cover each remainder modulo three: one leftover byte ends in two padding signs, two
// end in one, and a full group has none.
TEST(Base64Encode, StandardAlphabetWithPadding) {
    struct Case {
        // A std::string built with an explicit length keeps the zero bytes in the last case, where
        // a plain C string would end at the first one.
        std::string bytes;
        const char* text;
    } const cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {"A", "QQ=="},
        {std::string("\xff\xfe\xfd", 3), "//79"},
        {std::string("\0\0\x80\x3f", 4), "AACAPw=="},
    };
    for (const Case& c : cases) EXPECT_EQ(base64_encode(c.bytes), c.text) << c.text;

    // Bits 11111011 11111111 split into 62, 63 and 60, giving "+", "/" and "8", then one pad.
    const std::vector<std::uint8_t> bytes{0xfb, 0xff};
    EXPECT_EQ(base64_encode(bytes), "+/8=");
}

TEST(Base64Encode, BothDecodersReadItBack) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    // Size 256 takes in every byte value, so zeros and bytes above 127 go round too.
    for (std::size_t size : {0u, 1u, 2u, 3u, 200u, 256u}) {
        const std::string bytes = all.substr(0, size);
        const std::string text = base64_encode(bytes);
        EXPECT_EQ(materials::base64_decode(text), bytes) << size;
        const auto decoded = decor::base64_decode(text);
        ASSERT_TRUE(decoded) << size;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), bytes) << size;
    }
}

}  // namespace
}  // namespace vq
