#include "export/pdf/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/format/sample_values.h"

namespace vq::pdf {

namespace document_test {

const Rgb grey{0.45f, 0.45f, 0.45f};

}  // namespace document_test

TEST(PdfNumber, TwoDecimalsOfTheBinaryValueWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {595.28, "595.28"}, {12.5, "12.5"},      {100, "100"},
        {0.004, "0"},       {-0.004, "-0"},      {1e20, "100000000000000000000"},
        {2.675, "2.67"},    {0.125, "0.12"},     {3.10, "3.1"},
        {-0.001, "-0"},     {-12.345, "-12.35"}, {0, "0"},
        {0.005, "0.01"},    {-7, "-7"},          {-0.0, "-0"},
        {1.005, "1"},       {0.375, "0.38"},     {999999999.5, "999999999.5"},
        {1000000000.25, "1000000000.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(pdf_number(c.value), c.text) << c.value;
}

// Page coordinates, ties of the hundredths and their neighbours, and
// values past the short path all give the text of "%.2f" (the two decimals
// nearest the binary value, a tie to the even digit), trailing zeros and
// point removed.
TEST(PdfNumber, EveryValueGivesTheTwoDecimalsOfPrintf) {
    const auto reference = [](double value) {
        char text[400];
        std::snprintf(text, sizeof text, "%.2f", value);
        std::string out = text;
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
        return out;
    };
    std::vector<double> values;
    SampleStream samples(0x9E3779B97F4A7C15u);
    const auto next = [&samples] { return samples.next(); };
    for (int k = 0; k < 20000; ++k) {
        const double unit = static_cast<double>(next() % 2000001) / 1000.0 - 1000.0;
        push_with_neighbours(values, unit);                        // thousandths: ties at every ...5
        values.push_back(unit * 841.89 / 7);                       // coordinates of any kind
        values.push_back(static_cast<double>(next() >> 11) / 1e6);  // up to nine thousand million
    }
    for (const double v : {999999999.995, 1e9 - 0.005, 1e9, 1e9 + 0.125, 4503599627370496.5, 1e15 + 0.3, -1e12 - 0.005})
        values.push_back(v);
    for (const double v : values) ASSERT_EQ(pdf_number(v), reference(v)) << v;
}

TEST(PdfNumber, ValuesThatAreNotFiniteAreWrittenAsZero) {
    EXPECT_EQ(pdf_number(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(pdf_number(std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(pdf_number(-std::numeric_limits<double>::infinity()), "0");
    // The largest double still gives its full digits.
    const std::string max = pdf_number(std::numeric_limits<double>::max());
    EXPECT_EQ(max.size(), 309u);
    EXPECT_EQ(max.find_first_not_of("0123456789"), std::string::npos);
}

// Each colour keeps its own text however the colours before it came, also
// past the few that are remembered, and for zero with either sign.
TEST(PdfColour, ThreeDecimalsForEachColourInAnyOrder) {
    struct Case {
        Rgb colour;
        std::string text;
    };
    std::vector<Case> cases = {
        {{0.45f, 0.45f, 0.45f}, "0.450 0.450 0.450"},
        {{0, 0, 0}, "0.000 0.000 0.000"},
        {{-0.0f, 0, 0}, "-0.000 0.000 0.000"},
        {{std::numeric_limits<float>::quiet_NaN(), 1, 0.5f}, "0.000 1.000 0.500"},
        {{0.965f, 0.965f, 0.965f}, "0.965 0.965 0.965"},
    };
    for (int i = 1; i <= 9; ++i) {
        const float v = static_cast<float>(i) / 10;
        cases.push_back({{v, 1 - v, 0.25f}, "0." + std::to_string(i) + "00 0." + std::to_string(10 - i) + "00 0.250"});
    }
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            std::string out = "x";
            append_pdf_colour(out, c.colour);
            EXPECT_EQ(out, "x" + c.text);
        }
        std::ranges::reverse(cases);
    }
}

TEST(PdfNewDocument, StartsWithoutPageAndWithTheDefaultMargins) {
    const PdfDocument doc = pdf_new_document("Atelier", "Titre", 841.89, 595.28, "info", "titre");
    EXPECT_FALSE(doc.page_open);
    EXPECT_TRUE(doc.pages.empty());
    EXPECT_EQ(doc.cursor_y, 62);
    EXPECT_EQ(doc.margin_left, 36);
    EXPECT_EQ(doc.margin_top, 62);
    EXPECT_EQ(doc.margin_bottom, 40);
    EXPECT_EQ(doc.current.width, 841.89);
    EXPECT_EQ(doc.current.height, 595.28);
    EXPECT_TRUE(doc.current.content.empty());
    EXPECT_EQ(doc.author, "Atelier");
    EXPECT_EQ(doc.title, "Titre");
    EXPECT_EQ(doc.header_info, "info");
    EXPECT_EQ(doc.header_title, "titre");
}

TEST(PageText, WritesOneSelfContainedRun) {
    PdfPage page{{}, {}, 595.28, 841.89};
    page_text(page, 36, 26, 8.5, PdfFont::Regular, "Devis", document_test::grey, TextAlign::Left);
    EXPECT_EQ(page.content, "BT /F1 8.5 Tf 0.450 0.450 0.450 rg 36 815.89 Td (Devis) Tj ET\n");
}

TEST(PageText, AnchorsByAlignment) {
    // "Devis" in Bold at 10 pt is 26.68 pt wide.
    struct Case {
        TextAlign align;
        const char* start;
    };
    const Case cases[] = {{TextAlign::Left, "100"}, {TextAlign::Centre, "86.66"}, {TextAlign::Right, "73.32"}};
    for (const Case& c : cases) {
        PdfPage page{{}, {}, 595.28, 100};
        page_text(page, 100, 0, 10, PdfFont::Bold, "Devis", Rgb{1, 0, 0}, c.align);
        EXPECT_EQ(page.content,
                  std::string("BT /F2 10 Tf 1.000 0.000 0.000 rg ") + c.start + " 100 Td (Devis) Tj ET\n");
    }
}

TEST(PageText, RightAlignedRunEndsAtX) {
    // Ten characters of the fixed-width face at 10 pt are 60 pt wide.
    PdfPage page{{}, {}, 595.28, 841.89};
    page_text(page, 559.28, 100, 10, PdfFont::Mono, "0123456789", Rgb{}, TextAlign::Right);
    EXPECT_NE(page.content.find("BT /F3 10 Tf 0.000 0.000 0.000 rg 499.28 741.89 Td "), std::string::npos)
        << page.content;
}

TEST(PageText, EscapesAndEncodesTheText) {
    struct Case {
        const char* text;
        const char* body;
    };
    const Case cases[] = {
        {"a(b)\\c", "(a\\(b\\)\\\\c)"}, {"Prix 12 €", "(Prix 12 \\200)"}, {"→", "(?)"}, {"é\x01", "(\\351\\001)"},
        {"~\x7F", "(~\\177)"},
        // The fonts draw no tab nor line break: shown as spaces, they keep
        // the words apart.
        {"3\true\r\ndes\vLilas\f", "(3 rue  des Lilas )"},
    };
    for (const Case& c : cases) {
        PdfPage page{{}, {}, 595.28, 100};
        page_text(page, 0, 0, 10, PdfFont::Regular, c.text, Rgb{}, TextAlign::Left);
        EXPECT_NE(page.content.find(std::string(" Td ") + c.body + " Tj ET\n"), std::string::npos) << page.content;
    }
}

// Centred and right-aligned runs are placed by the width of the text as
// `text_width` gives it and carry the same escaped bytes as a run on the
// left, for texts of every kind of character and of any length.
TEST(PageText, AnAnchoredRunIsPlacedByItsWidthAndKeepsItsBytes) {
    const std::string long_accented = [] {
        std::string text;
        for (int i = 0; i < 70; ++i) text += "Façade → ";
        return text;
    }();
    const std::string texts[] = {"Devis", "Côté – 2 €", "Œuvre…", "x\xE9y", "(a)\\", "Meuble\tbas\r\n", long_accented,
                                 long_accented.substr(0, 255), std::string(300, 'W')};
    for (const PdfFont font : {PdfFont::Regular, PdfFont::Bold, PdfFont::Mono}) {
        for (const std::string& text : texts) {
            PdfPage left{{}, {}, 595.28, 841.89};
            page_text(left, 0, 100, 9, font, text, Rgb{}, TextAlign::Left);
            const std::string body = left.content.substr(left.content.find(" Td "));
            const double w = text_width(font, 9, text);
            for (const TextAlign align : {TextAlign::Centre, TextAlign::Right}) {
                PdfPage page{{}, {}, 595.28, 841.89};
                page_text(page, 300, 100, 9, font, text, Rgb{}, align);
                const double start = align == TextAlign::Centre ? 300 + w * -0.5 : 300 - w;
                const std::string placement = pdf_number(start) + " 741.89";
                EXPECT_EQ(page.content, left.content.substr(0, left.content.find("0 741.89")) + placement + body)
                    << text;
            }
        }
    }
}

TEST(PageText, EmptyTextAddsNothingAndTheTopEdgeIsThePageHeight) {
    PdfPage page{{}, {}, 595.28, 841.89};
    page_text(page, 36, 0, 10, PdfFont::Regular, "", Rgb{}, TextAlign::Left);
    EXPECT_TRUE(page.content.empty());
    page_text(page, 36, 0, 10, PdfFont::Regular, "x", Rgb{}, TextAlign::Left);
    EXPECT_NE(page.content.find(" 36 841.89 Td "), std::string::npos);
}

TEST(PageText, NumbersThatAreNotFiniteNeverReachTheStream) {
    PdfPage page{{}, {}, 595.28, std::numeric_limits<double>::infinity()};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    page_text(page, std::nan(""), 10, std::numeric_limits<double>::infinity(), PdfFont::Regular, "x", Rgb{nan, 0, 1},
              TextAlign::Centre);
    EXPECT_EQ(page.content, "BT /F1 0 Tf 0.000 0.000 1.000 rg 0 0 Td (x) Tj ET\n");
}

}  // namespace vq::pdf
