// The library's pricing, labour and machining settings read from the project's tree.

#include "model/pricing_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model_fixtures.h"

namespace vq {
namespace pricing_json_test {

using test::error_of;
using test::tree_of;

using Case = test::ErrorCase;

// Checks the readers of the pricing settings and of the labour, machining and enumeration values
// that go with them. Structures are accepted as objects or as arrays by position, and the tests
// settle which members may be left out, what they then become and which error is given first.
// Successful readings are compared with structures built from the defaults and changed only where
// the text says so. Labour is tested both inside the pricing and through its own readers. This
// list of names ends the message for an unknown post, so its order and punctuation must match
// exactly.
const std::string all_posts =
    "one of `cutting`, `edging`, `machining`, `assembly_base`, `assembly_wall`, `assembly_tall`, `drawers`, `doors`, "
    "`handles`, `installation`, `worktop_cutouts`, `worktop_fitting`, `worktop_joints`, `delivery`";

// Sets only the three members that the reader requires and leaves the rest at their defaults. It
// returns a fresh copy, so each test can change its own expectation.
PricingSettings three_percentages() {
    PricingSettings pricing;
    pricing.waste_pct = 10;
    pricing.margin_pct = 30;
    pricing.vat_pct = 20;
    return pricing;
}

TEST(PricingJson, FixtureReadsFieldByField) {
    // Not const, because the subtrees are moved out of it below.
    auto fixture = test::model_fixture("pricing.json");
    PricingSettings expected;
    expected.waste_pct = 8.5;
    expected.margin_pct = 35;
    expected.vat_pct = 7.25;
    expected.currency = Currency::Usd;
    expected.units = Units::Imperial;
    expected.region = MarketRegion::Usa;
    expected.rate_date = "2024-03-01";
    expected.panel_mode = PanelMode::WholeSheetsResale;
    expected.offcut_reuse_pct = 40;
    expected.edge_overlength_mm = 30;
    expected.edge_roll_m = 50;
    expected.labor.workshop_rate = 62;
    expected.labor.site_rate = 58.5;
    expected.labor.margin_pct = 15;
    expected.labor.delivery_flat = 120;
    expected.labor.delivery_per_km = 1.2;
    // Each setting holds whether the post is enabled, its minutes and its forced quantity, which
    // has no value in the first two. The assignment drops the default posts, so the fixture must
    // give exactly these three.
    expected.labor.posts = {
        {LaborPost::cutting, {true, 4, std::nullopt}},
        {LaborPost::doors, {false, 6, std::nullopt}},
        {LaborPost::delivery, {true, 0, 35.0}},
    };

    // Each reader call takes over its own subtree. Moving out "object" leaves "array" intact, and
    // neither key is read again.
    EXPECT_EQ(pricing_settings_from_value(std::move(fixture["object"])), expected);
    EXPECT_EQ(pricing_settings_from_value(std::move(fixture["array"])), expected);
}

TEST(PricingJson, LeftOutKeysTakeTheirDefaults) {
    const PricingSettings expected = three_percentages();
    // These two checks pin the defaults themselves. The comparisons below would still hold if the
    // structure and the reader changed together.
    EXPECT_EQ(expected.currency, Currency::Eur);
    EXPECT_EQ(expected.labor, default_labor_settings());
    EXPECT_EQ(pricing_settings_from_value(tree_of(R"({"waste_pct": 10, "margin_pct": 30, "vat_pct": 20})")), expected);
    EXPECT_EQ(pricing_settings_from_value(tree_of("[10, 30, 20]")), expected);
    // An empty labour object gives the same result as no labour key at all: the default labour
    // settings, posts included.
    EXPECT_EQ(
        pricing_settings_from_value(tree_of(R"({"waste_pct": 10, "margin_pct": 30, "vat_pct": 20, "labor": {}})")),
        expected);

    // Given posts replace the default posts entirely.
    PricingSettings no_posts = expected;
    // Only the posts are emptied. The rates stay at their defaults, so an empty "posts" must not
    // clear the rest of the labour settings.
    no_posts.labor.posts.clear();
    EXPECT_EQ(pricing_settings_from_value(
                  tree_of(R"({"waste_pct": 10, "margin_pct": 30, "vat_pct": 20, "labor": {"posts": {}}})")),
              no_posts);
    PricingSettings one_post = no_posts;
    // The text gives only the minutes, so the post comes out enabled and with no forced quantity.
    one_post.labor.posts[LaborPost::doors] = {true, 8, std::nullopt};
    EXPECT_EQ(
        pricing_settings_from_value(tree_of(
            R"({"waste_pct": 10, "margin_pct": 30, "vat_pct": 20, "labor": {"posts": {"doors": {"minutes": 8}}}})")),
        one_post);

    // The array form of the pricing takes its labour settings from the twelfth element.
    PricingSettings array_labor = expected;
    // The labour settings are themselves in array form here: [70] sets the first member, the
    // workshop rate, and leaves the others at their defaults. The eleven elements before it repeat
    // default values, which is why a single member differs from expected.
    array_labor.labor.workshop_rate = 70;
    EXPECT_EQ(pricing_settings_from_value(
                  tree_of(R"([10, 30, 20, "Eur", "Metric", "France", "", "whole_sheets", 50, 50, 0, [70]])")),
              array_labor);
}

TEST(PricingJson, Errors) {
    // The three percentages are required in both forms, so [10, 30] is refused, though its message
    // counts all 12 fields. An object holding only waste_pct names margin_pct, the first one
    // missing. Optional members still refuse null, as rate_date and labor show. Variant names are
    // case-sensitive, and their message joins two choices with "or" but lists more after "one of".
    const Case cases[] = {
        {"null", "invalid type: null, expected struct PricingSettings"},
        {R"({"margin_pct": 30, "vat_pct": 20})", "missing field `waste_pct`"},
        {R"({"waste_pct": 10, "vat_pct": 20})", "missing field `margin_pct`"},
        {R"({"waste_pct": 10})", "missing field `margin_pct`"},
        {R"({"waste_pct": 10, "margin_pct": 30})", "missing field `vat_pct`"},
        {"[10, 30]", "invalid length 2, expected struct PricingSettings with 12 elements"},
        {"[]", "invalid length 0, expected struct PricingSettings with 12 elements"},
        {R"([10, 30, 20, "Eur", "Metric", "France", "", "whole_sheets", 50, 50, 0, {}, 1])",
         "invalid length 13, expected fewer elements in array"},
        {R"({"waste_pct": 10, "margin_pct": 30, "vat_pct": 20, "rate_date": null})",
         "invalid type: null, expected a string"},
        {R"({"waste_pct": "10", "margin_pct": 30, "vat_pct": 20})", "invalid type: string \"10\", expected f64"},
        {R"({"waste_pct": 10, "margin_pct": 30, "vat_pct": 20, "currency": "EUR"})",
         "unknown variant `EUR`, expected one of `Eur`, `Usd`, `Gbp`, `Cad`, `Aud`, `Chf`"},
        {R"({"waste_pct": 10, "margin_pct": 30, "vat_pct": 20, "region": "france"})",
         "unknown variant `france`, expected `France` or `Usa`"},
        {R"({"waste_pct": 10, "margin_pct": 30, "vat_pct": 20, "labor": null})",
         "invalid type: null, expected struct LaborSettings"},
        {R"({"waste_pct": 10, "margin_pct": 30, "vat_pct": 20, "labor": {"posts": {"Cutting": {}}}})",
         "unknown variant `Cutting`, expected " + all_posts},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(pricing_settings_from_value, c.text), c.message) << c.text;
}

TEST(LaborSettingsJson, Forms) {
    // No labour member is required, so both empty forms give the full defaults, including the
    // default posts.
    EXPECT_EQ(labor_settings_from_value(tree_of("{}")), default_labor_settings());
    EXPECT_EQ(labor_settings_from_value(tree_of("[]")), default_labor_settings());
    LaborSettings rates = default_labor_settings();
    rates.workshop_rate = 60;
    rates.site_rate = 45;
    // The array is read by position, workshop rate first and site rate second. The members after
    // its end keep their defaults.
    EXPECT_EQ(labor_settings_from_value(tree_of("[60, 45]")), rates);

    // Posts are keyed by name and so accept only a map, unlike the structures, which also accept
    // arrays. They are the sixth and last labour member, so the 7 after them makes the array too
    // long.
    const Case cases[] = {
        {"7", "invalid type: integer `7`, expected struct LaborSettings"},
        {R"({"posts": []})", "invalid type: sequence, expected a map"},
        {R"({"posts": {"doors": 5}})", "invalid type: integer `5`, expected struct LaborPostSetting"},
        {"[1, 2, 3, 4, 5, {}, 7]", "invalid length 7, expected fewer elements in array"},
        {R"({"site_rate": null})", "invalid type: null, expected f64"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(labor_settings_from_value, c.text), c.message) << c.text;
}

TEST(LaborPostsJson, Forms) {
    // One text mixes the ways to write a setting: a full array, an object with a null quantity,
    // and an empty array, which gives an enabled post with 0 minutes and no forced quantity.
    const auto posts = labor_posts_from_value(tree_of(
        R"({"delivery": [true, 0, 42], "cutting": {"forced_qty": null}, "doors": [false, 12, 3], "edging": []})"));
    ASSERT_TRUE(posts);
    // The map orders its entries by key, so the order of the posts in the text has no effect on
    // the comparison.
    const std::map<LaborPost, LaborPostSetting> expected{
        {LaborPost::cutting, {true, 0, std::nullopt}},
        {LaborPost::edging, {true, 0, std::nullopt}},
        {LaborPost::doors, {false, 12, 3.0}},
        {LaborPost::delivery, {true, 0, 42.0}},
    };
    EXPECT_EQ(*posts, expected);
    // This reader adds no default posts of its own: an empty map stays empty.
    EXPECT_EQ(labor_posts_from_value(tree_of("{}")), (std::map<LaborPost, LaborPostSetting>{}));

    // In the last case null is accepted as the third element, meaning no forced quantity. The
    // fourth element is what makes the array too long.
    const Case cases[] = {
        {"[]", "invalid type: sequence, expected a map"},
        {R"({"Cutting": {}})", "unknown variant `Cutting`, expected " + all_posts},
        {R"({"doors": {"enabled": 1}})", "invalid type: integer `1`, expected a boolean"},
        {R"({"doors": {"forced_qty": "3"}})", "invalid type: string \"3\", expected f64"},
        {R"({"doors": [true, 1, null, 4]})", "invalid length 4, expected fewer elements in array"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(labor_posts_from_value, c.text), c.message) << c.text;
}

TEST(PricingEnumerationsJson, Names) {
    // A variant can be written as its name alone or as a map whose single key is the name and
    // whose value is null.
    EXPECT_EQ(units_from_value(tree_of(R"({"Imperial": null})")), Units::Imperial);
    EXPECT_EQ(units_from_value(tree_of(R"("Metric")")), Units::Metric);
    EXPECT_EQ(panel_mode_from_value(tree_of(R"("area_with_waste")")), PanelMode::AreaWithWaste);
    EXPECT_EQ(panel_mode_from_value(tree_of(R"("whole_sheets_resale")")), PanelMode::WholeSheetsResale);
    EXPECT_EQ(error_of(units_from_value, R"("imperial")"),
              "unknown variant `imperial`, expected `Metric` or `Imperial`");
    EXPECT_EQ(error_of(panel_mode_from_value, R"("area")"),
              "unknown variant `area`, expected one of `whole_sheets`, `area_with_waste`, `whole_sheets_resale`");
}

TEST(MachiningPricesJson, Forms) {
    // The values stand in the order groove, rebate, calibrage, which is also the order of the
    // array form.
    const MachiningPrices expected{1, 2.5, 0};
    EXPECT_EQ(machining_prices_from_value(tree_of(R"({"groove_per_m": 1, "rebate_per_m": 2.5, "calibrage_per_m": 0,
                                                      "other": null})")),
              expected);
    EXPECT_EQ(machining_prices_from_value(tree_of("[1, 2.5, 0]")), expected);

    // All three prices are required. A wrong type is reported before a missing field:
    // {"groove_per_m": true} lacks two prices but is refused for its boolean. Where two members
    // have a wrong type, groove_per_m is reported although the text gives it second, because its
    // key sorts before rebate_per_m.
    const Case cases[] = {
        {R"({"groove_per_m": true})", "invalid type: boolean `true`, expected f64"},
        {R"({"groove_per_m": 1})", "missing field `rebate_per_m`"},
        {R"({"rebate_per_m": null, "groove_per_m": false})", "invalid type: boolean `false`, expected f64"},
        {"[1, 2]", "invalid length 2, expected struct MachiningPrices with 3 elements"},
        {"[1, 2, 3, 4]", "invalid length 4, expected fewer elements in array"},
        {"3", "invalid type: integer `3`, expected struct MachiningPrices"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(machining_prices_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
