// The project's materials library, with its handle and edge-matching settings, read from the tree.

#include "model/material_library_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model/default_catalogue.h"
#include "model/hardware_json.h"
#include "model_fixtures.h"

namespace vq {
namespace material_library_json_test {

using test::error_of;
using test::tree_of;

using Case = test::ErrorCase;

TEST(HandleSettingsJson, EmptyFormsGiveTheDefaults) {
    // Written out as literals in member order, so a change to a built-in default shows up here and
    // not only as a reader that agrees with itself.
    const HandleSettings defaults{
        "Poignée barre 128 mm", HandleOrientation::Vertical, 35, DrawerHandlePosition::Top, 30, 1000, 900, 5};
    EXPECT_EQ(default_handle_settings(), defaults);
    EXPECT_EQ(handle_settings_from_value(tree_of("{}")), defaults);
    EXPECT_EQ(handle_settings_from_value(tree_of("[]")), defaults);
    // A key the reader does not know is skipped along with its value, so neither the name nor the
    // 3 causes an error.
    EXPECT_EQ(handle_settings_from_value(tree_of(R"({"poignee": 3})")), defaults);
}

TEST(HandleSettingsJson, Values) {
    // Left out, the handle is the default one; null means no handle at all.
    HandleSettings no_handle = default_handle_settings();
    no_handle.handle.reset();
    EXPECT_EQ(handle_settings_from_value(tree_of(R"({"handle": null})")), no_handle);

    // Only two members differ from the defaults. The second is given as {"Centered": null}, an
    // object with the variant's name as its single key, which must mean the same as the plain
    // string "Centered".
    HandleSettings turned = default_handle_settings();
    turned.door_orientation = HandleOrientation::Horizontal;
    turned.drawer_position = DrawerHandlePosition::Centered;
    EXPECT_EQ(handle_settings_from_value(
                  tree_of(R"({"door_orientation": "Horizontal", "drawer_position": {"Centered": null}})")),
              turned);

    // An array may stop early. The two values given fill the first two positions, and the six
    // after them keep their defaults. null in the first position means no handle, as it does under
    // the key.
    HandleSettings array_form = no_handle;
    array_form.door_orientation = HandleOrientation::Horizontal;
    EXPECT_EQ(handle_settings_from_value(tree_of(R"([null, "Horizontal"])")), array_form);

    // Each value differs from its default, and the six numbers differ from one another. A member
    // that was ignored, or two that were swapped, would therefore break the comparison.
    const HandleSettings every{
        "Bouton Ø30", HandleOrientation::Horizontal, 40, DrawerHandlePosition::Centered, 25.5, 1100, 800, 4};
    EXPECT_EQ(
        handle_settings_from_value(tree_of(R"(["Bouton Ø30", "Horizontal", 40, "Centered", 25.5, 1100, 800, 4])")),
        every);
    // The same settings with the keys in reverse order: the object form goes by name, not by
    // place.
    EXPECT_EQ(handle_settings_from_value(tree_of(
                  R"({"hole_diameter": 4, "double_above": 800, "column_height": 1100, "drawer_top": 25.5,
                      "drawer_position": "Centered", "edge_distance": 40, "door_orientation": "Horizontal",
                      "handle": "Bouton Ø30"})")),
              every);
}

TEST(HandleSettingsJson, Errors) {
    // An empty object or array is enough for all defaults, but null is not. Inside the settings
    // null is accepted for the handle alone; a number or an orientation may be left out but not
    // null. The last array has eight good values and one more, so its length of 9 is the fault.
    const Case cases[] = {
        {"null", "invalid type: null, expected struct HandleSettings"},
        {R"({"handle": 12})", "invalid type: integer `12`, expected a string"},
        {R"({"drawer_position": "centered"})", "unknown variant `centered`, expected `Top` or `Centered`"},
        {R"({"door_orientation": "vertical"})", "unknown variant `vertical`, expected `Vertical` or `Horizontal`"},
        {R"({"door_orientation": null})", "invalid type: null, expected string or map"},
        {R"({"edge_distance": "40"})", "invalid type: string \"40\", expected f64"},
        {R"({"edge_distance": null})", "invalid type: null, expected f64"},
        {R"([null, "Vertical", 35, "Top", 30, 1000, 900, 5, 0])", "invalid length 9, expected fewer elements in array"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(handle_settings_from_value, c.text), c.message) << c.text;
    // An integer in the text serves for a floating-point member, whereas the quoted "40" above
    // does not.
    EXPECT_EQ(handle_settings_from_value(tree_of(R"({"edge_distance": 40})"))->edge_distance, 40.0);
}

TEST(EdgeMatchingJson, Forms) {
    // All four members have a default, so both empty forms give exactly this value. A shortened
    // array replaces the leading members only: [true, 1, 0.5] still ends with 0.4.
    const EdgeMatching defaults{true, 2.0, 0.8, 0.4};
    EXPECT_EQ(edge_matching_from_value(tree_of("{}")), defaults);
    EXPECT_EQ(edge_matching_from_value(tree_of("[]")), defaults);
    EXPECT_EQ(edge_matching_from_value(tree_of("[false]")), (EdgeMatching{false, 2.0, 0.8, 0.4}));
    EXPECT_EQ(edge_matching_from_value(tree_of("[true, 1, 0.5]")), (EdgeMatching{true, 1, 0.5, 0.4}));
    EXPECT_EQ(edge_matching_from_value(tree_of(R"({"auto": false, "hidden": 0})")), (EdgeMatching{false, 2, 0.8, 0}));

    // In the last case "Auto" is an unknown key because of its capital, so its 1 is skipped
    // without the boolean check that fails in the case before. The error comes from the null in
    // "front".
    const Case cases[] = {
        {"null", "invalid type: null, expected struct EdgeMatching"},
        {"[true, 1, 0.5, 0.4, 0]", "invalid length 5, expected fewer elements in array"},
        {R"({"auto": 1})", "invalid type: integer `1`, expected a boolean"},
        {R"({"Auto": 1, "front": null})", "invalid type: null, expected f64"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(edge_matching_from_value, c.text), c.message) << c.text;
}

TEST(MaterialLibraryJson, LeftOutMembersTakeTheirDefaults) {
    MaterialLibrary expected;
    // With no hardware in the text the reader supplies the built-in catalogue, so the expected
    // library is given the same one.
    expected.hardware = default_hardware_library();
    // These four checks are on the expected value, before anything is read. Without them the
    // comparisons below would show only that the reader agrees with a freshly constructed library,
    // whatever numbers that holds.
    EXPECT_EQ(expected.machining, (MachiningPrices{0.03, 0.03, 0.1}));
    EXPECT_EQ(expected.pricing, PricingSettings{});
    EXPECT_EQ(expected.shelf_clearance, 1.0);
    EXPECT_EQ(expected.handle_settings, default_handle_settings());

    EXPECT_EQ(material_library_from_value(tree_of(R"({"panels": [], "edges": []})")), expected);
    // Panels and edges are the only required members and come first, so an array may end after
    // them.
    EXPECT_EQ(material_library_from_value(tree_of("[[], []]")), expected);
    // null counts as none for the memo and the price entry. The origins are a plain list, so their
    // empty form is [] and null would be an error.
    EXPECT_EQ(material_library_from_value(tree_of(
                  R"({"panels": [], "edges": [], "market_memo": null, "price_entry": null, "market_origins": []})")),
              expected);
}

TEST(MaterialLibraryJson, AGivenCatalogueIsReadAfresh) {
    // The four required lists alone: the rest of the catalogue is what the hardware
    // reader gives for them, not the built-in catalogue the library starts from.
    const char* hardware = R"({"fasteners": [], "hinges": [], "shelf_pins": [], "runners": []})";
    // Read once alone and once inside a library: the same text has to give the same catalogue by
    // both routes.
    const auto alone = hardware_library_from_value(tree_of(hardware));
    ASSERT_TRUE(alone);
    const auto library = material_library_from_value(
        tree_of(std::string(R"({"panels": [], "edges": [], "hardware": )") + hardware + "}"));
    ASSERT_TRUE(library);
    EXPECT_EQ(library->hardware, *alone);
    // Shows that the check above can tell the two apart. If the bare catalogue happened to equal
    // the built-in one, a reader that ignored the given hardware would pass too.
    EXPECT_NE(library->hardware, default_hardware_library());
}

TEST(MaterialLibraryJson, FixtureReadsFieldByField) {
    auto fixture = test::model_fixture("material_library.json");
    MaterialLibrary expected;
    // The new panel starts with default members and only five are set below, so the fixture's
    // panel must hold default values for the rest.
    expected.panels.resize(1);
    expected.panels[0].name = "Mélaminé blanc 19 mm";
    expected.panels[0].thickness = 19;
    expected.panels[0].price_per_m2 = 12.5;
    expected.panels[0].sheet = {2800, 2070};
    expected.panels[0].color = {1, 1, 1};
    expected.edges = {
        EdgeMaterial{"Chant blanc 23x0,8", 0.8, 0.35, {1, 1, 1}, EdgeKind::Abs, "", "", PriceSource::Unknown}};
    // The fixture's hardware has only the four required lists, so the expected catalogue is built
    // by the hardware reader instead of being written out. The assertion has to come before the
    // dereference.
    const auto bare_hardware =
        hardware_library_from_value(tree_of(R"({"fasteners": [], "hinges": [], "shelf_pins": [], "runners": []})"));
    ASSERT_TRUE(bare_hardware);
    expected.hardware = *bare_hardware;
    expected.machining = {0.05, 0.04, 0.15};
    expected.pricing.waste_pct = 10;
    expected.pricing.margin_pct = 30;
    expected.pricing.vat_pct = 5.5;
    expected.edge_trim = 0.2;
    expected.recut_oversize = 2;
    expected.shelf_clearance = 1.5;
    expected.edge_matching = {false, 1, 0.8, 0};
    expected.handle_settings.handle.reset();
    // The memo is created with default members, and then only the VAT rate and the hardware are
    // set. The other members in the fixture must therefore match a default memo. Its hardware is a
    // catalogue of its own, equal here to the library's.
    expected.market_memo = MarketMemo{};
    expected.market_memo->vat_pct = 20;
    expected.market_memo->hardware = expected.hardware;
    // Aggregate values go by member order: region, replacement name, no panel, no edge, index 3,
    // added, slots {1}, slot count 2. The array form of an origin uses the same order.
    expected.market_origins = {MarketOrigin{MarketRegion::Usa, "X", std::nullopt, std::nullopt, 3, true, {1}, 2}};
    expected.price_entry = PriceEntry{Currency::Chf, 0.95, {{"Mélaminé blanc 19 mm", 13}}};

    EXPECT_EQ(material_library_from_value(std::move(fixture["object"])), expected);
    EXPECT_EQ(material_library_from_value(std::move(fixture["array"])), expected);
}

TEST(MaterialLibraryJson, Errors) {
    // What an empty object means depends on the member. Edge matching and handle settings accept
    // {}, as the long array shows, since all their members have defaults. Pricing, hardware and
    // the memo have required members, so {} fails on the first of them. null is likewise refused
    // for the hardware, although leaving it out is fine. The long array has 13 valid values and a
    // 14th that is one too many.
    const Case cases[] = {
        {"null", "invalid type: null, expected struct MaterialLibrary"},
        {"{}", "missing field `panels`"},
        {R"({"edges": []})", "missing field `panels`"},
        {R"({"panels": []})", "missing field `edges`"},
        {"[]", "invalid length 0, expected struct MaterialLibrary with 13 elements"},
        {"[[]]", "invalid length 1, expected struct MaterialLibrary with 13 elements"},
        {"[[], [], null]", "invalid type: null, expected struct HardwareLibrary"},
        {R"([[], [], {"fasteners": [], "hinges": [], "shelf_pins": [], "runners": []}, [1, 2, 3], [1, 2, 3],
             0, 0, 1, {}, {}, null, [], null, 0])",
         "invalid length 14, expected fewer elements in array"},
        {R"({"panels": {}, "edges": []})", "invalid type: map, expected a sequence"},
        {R"({"panels": [{"name": "P"}], "edges": []})", "missing field `thickness`"},
        {R"({"panels": [], "edges": [], "hardware": {}})", "missing field `fasteners`"},
        {R"({"panels": [], "edges": [], "machining": null})", "invalid type: null, expected struct MachiningPrices"},
        {R"({"panels": [], "edges": [], "pricing": {}})", "missing field `waste_pct`"},
        {R"({"panels": [], "edges": [], "edge_trim": "0.5"})", "invalid type: string \"0.5\", expected f64"},
        {R"({"panels": [], "edges": [], "shelf_clearance": null})", "invalid type: null, expected f64"},
        {R"({"panels": [], "edges": [], "edge_matching": null})", "invalid type: null, expected struct EdgeMatching"},
        {R"({"panels": [], "edges": [], "handle_settings": null})",
         "invalid type: null, expected struct HandleSettings"},
        {R"({"panels": [], "edges": [], "market_origins": null})", "invalid type: null, expected a sequence"},
        {R"({"panels": [], "edges": [], "market_memo": {}})", "missing field `region`"},
        {R"({"panels": [], "edges": [], "price_entry": 1})", "invalid type: integer `1`, expected struct PriceEntry"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(material_library_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
