#include "export/pdf/flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "export/pdf/pdf_readers.h"
#include "export/pdf/pdf_writer.h"

namespace vq::pdf {

namespace flow_test {

PdfDocument portrait() { return pdf_new_document("", "", 595.28, 841.89, "", ""); }

std::vector<std::string> lines(std::initializer_list<const char*> texts) { return {texts.begin(), texts.end()}; }

}  // namespace flow_test

TEST(FlowHeading, FirstHeadingOpensThePage) {
    PdfDocument doc = flow_test::portrait();
    flow_heading(doc, "Titre");
    EXPECT_TRUE(doc.page_open);
    EXPECT_TRUE(doc.pages.empty());
    EXPECT_EQ(doc.cursor_y, 96);
    EXPECT_EQ(doc.current.content,
              "BT /F2 14 Tf 0.000 0.000 0.000 rg 36 759.89 Td (Titre) Tj ET\n"  // baseline at 82
              "0.450 0.450 0.450 RG 0.8 w 36 751.89 m 559.28 751.89 l S\n");    // rule at 90
}

TEST(FlowLine, AdvancesTwentyAndBreaksPastTheBottomMargin) {
    PdfDocument doc = flow_test::portrait();
    EXPECT_EQ(flow_line(doc, "Sous-titre"), 82);
    EXPECT_NE(doc.current.content.find("BT /F2 10.5 Tf 0.100 0.300 0.700 rg 36 765.89 Td (Sous-titre)"),
              std::string::npos);
    // A line that ends exactly on the bottom margin stays; one more point breaks.
    doc.cursor_y = 777.89;
    EXPECT_EQ(flow_line(doc, "reste"), 797.89);
    EXPECT_TRUE(doc.pages.empty());
    doc.cursor_y = 777.9;
    EXPECT_EQ(flow_line(doc, "suivante"), 82);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_NE(doc.pages[0].content.find("(reste)"), std::string::npos);
    EXPECT_EQ(doc.current.content.find("(reste)"), std::string::npos);
}

// A heading or sub-heading holds names the user typed ("Liste de débit
// (Dimensions finies) {material}, {thickness}", a sheet's title, a cabinet).
// A heading too long for the column goes on over further lines, so that the
// sheet's size and thickness after a long name are kept; a sub-heading, and
// a word wider than the column, is cut with "…" at the column's edge. Words
// are placed as the reader places them, on portrait and landscape pages.
TEST(FlowHeading, HeadingsAndLinesOfLongNamesStayWithinTheColumn) {
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const std::string material = "Mélaminé chêne Halifax naturel H1180 ST37 Egger Eurodekor 19 mm";
    const std::string long_word(120, 'W');
    struct Case {
        bool heading;
        double width, height;
        std::string text;
        bool whole;  // every word shown, on as many lines as it takes
    };
    const Case cases[] = {
        {true, 595.28, 841.89, "Liste de débit (Dimensions finies) " + material + ", 19", true},
        {true, 841.89, 595.28,
         material + " — chute du stock n° 7 (Atelier arrière, rack vertical n° 3, deuxième emplacement) — plan 1 — "
                    "1 300 × 700 mm, ép. 19 mm",
         true},
        {true, 595.28, 841.89, long_word, false},
        {false, 595.28, 841.89, "Meuble : " + material + " " + material, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PdfDocument doc = pdf_new_document("", "", c.width, c.height, "", "");
        if (c.heading) {
            flow_heading(doc, c.text);
        } else {
            flow_line(doc, c.text);
        }
        const double cursor = doc.cursor_y;
        const auto path = pdf_readers::write_scratch("flow.pdf", pdf_render_document(std::move(doc)));
        const pdf_readers::BboxRead read = pdf_readers::bbox_words(path);
        std::filesystem::remove(path);
        ASSERT_EQ(read.status, 0);
        ASSERT_FALSE(read.words.empty());
        std::string shown;
        double lowest = 0;
        for (const pdf_readers::BboxWord& word : read.words) {
            if (word.y_max <= 46) continue;  // the running header and page number
            EXPECT_LE(word.x_max, c.width - 36 + 0.01) << word.text;
            lowest = std::max(lowest, word.y_max);
            shown += (shown.empty() ? "" : " ") + word.text;
        }
        if (c.whole) {
            std::string spaced = c.text;
            for (std::size_t at = 0; (at = spaced.find("\u00A0", at)) != std::string::npos;) spaced.replace(at, 2, " ");
            EXPECT_EQ(shown, spaced);
            EXPECT_LT(lowest, cursor) << "the rule under the heading stays under its last line";
        } else {
            ASSERT_TRUE(shown.ends_with("…")) << shown;
            EXPECT_TRUE(c.text.starts_with(shown.substr(0, shown.size() - 3))) << shown;
        }
    }
    // A heading that fits is drawn as it is.
    PdfDocument doc = flow_test::portrait();
    flow_heading(doc, "Liste de débit (Dimensions finies) Mélaminé blanc, 19");
    EXPECT_NE(doc.current.content.find(R"x((Liste de d\351bit \(Dimensions finies\) M\351lamin\351 blanc, 19) Tj)x"),
              std::string::npos)
        << doc.current.content;
}

TEST(FlowHeading, BreaksWhenItsRoomPassesTheMargin) {
    struct Case {
        double cursor;
        bool breaks;
    };
    for (const Case c : {Case{767.89, false}, Case{767.9, true}}) {
        PdfDocument doc = flow_test::portrait();
        doc.page_open = true;
        doc.cursor_y = c.cursor;
        flow_heading(doc, "x");
        EXPECT_EQ(doc.pages.size(), c.breaks ? 1u : 0u) << c.cursor;
    }
}

TEST(FlowParagraph, WrapsToTheColumnAndBreaksBetweenLines) {
    PdfDocument doc = flow_test::portrait();
    doc.page_open = true;
    // One line of 9 pt fits; the next would start just past 786.89.
    doc.cursor_y = 786.89 - 13 + 0.01;
    const std::string word = "mot ";
    std::string text;
    for (int i = 0; i < 40; ++i) text += word;  // 40 words, two lines of the 523.28 pt column
    flow_paragraph(doc, text, 9);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_NE(doc.pages[0].content.find("BT /F1 9 Tf 0.000 0.000 0.000 rg 36 58.99 Td (mot mot"), std::string::npos);
    // The second line opened the next page at the top margin.
    EXPECT_NE(doc.current.content.find("36 770.89 Td (mot"), std::string::npos);
    EXPECT_EQ(doc.cursor_y, 62 + 13);
}

TEST(FlowParagraph, EmptyTextStillTakesOneLine) {
    PdfDocument doc = flow_test::portrait();
    flow_paragraph(doc, "", 10);
    EXPECT_EQ(doc.cursor_y, 62 + 14);
    EXPECT_TRUE(doc.current.content.empty());
}

// A text on several lines keeps them: each line feed (with a carriage
// return before it) starts a new line, a final one adds none.
TEST(FlowParagraph, ALineFeedStartsANewLine) {
    PdfDocument doc = flow_test::portrait();
    flow_paragraph(doc, "3 rue des Lilas\r\n\n75011 Paris\n", 10);
    EXPECT_EQ(doc.cursor_y, 62 + 3 * 14);
    EXPECT_NE(doc.current.content.find("36 769.89 Td (3 rue des Lilas) Tj"), std::string::npos) << doc.current.content;
    EXPECT_NE(doc.current.content.find("36 741.89 Td (75011 Paris) Tj"), std::string::npos) << doc.current.content;
}

TEST(FlowNewPage, KeepsAnOpenPageAndDropsWhatPrecededTheFirst) {
    PdfDocument doc = flow_test::portrait();
    doc.current.content = "stray\n";
    EXPECT_EQ(flow_new_page(doc, 841.89, 595.28), 62);
    EXPECT_TRUE(doc.pages.empty());
    EXPECT_TRUE(doc.current.content.empty());
    flow_line(doc, "paysage");
    flow_new_page(doc, 595.28, 841.89);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].width, 841.89);
    EXPECT_EQ(doc.pages[0].height, 595.28);
    EXPECT_EQ(doc.current.width, 595.28);
    EXPECT_EQ(doc.page_height, 841.89);
    // A page break now opens portrait pages.
    doc.cursor_y = 800;
    flow_line(doc, "suite");
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.current.height, 841.89);
}

TEST(WrapLines, BreaksAtSpacesGreedily) {
    const double w = text_width(PdfFont::Regular, 10, "Panneau 600 × 400");
    struct Case {
        std::string text;
        double width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 100, flow_test::lines({""})},
        {"  a  b ", 100, flow_test::lines({"a b"})},
        {"   ", 100, flow_test::lines({""})},
        {"Panneau 600 × 400 mm", w - 0.01, flow_test::lines({"Panneau", "600 × 400 mm"})},
        {"Panneau 600 × 400 mm", w, flow_test::lines({"Panneau 600 × 400", "mm"})},
        {"un deux trois", text_width(PdfFont::Regular, 10, "un deux"), flow_test::lines({"un deux", "trois"})},
        {"a\tb c", 1000, flow_test::lines({"a\tb c"})},
        {"un deux trois", text_width(PdfFont::Regular, 10, "un deux trois"), flow_test::lines({"un deux trois"})},
        {"un  deux", 1000, flow_test::lines({"un deux"})},
        {"600 ×  400", 1000, flow_test::lines({"600 × 400"})},
        {"mm", -1, flow_test::lines({"…"})},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_lines(PdfFont::Regular, 10, c.text, c.width), c.lines) << c.text;
}

TEST(WrapLines, AWordWiderThanTheWidthStandsAloneCut) {
    const auto result = wrap_lines(PdfFont::Regular, 10, "a Anticonstitutionnellement b", 40);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0], "a");
    EXPECT_TRUE(result[1].ends_with("…"));
    EXPECT_LE(text_width(PdfFont::Regular, 10, result[1]), 40);
    EXPECT_EQ(result[2], "b");
}

TEST(WrapLines, LongLinesAreMeasuredInLinearTime) {
    // Lines and prefixes of a million characters: measuring each growing
    // line or prefix anew would take hours.
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "planche ";
    const double wide = text_width(PdfFont::Regular, 9, text);
    const auto two = wrap_lines(PdfFont::Regular, 9, text, wide / 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_LE(text_width(PdfFont::Regular, 9, two[0]), wide / 2);
    EXPECT_EQ(two[0].size() + 1 + two[1].size(), text.size() - 1);

    const std::string word(2000000, 'x');
    const std::string cut = wrap_text(PdfFont::Regular, 9, word, text_width(PdfFont::Regular, 9, word) / 2);
    // 999,998 characters of 556 and the ellipsis of 1000 take 555,999,888 of the 556,000,000 thousandths.
    EXPECT_EQ(cut.size(), 999998u + std::string("…").size());
    EXPECT_TRUE(cut.ends_with("x…"));
}

// Words are parted by white space of every kind; a malformed byte that
// reads as a no-break space is part of its word.
TEST(WhiteSpaceWords, PartedByAnyWhiteSpace) {
    const struct {
        std::string_view text;
        std::vector<std::string_view> words;
    } cases[] = {
        {"", {}},
        {" \t\r\n", {}},
        {"Six\tsemaines", {"Six", "semaines"}},
        {"  30\u00A0%\u202F: fin ", {"30", "%", ":", "fin"}},
        {"a\u3000b\u2028c", {"a", "b", "c"}},
        {"x\xA0y", {"x\xA0y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(white_space_words(c.text), c.words) << c.text;
}

TEST(WrapText, KeepsWhatFitsAndCutsTheRestWithAnEllipsis) {
    const double exact = text_width(PdfFont::Bold, 8, "Façade");
    EXPECT_EQ(wrap_text(PdfFont::Bold, 8, "Façade", exact), "Façade");
    // "Faç" + "…" fits in its own width; one point less loses the "ç".
    const double three = text_width(PdfFont::Bold, 8, "Faç…");
    EXPECT_EQ(wrap_text(PdfFont::Bold, 8, "Façade", three), "Faç…");
    EXPECT_EQ(wrap_text(PdfFont::Bold, 8, "Façade", three - 0.01), "Fa…");
    EXPECT_EQ(wrap_text(PdfFont::Bold, 8, "Façade", 1), "…");
    EXPECT_EQ(wrap_text(PdfFont::Bold, 8, "Façade", -5), "…");
}

}  // namespace vq::pdf
