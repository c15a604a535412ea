/*
 * Checks the conversion of UTF-8 text to Windows-1252 on chosen strings, then takes all 256 byte
 * values to a character and back.
 */
#include "format/windows_1252.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace windows_1252_test {

// Takes unsigned values because a braced list of char would reject 0xF4 as narrowing where char is
// signed.
std::string bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (const unsigned v : values) out.push_back(static_cast<char>(v));
    return out;
}

TEST(Windows1252Bytes, OneBytePerCharacterInTheCodePage) {
    EXPECT_EQ(windows_1252_bytes("Côté – 2 €"), bytes({0x43, 0xF4, 0x74, 0xE9, 0x20, 0x96, 0x20, 0x32, 0x20, 0x80}));
    EXPECT_EQ(windows_1252_bytes("ÿ"), bytes({0xFF}));
    EXPECT_EQ(windows_1252_bytes("Œ“”‰Ÿ—"), bytes({0x8C, 0x93, 0x94, 0x89, 0x9F, 0x97}));
    // The hex escape ends at 'p', which is no hex digit.
    EXPECT_EQ(windows_1252_bytes("Épaisseur"), "\xC9paisseur");
    EXPECT_EQ(windows_1252_bytes("plain\r\n"), "plain\r\n");
    EXPECT_EQ(windows_1252_bytes(""), "");
}

TEST(Windows1252Bytes, CharactersWithoutACodeBecomeQuestionMarks) {
    // An arrow, a Polish letter, a C1 control, a character beyond the BMP.
    EXPECT_EQ(windows_1252_bytes("→"), "?");
    EXPECT_EQ(windows_1252_bytes("Ł"), "?");
    EXPECT_EQ(windows_1252_bytes("\u0085"), "?");
    EXPECT_EQ(windows_1252_bytes("a😀b"), "a?b");
    // A malformed byte stands for the character of its value.
    EXPECT_EQ(windows_1252_bytes(bytes({0x41, 0xE9, 0x42})), bytes({0x41, 0xE9, 0x42}));
}

TEST(Windows1252Bytes, EveryCodePageCharacterRoundTripsThroughItsByte) {
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t c = windows_1252_character(static_cast<unsigned char>(b));
        // These five bytes have no character in the code page, so the way back must give '?' (63),
        // not the byte.
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(windows_1252_byte(c), undefined ? '?' : b) << "byte " << b;
    }
}

}  // namespace windows_1252_test
}  // namespace vq
