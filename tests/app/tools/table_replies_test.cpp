/*
 * These tests cover the two helpers behind table-shaped replies: one cuts a page out of the rows
 * and describes it, the other puts column names beside rows. Paging takes its offset and limit
 * from the call's arguments, with a default limit given by the caller, and returns either the page
 * or an error text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/tools/table_replies.h"

namespace table_replies_test {

using nlohmann::json;

// Each row holds its own index, so a page's first and last rows tell where it was cut.
std::vector<json> numbered_rows(int count) {
    std::vector<json> rows;
    for (int i = 0; i < count; ++i) rows.emplace_back(i);
    return rows;
}

TEST(PageRows, ChoosesThePageAndDescribesIt) {
    struct Case {
        json arguments;
        json first_and_last;  // the page's first and last rows, or [] when empty
        json page;
    };
    const json null = nullptr;
    // Negative offsets become 0 and fractions are cut off: -5 and 2.9 give rows 0 and 1, with 2 as
    // the next offset. An offset past the end is echoed as given, with no rows. The largest 64-bit
    // limit with offset 5 must still reach row 119, although a plain sum of the two would wrap
    // round to 4. An offset of 1e30 is held at the 64-bit maximum.
    const Case cases[] = {
        {json::object(), {0, 49}, {{"limit", 50}, {"next_offset", 50}, {"offset", 0}, {"total", 120}}},
        {{{"offset", 100}}, {100, 119}, {{"limit", 50}, {"next_offset", null}, {"offset", 100}, {"total", 120}}},
        {{{"offset", 120}}, json::array(), {{"limit", 50}, {"next_offset", null}, {"offset", 120}, {"total", 120}}},
        {{{"offset", 500}, {"limit", 0}}, json::array(), {{"limit", 0}, {"next_offset", null}, {"offset", 500}, {"total", 120}}},
        {{{"offset", 10}, {"limit", 0}}, {10, 119}, {{"limit", 0}, {"next_offset", null}, {"offset", 10}, {"total", 120}}},
        {{{"offset", -5}, {"limit", 2.9}}, {0, 1}, {{"limit", 2}, {"next_offset", 2}, {"offset", 0}, {"total", 120}}},
        {{{"offset", nullptr}, {"limit", nullptr}}, {0, 49}, {{"limit", 50}, {"next_offset", 50}, {"offset", 0}, {"total", 120}}},
        {{{"offset", 5}, {"limit", 18446744073709551615u}},
         {5, 119},
         {{"limit", 18446744073709551615u}, {"next_offset", null}, {"offset", 5}, {"total", 120}}},
        {{{"offset", 1e30}}, json::array(),
         {{"limit", 50}, {"next_offset", null}, {"offset", 18446744073709551615u}, {"total", 120}}},
    };
    for (const Case& c : cases) {
        const auto page = vq::mcp::page_rows(numbered_rows(120), c.arguments, 50);
        ASSERT_TRUE(page) << c.arguments;
        EXPECT_EQ(page->page, c.page) << c.arguments;
        if (c.first_and_last.empty()) {
            EXPECT_TRUE(page->rows.empty()) << c.arguments;
        } else {
            ASSERT_FALSE(page->rows.empty()) << c.arguments;
            EXPECT_EQ(page->rows.front(), c.first_and_last[0]) << c.arguments;
            EXPECT_EQ(page->rows.back(), c.first_and_last[1]) << c.arguments;
        }
    }
}

// A number in quotes is refused here, although the schema check lets it through. When both
// arguments are wrong, the error names the offset.
TEST(PageRows, RefusesOffsetsAndLimitsThatAreNotNumbersOffsetFirst) {
    EXPECT_EQ(vq::mcp::page_rows(numbered_rows(3), {{"offset", "10"}}, 50).error(), "« offset » doit être un nombre.");
    EXPECT_EQ(vq::mcp::page_rows(numbered_rows(3), {{"offset", true}, {"limit", "x"}}, 50).error(),
              "« offset » doit être un nombre.");
    EXPECT_EQ(vq::mcp::page_rows(numbered_rows(3), {{"limit", json::array()}}, 50).error(),
              "« limit » doit être un nombre.");
}

// Without rows the reply still carries an empty array. `json{1}` is a one-element array, so each
// row here is a list of cells.
TEST(TableResult, GivesTheColumnsOnceAndTheRowsAsGiven) {
    EXPECT_EQ(vq::mcp::table_result({"mark", "name"}, {}), (json{{"columns", {"mark", "name"}}, {"rows", json::array()}}));
    EXPECT_EQ(vq::mcp::table_result({"a"}, {json{1}, json{2}}), (json{{"columns", {"a"}}, {"rows", {{1}, {2}}}}));
}

}  // namespace table_replies_test
