/*
 * Checks the unit, bounds, whole-number flag and label tied to each kind of parameter. The
 * UnitRange from unit_label feeds the other range functions: admits tests a number against it,
 * narrow_range tightens it and bring_into_range moves a stored number into it. Two tests walk the
 * kinds by number up to parameter_kind_count, so that count has to follow the enumeration. Labels
 * depend on the current language and are read under an override.
 */
#include "i18n/parameter_kind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "format/language.h"

namespace vq {
namespace parameter_kind_test {

// The loops rely on kinds numbered from 0 without gaps; a gap would produce a value that names no
// kind.
ParameterKind kind_at(int i) { return static_cast<ParameterKind>(i); }

TEST(UnitLabel, GivesUnitRangeAndWholeNumberFlag) {
    const UnitRange width = unit_label(ParameterKind::Width);
    EXPECT_EQ(width.unit, "mm");
    EXPECT_EQ(width.min, 100);
    EXPECT_EQ(width.max, 6000);
    EXPECT_FALSE(width.integer);

    const UnitRange coefficient = unit_label(ParameterKind::Coefficient);
    EXPECT_EQ(coefficient.unit, "");
    EXPECT_EQ(coefficient.min, -100);
    EXPECT_EQ(coefficient.max, 100);

    const UnitRange image = unit_label(ParameterKind::ImageSize);
    EXPECT_EQ(image.unit, "px");
    EXPECT_EQ(image.min, 64);
    EXPECT_EQ(image.max, 3840);
    EXPECT_TRUE(image.integer);

    EXPECT_EQ(unit_label(ParameterKind::Density).unit, "kg/m\u00b3");
    EXPECT_EQ(unit_label(ParameterKind::SlopeAngle).unit, "\u00b0");
    // This is 2^32 - 1, which a double holds exactly, so an exact comparison is sound.
    EXPECT_EQ(unit_label(ParameterKind::Identifier).max, 4294967295.0);
    EXPECT_EQ(unit_label(ParameterKind::Parameter).min, -1e12);
}

TEST(UnitLabel, EveryKindHasAnOrderedRangeWithWholeBoundsWhereWholeNumbersAreAsked) {
    // These are the kinds whose minimum is below zero. The check works both ways: a new kind with
    // a negative minimum must be added here, and a listed kind must keep one.
    const std::set<ParameterKind> signed_kinds = {
        ParameterKind::CurvedWallBulge, ParameterKind::Position,  ParameterKind::Rotation,
        ParameterKind::Margin,          ParameterKind::PriceVariation, ParameterKind::Parameter,
        ParameterKind::IntegerParameter, ParameterKind::Coefficient};
    for (int i = 0; i < parameter_kind_count; ++i) {
        const UnitRange range = unit_label(kind_at(i));
        EXPECT_LT(range.min, range.max) << i;
        // Fractional bounds would break the clamp-then-round order of bring_into_range: with a
        // maximum of 12.5, a larger value would be clamped to 12.5 and could round to 13, outside
        // the range.
        if (range.integer) {
            EXPECT_EQ(range.min, std::trunc(range.min)) << i;
            EXPECT_EQ(range.max, std::trunc(range.max)) << i;
        }
        EXPECT_EQ(range.min < 0, signed_kinds.contains(kind_at(i))) << i;
    }
}

struct AdmitCase {
    ParameterKind kind;
    double value;
    bool admitted;
};

// Both bounds are admitted. 2.5 is refused for Effort, which asks for whole numbers, but accepted
// for Quantity, whose own range does not. Infinity and NaN are refused.
TEST(UnitLabel, AdmitsBoundsAndWholeNumbersOnly) {
    const double inf = std::numeric_limits<double>::infinity();
    const AdmitCase cases[] = {
        {ParameterKind::Effort, 1, true},        {ParameterKind::Effort, 5, true},
        {ParameterKind::Effort, 0, false},       {ParameterKind::Effort, 6, false},
        {ParameterKind::Effort, 2.5, false},     {ParameterKind::Quantity, 2.5, true},
        {ParameterKind::Leaves, 1, false},       {ParameterKind::Hinges, 1, false},
        {ParameterKind::Identifier, 4294967295.0, true},
        {ParameterKind::ExchangeRate, 0, false}, {ParameterKind::Dimension, inf, false},
        {ParameterKind::Dimension, std::nan(""), false},
    };
    for (const AdmitCase& c : cases) {
        EXPECT_EQ(admits(unit_label(c.kind), c.value), c.admitted)
            << static_cast<int>(c.kind) << " " << c.value;
    }
}

// lower and upper are the limits asked for; min and max are the bounds that must result.
struct NarrowCase {
    ParameterKind kind;
    double lower, upper;
    double min, max;
};

// The bounds can only tighten, and a NaN or infinite limit leaves the kind's own bound in place.
// If they cross, the maximum is raised to the minimum. Width runs from 100 to 6000: asking for
// 7000 to 8000 gives a minimum of 7000 and a maximum of 6000, which becomes 7000. The result can
// therefore lie outside the kind's own range.
TEST(UnitLabel, NarrowingNeverGivesAnEmptyRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const NarrowCase cases[] = {
        {ParameterKind::Dimension, -inf, 5000, 0, 5000},
        {ParameterKind::ImageSize, 200, 1600, 200, 1600},
        {ParameterKind::Width, 7000, 8000, 7000, 7000},
        {ParameterKind::Width, 10, 50, 100, 100},
        {ParameterKind::Width, nan, 3000, 100, 3000},
        {ParameterKind::Width, 300, nan, 300, 6000},
        {ParameterKind::Width, -inf, inf, 100, 6000},
    };
    for (const NarrowCase& c : cases) {
        const UnitRange narrowed = narrow_range(unit_label(c.kind), c.lower, c.upper);
        EXPECT_EQ(narrowed.min, c.min) << c.lower << " " << c.upper;
        EXPECT_EQ(narrowed.max, c.max) << c.lower << " " << c.upper;
        EXPECT_EQ(narrowed.unit, unit_label(c.kind).unit);
    }
}

TEST(UnitLabel, StoredValuesAreClampedThenRoundedForWholeNumberKinds) {
    const UnitRange drawers = unit_label(ParameterKind::Drawers);
    EXPECT_EQ(bring_into_range(drawers, 14), 12);
    EXPECT_EQ(bring_into_range(drawers, 3.5), 4);
    EXPECT_EQ(bring_into_range(drawers, 3), 3);
    EXPECT_EQ(bring_into_range(unit_label(ParameterKind::MobileShelves), -2.5), 0);
    EXPECT_EQ(bring_into_range(unit_label(ParameterKind::Width), 80), 100);
}

TEST(ParamKindLabel, FrenchSourceTextsAreDistinctAndFollowTheLanguage) {
    LanguageOverride french(Language::French);
    std::set<std::string> labels;
    // A set drops duplicates, so its size equals the number of kinds only if no two share a label.
    for (int i = 0; i < parameter_kind_count; ++i) labels.emplace(param_kind_label(kind_at(i)));
    EXPECT_EQ(labels.size(), static_cast<std::size_t>(parameter_kind_count));
    EXPECT_EQ(param_kind_label(ParameterKind::DimensionOrAuto), "Cote (0 = automatique)");
    EXPECT_EQ(param_kind_label(ParameterKind::EdgeTrim), "Enlèvement de l'affleureuse");
    EXPECT_EQ(param_kind_label(ParameterKind::ValidityDays), "Validité (jours)");
    {
        // Overrides nest: this inner one decides until its block ends.
        LanguageOverride english(Language::English);
        EXPECT_EQ(param_kind_label(ParameterKind::Price), "Prices");
        EXPECT_EQ(param_kind_label(ParameterKind::Rank), "Index");
        EXPECT_EQ(param_kind_label(ParameterKind::Position), "Position");
        EXPECT_EQ(param_kind_label(ParameterKind::Coefficient), "Coefficient");
    }
    // "Prix" names prices in general: plural in every language.
    const std::pair<Language, const char*> prices[] = {{Language::Spanish, "Precios"},
                                                       {Language::German, "Preise"},
                                                       {Language::Italian, "Prezzi"},
                                                       {Language::Portuguese, "Preços"}};
    for (const auto& [language, label] : prices) {
        // One override per turn, destroyed before the next is made, so no language carries over.
        LanguageOverride other(language);
        EXPECT_EQ(param_kind_label(ParameterKind::Price), label);
    }
}

}  // namespace
}  // namespace vq
