#include "export/pdf/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/pdf/flow.h"
#include "export/pdf/pdf_readers.h"

namespace vq::pdf {

namespace table_test {

PdfDocument portrait() { return pdf_new_document("", "", 595.28, 841.89, "", ""); }

std::vector<TableColumn> two_columns() { return {{"Repère", 60, 0}, {"Longueur", 80, 1}}; }

const std::string header_shade = "0.920 0.920 0.920 rg";
const std::string row_shade = "0.965 0.965 0.965 rg";

}  // namespace table_test

TEST(TableRowHeight, GrowsTenPerExtraLineOfTheTallestCell) {
    const std::vector<TableColumn> columns{{"a", 40, 0}, {"b", 200, 0}};
    const std::vector<std::string> one{"1", "un"};
    // "aaaa bbbb cccc" needs three lines in a 34 pt cell (40 − 6).
    const std::vector<std::string> three{"aaaa bbbb cccc", "un"};
    EXPECT_EQ(table_row_height(columns, one, false), 14);
    EXPECT_EQ(table_row_height(columns, three, false), 34);
    EXPECT_EQ(table_row_height(columns, {}, false), 14);
    EXPECT_EQ(table_row_height({}, one, true), 14);
}

TEST(FlowTable, WithoutRowsDrawsTheHeaderAndFourPoints) {
    PdfDocument doc = table_test::portrait();
    flow_table(doc, table_test::two_columns(), {}, {});
    EXPECT_EQ(doc.cursor_y, 62 + 16 + 4);
    EXPECT_EQ(doc.current.content,
              "0.920 0.920 0.920 rg 36 779.89 m 176 779.89 l 176 763.89 l 36 763.89 l h f\n"
              "BT /F2 8.5 Tf 0.000 0.000 0.000 rg 39 769.89 Td (Rep\\350re) Tj ET\n"
              "BT /F2 8.5 Tf 0.000 0.000 0.000 rg 133.81 769.89 Td (Longueur) Tj ET\n");
}

TEST(FlowTable, AlignsCellsAndIgnoresExtraOnes) {
    PdfDocument doc = table_test::portrait();
    const std::vector<TableColumn> columns{{"g", 50, 0}, {"d", 50, 1}, {"c", 50, 2}, {"v", 50, 7}};
    const std::vector<TableRow> rows{{"a", "b", "c", "d", "ignored"}, {"e"}};
    flow_table(doc, columns, rows, {});
    const std::string& c = doc.current.content;
    // Left at x + 3, right ending at x + w − 3, centred on x + w / 2.
    EXPECT_NE(c.find("rg 39 753.89 Td (a) Tj"), std::string::npos) << c;
    EXPECT_NE(c.find("rg 128.27 753.89 Td (b) Tj"), std::string::npos) << c;  // "b" is 4.73 pt wide
    EXPECT_NE(c.find("rg 158.88 753.89 Td (c) Tj"), std::string::npos) << c;  // "c" is 4.25 pt wide
    EXPECT_NE(c.find("rg 208.64 753.89 Td (d) Tj"), std::string::npos) << c;
    EXPECT_EQ(c.find("ignored"), std::string::npos);
    EXPECT_NE(c.find("(e)"), std::string::npos);
    EXPECT_EQ(doc.cursor_y, 62 + 16 + 14 + 14 + 4);
}

TEST(FlowTable, ShadesOddRowsBoldsListedRowsAndRepeatsTheHeaderAfterABreak) {
    PdfDocument doc = table_test::portrait();
    std::vector<TableRow> rows;
    for (int i = 0; i < 60; ++i) rows.push_back({"r" + std::to_string(i), std::to_string(i)});
    // Row 3 twice and an index past the end change nothing else.
    const std::vector<std::size_t> bold{3, 3, 55, 999};
    flow_table(doc, table_test::two_columns(), rows, bold);

    // 62 + 16 leaves room for 51 rows of 14 above 801.89; the 52nd breaks.
    ASSERT_EQ(doc.pages.size(), 1u);
    const std::string& first = doc.pages[0].content;
    const std::string& second = doc.current.content;
    EXPECT_EQ(pdf_readers::count_occurrences(first, table_test::header_shade), 1u);
    EXPECT_EQ(pdf_readers::count_occurrences(second, table_test::header_shade), 1u);
    EXPECT_NE(first.find("(r50)"), std::string::npos);
    EXPECT_EQ(first.find("(r51)"), std::string::npos);
    EXPECT_TRUE(second.starts_with(table_test::header_shade + " 36 779.89 m"));
    // Row 51 (odd) opens the second page shaded, under the repeated header.
    EXPECT_NE(second.find(table_test::row_shade + " 36 763.89 m"), std::string::npos) << second.substr(0, 400);
    EXPECT_EQ(pdf_readers::count_occurrences(first, table_test::row_shade), 25u);  // rows 1, 3, … 49
    EXPECT_EQ(pdf_readers::count_occurrences(second, table_test::row_shade), 5u);  // rows 51 … 59
    // Emphasised rows are bold; the others regular.
    EXPECT_NE(first.find("/F2 8.5 Tf 0.000 0.000 0.000 rg 39 711.89 Td (r3)"), std::string::npos);
    EXPECT_NE(second.find("/F2 8.5 Tf 0.000 0.000 0.000 rg 39 "), std::string::npos);
    EXPECT_NE(second.find("Td (r55)"), std::string::npos);
    EXPECT_EQ(pdf_readers::count_occurrences(first + second, "/F2 8.5 Tf"),
              2u + 2u + 2u + 2u);  // two headers, rows 3 and 55
    EXPECT_EQ(doc.cursor_y, 62 + 16 + 9 * 14 + 4);
}

TEST(FlowTable, ARowEndingOnTheMarginStaysAndAHeaderKeepsRoomForOneRow) {
    const std::vector<TableRow> one{{"a", "1"}};
    // A row of 14 at 787.89 ends exactly at 801.89.
    PdfDocument stays = table_test::portrait();
    stays.page_open = true;
    stays.cursor_y = 787.89 - 16;
    flow_table(stays, table_test::two_columns(), one, {});
    EXPECT_TRUE(stays.pages.empty());

    // A header at 771.9 would leave less than 14 under it: it moves on.
    PdfDocument moves = table_test::portrait();
    moves.page_open = true;
    moves.cursor_y = 771.9;
    flow_table(moves, table_test::two_columns(), one, {});
    ASSERT_EQ(moves.pages.size(), 1u);
    EXPECT_TRUE(moves.pages[0].content.empty());
    EXPECT_EQ(moves.cursor_y, 62 + 16 + 14 + 4);
}

TEST(FlowTableBand, DrawsGivenCellsAsAHeader) {
    PdfDocument doc = table_test::portrait();
    doc.page_open = true;
    const std::vector<std::string> cells{"Perçage", "2"};
    flow_table_band(table_test::two_columns(), cells, doc);
    EXPECT_EQ(doc.cursor_y, 62 + 16);
    EXPECT_NE(doc.current.content.find(table_test::header_shade), std::string::npos);
    EXPECT_NE(doc.current.content.find("/F2 8.5 Tf 0.000 0.000 0.000 rg 39 769.89 Td (Per\\347age)"),
              std::string::npos);
    // The cells of a row drawn alone leave the cursor where it is.
    table_row_cells(doc, table_test::two_columns(), cells, false);
    EXPECT_EQ(doc.cursor_y, 62 + 16);
    EXPECT_NE(doc.current.content.find("/F1 8.5 Tf 0.000 0.000 0.000 rg 39 753.89 Td (Per\\347age)"),
              std::string::npos);
}

}  // namespace vq::pdf
