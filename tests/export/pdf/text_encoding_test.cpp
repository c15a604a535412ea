#include "export/pdf/text_encoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vq::pdf {

namespace text_encoding_test {

std::string bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (const unsigned v : values) out.push_back(static_cast<char>(v));
    return out;
}

}  // namespace text_encoding_test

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

TEST(PdfInfoStringBytes, PdfDocEncodingWhenEveryCharacterHasAByte) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"Plans", "Plans"},
        {"", ""},
        // The characters where PDFDocEncoding and Windows-1252 part ways.
        {"—", text_encoding_test::bytes({0x84})},
        {"€", text_encoding_test::bytes({0xA0})},
        {"œ", text_encoding_test::bytes({0x9C})},
        {"ł", text_encoding_test::bytes({0x9B})},
        {"•", text_encoding_test::bytes({0x80})},
        {"ˆ˜", text_encoding_test::bytes({0x1A, 0x1F})},
        {"é\t", text_encoding_test::bytes({0xE9, 0x09})},
        // A character without a byte sends the whole string to UTF-16BE.
        {"a\u00A0b", text_encoding_test::bytes({0xFE, 0xFF, 0x00, 0x61, 0x00, 0xA0, 0x00, 0x62})},
        {"—\u00AD", text_encoding_test::bytes({0xFE, 0xFF, 0x20, 0x14, 0x00, 0xAD})},
        {"→", text_encoding_test::bytes({0xFE, 0xFF, 0x21, 0x92})},
        {"a😀", text_encoding_test::bytes({0xFE, 0xFF, 0x00, 0x61, 0xD8, 0x3D, 0xDE, 0x00})},
        {"\x7F", text_encoding_test::bytes({0xFE, 0xFF, 0x00, 0x7F})},
    };
    for (const Case& c : cases) EXPECT_EQ(pdf_info_string_bytes(c.text), c.bytes) << c.text;
}

TEST(PdfDocByte, LacksOnlyTheUndefinedCodes) {
    // Every byte the encoding defines belongs to exactly one character.
    std::set<unsigned> bytes;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (const auto b = pdf_doc_byte(c)) {
            EXPECT_TRUE(bytes.insert(*b).second) << std::hex << unsigned(c);
        }
    }
    // Of the 256, the C0 controls but tab, line feed and carriage return, and
    // 0x7F, 0x9F and 0xAD have no character.
    EXPECT_EQ(bytes.size(), 256u - (24u - 3u) - 3u);
}

}  // namespace vq::pdf
