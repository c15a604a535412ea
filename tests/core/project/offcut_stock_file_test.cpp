// The workshop's offcut stock file: its exact written form and what its
// reader takes or refuses whole.

#include "project/offcut_stock_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace vq {
namespace offcut_stock_file_test {

// The text is compared byte for byte: two-space indent, members in a fixed order and no line break
// after the closing bracket.
TEST(OffcutStockFile, WrittenFormAndRoundTrip) {
    // The values cover the written forms: 800 gains a decimal as 800.0, 450.5 stays as it is, the
    // quotes in the origin are escaped, accents are not, and empty texts are still written.
    const std::vector<Offcut> stock{{1, "Mélaminé blanc", 800, 450.5, "rack 2", "Cuisine \"Martin\""},
                                    {7, "Chêne", 1234.25, 300, "", ""}};
    const auto text = offcut_stock_text(stock);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "[\n"
              "  {\n"
              "    \"id\": 1,\n"
              "    \"material\": \"Mélaminé blanc\",\n"
              "    \"length\": 800.0,\n"
              "    \"width\": 450.5,\n"
              "    \"location\": \"rack 2\",\n"
              "    \"origin\": \"Cuisine \\\"Martin\\\"\"\n"
              "  },\n"
              "  {\n"
              "    \"id\": 7,\n"
              "    \"material\": \"Chêne\",\n"
              "    \"length\": 1234.25,\n"
              "    \"width\": 300.0,\n"
              "    \"location\": \"\",\n"
              "    \"origin\": \"\"\n"
              "  }\n"
              "]");
    const auto back = read_offcut_stock_text(*text);
    ASSERT_TRUE(back) << json_error_text(back.error());
    EXPECT_EQ(*back, stock);
    EXPECT_EQ(offcut_stock_text({}).value(), "[]");
}

// NaN has no JSON form, so writing has to fail before a file exists that the reader would refuse.
// The error must name the member at fault.
TEST(OffcutStockFile, ALengthThatWouldNotReadBackIsRefused) {
    const std::vector<Offcut> stock{{1, "Chêne", std::numeric_limits<double>::quiet_NaN(), 400, "", ""}};
    const auto text = offcut_stock_text(stock);
    ASSERT_FALSE(text);
    EXPECT_NE(error_message_text(text.error()).find("length"), std::string::npos)
        << error_message_text(text.error());
}

// A record may be an object with its members in any order or a list read by position. Location and
// origin may be left out and become empty texts. An unknown member is passed over, but a repeated
// one is refused, and `id` must be written as a whole number without sign or decimals: 3.0 and -1
// both fail.
TEST(OffcutStockFile, ReadingTakesTheWholeFileOrNothing) {
    const Offcut plain{3, "Chêne", 800, 400, "", ""};
    struct Case {
        const char* text;
        // An empty stock and no stock differ: a blank list reads as an empty vector, an empty file
        // as a refusal.
        std::optional<std::vector<Offcut>> stock;  // none: refused
    };
    const std::vector<Case> cases{
        {" [ ] \n", std::vector<Offcut>{}},
        {R"([{"width": 400, "id": 3, "material": "Chêne", "length": 800}])", std::vector<Offcut>{plain}},
        {R"([[3, "Chêne", 800, 400]])", std::vector<Offcut>{plain}},
        // Edited in Notepad, which opens the text with a UTF-8 byte-order mark.
        {"\xEF\xBB\xBF[[3, \"Chêne\", 800, 400]]", std::vector<Offcut>{plain}},
        {R"([[3, "Chêne", 800, 400, "rack", "Cuisine"]])",
         std::vector<Offcut>{{3, "Chêne", 800, 400, "rack", "Cuisine"}}},
        {R"([{"id": 3, "material": "Chêne", "length": 800, "width": 400, "note": {"a": [1]}}])",
         std::vector<Offcut>{plain}},
        {R"([{"id": 3, "material": "Chêne", "length": 800}])", std::nullopt},
        {R"([{"id": 3.0, "material": "Chêne", "length": 800, "width": 400}])", std::nullopt},
        {R"([{"id": -1, "material": "Chêne", "length": 800, "width": 400}])", std::nullopt},
        {R"([{"id": 3, "id": 4, "material": "Chêne", "length": 800, "width": 400}])", std::nullopt},
        {R"([{"id": 3, "material": 5, "length": 800, "width": 400}])", std::nullopt},
        {R"([[3, "Chêne", 800]])", std::nullopt},
        {R"([] x)", std::nullopt},
        {R"({"stock": []})", std::nullopt},
        {R"([{"id": 3, "material": "Chêne", "length": 800, "width": 400}, {"id": 4}])", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = read_offcut_stock_text(c.text);
        if (c.stock) {
            ASSERT_TRUE(read) << c.text << ": " << json_error_text(read.error());
            EXPECT_EQ(*read, *c.stock) << c.text;
        } else {
            // One bad record costs the whole list: a complete record followed by {"id": 4} gives
            // no stock at all, so a part can never pass for the whole.
            EXPECT_FALSE(read) << c.text;
        }
    }
}

}  // namespace offcut_stock_file_test
}  // namespace vq
