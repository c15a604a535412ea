#include "materials/csv_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vq {
namespace csv_table_test {

// The header names in column order.
std::vector<std::string> header(const CsvTable& table) {
    std::vector<std::string> names(table.columns.size());
    for (const auto& [name, index] : table.columns) {
        if (index < names.size()) names[index] = name;
    }
    return names;
}

TEST(CsvTableRead, SeparatorChosenOnTheFirstLine) {
    struct Case {
        const char* text;
        std::vector<std::string> header;
    };
    const Case cases[] = {
        {"name,kind,thickness_mm,price_per_m2\r\n", {"name", "kind", "thickness_mm", "price_per_m2"}},
        {"name;kind;thickness_mm", {"name", "kind", "thickness_mm"}},
        {"a\tb\tc", {"a", "b", "c"}},
        {"a;b,c", {"a;b", "c"}},        // one of each: "," wins the tie
        {"a;b\tc", {"a;b", "c"}},       // tab wins over ";"
        {"a;b,c,d", {"a;b", "c", "d"}},
        {"name", {"name"}},
        {"\nname,x\n", {"name,x"}},     // a blank first line chooses ";"
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "a,b", {"a", "b"}},
    };
    for (const Case& c : cases) {
        const std::optional<CsvTable> table = parse_csv_table(c.text);
        ASSERT_TRUE(table) << c.text;
        EXPECT_EQ(header(*table), c.header) << c.text;
        EXPECT_TRUE(table->rows.empty());
    }
}

TEST(CsvTableRead, NoRowNoTable) {
    for (const char* text : {"", "\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF", "\n\r\n  \n", " ; \t;\n;;\n"})
        EXPECT_FALSE(parse_csv_table(text)) << text;
}

TEST(CsvTableRead, HeaderNamesTrimmedAndLowerCased) {
    const std::optional<CsvTable> table = parse_csv_table(" Name ;Thickness_MM;\u00C9paisseur;a;A\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(header(*table)[0], "name");
    EXPECT_EQ(header(*table)[1], "thickness_mm");
    EXPECT_EQ(header(*table)[2], "\u00E9paisseur");  // lower-cased, not folded
    EXPECT_EQ(table->columns.at("a"), 4u);           // a repeated name maps to its last column
}

TEST(CsvTableRead, CellsQuotesAndLineEnds) {
    struct Case {
        const char* text;  // a header "h" line, then the text
        std::vector<std::vector<std::string>> rows;
    };
    const Case cases[] = {
        {"h\nab\"c;d\"e\n", {{"abc;de"}}},  // quoting opens and closes inside a cell
        {"h\n\"x;\ny\rz\";2\n", {{"x;\ny\rz", "2"}}},
        {"h\n\"a\"\"b\"\n", {{"a\"b"}}},
        {"h\na\rb\r\n", {{"ab"}}},  // a lone carriage return is dropped
        {"h\n\n  ;\t\n1;2", {{"1", "2"}}},  // blank lines are not rows; the last line needs no end
        {"h\n\"\"", {}},
        {"h\n\" \";x\n", {{" ", "x"}}},  // cells are kept as read
    };
    for (const Case& c : cases) {
        const std::optional<CsvTable> table = parse_csv_table(c.text);
        ASSERT_TRUE(table) << c.text;
        EXPECT_EQ(table->rows, c.rows) << c.text;
    }
}

TEST(CsvTableRead, CellsByColumnName) {
    const CsvTable table = *parse_csv_table("a;b;a;c\n 1 ;2;3\n");
    const std::vector<std::string>& row = table.rows[0];
    EXPECT_EQ(csv_cell(table, row, "a"), "3");
    EXPECT_EQ(csv_cell(table, row, "b"), "2");
    EXPECT_EQ(csv_cell(table, row, "c"), "");  // the row is shorter
    EXPECT_EQ(csv_cell(table, row, "d"), "");
    EXPECT_EQ(csv_cell(table, row, "A"), "");  // names are looked up exactly
}

TEST(CsvTableWrite, BomSemicolonsQuotesAndCrLf) {
    const std::vector<std::string> head = {"name", "note"};
    const std::vector<std::vector<std::string>> rows = {{"a;b", "say \"hi\""}, {"line\nbreak", "cr\ronly"}};
    EXPECT_EQ(write_csv_table(head, rows),
              "\xEF\xBB\xBF" "name;note\r\n\"a;b\";\"say \"\"hi\"\"\"\r\n\"line\nbreak\";cr\ronly\r\n");
    EXPECT_EQ(write_csv_table(head, {}), "\xEF\xBB\xBF" "name;note\r\n");
    // The unquoted carriage return does not survive a round trip; the quoted line feed does.
    const CsvTable back = *parse_csv_table(write_csv_table(head, rows));
    EXPECT_EQ(back.rows[0], rows[0]);
    EXPECT_EQ(back.rows[1], (std::vector<std::string>{"line\nbreak", "cronly"}));
}

TEST(CsvNumbers, ReadEitherDecimalMark) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12,5", 12.5},      {"12.5", 12.5},     {"1 234,5", 1234.5}, {"1.234,5", 1234.5}, {"1,234.5", 1.2345},
        {"\u00A01\u00A0000 ", 1000}, {" -3 ", -3}, {"+2", 2},       {"1e3", 1000},       {".5", 0.5},
        {"inf", std::nullopt}, {"NaN", std::nullopt}, {"", std::nullopt}, {"1e999", std::nullopt},
        {"12a", std::nullopt}, {"0x10", std::nullopt}, {"--1", std::nullopt}, {"+-1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_csv_number(c.text), c.value) << c.text;
}

TEST(CsvNumbers, WrittenToSixDecimalsWithoutExponent) {
    struct Case {
        double value;
        bool comma;
        const char* text;
    };
    const Case cases[] = {
        {18.5, true, "18,5"},
        {18.5, false, "18.5"},
        {0.1 + 0.2, false, "0.3"},
        {2800, true, "2800"},
        {0.15f, true, "0,15"},  // a single-precision value widened
        {1e21, false, "1000000000000000000000"},
        {1e23, false, "100000000000000000000000"},  // the shortest digits, not the double's exact value
        {123456789012345678.0, false, "123456789012345680"},
        {0.000001, true, "0,000001"},
        {-0.25, false, "-0.25"},
        {0, true, "0"},
        {1e-7, false, "0"},
        {0.0000005, false, "0.000001"},  // halves away from zero
        {-2.5, true, "-2,5"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_csv_number(c.value, c.comma), c.text) << c.value;
    // So large that scaling by a million overflows: written whole, never as "inf".
    EXPECT_EQ(format_csv_number(1e303, false), "1" + std::string(303, '0'));
    EXPECT_EQ(format_csv_number(-1e303, true), "-1" + std::string(303, '0'));
}

TEST(CsvColours, ReadAndWritten) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> rgb;
    };
    const Case cases[] = {
        {"#abc", 0xAABBCC},    {"ABCDEF", 0xABCDEF}, {"##ABCDEF", 0xABCDEF}, {"  #abcdef\t", 0xABCDEF},
        {"+12345", 0x012345},  {"#FA0", 0xFFAA00},   {"#ABCD", std::nullopt}, {"#GGGGGG", std::nullopt},
        {"", std::nullopt},    {"#", std::nullopt},  {"12345+", std::nullopt}, {"#ab\u00e9", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Rgb> colour = parse_hex_color(c.text);
        ASSERT_EQ(colour.has_value(), c.rgb.has_value()) << c.text;
        if (!colour) continue;
        EXPECT_EQ(colour->r, static_cast<float>(*c.rgb >> 16) / 255) << c.text;
        EXPECT_EQ(colour->g, static_cast<float>((*c.rgb >> 8) & 0xFF) / 255) << c.text;
        EXPECT_EQ(colour->b, static_cast<float>(*c.rgb & 0xFF) / 255) << c.text;
    }
    EXPECT_EQ(format_csv_color({0.8f, 0.8f, 0.8f}), "#CCCCCC");
    EXPECT_EQ(format_csv_color({1.5f, -0.2f, std::numeric_limits<float>::quiet_NaN()}), "#FF0000");
    // Every byte value survives writing and reading back.
    for (int byte = 0; byte < 256; ++byte) {
        const float c = static_cast<float>(byte) / 255;
        EXPECT_EQ(parse_hex_color(format_csv_color({c, c, c}))->g, c) << byte;
    }
}

}  // namespace csv_table_test
}  // namespace vq
