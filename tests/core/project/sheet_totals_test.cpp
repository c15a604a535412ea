/*
 * Checks two small helpers on values built in memory: the count of whole sheets over nesting
 * groups, and the label put in front of a message. The second depends on the current language,
 * which sets the form of the separator.
 */
#include "project/sheet_totals.h"

#include <gtest/gtest.h>

#include <vector>

#include "format/language.h"

namespace vq {
namespace sheet_totals_test {

// Builds a group with one empty layout per entry, each entry being the number of times that layout
// is cut.
NestingResult group(double length, double width, double price, std::vector<std::uint32_t> repeats) {
    NestingResult g;
    g.sheet_length = length;
    g.sheet_width = width;
    g.price_per_m2 = price;
    for (std::uint32_t count : repeats) g.sheets.push_back({SheetLayout{}, count});
    return g;
}

TEST(SheetTotals, CountOfTheWholeSheets) {
    const std::vector<NestingResult> one = {group(2800, 2070, 20, {3, 1})};
    EXPECT_EQ(total_sheet_count(one), 4u);
    // A group without layouts adds nothing.
    const std::vector<NestingResult> three = {group(2800, 2070, 20, {3, 1}), group(2500, 1250, 99, {}),
                                              group(2440, 1220, 10, {2})};
    // 3 + 1, then nothing, then 2 gives 6; sheet size and price play no part.
    EXPECT_EQ(total_sheet_count(three), 6u);
    EXPECT_EQ(total_sheet_count({}), 0u);
}

TEST(WithLabelPrefix, HeadsMessagesThatLackTheirLabel) {
    struct Case {
        std::string_view text;
        std::string_view label;
        std::string_view expected;
    };
    const Case cases[] = {
        {"Étagère trop longue", "Bas 60", "Bas 60 : Étagère trop longue"},
        {"Le meuble Bas 60 dépasse", "Bas 60", "Le meuble Bas 60 dépasse"},
        {"Le meuble bas 60 dépasse", "Bas 60", "Bas 60 : Le meuble bas 60 dépasse"},  // case counts
        {"Étagère trop longue", "", "Étagère trop longue"},
        {"", "Bas 60", "Bas 60 : "},
    };
    // These cases expect the French " : " and run before the English override, so the order
    // matters.
    for (const Case& c : cases) EXPECT_EQ(with_label_prefix(c.text, c.label), c.expected) << c.text;
    const LanguageOverride english(Language::English);
    EXPECT_EQ(with_label_prefix("Shelf too long", "Base 60"), "Base 60: Shelf too long");
}

}  // namespace sheet_totals_test
}  // namespace vq
