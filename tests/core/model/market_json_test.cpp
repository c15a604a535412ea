// What a change of market leaves in the materials library, read from the tree.

#include "model/market_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model/hardware_json.h"
#include "model_fixtures.h"

namespace vq {
namespace market_json_test {

using test::error_of;
using test::tree_of;

using Case = test::ErrorCase;

// A hardware catalogue holding only its four required lists.
constexpr const char* bare_hardware = R"({"fasteners": [], "hinges": [], "shelf_pins": [], "runners": []})";

// A bad text is reported with a non-fatal check and an empty library is returned, so the calling
// test runs on. The fatal ASSERT macros would not compile here, as they need a function returning
// void.
HardwareLibrary read_hardware(std::string_view text) {
    auto read = hardware_library_from_value(tree_of(text));
    EXPECT_TRUE(read) << text;
    return read ? std::move(*read) : HardwareLibrary{};
}

// A memo with all nine keys, `panels` replaced by `panels`.
std::string memo_with_panels(std::string_view panels) {
    // The argument is pasted in unquoted, so it has to be JSON text itself: "[]" gives a readable
    // memo, "{}" one whose panels have the wrong type. The machining and hardware values are
    // valid, which leaves the panels as the only possible cause of an error.
    return R"({"region": "France", "currency": "Eur", "vat_pct": 20, "units": "Metric", "rate": 1, "panels": )" +
           std::string(panels) + R"(, "edges": [], "machining": [0.03, 0.03, 0.1], "hardware": )" + bare_hardware + "}";
}

// The same memo is stored twice in the fixture, once with named members and once as an array by
// position, and both must give the same value. Each member is moved out of the fixture, so it can
// be read only once.
TEST(MarketMemoJson, FixtureReadsFieldByField) {
    auto fixture = test::model_fixture("market.json");
    MarketMemo expected;
    expected.region = MarketRegion::Usa;
    expected.currency = Currency::Usd;
    expected.vat_pct = 8.25;
    expected.units = Units::Imperial;
    expected.rate = 1.1;
    // The first two entries share a name but differ in price. The comparison holds only if the
    // reader keeps duplicates and their order, so these prices cannot be read into a container
    // keyed by name.
    expected.panels = {{"Mélaminé blanc 19 mm", 12.5}, {"Mélaminé blanc 19 mm", 13}, {"MDF 10 mm", 9.0}};
    expected.edges = {{"Chant blanc 23x0,8", 0.35}};
    expected.machining = {0.04, 0.05, 0.2};
    expected.hardware = read_hardware(bare_hardware);

    EXPECT_EQ(market_memo_from_value(std::move(fixture["memo_object"])), expected);
    EXPECT_EQ(market_memo_from_value(std::move(fixture["memo_array"])), expected);
    // null is a successful read that yields no memo, not an error. Other wrong types, such as the
    // 5 in the next test, do fail.
    EXPECT_EQ(market_memo_from_value(tree_of("null")), std::nullopt);
}

TEST(MarketMemoJson, Errors) {
    // Seven of the nine members, without braces, so that a case can add to them. With machining
    // added the error names `hardware`; with nothing added it names `machining`, because only the
    // first missing field in member order is reported.
    const std::string head = R"("region": "France", "currency": "Eur", "vat_pct": 20, "units": "Metric", "rate": 1,
                                "panels": [], "edges": [])";
    // A faulty value is reported ahead of missing members: {"currency": "EUR"} lacks eight of
    // them, yet the message is about the variant. Numbers in quotes are not converted, and names
    // must match in case. In array form all nine positions are needed, so 8 elements are too few
    // and 10 too many, each with its own wording.
    const Case cases[] = {
        {"{" + head + R"(, "machining": [1, 2, 3]})", "missing field `hardware`"},
        {"{" + head + "}", "missing field `machining`"},
        {"5", "invalid type: integer `5`, expected struct MarketMemo"},
        {memo_with_panels("{}"), "invalid type: map, expected a sequence"},
        {memo_with_panels("[[]]"), "invalid length 0, expected a tuple of size 2"},
        {memo_with_panels(R"([["Blanc"]])"), "invalid length 1, expected a tuple of size 2"},
        {memo_with_panels(R"([["Blanc", 42.5, 1]])"), "invalid length 3, expected fewer elements in array"},
        {memo_with_panels(R"([{"Blanc": 42.5}])"), "invalid type: map, expected a tuple of size 2"},
        {memo_with_panels(R"([["Blanc", "42.5"]])"), "invalid type: string \"42.5\", expected f64"},
        {memo_with_panels(R"([[19, 42.5]])"), "invalid type: integer `19`, expected a string"},
        {memo_with_panels(R"([["Blanc", null]])"), "invalid type: null, expected f64"},
        {R"({"currency": "EUR"})", "unknown variant `EUR`, expected one of `Eur`, `Usd`, `Gbp`, `Cad`, `Aud`, `Chf`"},
        {R"({"region": "france"})", "unknown variant `france`, expected `France` or `Usa`"},
        {R"({"units": "metric"})", "unknown variant `metric`, expected `Metric` or `Imperial`"},
        {R"({"machining": {"groove_per_m": 1}})", "missing field `rebate_per_m`"},
        {R"(["France", "Eur", 20, "Metric", 1, [], [], [1, 2, 3]])",
         "invalid length 8, expected struct MarketMemo with 9 elements"},
        {R"(["France", "Eur", 20, "Metric", 1, [], [], [1, 2, 3], [[], [], [], []], 0])",
         "invalid length 10, expected fewer elements in array"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(market_memo_from_value, c.text), c.message) << c.text;
    // Counterpart to the cases above: the helper's text reads without error when the panels are an
    // empty list, so the failures there come from the panels put in.
    EXPECT_TRUE(market_memo_from_value(tree_of(memo_with_panels("[]"))));
}

TEST(MarketOriginJson, FixtureReadsFieldByField) {
    auto fixture = test::model_fixture("market.json");
    MarketOrigin panel_origin;
    panel_origin.to = MarketRegion::Usa;
    panel_origin.replaced_by = "White melamine 3/4\"";
    // The optional panel must be given a value before its members are set through the arrow. The
    // edge of this origin is left empty.
    panel_origin.panel = PanelMaterial{};
    panel_origin.panel->name = "Mélaminé blanc 19 mm";
    panel_origin.panel->thickness = 19;
    panel_origin.panel->price_per_m2 = 12.5;
    panel_origin.panel->sheet = {2800, 2070};
    panel_origin.panel->color = {1, 1, 1};
    // This is 2^64 - 1, the largest 64-bit unsigned value. A double cannot hold it and would round
    // it to 2^64, so the comparison holds only if the reader keeps integers exact on the way from
    // the text to the index.
    panel_origin.index = 18446744073709551615u;
    panel_origin.added = false;
    panel_origin.slots = {0, 3, 7};
    panel_origin.slot_count = 8;

    MarketOrigin edge_origin;
    edge_origin.to = MarketRegion::France;
    edge_origin.replaced_by = "Chant blanc 23x0,8";
    // The mirror of the first origin: the edge is set and the panel left empty. Its slots are not
    // assigned either, so the fixture must give an empty list, in agreement with the slot count of
    // 0.
    edge_origin.edge =
        EdgeMaterial{"White edge 7/8\"", 0.5, 0.4, {1, 1, 1}, EdgeKind::Abs, "", "", PriceSource::Unknown};
    edge_origin.index = 2;
    edge_origin.added = true;
    edge_origin.slot_count = 0;

    const std::vector<MarketOrigin> expected{panel_origin, edge_origin};
    // Whole lists are compared, so the number of origins and their order count as well as their
    // members.
    EXPECT_EQ(market_origins_from_value(std::move(fixture["origins_object"])), expected);
    EXPECT_EQ(market_origins_from_value(std::move(fixture["origins_array"])), expected);
}

TEST(MarketOriginJson, Forms) {
    // The panel is null and the edge is left out altogether. Both must read as none, so for these
    // two members null and absence mean the same.
    const auto neither = market_origins_from_value(tree_of(
        R"([{"to": "France", "replaced_by": "X", "panel": null, "index": 0, "added": false, "slots": [],
             "slot_count": 0}])"));
    ASSERT_TRUE(neither);
    ASSERT_EQ(neither->size(), 1u);
    EXPECT_FALSE((*neither)[0].panel || (*neither)[0].edge);
    // An array has no names, so a member in the middle cannot be skipped: null holds the places of
    // the panel and the edge, and the result must equal the object form above.
    EXPECT_EQ(market_origins_from_value(tree_of(R"([["France", "X", null, null, 0, false, [], 0]])")), neither);
    EXPECT_EQ(market_origins_from_value(tree_of("[]")), std::vector<MarketOrigin>{});

    // The required members except index, which each case puts first with its own faulty value.
    const std::string rest = R"("to": "France", "replaced_by": "X", "added": false, "slots": [], "slot_count": 0)";
    // For a short array the length in the message is the position of the first required value that
    // is absent, counted from 0. The panel and the edge may be absent, so ["France", "X"] is
    // reported as length 4, the place of index, just like ["France", "X", null, null]. An index
    // must be written as a non-negative integer: 2.0 is refused although it is whole. The trailing
    // space in "Usa " is enough to make the name unknown.
    const Case cases[] = {
        {"null", "invalid type: null, expected a sequence"},
        {"[7]", "invalid type: integer `7`, expected struct MarketOrigin"},
        {R"([{"index": -1, )" + rest + "}]", "invalid value: integer `-1`, expected usize"},
        {R"([{"index": 2.0, )" + rest + "}]", "invalid type: floating point `2.0`, expected usize"},
        {R"([{"index": "2", )" + rest + "}]", "invalid type: string \"2\", expected usize"},
        {R"([{"index": 0, "to": "France", "replaced_by": "X", "added": false, "slots": [0, 3.5], "slot_count": 0}])",
         "invalid type: floating point `3.5`, expected usize"},
        {R"([{"index": 0, "to": "France", "replaced_by": "X", "added": false, "slots": {}, "slot_count": 0}])",
         "invalid type: map, expected a sequence"},
        {R"([{"index": 0, "to": "France", "replaced_by": "X", "added": false, "slots": [], "slot_count": null}])",
         "invalid type: null, expected usize"},
        {R"([{"index": 0, "to": "France", "replaced_by": null, "added": false, "slots": [], "slot_count": 0}])",
         "invalid type: null, expected a string"},
        {R"([{"index": 0, "to": "France", "replaced_by": "X", "added": false, "slots": []}])",
         "missing field `slot_count`"},
        {R"([{"index": 0, "to": "France", "replaced_by": "X", "panel": {"name": "P"}, "added": false, "slots": [],
              "slot_count": 0}])",
         "missing field `thickness`"},
        {R"([["France"]])", "invalid length 1, expected struct MarketOrigin with 8 elements"},
        {R"([[]])", "invalid length 0, expected struct MarketOrigin with 8 elements"},
        {R"([["France", "X"]])", "invalid length 4, expected struct MarketOrigin with 8 elements"},
        {R"([["France", "X", null, null]])", "invalid length 4, expected struct MarketOrigin with 8 elements"},
        {R"([["France", "X", null, null, 0]])", "invalid length 5, expected struct MarketOrigin with 8 elements"},
        {R"([["France", "X", null, null, 0, true, []]])",
         "invalid length 7, expected struct MarketOrigin with 8 elements"},
        {R"([["France", "X", null, null, 0, true, [], 0, 0]])", "invalid length 9, expected fewer elements in array"},
        {R"([["Usa ", "X", null, null, 0, true, [], 0]])", "unknown variant `Usa `, expected `France` or `Usa`"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(market_origins_from_value, c.text), c.message) << c.text;
}

TEST(PriceEntryJson, Forms) {
    // The prices are given with "b" before "a", while the expected entry and the array form below
    // list "a" first. All must be equal, so the order of the keys in the text has no effect. The
    // integer 18 reads as 18.0.
    const auto entry =
        price_entry_from_value(tree_of(R"({"currency": "Gbp", "rate": 0.85, "prices": {"b": 42.5, "a": 18}})"));
    // Two layers are checked before the double dereference: first that reading succeeded, then
    // that an entry is present, since null reads successfully as none.
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->has_value());
    EXPECT_EQ(**entry, (PriceEntry{Currency::Gbp, 0.85, {{"a", 18.0}, {"b", 42.5}}}));
    EXPECT_EQ(price_entry_from_value(tree_of(R"(["Gbp", 0.85, {"a": 18, "b": 42.5}])")), entry);
    EXPECT_EQ(price_entry_from_value(tree_of(R"(["Eur", 1, {}])")), (PriceEntry{Currency::Eur, 1, {}}));
    EXPECT_EQ(price_entry_from_value(tree_of("null")), std::nullopt);

    // Unlike the panels of a memo, prices must be an object; a list of name and price pairs is
    // refused. Once an entry is given, all three of its members are required in either form.
    const Case cases[] = {
        {R"({"currency": "Eur", "rate": 1})", "missing field `prices`"},
        {R"({"currency": "Eur", "rate": 1, "prices": {"a": null}})", "invalid type: null, expected f64"},
        {R"({"currency": "Eur", "rate": 1, "prices": [["a", 1]]})", "invalid type: sequence, expected a map"},
        {R"({"currency": "euro", "rate": 1, "prices": {}})",
         "unknown variant `euro`, expected one of `Eur`, `Usd`, `Gbp`, `Cad`, `Aud`, `Chf`"},
        {R"(["Eur", 1])", "invalid length 2, expected struct PriceEntry with 3 elements"},
        {R"(["Eur", 1, {}, 0])", "invalid length 4, expected fewer elements in array"},
        {R"("Eur")", "invalid type: string \"Eur\", expected struct PriceEntry"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(price_entry_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
