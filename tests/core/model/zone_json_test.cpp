// The interior tree of a cabinet read from the project's tree: zones, splits
// and parts, compartments and their fronts.

#include "model/zone_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model_fixtures.h"

namespace vq {
namespace zone_json_test {

using test::error_of;
using test::read_ok;
using test::tree_of;

using Case = test::ErrorCase;

// A zone holding the content, or a leaf with the front.
std::string zone_with(const std::string& content) { return R"({"id": 1, "label": "A", "content": )" + content + "}"; }
// The front starts at column 76 of the resulting text. The positions expected in the text error
// test depend on this wrapper and on `zone_with`, so a change to the spacing of either one moves
// them.
std::string leaf_with(const std::string& front) {
    return zone_with(R"({"Leaf": {"mobile_shelves": 0, "front": )" + front + R"(, "inner_back": false}})");
}

// Sets just the shelf count. The rest comes from the defaults of `Leaf`: an open front, no shelf
// depth, no inner back and no rail.
Leaf open_leaf(std::uint32_t shelves = 0) {
    Leaf leaf;
    leaf.mobile_shelves = shelves;
    return leaf;
}

Zone zone(std::uint32_t id, std::string label, ZoneContent content) {
    return {id, std::move(label), std::move(content)};
}

// Checks that the object and array forms can be mixed freely at any level, and that optional
// members may be absent or null.
TEST(ZoneJson, LeavesAndSplitsInBothForms) {
    const ZoneContent two_shelves = open_leaf(2);
    // Member names are case-sensitive: `Front` with a capital is an unknown member and its 3 is
    // ignored. In the arrays the null for the shelf depth has to be written, because the front is
    // found by its position; the rail comes last and can be left out.
    for (const char* text : {R"({"Leaf": {"mobile_shelves": 2, "front": "Open", "inner_back": false}})",
                             R"({"Leaf": {"mobile_shelves": 2, "shelf_depth": null, "front": {"Open": null},
                                          "inner_back": false, "rail": null, "Front": 3}})",
                             R"({"Leaf": [2, null, "Open", false]})", R"({"Leaf": [2, null, "Open", false, null]})"}) {
        EXPECT_EQ(read_ok(zone_content_from_value, text), two_shelves) << text;
    }

    // The rail here gives `double` alone, so its height stays empty.
    Leaf railed = open_leaf(1);
    railed.shelf_depth = 320;
    railed.inner_back = true;
    railed.rail = HangingRail{std::nullopt, true};
    EXPECT_EQ(read_ok(zone_content_from_value, R"({"Leaf": [1, 320, "Open", true, {"double": true}]})"),
              ZoneContent(railed));

    // An absent `sliding`, a null one and an array that ends after the divider thickness must all
    // give a split without sliding panels.
    const ZoneContent bare_split = Split{SplitAxis::Stacked, {}, 19, std::nullopt};
    for (const char* text : {R"({"Split": {"axis": "Stacked", "parts": [], "divider_thickness": 19}})",
                             R"({"Split": {"axis": "Stacked", "parts": [], "divider_thickness": 19, "sliding": null}})",
                             R"({"Split": ["Stacked", [], 19]})"}) {
        EXPECT_EQ(read_ok(zone_content_from_value, text), bare_split) << text;
    }

    // A tree three splits deep, parts in both forms.
    const Zone deepest = zone(4, "", open_leaf(3));
    // A fixed size of -5 is read as it stands: the reader checks the type of a size, not whether
    // it makes sense.
    const Zone middle = zone(3, "Milieu", Split{SplitAxis::SideBySide, {{{PartSize::Fixed{-5}}, deepest}}, 0, {}});
    const Zone upper = zone(2, "Haut", Split{SplitAxis::Stacked, {{{PartSize::Weight{2}}, middle}}, 16, {}});
    // The expected tree is built from the inside out, each zone being copied into the part that
    // holds it, while the text below is written from the outside in.
    const Zone root = zone(
        1, "Meuble",
        Split{
            SplitAxis::SideBySide, {{{PartSize::Weight{1}}, upper}}, 19, Sliding{2, 30, std::nullopt, "Rail 2 voies"}});
    // The levels alternate between objects and arrays, and members come in different orders: the
    // root lists its parts last, and the innermost part gives `zone` before `size`. Position
    // counts in arrays, not in objects.
    const std::string text = R"({"id": 1, "label": "Meuble", "content": {"Split": {"axis": "SideBySide",
        "divider_thickness": 19, "sliding": [2, 30, null, "Rail 2 voies"],
        "parts": [{"size": {"Weight": 1}, "zone": [2, "Haut", {"Split": ["Stacked",
            [[{"Weight": 2}, {"id": 3, "label": "Milieu", "content": {"Split": {"axis": "SideBySide",
                "parts": [{"zone": [4, "", {"Leaf": [3, null, "Open", false]}], "size": {"Fixed": -5}}],
                "divider_thickness": 0}}}]], 16]}]}]}}})";
    EXPECT_EQ(read_ok(zone_from_value, text), root);
    // An error in the deepest leaf fails the whole tree.
    std::string faulty = text;
    // Replaces the eight characters "[3, null", which occur once in the text. The pattern has to
    // match the spacing above, because `replace` throws if `find` comes back empty-handed.
    faulty.replace(faulty.find("[3, null"), 8, "[3.5, null");
    // The message is that of the leaf itself, with no trace of the path that led to it.
    EXPECT_EQ(error_of(zone_from_value, faulty), "invalid type: floating point `3.5`, expected u32");

    EXPECT_EQ(read_ok(zone_from_value, R"([7, "", {"Leaf": [0, null, "Open", false]}])"), zone(7, "", open_leaf()));
}

// Works down from the zone to its content, leaf, split and parts. Each text holds one error, or
// has the expected one come first in reading order.
TEST(ZoneJson, ZoneErrors) {
    const std::string leaf = R"({"Leaf": [0, null, "Open", false]})";
    // A whole number out of range, such as -1 or 4294967296 (one more than the largest u32), is an
    // invalid value, while 3.0 is an invalid type even though it is whole. A content must be a map
    // with exactly one key. Arrays are read strictly by position: in [2, "Open", false] the
    // front's name lands in the slot of the shelf depth and is refused as a number. Where a part
    // has a faulty size, its zone does not matter, since the size is read first.
    const Case cases[] = {
        {"null", "invalid type: null, expected struct Zone"},
        {R"([1, "A"])", "invalid length 2, expected struct Zone with 3 elements"},
        {R"({"id": 1, "content": {"Leaf": [0, null, "Open", false]}})", "missing field `label`"},
        {R"({"content": {"Leaf": [0, null, "Open", false]}})", "missing field `id`"},
        {R"({"id": 3.0, "label": "A", "content": )" + leaf + "}", "invalid type: floating point `3.0`, expected u32"},
        {R"({"id": -1, "label": "A", "content": )" + leaf + "}", "invalid value: integer `-1`, expected u32"},
        {R"({"id": 1, "label": null, "content": )" + leaf + "}", "invalid type: null, expected a string"},
        {zone_with(R"("Split")"), "invalid type: unit variant, expected newtype variant"},
        {zone_with(R"({"Leaf": [0, null, "Open", false], "Split": ["Stacked", [], 0]})"),
         "invalid value: map, expected map with a single key"},
        {zone_with(R"({"Box": {}})"), "unknown variant `Box`, expected `Leaf` or `Split`"},
        {zone_with("null"), "invalid type: null, expected string or map"},
        {zone_with(R"({"Leaf": "Open"})"), "invalid type: string \"Open\", expected struct Leaf"},
        {zone_with(R"({"Leaf": [2, "Open", false]})"), "invalid type: string \"Open\", expected f64"},
        {zone_with(R"({"Leaf": [2, null, "Open"]})"), "invalid length 3, expected struct Leaf with 5 elements"},
        {zone_with(R"({"Leaf": [2, null, "Open", false, null, 1]})"),
         "invalid length 6, expected fewer elements in array"},
        {zone_with(R"({"Leaf": {"mobile_shelves": 2, "front": "Open"}})"), "missing field `inner_back`"},
        {zone_with(R"({"Leaf": {"front": "Open"}})"), "missing field `mobile_shelves`"},
        {zone_with(R"({"Leaf": {"mobile_shelves": 2, "Front": "Open", "inner_back": true}})"), "missing field `front`"},
        {zone_with(R"({"Leaf": {"mobile_shelves": 4294967296, "front": "Open", "inner_back": true}})"),
         "invalid value: integer `4294967296`, expected u32"},
        {zone_with(R"({"Leaf": [0, null, "Open", false, true]})"),
         "invalid type: boolean `true`, expected struct HangingRail"},
        {zone_with(R"({"Leaf": [0, null, "Open", false, {"double": null}]})"),
         "invalid type: null, expected a boolean"},
        {zone_with(R"({"Leaf": [0, null, "Open", false, [2000, true, 1]]})"),
         "invalid length 3, expected fewer elements in array"},
        {zone_with(R"({"Split": ["Stacked", []]})"), "invalid length 2, expected struct Split with 4 elements"},
        {zone_with(R"({"Split": {"axis": "Across", "parts": [], "divider_thickness": 0}})"),
         "unknown variant `Across`, expected `SideBySide` or `Stacked`"},
        {zone_with(R"({"Split": {"axis": "Stacked", "parts": {}, "divider_thickness": 0}})"),
         "invalid type: map, expected a sequence"},
        {zone_with(R"({"Split": {"axis": "Stacked", "parts": []}})"), "missing field `divider_thickness`"},
        {zone_with(R"({"Split": ["Stacked", [[{"Weight": 1}]], 0]})"),
         "invalid length 1, expected struct Part with 2 elements"},
        {zone_with(R"({"Split": ["Stacked", [5], 0]})"), "invalid type: integer `5`, expected struct Part"},
        {zone_with(R"({"Split": ["Stacked", [{"zone": [2, "", )" + leaf + "]}], 0]}"), "missing field `size`"},
        {zone_with(R"({"Split": ["Stacked", [["Fixed", [2, "", "Open"]]], 0]})"),
         "invalid type: unit variant, expected newtype variant"},
        {zone_with(R"({"Split": ["Stacked", [[{"Weight": "1"}, [2, "", "Open"]]], 0]})"),
         "invalid type: string \"1\", expected f64"},
        {zone_with(R"({"Split": ["Stacked", [[{"Share": 1}, [2, "", "Open"]]], 0]})"),
         "unknown variant `Share`, expected `Fixed` or `Weight`"},
        {zone_with(R"({"Split": ["Stacked", [], 0, [2, 30, null]]})"),
         "invalid length 3, expected struct Sliding with 4 elements"},
        {zone_with(R"({"Split": ["Stacked", [], 0, {"overlap": 30}]})"), "missing field `panels`"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(zone_from_value, c.text), c.message) << c.text;
}

// Places each front in a leaf and reads the whole zone, so the fronts are tested through the
// public path rather than by a reader of their own.
TEST(ZoneJson, Fronts) {
    const auto front_of = [](const std::string& front) {
        const Zone read = read_ok(zone_from_value, leaf_with(front));
        // The pointer refers into `read`, which lives until the lambda returns; the front is
        // copied out before that. A content that is not a leaf gives the default front instead of
        // throwing.
        const Leaf* leaf = std::get_if<Leaf>(&read.content);
        return leaf != nullptr ? leaf->front : LeafFront{};
    };
    EXPECT_EQ(front_of(R"("Open")"), LeafFront{});
    EXPECT_EQ(front_of(R"({"Open": null})"), LeafFront{});

    // A default `Door` is single, overlaid and hinged on the left, with its three optional members
    // empty, which is just what the text on the next line spells out.
    Door door;
    EXPECT_EQ(front_of(R"({"Door": {"double": false, "mount": "Overlay", "hinge_side": "Left"}})"), LeafFront{door});
    // Five elements are enough for a door, as the handle in the sixth place may be left out. Four
    // are not, as one of the error cases below shows: the fourth and fifth may be null but must be
    // present in an array, whereas an object may omit them.
    door = {true, DoorMount::Inset, HingeSide::Right, std::nullopt, "Charnière", std::nullopt};
    EXPECT_EQ(front_of(R"({"Door": [true, "Inset", "Right", null, "Charnière"]})"), LeafFront{door});
    door.handle = "Bouton";
    EXPECT_EQ(front_of(R"({"Door": [true, "Inset", "Right", null, "Charnière", "Bouton"]})"), LeafFront{door});

    // An empty list of drawers is a front of its own kind and must not turn into an open one.
    EXPECT_EQ(front_of(R"({"Drawers": []})"), LeafFront{std::vector<Drawer>{}});
    // The two drawers cover both systems and both forms. The first, an object, has just its
    // system; the second, an array, reaches the slide length in the fifth place by writing null
    // for the two before it.
    Drawer prefab;
    prefab.system.value = DrawerSystem::Prefab{400, 80, 70};
    Drawer built;
    built.front_height = 180;
    built.system.value = DrawerSystem::Built{15, 8, 120, 10};
    built.slide_length = 450;
    const std::string two_drawers = R"({"Drawers": [
                  {"system": {"Prefab": {"nominal_length": 400, "side_height": 80, "back_height": 70}}},
                  [180, {"Built": {"thickness": 15, "bottom_thickness": 8, "side_height": 120, "depth_clearance": 10}},
                   null, null, 450]]})";
    EXPECT_EQ(front_of(two_drawers), (LeafFront{std::vector<Drawer>{prefab, built}}));
    // Everything after the system may be missing, even in an array, so two elements are enough.
    // The front height can be null but has to hold its place.
    const std::string short_drawer = R"({"Drawers": [[null, {"Prefab": {"nominal_length": 400, "side_height": 80,
                                                            "back_height": 70}}]]})";
    EXPECT_EQ(front_of(short_drawer), (LeafFront{std::vector<Drawer>{prefab}}));

    // The object leaves out the fourth member, while the array has to write it as null: three
    // elements are refused below.
    const Sliding sliding{3, 25, "Verre", std::nullopt};
    EXPECT_EQ(front_of(R"({"Sliding": {"panels": 3, "overlap": 25, "material": "Verre"}})"), LeafFront{sliding});
    EXPECT_EQ(front_of(R"({"Sliding": [3, 25, "Verre", null]})"), LeafFront{sliding});

    const std::string prefab_system = R"({"Prefab": {"nominal_length": 400, "side_height": 80, "back_height": 70}})";
    // A system's payload has to be an object here. The array [400, 80, 70] is refused, although
    // the reader that works straight from a text accepts it. A system given by its bare name fails
    // too, since both kinds carry data.
    const Case cases[] = {
        {R"({"Open": 0})", "invalid type: integer `0`, expected unit"},
        {R"("Door")", "invalid type: unit variant, expected newtype variant"},
        {R"("Shutter")", "unknown variant `Shutter`, expected one of `Open`, `Door`, `Drawers`, `Sliding`"},
        {R"({"Door": {"double": false, "hinge_side": "Left"}})", "missing field `mount`"},
        {R"({"Door": {"hinge_side": "Left"}})", "missing field `double`"},
        {R"({"Door": [true, "Inset", "Right", null]})", "invalid length 4, expected struct Door with 6 elements"},
        {R"({"Door": [true, "Inset", "left", null, null]})", "unknown variant `left`, expected `Left` or `Right`"},
        {R"({"Door": [true, "Applied", "Left", null, null]})",
         "unknown variant `Applied`, expected `Overlay` or `Inset`"},
        {R"({"Door": [1, "Inset", "Left", null, null]})", "invalid type: integer `1`, expected a boolean"},
        {R"({"Door": "Overlay"})", "invalid type: string \"Overlay\", expected struct Door"},
        {R"({"Drawers": {}})", "invalid type: map, expected a sequence"},
        {R"({"Drawers": [{"front_height": 180}]})", "missing field `system`"},
        {R"({"Drawers": [[null]]})", "invalid length 1, expected struct Drawer with 6 elements"},
        {R"({"Drawers": [[null, )" + prefab_system + R"(, null, null, null, null, null]]})",
         "invalid length 7, expected fewer elements in array"},
        {R"({"Drawers": [{"system": "Built"}]})", "invalid type: unit variant, expected struct variant"},
        {R"({"Drawers": [{"system": {"Prefab": [400, 80, 70]}}]})", "invalid type: sequence, expected struct variant"},
        {R"({"Drawers": [{"system": {"Built": {"thickness": 15, "bottom_thickness": 8, "side_height": 120}}}]})",
         "missing field `depth_clearance`"},
        {R"({"Drawers": [{"system": {"Metal": {}}}]})", "unknown variant `Metal`, expected `Prefab` or `Built`"},
        {R"({"Drawers": [{"system": )" + prefab_system + R"(, "box_height": "86"}]})",
         "invalid type: string \"86\", expected f64"},
        {R"({"Sliding": [3, 25, "Verre"]})", "invalid length 3, expected struct Sliding with 4 elements"},
        {R"({"Sliding": {"panels": -2, "overlap": 25}})", "invalid value: integer `-2`, expected u32"},
    };
    // Each row holds a front alone, so it is wrapped again here, and the errors have to pass
    // through leaf and zone unchanged.
    for (const Case& c : cases) EXPECT_EQ(error_of(zone_from_value, leaf_with(c.text)), c.message) << c.text;
}

// Null means there is no rail, whereas an empty object or array means a rail with its defaults: no
// height of its own, and single.
TEST(ZoneJson, HangingRail) {
    EXPECT_FALSE(read_ok(hanging_rail_from_value, "null").has_value());
    EXPECT_EQ(read_ok(hanging_rail_from_value, "{}"), HangingRail{});
    EXPECT_EQ(read_ok(hanging_rail_from_value, "[]"), HangingRail{});
    // One element sets the height, and `double` stays false.
    EXPECT_EQ(read_ok(hanging_rail_from_value, "[2000]"), (HangingRail{2000, false}));
    EXPECT_EQ(read_ok(hanging_rail_from_value, R"({"height": null, "double": true})"), (HangingRail{{}, true}));
    EXPECT_EQ(error_of(hanging_rail_from_value, "true"), "invalid type: boolean `true`, expected struct HangingRail");
}

// The tree read straight from a text (the clipboard's cabinets): the same
// forms, the messages of a text, with their positions.
TEST(ZoneJson, TextErrorsWithTheirPositions) {
    // Reads the text directly, without building a tree first. That is what lets the errors carry a
    // line and a column.
    const auto zone_error = [](const std::string& text) { return test::text_error_of(read_zone, text); };
    const std::string prefab = R"({"Prefab": {"nominal_length": 500, "side_height": 84, "back_height": 84}})";
    // Columns count from 1. The front starts at 76, so the six characters of "Door" with its
    // quotes end at 81, where the error is reported. A missing field is reported at the closing
    // brace of its object, a repeated one at the end of the second key. Two outcomes differ from
    // the tree reader: surplus elements are "trailing characters", placed at the first extra one,
    // and duplicate keys are refused, which a tree can no longer show because it holds each key
    // once.
    const Case cases[] = {
        {leaf_with(R"("Open")"), "no error"},
        {leaf_with(R"({"Open": null})"), "no error"},
        {leaf_with(R"({"Open": 0})"), "invalid type: integer `0`, expected unit at line 1 column 85"},
        {leaf_with(R"("Door")"), "invalid type: unit variant, expected newtype variant at line 1 column 81"},
        {leaf_with(R"("Ajar")"),
         "unknown variant `Ajar`, expected one of `Open`, `Door`, `Drawers`, `Sliding` at line 1 column 81"},
        {leaf_with(R"({"Drawers": {}})"), "invalid type: map, expected a sequence at line 1 column 88"},
        {leaf_with(R"({"Door": [true, "Overlay", "Left", null, null]})"), "no error"},
        {leaf_with(R"({"Door": [true, "Overlay", "Left", null]})"),
         "invalid length 4, expected struct Door with 6 elements at line 1 column 115"},
        {leaf_with(R"({"Door": [true, "Overlay", "Left", null, null, null, null]})"),
         "trailing characters at line 1 column 129"},
        {leaf_with(
             R"({"Door": {"double": false, "mount": "Inset", "hinge_side": "Right", "handle": "a", "handle": "a"}})"),
         "duplicate field `handle` at line 1 column 166"},
        {leaf_with(R"({"Door": {"mount": "Inset"}})"), "missing field `double` at line 1 column 102"},
        {leaf_with(R"({"Drawers": [[null, )" + prefab + "]]}"), "no error"},
        {leaf_with(R"({"Drawers": [[null]]})"),
         "invalid length 1, expected struct Drawer with 6 elements at line 1 column 94"},
        {leaf_with(R"({"Drawers": [{"system": {"Prefab": [400, 80, 70]}}]})"), "no error"},
        {leaf_with(R"({"Drawers": [{"system": {"Prefab": [400, 80]}}]})"),
         "invalid length 2, expected struct variant DrawerSystem::Prefab with 3 elements at line 1 column 119"},
        {leaf_with(R"({"Drawers": [{"system": "Built"}]})"),
         "invalid type: unit variant, expected struct variant at line 1 column 106"},
        {leaf_with(
             R"({"Drawers": [{"system": {"Built": {"thickness": 16, "side_height": 120, "depth_clearance": 10}}}]})"),
         "missing field `bottom_thickness` at line 1 column 169"},
        {leaf_with(R"({"Sliding": {"panels": 2, "panels": 3, "overlap": 20}})"),
         "duplicate field `panels` at line 1 column 109"},
        {leaf_with(R"({"Sliding": [2, 20, null, null, 5]})"), "trailing characters at line 1 column 108"},
        {leaf_with(R"({"Sliding": {"overlap": 20, "extra": {"deep": [1, 2]}, "panels": 2}})"), "no error"},
        {leaf_with(R"({"Sliding": [2.5, 20, null, null]})"),
         "invalid type: floating point `2.5`, expected u32 at line 1 column 91"},
        {zone_with(R"({"Leaf": [2, "Open", false]})"),
         R"(invalid type: string "Open", expected f64 at line 1 column 54)"},
        {zone_with(R"({"Leaf": [0, null, "Open", false, null, 6]})"), "trailing characters at line 1 column 76"},
        {zone_with(R"({"Split": ["Stacked", []]})"),
         "invalid length 2, expected struct Split with 4 elements at line 1 column 60"},
        {zone_with(R"({"Split": ["Stacked", [[{"Weight": 1}]], 19]})"),
         "invalid length 1, expected struct Part with 2 elements at line 1 column 73"},
        {zone_with(R"({"Split": ["Stacked", [[{"Fixed": "600"}, {}]], 19]})"),
         R"(invalid type: string "600", expected f64 at line 1 column 74)"},
        {zone_with(R"("Leaf")"), "invalid type: unit variant, expected newtype variant at line 1 column 41"},
        {R"({"id": 1, "content": {"Leaf": [0, null, "Open", false]}})", "missing field `label` at line 1 column 56"},
        {R"([1, "A"])", "invalid length 2, expected struct Zone with 3 elements at line 1 column 8"},
    };
    // The message is compared whole, position included, so editing a row's text usually means
    // counting its column again.
    for (const Case& c : cases) EXPECT_EQ(zone_error(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
