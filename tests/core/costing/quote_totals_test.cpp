/*
 * Feeds cost and labour lines in whole cents to the quote totals, and checks margins, tax,
 * rounding and saturation, then the numbering of quotes. Materials and labour carry separate
 * margins whose results are added. The numbering tests pass the current year in, so they do not
 * depend on the clock.
 */
#include <gtest/gtest.h>

#include <limits>

#include "costing/money.h"
#include "costing/quote_totals.h"

namespace quote_totals_test {

vq::CostLine cost_cents(std::int64_t cents) {
    vq::CostLine line;
    line.amount_cents = cents;
    return line;
}

vq::LaborLine labor_cents(std::int64_t cents) {
    vq::LaborLine line;
    line.amount_cents = cents;
    return line;
}

TEST(QuoteTotals, MarginsOnMaterialsAndLabour) {
    // The panel and machining lines share one margin, 10000 × 1.25 = 12500, and labour has its
    // own, 5500 × 1.25 = 6875.
    vq::QuoteCosting costing;
    costing.margin_pct = 25;
    costing.labor_margin_pct = 25;
    costing.panel_lines = {cost_cents(6000)};
    costing.machining_lines = {cost_cents(4000)};
    costing.labor_lines = {labor_cents(5500)};
    EXPECT_EQ(vq::quote_cost_total(costing), 15500);
    EXPECT_EQ(vq::quote_price_total(costing), 19375);  // 125.00 + 68.75

    costing.margin_pct = 0;
    costing.labor_margin_pct = 0;
    EXPECT_EQ(vq::quote_price_total(costing), vq::quote_cost_total(costing));
}

TEST(QuoteTotals, HalfCentsGoToTheEvenCent) {
    struct Case {
        std::int64_t cost;
        std::int64_t price;
    };
    // 10015 × 1.1 = 11016.5 → 11016; 10005 × 1.1 = 11005.5 → 11006.
    const Case cases[] = {{10015, 11016}, {10005, 11006}};
    for (const Case& c : cases) {
        vq::QuoteCosting costing;
        costing.margin_pct = 10;
        // One line and no labour leave a single product to round, so no other amount can hide the
        // tie.
        costing.hardware_lines = {cost_cents(c.cost)};
        EXPECT_EQ(vq::quote_price_total(costing), c.price);
    }
}

TEST(QuoteTotals, SaturateAndDropNonFiniteParts) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    vq::QuoteCosting costing;
    // Adding these two amounts would overflow a signed 64-bit integer, which is undefined in C++.
    // The sum has to stop at the maximum and stay there when the labour is added.
    costing.panel_lines = {cost_cents(max), cost_cents(max)};
    costing.labor_lines = {labor_cents(1000)};
    EXPECT_EQ(vq::quote_cost_total(costing), max);
    costing.panel_lines = {cost_cents(1000)};
    // An infinite margin makes the whole materials part non-finite, so its 1000 cents of cost are
    // dropped with it; labour gives 1000 × 1.1 = 1100.
    costing.margin_pct = std::numeric_limits<double>::infinity();
    costing.labor_margin_pct = 10;
    EXPECT_EQ(vq::quote_price_total(costing), 1100);  // only the labour part
}

TEST(SaleTaxCents, HalvesGoToTheEvenCentOthersToTheNearest) {
    EXPECT_EQ(vq::sale_tax_cents(1000, 20), 200);
    EXPECT_EQ(vq::sale_tax_cents(125, 10), 12);  // 12.5 cents → 12
    EXPECT_EQ(vq::sale_tax_cents(135, 10), 14);  // 13.5 cents → 14
    EXPECT_EQ(vq::sale_tax_cents(137, 10), 14);  // 13.7 → 14
    EXPECT_EQ(vq::sale_tax_cents(30000013, 20), 6000003);  // 6 000 002.6 cents, far from a half
    // A rate that is not finite gives no tax at all, not a saturated amount.
    EXPECT_EQ(vq::sale_tax_cents(1000, std::numeric_limits<double>::infinity()), 0);
}

TEST(QuoteNumbers, NextReference) {
    struct Case {
        const char* prefix;
        std::int32_t year;
        std::uint32_t next;
        std::uint8_t digits;
        std::int32_t now;
        const char* reference;
    };
    // The stored counter holds for its own year: in 2027 the 42 gives way to 1. A blank prefix
    // goes together with its dash, blanks around a prefix are trimmed, and a counter of 0 counts
    // as 1. Digits set a minimum width, so 123456 is written whole in a width of 3; a width of 12
    // pads to nine digits.
    const Case cases[] = {
        {"DEV", 2026, 42, 4, 2026, "DEV-2026-0042"},       {"DEV", 2026, 42, 4, 2027, "DEV-2027-0001"},
        {"   ", 2026, 42, 4, 2026, "2026-0042"},           {" DEV\t", 2026, 0, 4, 2026, "DEV-2026-0001"},
        {"DEV", 2026, 7, 0, 2026, "DEV-2026-7"},           {"DEV", 2026, 7, 12, 2026, "DEV-2026-000000007"},
        {"DEV", 2026, 123456, 3, 2026, "DEV-2026-123456"},
    };
    for (const Case& c : cases) {
        const vq::QuoteNumbering numbering{c.prefix, c.year, c.next, c.digits};
        EXPECT_EQ(vq::next_quote_number(numbering, c.now), c.reference);
    }
}

TEST(AssignQuoteNumber, GivesTheNextNumberOutAndMovesOn) {
    vq::QuoteNumbering numbering{"D", 2024, 7, 4};
    EXPECT_EQ(vq::assign_quote_number(numbering, 2024), "D-2024-0007");
    EXPECT_EQ(numbering, (vq::QuoteNumbering{"D", 2024, 8, 4}));
    // A new year starts again at 1.
    EXPECT_EQ(vq::assign_quote_number(numbering, 2025), "D-2025-0001");
    EXPECT_EQ(numbering, (vq::QuoteNumbering{"D", 2025, 2, 4}));
    // At the top of the 32-bit range the counter stays where it is instead of wrapping round to 0.
    vq::QuoteNumbering last{"", 2025, std::numeric_limits<std::uint32_t>::max(), 1};
    EXPECT_EQ(vq::assign_quote_number(last, 2025), "2025-4294967295");
    EXPECT_EQ(last.next, std::numeric_limits<std::uint32_t>::max());
}

TEST(QuoteTotals, PurchaseIsSheetsEdgesAndHardware) {
    vq::QuoteCosting costing;
    costing.panel_lines = {cost_cents(100), cost_cents(20)};
    costing.edge_lines = {cost_cents(3)};
    costing.hardware_lines = {cost_cents(std::numeric_limits<std::int64_t>::max())};
    // Fittings are no part of the purchase: once the hardware is cleared, 100 + 20 + 3 = 123
    // remains.
    costing.fitting_lines = {cost_cents(5000)};
    EXPECT_EQ(vq::quote_purchase_total(costing), std::numeric_limits<std::int64_t>::max());
    costing.hardware_lines.clear();
    EXPECT_EQ(vq::quote_purchase_total(costing), 123);
}

}  // namespace quote_totals_test
