#include "export/pdf/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::pdf {

namespace text_encoding_test {

std::string bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (const unsigned v : values) out.push_back(static_cast<char>(v));
    return out;
}

}  // namespace text_encoding_test

TEST(PdfWinAnsiBytes, OneBytePerCharacterInTheCodePage) {
    EXPECT_EQ(pdf_win_ansi_bytes("Côté – 2 €"),
              text_encoding_test::bytes({0x43, 0xF4, 0x74, 0xE9, 0x20, 0x96, 0x20, 0x32, 0x20, 0x80}));
    EXPECT_EQ(pdf_win_ansi_bytes("ÿ"), text_encoding_test::bytes({0xFF}));
    EXPECT_EQ(pdf_win_ansi_bytes("Œ“”‰Ÿ—"), text_encoding_test::bytes({0x8C, 0x93, 0x94, 0x89, 0x9F, 0x97}));
    EXPECT_EQ(pdf_win_ansi_bytes(""), "");
}

TEST(PdfWinAnsiBytes, CharactersWithoutACodeBecomeQuestionMarks) {
    // An arrow, a Polish letter, a C1 control, a character beyond the BMP.
    EXPECT_EQ(pdf_win_ansi_bytes("→"), "?");
    EXPECT_EQ(pdf_win_ansi_bytes("Ł"), "?");
    EXPECT_EQ(pdf_win_ansi_bytes("\u0085"), "?");
    EXPECT_EQ(pdf_win_ansi_bytes("a😀b"), "a?b");
}

TEST(PdfWinAnsiBytes, EveryCodePageCharacterRoundTripsThroughItsByte) {
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t c = win_ansi_character(static_cast<unsigned char>(b));
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(win_ansi_byte(c), undefined ? '?' : b) << "byte " << b;
    }
}

TEST(DecodeTextBytes, Utf8ElseWindows1252ForTheWholeInput) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {text_encoding_test::bytes({0xEF, 0xBB, 0xBF, 0x61}), "a"},
        {text_encoding_test::bytes({0x41, 0xE9}), "Aé"},
        {text_encoding_test::bytes({0x93, 0x4F, 0x4B, 0x94}), "“OK”"},
        {text_encoding_test::bytes({0x81}), "\u0081"},
        // One invalid sequence sends the valid "é" through the code page too.
        {"é" + text_encoding_test::bytes({0xE9}), "Ã©é"},
        {"déjà", "déjà"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_text_bytes(c.in), c.out) << c.in;
}

}  // namespace vq::pdf
