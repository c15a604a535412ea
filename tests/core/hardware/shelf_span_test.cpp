/*
 * Checks how the longest span of a shelf is found from a table of thicknesses with three spans per
 * row. span_from_rows is tested for the choice of rows and the interpolation, max_shelf_span for
 * what it adds: the rows and factor that suit the panel kind, and the stiffener. An answer that is
 * not a positive span is expected as an empty optional.
 */
#include "hardware/shelf_span.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vq {
namespace shelf_span_test {

// Sets the rows alone; the factors expected below, such as 1.05 for Mdf and 1.25 for the
// stiffener, are the defaults of ShelfSpanTable.
ShelfSpanTable table() {
    ShelfSpanTable t;
    t.particle = {{19, {900, 850, 750}}, {16, {800, 700, 600}}};  // unsorted on purpose
    t.glass = {{8, {600, 450, 350}}};
    return t;
}

TEST(MaxShelfSpan, InterpolatesScalesAndFactors) {
    struct Case {
        PanelKind kind;
        double thickness;
        std::size_t column;
        bool stiffened;
        std::optional<double> expected;
    };
    // Between two rows the span is interpolated: 18 lies two thirds of the way from 16 to 19, so
    // 700 and 850 give 800. Below the thinnest row it shrinks in proportion, 800 × 12 / 16 = 600;
    // above the thickest it stays at that row's value, 750.
    const Case cases[] = {
        {PanelKind::Melamine, 18, 1, false, 700 + 150 * 2.0 / 3},
        {PanelKind::Particle, 12, 0, false, 600},
        {PanelKind::Osb, 30, 2, false, 750},
        {PanelKind::Melamine, 16, 2, true, 600 * 1.25},
        {PanelKind::Mdf, 19, 0, false, 900 * 1.05},
        {PanelKind::Plywood, 19, 0, true, 900 * 1.2 * 1.25},
        {PanelKind::Wood, 16, 1, false, 700 * 1.3},
        {PanelKind::Glass, 8, 0, true, 600},  // no stiffener for glass
        {PanelKind::Glass, 4, 2, false, 175},
        {PanelKind::Metal, 19, 0, false, std::nullopt},
        {PanelKind::Stone, 19, 0, false, std::nullopt},
        {PanelKind::Cork, 19, 0, false, std::nullopt},
        {PanelKind::Textile, 19, 0, false, std::nullopt},
        {PanelKind::Melamine, 19, 3, false, std::nullopt},  // no such column
        {PanelKind::Melamine, std::numeric_limits<double>::quiet_NaN(), 0, false, std::nullopt},
        {PanelKind::Melamine, 0, 0, false, std::nullopt},  // a span of 0 is no span
    };
    const ShelfSpanTable t = table();
    for (const Case& c : cases) {
        const std::optional<double> span = max_shelf_span(t, c.kind, c.thickness, c.column, c.stiffened);
        // Ends the test on a mismatch, so that the expected value is not read below when it is
        // empty.
        ASSERT_EQ(span.has_value(), c.expected.has_value()) << static_cast<int>(c.kind) << " " << c.thickness;
        if (span) {
            EXPECT_NEAR(*span, *c.expected, 1e-9);
        }
    }
}

TEST(SpanFromRows, InvalidRowsAreIgnoredWhole) {
    const std::vector<SpanRow> rows = {{16, {800, -1, 600}}, {0, {1, 1, 1}}, {22, {1050, 950, 850}}};
    // Column 0 of the first row holds a valid 800, but the -1 beside it discards the whole row.
    // The row for 22 alone is left and is scaled down to about 763.6.
    EXPECT_EQ(span_from_rows(rows, 16, 0), 16 * 1050 / 22.0);
    EXPECT_FALSE(span_from_rows({}, 16, 0));
    const std::vector<SpanRow> invalid = {{16, {800, 0, 600}}, {-3, {1, 1, 1}}};
    EXPECT_FALSE(span_from_rows(invalid, 16, 0));
    const std::vector<SpanRow> same = {{16, {100, 100, 100}}, {16, {200, 200, 200}}};
    EXPECT_EQ(span_from_rows(same, 20, 0), 200);  // equal thicknesses keep their order
}

TEST(MaxShelfSpan, AFactorThatCancelsTheSpanGivesNone) {
    ShelfSpanTable t = table();
    // 900 × 0 gives 0 and 900 × -1 gives -900; neither is a span.
    t.mdf_factor = 0;
    t.stiffener_factor = -1;
    EXPECT_FALSE(max_shelf_span(t, PanelKind::Mdf, 19, 0, false));
    EXPECT_FALSE(max_shelf_span(t, PanelKind::Melamine, 19, 0, true));
}

}  // namespace
}  // namespace vq
