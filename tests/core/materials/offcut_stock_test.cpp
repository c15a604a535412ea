// Admitting offcuts into the project's stock and taking them out again.

#include "materials/offcut_stock.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "format/language.h"

namespace vq::offcut_stock_test {

// The offcuts differ only in their number and keep the order given, which need not be ascending.
std::vector<Offcut> stock_numbered(std::initializer_list<std::uint32_t> ids) {
    std::vector<Offcut> stock;
    for (const std::uint32_t id : ids) stock.push_back(Offcut{id, "Chêne", 800, 400, "", ""});
    return stock;
}

std::vector<std::uint32_t> ids_of(const std::vector<Offcut>& stock) {
    std::vector<std::uint32_t> ids;
    for (const Offcut& offcut : stock) ids.push_back(offcut.id);
    return ids;
}

TEST(OffcutAdmission, SidesOfAtLeast300InEitherOrderAreAdmitted) {
    // Infinity passes a plain minimum test and NaN makes every ordered comparison false, so both
    // need a refusal of their own. The limit itself is included: 300 enters, 299.99 does not,
    // however long the other side.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double length;
        double width;
        bool admitted;
    } const cases[] = {
        {300, 300, true},     {300, 1200, true},     {1200, 300, true},  {299.99, 5000, false},
        {5000, 299.99, false}, {inf, 600, false},     {600, std::numeric_limits<double>::quiet_NaN(), false},
        {-600, 600, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh stock of one offcut, so a size of 1 afterwards proves that
        // a refusal left it untouched.
        std::vector<Offcut> stock = stock_numbered({4});
        const auto admitted = admit_offcut(stock, "Chêne", c.length, c.width, "Rack 2", "Plan du 3 mai");
        EXPECT_EQ(admitted.has_value(), c.admitted) << c.length << " × " << c.width;
        EXPECT_EQ(stock.size(), c.admitted ? 2u : 1u);
    }
}

TEST(OffcutAdmission, NewOffcutGoesAtTheEndWithTheNextNumberAndItsSidesAsGiven) {
    std::vector<Offcut> stock;
    // Numbering starts at 1 in an empty stock, and empty texts are no reason to refuse.
    EXPECT_EQ(admit_offcut(stock, "", 300, 300, "", ""), 1u);

    stock = stock_numbered({2, 7, 3});
    const auto id = admit_offcut(stock, "Mélaminé blanc", 400.25, 1200, "Rack 1", "Saisie");
    ASSERT_TRUE(id);
    // The next number follows the highest in use, 7, and not the last in the list, 3.
    EXPECT_EQ(*id, 8u);
    // The sides are neither rounded nor swapped, although the length is the shorter one.
    EXPECT_EQ(stock.back(), (Offcut{8, "Mélaminé blanc", 400.25, 1200, "Rack 1", "Saisie"}));
    // Bytes that are not UTF-8 do not enter the stock.
    ASSERT_TRUE(admit_offcut(stock, "Ch\xeane", 300, 300, "Rack \xff", ""));
    // Each invalid byte becomes one replacement character, and the text around it is kept.
    EXPECT_EQ(stock.back().material, "Ch\uFFFDne");
    EXPECT_EQ(stock.back().location, "Rack \uFFFD");
    // This offcut had taken number 9; dropping it frees that number for the next admission.
    stock.pop_back();

    // The same offcut again is a further one, with its own number.
    EXPECT_EQ(admit_offcut(stock, "Mélaminé blanc", 400.25, 1200, "Rack 1", "Saisie"), 9u);

    // The highest number removed is given again.
    ASSERT_TRUE(remove_offcut(stock, 9));
    EXPECT_EQ(admit_offcut(stock, "x", 300, 300, "", ""), 9u);

    // At the last number the lowest free one is given, never one in use.
    stock = stock_numbered({1, 2, std::numeric_limits<std::uint32_t>::max()});
    // Adding one to the highest number would wrap round to 0. With 1 and 2 taken, the search for a
    // gap gives 3.
    EXPECT_EQ(admit_offcut(stock, "x", 300, 300, "", ""), 3u);
}

TEST(OffcutAdmission, RefusalSaysTheSizesAndTheMinimum) {
    // The message is written in the language in force at the call, so each expected text needs its
    // own override.
    const LanguageOverride french(Language::French);
    std::vector<Offcut> stock;
    const auto refused = admit_offcut(stock, "Chêne", 250, 600, "", "");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "Chute de 250 × 600 mm : trop petite pour le stock (au moins 300 × 300 mm). Jetez-la ou utilisez-la en "
              "tasseau.");
    EXPECT_TRUE(stock.empty());

    const LanguageOverride english(Language::English);
    // The thousands separator is a no-break space, and the half millimetre is shown so that the
    // size does not read as 300.
    EXPECT_EQ(admit_offcut(stock, "Chêne", 299.5, 1000, "", "").error(),
              "Offcut of 299.5 × 1\u00a0000 mm: too small for the stock (at least 300 × 300 mm). Discard it or use it as a "
              "batten.");
}

TEST(OffcutRemoval, UsedOffcutsOfEveryGroupGoOnceAndTheOthersKeepTheirOrder) {
    std::vector<Offcut> stock = stock_numbered({5, 2, 9, 4});
    std::vector<NestingResult> groups(3);
    EXPECT_EQ(remove_used_offcuts(stock, groups), 0u);

    // A use carries a number and sides but no material; the material compared with the stock is
    // that of its group.
    for (NestingResult& group : groups) group.material = "Chêne";
    groups[0].offcut_uses.push_back(OffcutUse{"", {}, 800, 400, 9});
    groups[2].offcut_uses.push_back(OffcutUse{"", {}, 800, 400, 9});
    groups[2].offcut_uses.push_back(OffcutUse{"", {}, 800, 400, 77});  // no longer in the stock
    // Two groups use number 9, but the count is of offcuts removed, so it is 1. The unknown number
    // 77 is passed over.
    EXPECT_EQ(remove_used_offcuts(stock, groups), 1u);
    EXPECT_EQ(ids_of(stock), (std::vector<std::uint32_t>{5, 2, 4}));

    // Plans made before the stock changed: number 4 now names another offcut
    // (other sides, or another material), which stays.
    groups[1].offcut_uses.push_back(OffcutUse{"", {}, 2495, 3000, 4});
    groups[1].offcut_uses.push_back(OffcutUse{"", {}, 800, 400, 2});
    groups[1].material = "Verre";
    // Number 4 fails on its sides, 2495 × 3000 against 800 × 400. Number 2 has the right sides but
    // fails on the material.
    EXPECT_EQ(remove_used_offcuts(stock, groups), 0u);
    groups[1].material = "Chêne";
    // With the material corrected, number 2 goes. Number 4 still differs in its sides, and the old
    // uses of 9 find nothing, so repeating a removal does no harm.
    EXPECT_EQ(remove_used_offcuts(stock, groups), 1u);
    EXPECT_EQ(ids_of(stock), (std::vector<std::uint32_t>{5, 4}));

    // Number 9 left with the plans above, so there is nothing to remove and the result is false.
    EXPECT_FALSE(remove_offcut(stock, 9));
    EXPECT_TRUE(remove_offcut(stock, 5));
    EXPECT_EQ(ids_of(stock), (std::vector<std::uint32_t>{4}));
}

}  // namespace vq::offcut_stock_test
