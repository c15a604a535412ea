// Cabinets read from the project's tree: the record with its styles,
// placement, roof and corner, and a whole cabinet down to its last leaf.

#include "model/cabinet_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "construction/interior_tree.h"
#include "model_fixtures.h"

namespace vq {
namespace cabinet_json_test {

using test::error_of;
using test::model_fixture;
using test::read_ok;
using test::tree_of;

using Case = test::ErrorCase;

// What cabinet_full.json and cabinet_full_array.json say.
Cabinet full_cabinet() {
    // Starts from a default cabinet and moves fields away from their defaults, for instance a
    // recess of 22 instead of 19. A reader that skipped such a field would leave the default in
    // place and fail the comparison.
    Cabinet c;
    c.id = 7;
    c.name = "Colonne d'angle";
    c.width = 1200.5;
    c.height = 2200;
    c.depth = 600;
    c.plinth_elevation = 100;
    c.front_recess = 22;
    c.priority = CarcassPriority::TopBottomOver;
    // In order: setback, groove play, overlap and the `from_material` flag. The flag is set here
    // because it is the one that falls back to false when absent.
    c.back.value = BackStyle::Grooved{12, 0.75, 9, true};
    // Eight different names, so a name read into its neighbour's slot shows up. The first five are
    // the required ones: body, back, faces, inner drawer and plinth.
    c.materials = {"Mélaminé blanc 19mm",      "Mélaminé blanc 8mm", "Chêne massif 22mm", "Mélaminé gris 16mm",
                   "Mélaminé gris clair 19mm", "Contreplaqué 10mm",  "Bouleau 15mm",      "Mélaminé blanc 22mm"};
    c.edges = {"Chant ABS blanc 1mm", "Chant chêne 2mm", true, true, "Chant ABS blanc 0.8mm", "Chant mélaminé 0.4mm"};
    // Rear clearance, mobile setback and fixed setback come first and are required; the side play,
    // the load and the last flag may be left out of a file.
    c.separators = {20, 15, 5, 1.5, ShelfLoad::Books, true};
    c.doors = {2.5, 3.5, 4};
    // The last two numbers would be 8 and 12 if absent, so 9 and 14 prove that they were read.
    c.drawer_fronts = {2, 4, DrawerBottomFixing::ScrewedUnder, 9, 14};

    Leaf wardrobe;
    wardrobe.mobile_shelves = 1;
    wardrobe.shelf_depth = 350;
    // The first of the front's alternatives. The other leaves below use drawers, a sliding front
    // and the default front, so together they take the reader through all four.
    wardrobe.front.value = Door{true,
                                DoorMount::Inset,
                                HingeSide::Right,
                                "Chêne massif 22mm",
                                "Charnière à cuvette Ø35, porte encloisonnée",
                                "Bouton laiton"};
    wardrobe.inner_back = true;
    wardrobe.rail = HangingRail{1650, true};

    Drawer metal_box;
    metal_box.front_height = 180;
    // One drawer has a prefabricated system and the next a built one, so both alternatives are
    // read within a single list.
    metal_box.system.value = DrawerSystem::Prefab{500, 86, 70};
    metal_box.slide_system = "Coffre métal 500";
    metal_box.box_height = 86;
    metal_box.slide_length = 500;
    metal_box.handle = "Poignée barre 128 mm";
    Drawer wooden_box;
    wooden_box.system.value = DrawerSystem::Built{15, 8, 120, 10};
    Leaf drawers;
    // The order of the drawers counts, as vectors are compared element by element.
    drawers.front.value = std::vector<Drawer>{metal_box, wooden_box};

    Leaf sliding_leaf;
    sliding_leaf.mobile_shelves = 2;
    sliding_leaf.shelf_depth = 300;
    sliding_leaf.front.value = Sliding{3, 25, "Verre dépoli", "Rail coulissant 3 voies"};

    Leaf open_shelves;
    open_shelves.mobile_shelves = 4;
    Leaf open_top;
    open_top.inner_back = true;

    // Children are written inside their parent, so the leaves are built first, then the two inner
    // splits, then the root. A split lists its axis, its parts, the divider thickness and an
    // optional sliding front; a part pairs a size with a zone.
    const Split middle{
        SplitAxis::Stacked,
        {{{PartSize::Fixed{720}}, {4, "Tiroirs", drawers}}, {{PartSize::Weight{1}}, {5, "Coulissant", sliding_leaf}}},
        16,
        std::nullopt};
    // Here the sliding front belongs to the split itself, in front of both of its parts, whereas
    // in the split above it belongs to one leaf. The divider thickness of zero must survive as a
    // real value.
    const Split niche{
        SplitAxis::Stacked,
        {{{PartSize::Weight{1}}, {7, "", open_shelves}}, {{PartSize::Weight{1.5}}, {8, "Haut", open_top}}},
        0,
        Sliding{2, 30, std::nullopt, "Rail coulissant 2 voies"}};
    // Ids run depth first: 1 is the root, 2 the wardrobe, 3 holds 4 and 5, and 6 holds 7 and 8.
    // The root mixes one fixed size with two weights, so both kinds of size are read side by side.
    c.root = {1, "Meuble",
              Split{SplitAxis::SideBySide,
                    {{{PartSize::Fixed{450}}, {2, "Penderie", wardrobe}},
                     {{PartSize::Weight{2}}, {3, "Tiroirs et étagères", middle}},
                     {{PartSize::Weight{1}}, {6, "Niche", niche}}},
                    19,
                    std::nullopt}};

    // A negative, fractional coordinate checks that sign and decimals are kept.
    c.placement = {{1500, 0, -320.25}, 90};
    c.cut_oversize = 1.5;
    c.fittings.system32 = System32{32, 37, 37, 64, 5, 12};
    c.fittings.fastener = "Excentrique Ø15 + tourillon Ø8";
    c.fittings.fastener_rule.value = PlacementRule::Multiple{50, 60, 32};
    c.fittings.hinge = "Charnière à cuvette Ø35, porte encloisonnée";
    c.fittings.shelf_pin = "Taquet d'étagère Ø5";
    c.fittings.runner = "Coffre métal 500";
    c.fittings.alignment_dowel = true;
    c.fittings.shelf_pin_row = 3;
    c.fittings.hinge_door_pilots = true;
    c.fittings.mounting = {FeetKind::NoFeet, HangingKind::Screws, DamperKind::Added, false};
    c.fittings.mitre_joint = MitreJoint::Connector;
    c.fittings.slope_joint = SlopeJoint::Connector;
    c.fittings.handle = "Poignée barre 128 mm";
    c.roof.value = Roof::Slope{RoofLowSide::Front, 1900};
    // The two depths differ, 600 and 580, so reading them in the wrong order would fail.
    c.corner = CornerSpec{600, 580, 2, true, true};
    c.reserve_front = true;
    c.back_split = true;
    c.back_grain_across = true;
    return c;
}

// Compares piece by piece so that a failure names the field, which one comparison of two whole
// cabinets would not do. It returns void because the ASSERT macros leave with a plain `return`;
// they end this function, not the test that called it.
void expect_same_cabinet(const Cabinet& read, const Cabinet& expected) {
    EXPECT_EQ(read.id, expected.id);
    EXPECT_EQ(read.name, expected.name);
    EXPECT_EQ(read.width, expected.width);
    EXPECT_EQ(read.height, expected.height);
    EXPECT_EQ(read.depth, expected.depth);
    EXPECT_EQ(read.plinth_elevation, expected.plinth_elevation);
    EXPECT_EQ(read.front_recess, expected.front_recess);
    EXPECT_EQ(read.priority, expected.priority);
    EXPECT_EQ(read.back, expected.back);
    EXPECT_EQ(read.materials, expected.materials);
    EXPECT_EQ(read.edges, expected.edges);
    EXPECT_EQ(read.separators, expected.separators);
    EXPECT_EQ(read.doors, expected.doors);
    EXPECT_EQ(read.drawer_fronts, expected.drawer_fronts);
    // Both trees are flattened into lists of pointers to their zones. The pointers refer into the
    // two cabinets, which must stay alive and unchanged while the lists are used.
    std::vector<const Zone*> read_nodes;
    std::vector<const Zone*> expected_nodes;
    collect_interior_nodes(read.root, read_nodes);
    collect_interior_nodes(expected.root, expected_nodes);
    // The same walk fills both lists, so equal indices mean the same place in the tree as long as
    // the shapes agree. Different lengths would make the pairing meaningless and the indexing
    // unsafe.
    ASSERT_EQ(read_nodes.size(), expected_nodes.size());
    for (std::size_t i = 0; i < read_nodes.size(); ++i) {
        EXPECT_EQ(read_nodes[i]->id, expected_nodes[i]->id);
        EXPECT_EQ(read_nodes[i]->label, expected_nodes[i]->label);
        // A leaf's whole content; of a split, what lies beside its parts.
        const auto* read_split = std::get_if<Split>(&read_nodes[i]->content);
        const auto* expected_split = std::get_if<Split>(&expected_nodes[i]->content);
        // get_if gives null for a leaf. Once this passes, the two zones are both splits or both
        // leaves, so testing one pointer below is enough before using the other.
        ASSERT_EQ(read_split != nullptr, expected_split != nullptr) << "zone " << expected_nodes[i]->id;
        if (read_split == nullptr) {
            EXPECT_EQ(read_nodes[i]->content, expected_nodes[i]->content) << "zone " << expected_nodes[i]->id;
            continue;
        }
        // The zones inside the parts are not compared here, since they come up as entries of their
        // own in the lists. That keeps a difference deep in the tree from being reported again at
        // each split above it.
        EXPECT_EQ(read_split->axis, expected_split->axis) << "zone " << expected_nodes[i]->id;
        EXPECT_EQ(read_split->divider_thickness, expected_split->divider_thickness) << "zone " << expected_nodes[i]->id;
        EXPECT_EQ(read_split->sliding, expected_split->sliding) << "zone " << expected_nodes[i]->id;
        // Checked before the loop, which indexes both part lists with the length of the one that
        // was read.
        ASSERT_EQ(read_split->parts.size(), expected_split->parts.size()) << "zone " << expected_nodes[i]->id;
        for (std::size_t p = 0; p < read_split->parts.size(); ++p) {
            EXPECT_EQ(read_split->parts[p].size, expected_split->parts[p].size) << "zone " << expected_nodes[i]->id;
        }
    }
    EXPECT_EQ(read.placement, expected.placement);
    EXPECT_EQ(read.cut_oversize, expected.cut_oversize);
    EXPECT_EQ(read.fittings, expected.fittings);
    EXPECT_EQ(read.roof, expected.roof);
    EXPECT_EQ(read.corner, expected.corner);
    EXPECT_EQ(read.reserve_front, expected.reserve_front);
    EXPECT_EQ(read.back_split, expected.back_split);
    EXPECT_EQ(read.back_grain_across, expected.back_grain_across);
    // A safety net for a field added to Cabinet but not to this function: it cannot say which
    // field differs, only that one does. It is reached only when no ASSERT above has already
    // returned.
    EXPECT_TRUE(read == expected) << "a field outside the list above differs";
}

// The object form and the array form describe the same cabinet and must read to the same value, so
// a field put at the wrong array position fails in the second file alone.
TEST(CabinetJson, FullFixtureReadsFieldByField) {
    for (const char* name : {"cabinet_full.json", "cabinet_full_array.json"}) {
        SCOPED_TRACE(name);
        const auto read = cabinet_from_value(model_fixture(name));
        // Needed before the dereference below; on failure it prints the reader's own message.
        ASSERT_TRUE(read) << json_error_text(read.error());
        expect_same_cabinet(*read, full_cabinet());
    }
}

// The sixteen required fields, in both forms.
const std::string required_keys = R"("id": 3, "name": "Bas 60", "width": 600, "height": 720, "depth": 560,
    "plinth_elevation": 0, "front_recess": 19, "priority": "SidesOver", "back": "Applied",
    "materials": ["Mélaminé blanc 19mm", "Mélaminé blanc 8mm", "Mélaminé gris clair 19mm", "Mélaminé blanc 19mm",
                  "Mélaminé gris clair 19mm"],
    "edges": [null, null, false, false], "separators": [18, 10, 0], "doors": [3, 3, 3], "drawer_fronts": [1.5, 3],
    "root": [1, "Meuble", {"Leaf": [0, null, "Open", false]}], "placement": [[0, 0, 0], 0])";
// Kept apart from the placement so that the error cases can also use an array that stops one
// element short of the minimum.
const std::string first_fifteen_elements = R"(3, "Bas 60", 600, 720, 560, 0, 19, "SidesOver", "Applied",
    ["Mélaminé blanc 19mm", "Mélaminé blanc 8mm", "Mélaminé gris clair 19mm", "Mélaminé blanc 19mm",
     "Mélaminé gris clair 19mm"],
    [null, null, false, false], [18, 10, 0], [3, 3, 3], [1.5, 3], [1, "Meuble", {"Leaf": [0, null, "Open", false]}])";
// Placement is the sixteenth and last required element. This string is built from the one above
// when the program starts, so the two must stay in this order.
const std::string required_elements = first_fifteen_elements + ", [[0, 0, 0], 0]";

// What those fields say, with every later field at its default.
Cabinet old_cabinet() {
    // Fields not set here keep their defaults, and the texts above spell out the same values:
    // elevation 0, recess 19, sides over, separators 18, 10, 0 and door gaps of 3. Changing one of
    // those defaults in Cabinet makes the comparisons with this value fail.
    Cabinet c;
    c.id = 3;
    c.name = "Bas 60";
    c.width = 600;
    c.height = 720;
    c.depth = 560;
    c.back.value = BackStyle::Applied{};
    // The texts list five names. The three later ones are written as nullopt to show that an
    // absent name stays absent and does not take over the body's.
    c.materials = {"Mélaminé blanc 19mm",
                   "Mélaminé blanc 8mm",
                   "Mélaminé gris clair 19mm",
                   "Mélaminé blanc 19mm",
                   "Mélaminé gris clair 19mm",
                   std::nullopt,
                   std::nullopt,
                   std::nullopt};
    // A default leaf is the same as `[0, null, "Open", false]` in the texts: no mobile shelves, no
    // shelf depth, an open front and no inner back.
    c.root = {1, "Meuble", Leaf{}};
    return c;
}

// The expected defaults are first pinned by literals and only then used to judge the reader.
// Otherwise a changed default would alter both sides of the comparison and go unnoticed.
TEST(CabinetJson, OldFilesTakeTheDefaults) {
    // A plain FittingStyle has no names; a new cabinet's style does. The names are therefore
    // filled in here, and the two kinds of default must not be confused.
    FittingStyle default_style;
    default_style.fastener = "Excentrique Ø15 + tige, perçage à 34 mm";
    default_style.fastener_rule.value = PlacementRule::MaxDistance{80, 80, 235};
    default_style.hinge = "Charnière à cuvette Ø35";
    default_style.shelf_pin = "Taquet d'étagère Ø5";
    default_style.runner = "Coulisses de tiroir (paire)";

    const Cabinet expected = old_cabinet();
    EXPECT_EQ(expected.fittings, default_style);
    EXPECT_EQ(expected.cut_oversize, 0);
    EXPECT_EQ(expected.roof, Roof{});
    // The corner is optional, so in this condition it counts as true when one is present.
    EXPECT_FALSE(expected.corner || expected.reserve_front || expected.back_split || expected.back_grain_across);
    expect_same_cabinet(read_ok(cabinet_from_value, "{" + required_keys + "}"), expected);
    EXPECT_EQ(read_ok(cabinet_from_value, "[" + required_elements + "]"), expected);
    // A null corner reads like an absent one, and an unknown member is ignored even when its value
    // is an object.
    EXPECT_EQ(read_ok(cabinet_from_value, "{" + required_keys + R"(, "corner": null, "comment": {"a": 1}})"), expected);

    // A given style replaces the default whole: its absent names are none.
    Cabinet own_style = expected;
    // Reset to the bare style, because a style given in the file is not merged with the cabinet's
    // default: naming just the rule leaves the hinge, the runner and the other names empty.
    own_style.fittings = FittingStyle{};
    own_style.fittings.fastener_rule.value = PlacementRule::Fixed{40, 40, 96};
    own_style.cut_oversize = 2;
    own_style.corner = CornerSpec{800, 800, 2, true, false};
    const std::string rule = R"({"Fixed": {"first": 40, "last": 40, "step": 96}})";
    // The corner gives four of its five values, and the fifth falls back to false, as in the
    // expected value above.
    EXPECT_EQ(
        read_ok(cabinet_from_value, "{" + required_keys + R"(, "cut_oversize": 2, "fittings": {"fastener_rule": )" +
                                        rule + R"(}, "corner": [800, 800, 2, true]})"),
        own_style);
    // An array of 20 elements ends after the corner: the three flags are false.
    EXPECT_EQ(read_ok(cabinet_from_value, "[" + required_elements + ", 2, {\"fastener_rule\": " + rule +
                                              R"(}, "Flat", [800, 800, 2, true]])"),
              own_style);
}

TEST(CabinetJson, CabinetErrors) {
    // Cuts one member out of the required keys, up to the next `, "`. For `front_recess` that is
    // 18 characters plus the comma and space, 20 in all. The key must exist, must not be the last
    // on its line, and its value may not itself contain `, "`, as a list of names does.
    const auto without = [](const std::string& key) {
        std::string keys = required_keys;
        const std::size_t at = keys.find("\"" + key + "\": ");
        const std::size_t end = keys.find(", \"", at);
        keys.erase(at, end - at + 2);
        return "{" + keys + "}";
    };
    // Adds a member at the end. If the key is already there, the tree keeps the later value, so
    // this also serves to replace one.
    const auto with = [](const std::string& member) { return "{" + required_keys + ", " + member + "}"; };
    // Values are checked before absences: `{"id": -1}` lacks fifteen fields, yet the complaint is
    // about the number. With good values, the first absent field in declaration order is named, so
    // `{"id": 1, "depth": 560}` reports `name`. The id limit is that of 32 bits, where 4294967296
    // is one too many. In array form the sixteen required elements plus eight more make 24, one
    // beyond the 23 fields.
    const Case cases[] = {
        {R"("cabinet")", "invalid type: string \"cabinet\", expected struct Cabinet"},
        {"{}", "missing field `id`"},
        {R"({"id": 1, "depth": 560})", "missing field `name`"},
        {without("front_recess"), "missing field `front_recess`"},
        {without("priority"), "missing field `priority`"},
        {"[]", "invalid length 0, expected struct Cabinet with 23 elements"},
        {"[" + first_fifteen_elements + "]", "invalid length 15, expected struct Cabinet with 23 elements"},
        {"[" + required_elements + R"(, 0, {"fastener_rule": {"Unique": {"from": "End", "distance": 9}}}, "Flat", null,
                                       false, false, false, 1])",
         "invalid length 24, expected fewer elements in array"},
        {"[" + required_elements + R"(, 0, null])", "invalid type: null, expected struct FittingStyle"},
        {with(R"("roof": null)"), "invalid type: null, expected string or map"},
        {with(R"("roof": {})"), "invalid value: map, expected map with a single key"},
        {with(R"("roof": 1)"), "invalid type: integer `1`, expected string or map"},
        {with(R"("cut_oversize": null)"), "invalid type: null, expected f64"},
        {with(R"("reserve_front": "true")"), "invalid type: string \"true\", expected a boolean"},
        {with(R"("back_split": null)"), "invalid type: null, expected a boolean"},
        {with(R"("corner": "angle")"), "invalid type: string \"angle\", expected struct CornerSpec"},
        {with(R"("corner": [800, 800, 2])"), "invalid length 3, expected struct CornerSpec with 5 elements"},
        {with(R"("corner": {"depth_a": 800, "depth_b": 800, "mobile_shelves": 2.5, "doors": true})"),
         "invalid type: floating point `2.5`, expected u32"},
        {with(R"("corner": {"depth_a": 800, "mobile_shelves": 2})"), "missing field `depth_b`"},
        {with(R"("fittings": {})"), "missing field `fastener_rule`"},
        {R"({"id": 4294967296})", "invalid value: integer `4294967296`, expected u32"},
        {R"({"id": -1})", "invalid value: integer `-1`, expected u32"},
        {R"({"id": 3.0})", "invalid type: floating point `3.0`, expected u32"},
        {R"({"name": null})", "invalid type: null, expected a string"},
        {R"({"width": "600"})", "invalid type: string \"600\", expected f64"},
        {R"({"priority": "mitre"})", "unknown variant `mitre`, expected one of `SidesOver`, `TopBottomOver`, `Mitre`"},
        {R"({"priority": null})", "invalid type: null, expected string or map"},
        {R"({"placement": null})", "invalid type: null, expected struct Placement"},
        {R"({"root": null})", "invalid type: null, expected struct Zone"},
        {R"({"materials": null})", "invalid type: null, expected struct MaterialStyle"},
        // An error deep in the interior tree fails the cabinet.
        {R"({"root": [1, "M", {"Split": ["Stacked", [[{"Weight": 1}, [2, "", {"Leaf": [0, null, "Ajar", false]}]]], 0]}]})",
         "unknown variant `Ajar`, expected one of `Open`, `Door`, `Drawers`, `Sliding`"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(cabinet_from_value, c.text), c.message) << c.text;

    // The appended priority overrides the `SidesOver` of the required keys and uses the single-key
    // form.
    EXPECT_EQ(read_ok(cabinet_from_value, with(R"("priority": {"Mitre": null})")).priority, CarcassPriority::Mitre);
    EXPECT_EQ(read_ok(carcass_priority_from_value, R"("Mitre")"), CarcassPriority::Mitre);
}

// Variants without data accept a string or a null value; the two with data need an object of named
// fields.
TEST(CabinetJson, Back) {
    EXPECT_EQ(read_ok(back_style_from_value, R"("None")"), BackStyle{BackStyle::None{}});
    EXPECT_EQ(read_ok(back_style_from_value, R"({"Applied": null})"), BackStyle{BackStyle::Applied{}});
    // With `from_material` left out, the fourth value is false.
    EXPECT_EQ(read_ok(back_style_from_value, R"({"Grooved": {"setback": 10, "groove_play": 0.5, "overlap": 10}})"),
              (BackStyle{BackStyle::Grooved{10, 0.5, 10, false}}));
    // The extra `depth` is ignored, so unknown members are tolerated inside a variant as well.
    EXPECT_EQ(read_ok(back_style_from_value, R"({"Rebated": {"rebate_depth": 8, "play": 0.5, "depth": 3}})"),
              (BackStyle{BackStyle::Rebated{8, 0.5}}));
    // The tree reader refuses a list for a variant with named fields. A bare `"Grooved"` also
    // fails, as its values have no defaults, and `None` takes null but not an empty object.
    const Case cases[] = {
        {R"({"Grooved": {"setback": 10}})", "missing field `groove_play`"},
        {R"({"Grooved": {"setback": 10, "groove_play": 0.5, "overlap": 10, "from_material": 1}})",
         "invalid type: integer `1`, expected a boolean"},
        {R"({"Grooved": [10, 0.5, 10]})", "invalid type: sequence, expected struct variant"},
        {R"("Grooved")", "invalid type: unit variant, expected struct variant"},
        {R"({"Rebated": {"play": 0.5}})", "missing field `rebate_depth`"},
        {R"({"None": {}})", "invalid type: map, expected unit"},
        {R"("Glued")", "unknown variant `Glued`, expected one of `None`, `Applied`, `Grooved`, `Rebated`"},
        {"null", "invalid type: null, expected string or map"},
        {"{}", "invalid value: map, expected map with a single key"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(back_style_from_value, c.text), c.message) << c.text;
}

TEST(CabinetJson, MaterialAndEdgeStyles) {
    const MaterialStyle names{"A", "B", "C", "D", "E", std::nullopt, std::nullopt, std::nullopt};
    // Four spellings of the same style: later names left out, one given as null, a short array,
    // and an array with two nulls. All must leave the three optional names empty.
    for (const char* text : {R"({"body": "A", "back": "B", "faces": "C", "drawer_inner": "D", "plinth": "E"})",
                             R"({"body": "A", "back": "B", "faces": "C", "drawer_inner": "D", "plinth": "E",
                                 "shelves": null})",
                             R"(["A", "B", "C", "D", "E"])", R"(["A", "B", "C", "D", "E", null, null])"}) {
        EXPECT_EQ(read_ok(material_style_from_value, text), names) << text;
    }
    // Seven elements fill the first two optional names in order and leave the eighth empty.
    EXPECT_EQ(read_ok(material_style_from_value, R"(["", "B", "C", "D", "E", "F", "G"])"),
              (MaterialStyle{"", "B", "C", "D", "E", "F", "G", std::nullopt}));

    // `Body_front` is an unknown member because names are case sensitive, so its value is dropped
    // and all four edge names stay empty.
    const std::string flags_only = R"({"band_rear_of_top_bottom": true, "sides_all_round": false,
                                                "Body_front": "X"})";
    EXPECT_EQ(read_ok(edge_style_from_value, flags_only),
              (EdgeStyle{std::nullopt, std::nullopt, true, false, std::nullopt, std::nullopt}));
    EXPECT_EQ(read_ok(edge_style_from_value, "[null, null, true, false]"),
              (EdgeStyle{std::nullopt, std::nullopt, true, false, std::nullopt, std::nullopt}));
    // The fifth element is a name again, after the two flags, and the sixth is left out.
    EXPECT_EQ(read_ok(edge_style_from_value, R"(["F", null, false, true, "I"])"),
              (EdgeStyle{"F", std::nullopt, false, true, "I", std::nullopt}));

    // Null is allowed for the later names but not for the first five. A capital in `Body` makes it
    // an unknown member, so what gets reported is the absent `body`.
    const Case material_cases[] = {
        {R"({"body": null, "back": "B", "faces": "C", "drawer_inner": "D", "plinth": "E"})",
         "invalid type: null, expected a string"},
        {R"(["A", "B", "C", "D"])", "invalid length 4, expected struct MaterialStyle with 8 elements"},
        {R"(["A", "B", "C", "D", "E", null, null, null, null])", "invalid length 9, expected fewer elements in array"},
        {R"({"Body": "A", "back": "B", "faces": "C", "drawer_inner": "D", "plinth": "E"})", "missing field `body`"},
        {R"({"body": "A", "faces": "C"})", "missing field `back`"},
        {R"({"body": "A", "back": "B", "faces": "C", "drawer_inner": "D", "plinth": "E", "drawer_box": 1})",
         "invalid type: integer `1`, expected a string"},
        {"true", "invalid type: boolean `true`, expected struct MaterialStyle"},
    };
    for (const Case& c : material_cases) EXPECT_EQ(error_of(material_style_from_value, c.text), c.message) << c.text;

    // Just the two flags are required. They stand third and fourth in the array, so the names
    // before them must be written, as null if need be, and three elements are too few.
    const Case edge_cases[] = {
        {R"({"band_rear_of_top_bottom": true})", "missing field `sides_all_round`"},
        {"{}", "missing field `band_rear_of_top_bottom`"},
        {R"({"band_rear_of_top_bottom": true, "sides_all_round": 1})", "invalid type: integer `1`, expected a boolean"},
        {"[null, null, true]", "invalid length 3, expected struct EdgeStyle with 6 elements"},
        {"[]", "invalid length 0, expected struct EdgeStyle with 6 elements"},
        {"[null, 2, true, false]", "invalid type: integer `2`, expected a string"},
        {R"("Chant")", "invalid type: string \"Chant\", expected struct EdgeStyle"},
    };
    for (const Case& c : edge_cases) EXPECT_EQ(error_of(edge_style_from_value, c.text), c.message) << c.text;
}

TEST(CabinetJson, SeparatorDoorAndDrawerFrontStyles) {
    const SeparatorStyle plain{18, 10, 0, std::nullopt, std::nullopt, false};
    // Leaving the side play and the load out, or giving them as null, means the same in both
    // forms.
    for (const char* text : {R"({"fixed_rear_clearance": 18, "mobile_front_setback": 10, "fixed_front_setback": 0})",
                             R"({"fixed_rear_clearance": 18, "mobile_front_setback": 10, "fixed_front_setback": 0,
                                 "mobile_side_play": null, "shelf_load": null})",
                             "[18, 10, 0]", "[18, 10, 0, null, null]"}) {
        EXPECT_EQ(read_ok(separator_style_from_value, text), plain) << text;
    }
    EXPECT_EQ(read_ok(separator_style_from_value, R"([18, 10, 0, 1, "Books"])"),
              (SeparatorStyle{18, 10, 0, 1, ShelfLoad::Books, false}));
    EXPECT_EQ(read_ok(shelf_load_from_value, R"({"Dishes": null})"), ShelfLoad::Dishes);
    // The load is read as an optional value, so null means that none is given; an unknown name is
    // still an error, as the cases below show.
    EXPECT_FALSE(read_ok(shelf_load_from_value, "null").has_value());

    EXPECT_EQ(read_ok(door_style_from_value, "[2, 3, 4]"), (DoorStyle{2, 3, 4}));

    // Two gaps are enough; the fixing, 8 and 12 are the defaults the reader must fill in.
    const DrawerFrontStyle gaps_only{1.5, 3, DrawerBottomFixing::Grooved, 8, 12};
    EXPECT_EQ(read_ok(drawer_front_style_from_value, R"({"outer_gap": 1.5, "between_gap": 3})"), gaps_only);
    EXPECT_EQ(read_ok(drawer_front_style_from_value, "[1.5, 3]"), gaps_only);
    // Defaults apply from where the array ends: the fourth element replaces 8 with 6, while the
    // fifth stays at 12.
    EXPECT_EQ(read_ok(drawer_front_style_from_value, R"([1.5, 3, "ScrewedUnder", 6])"),
              (DrawerFrontStyle{1.5, 3, DrawerBottomFixing::ScrewedUnder, 6, 12}));
    EXPECT_EQ(read_ok(drawer_bottom_fixing_from_value, R"("ScrewedUnder")"), DrawerBottomFixing::ScrewedUnder);

    // Null suits the fourth and fifth elements but not the sixth, which is a plain flag and can
    // only be left out. Seven elements are one too many.
    const Case separator_cases[] = {
        {R"({"fixed_rear_clearance": 18, "mobile_front_setback": 10})", "missing field `fixed_front_setback`"},
        {R"({"fixed_rear_clearance": 18})", "missing field `mobile_front_setback`"},
        {"[18, 10]", "invalid length 2, expected struct SeparatorStyle with 6 elements"},
        {"[18, 10, 0, null, null, false, 1]", "invalid length 7, expected fewer elements in array"},
        {R"([18, 10, 0, null, "shelves"])", "unknown variant `shelves`, expected one of `Light`, `Dishes`, `Books`"},
        {"[18, 10, 0, null, null, null]", "invalid type: null, expected a boolean"},
        {"[18, null, 0]", "invalid type: null, expected f64"},
        {"18", "invalid type: integer `18`, expected struct SeparatorStyle"},
    };
    for (const Case& c : separator_cases) {
        EXPECT_EQ(error_of(separator_style_from_value, c.text), c.message) << c.text;
    }
    const Case door_cases[] = {
        {R"({"overlay_gap": 2, "inset_gap": 3})", "missing field `leaf_gap`"},
        {"[2, 3]", "invalid length 2, expected struct DoorStyle with 3 elements"},
        {"[2, 3, 4, 5]", "invalid length 4, expected fewer elements in array"},
        {"null", "invalid type: null, expected struct DoorStyle"},
    };
    for (const Case& c : door_cases) EXPECT_EQ(error_of(door_style_from_value, c.text), c.message) << c.text;
    // With two variants the message joins them with `or`; with three or more, as for the shelf
    // load, it lists them after `one of`. A null fixing is an error, although leaving the member
    // out is fine.
    const Case drawer_front_cases[] = {
        {R"({"outer_gap": 1.5, "between_gap": 3, "bottom_fixing": null})",
         "invalid type: null, expected string or map"},
        {R"([1.5, 3, "Glued"])", "unknown variant `Glued`, expected `Grooved` or `ScrewedUnder`"},
        {"[1.5]", "invalid length 1, expected struct DrawerFrontStyle with 5 elements"},
        {R"({"between_gap": 3})", "missing field `outer_gap`"},
        {R"([1.5, 3, "Grooved", 8, 12, 0])", "invalid length 6, expected fewer elements in array"},
    };
    for (const Case& c : drawer_front_cases) {
        EXPECT_EQ(error_of(drawer_front_style_from_value, c.text), c.message) << c.text;
    }
}

// These small records are read on their own here, so a fault in one shows up without a whole
// cabinet around it.
TEST(CabinetJson, PlacementRoofAndCorner) {
    EXPECT_EQ(read_ok(placement_from_value, R"({"position": [100, 0, 600], "rotation_y_deg": 90})"),
              (Placement{{100, 0, 600}, 90}));
    EXPECT_EQ(read_ok(roof_from_value, R"("Flat")"), Roof{});
    // Both spellings of the flat roof give the default Roof, which is why a cabinet without a roof
    // member has a flat one.
    EXPECT_EQ(read_ok(roof_from_value, R"({"Flat": null})"), Roof{});
    EXPECT_EQ(read_ok(roof_from_value, R"({"Slope": {"low": "Back", "low_height": 1800}})"),
              (Roof{Roof::Slope{RoofLowSide::Back, 1800}}));
    // A null corner succeeds and gives an empty optional, so the result has to be tested twice:
    // for an error and for a value.
    EXPECT_FALSE(read_ok(corner_spec_from_value, "null").has_value());
    EXPECT_EQ(read_ok(corner_spec_from_value, "[800, 800, 2, true]"), (CornerSpec{800, 800, 2, true, false}));

    // The third case fails inside the position, and its message speaks of V3 and not of Placement:
    // an inner error is passed on as it is.
    const Case placement_cases[] = {
        {R"({"position": [100, 0, 600]})", "missing field `rotation_y_deg`"},
        {"[[100, 0, 600]]", "invalid length 1, expected struct Placement with 2 elements"},
        {R"({"position": [100, 0], "rotation_y_deg": 0})", "invalid length 2, expected struct V3 with 3 elements"},
    };
    for (const Case& c : placement_cases) EXPECT_EQ(error_of(placement_from_value, c.text), c.message) << c.text;
    const Case roof_cases[] = {
        {R"({"Slope": {"low": "Top", "low_height": 1800}})",
         "unknown variant `Top`, expected one of `Left`, `Right`, `Back`, `Front`"},
        {R"({"Slope": {"low": "Back"}})", "missing field `low_height`"},
        {R"("Slope")", "invalid type: unit variant, expected struct variant"},
        {R"("Gable")", "unknown variant `Gable`, expected `Flat` or `Slope`"},
    };
    for (const Case& c : roof_cases) EXPECT_EQ(error_of(roof_from_value, c.text), c.message) << c.text;
    EXPECT_EQ(error_of(corner_spec_from_value, "[800, 800, 2]"),
              "invalid length 3, expected struct CornerSpec with 5 elements");
    EXPECT_EQ(error_of(corner_spec_from_value, "[800, 800, 2, true, false, 1]"),
              "invalid length 6, expected fewer elements in array");
    // `doors` must be given even though the flag after it may be left out.
    EXPECT_EQ(error_of(corner_spec_from_value, R"({"depth_a": 800, "depth_b": 800, "mobile_shelves": 2})"),
              "missing field `doors`");
}

// One cabinet on one line, with one member added, replaced or removed.
const std::string one_line =
    R"({"id": 3, "name": "B", "width": 600, "height": 720, "depth": 560, "plinth_elevation": 0, )"
    R"("front_recess": 19, "priority": "SidesOver", "back": "Applied", "materials": ["a", "a", )"
    R"("a", "a", "a"], "edges": [null, null, false, false], "separators": [18, 10, 0], )"
    R"("doors": [3, 3, 3], "drawer_fronts": [1.5, 3], "root": [1, "M", {"Leaf": [0, null, )"
    R"("Open", false]}], "placement": [[0, 0, 0], 0]})";

// Takes the text by value, edits that copy and returns it, so calls can be nested to make several
// changes. An absent key is added, an empty value removes the member, and another value replaces
// the present one. To remove a key it must be present.
std::string line_with(const std::string& key, const std::string& value, std::string text = one_line) {
    // Finds the first occurrence in the text, so a key that also appeared in an earlier nested
    // object would be picked there.
    const std::size_t at = text.find("\"" + key + "\": ");
    // Inserts just before the closing brace, so the columns of the members already there do not
    // move.
    if (at == std::string::npos) return text.insert(text.size() - 1, ", \"" + key + "\": " + value);
    // Two quotes, a colon and a space make the 4; `end` now stands on the first character of the
    // value.
    std::size_t end = at + key.size() + 4;
    // Counts open brackets so that commas within a value are passed over. In `[3, 3, 3], ` the
    // inner commas are at depth 1, and the scan stops at the one after the bracket. A last member
    // ends at the object's own brace, which takes the depth to -1. Strings are not recognised, so
    // a value containing a bracket or comma in quotes would upset the count.
    int depth = 0;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') --depth;
        if (depth < 0 || (depth == 0 && c == ',')) break;
    }
    // A member in the middle goes together with the comma and space after it; the last one goes
    // with the pair before it. Either way two extra characters are removed and the object stays
    // valid.
    if (value.empty()) return text[end] == ',' ? text.erase(at, end - at + 2) : text.erase(at - 2, end - at + 2);
    // The key and its colon stay, so the new value starts at the same column as the old one.
    return text.replace(at + key.size() + 4, end - at - key.size() - 4, value);
}

// The clipboard's road: a cabinet read straight from its text.
TEST(CabinetJson, ReadsStraightFromTheTextAsFromTheTree) {
    for (const char* name : {"cabinet_full.json", "cabinet_full_array.json"}) {
        // Takes the file's raw text and not a parsed tree, so the same fixtures check the second
        // way of reading against the same expected cabinet.
        const auto read = read_cabinet(test::model_fixture_text(name));
        ASSERT_TRUE(read) << name << ": " << json_error_text(read.error());
        expect_same_cabinet(*read, full_cabinet());
    }
    EXPECT_EQ(read_cabinet("[" + required_elements + "]"), old_cabinet());
    // The named fields of a variant may be listed in a text, not in a tree.
    auto grooved = read_cabinet(one_line);
    // The cabinet read from the plain line is the base for the expected value; the back and the
    // roof are changed on it next.
    ASSERT_TRUE(grooved);
    grooved->back.value = BackStyle::Grooved{8, 0, 10, false};
    grooved->roof.value = Roof::Slope{RoofLowSide::Back, 600};
    // The inner call swaps the back for a list of three values and the outer one appends the roof.
    // The fourth value of the groove is left out and must read as false.
    EXPECT_EQ(
        read_cabinet(line_with("roof", R"({"Slope": ["Back", 600]})", line_with("back", R"({"Grooved": [8, 0, 10]})"))),
        *grooved);
    // The same list given through the tree is an error, so the two readers differ here on purpose
    // and must not be made to share this step blindly.
    EXPECT_EQ(error_of(back_style_from_value, R"({"Grooved": [8, 0, 10]})"),
              "invalid type: sequence, expected struct variant");
}

// Positions are part of the expected text, so any change to the one-line cabinet moves the columns
// after it.
TEST(CabinetJson, TextErrorsWithTheirPositions) {
    const auto cabinet_error = [](const std::string& text) { return test::text_error_of(read_cabinet, text); };
    // The column is where reading stopped. For an id of -1 the digit is at column 9, after `{"id":
    // -`. Removing the name as well takes 13 characters out, so 357 becomes 344. A repeated key is
    // an error here, though the tree keeps the later value, and is reported at the closing quote
    // of its second name. A null roof stops at its first letter, column 396, while null fittings
    // are read whole first, up to 403. A list that is too long gives `trailing characters` and not
    // a length.
    const Case cases[] = {
        {one_line, "no error"},
        {R"("cabinet")", "invalid type: string \"cabinet\", expected struct Cabinet at line 1 column 9"},
        {"{}", "missing field `id` at line 1 column 2"},
        {R"({"width": 1, )" + one_line.substr(1), "duplicate field `width` at line 1 column 42"},
        {line_with("placement", ""), "missing field `placement` at line 1 column 357"},
        {line_with("placement", "", line_with("name", "")), "missing field `name` at line 1 column 344"},
        {line_with("id", "-1"), "invalid value: integer `-1`, expected u32 at line 1 column 9"},
        {line_with("id", "4294967296"), "invalid value: integer `4294967296`, expected u32 at line 1 column 17"},
        {line_with("id", "2.5"), "invalid type: floating point `2.5`, expected u32 at line 1 column 10"},
        {line_with("corner", "null"), "no error"},
        {line_with("roof", "null"), "expected value at line 1 column 396"},
        {line_with("priority", "3"), "expected value at line 1 column 122"},
        {line_with("fittings", "null"), "invalid type: null, expected struct FittingStyle at line 1 column 403"},
        {line_with("back", R"("Grooved")"), "invalid type: unit variant, expected struct variant at line 1 column 151"},
        {line_with("back", R"({"Rebated": [1]})"),
         "invalid length 1, expected struct variant BackStyle::Rebated with 2 elements at line 1 column 157"},
        {line_with("back", R"({"Rebated": 5})"),
         "invalid type: integer `5`, expected struct variant BackStyle::Rebated at line 1 column 155"},
        {line_with("back", R"({"Rebated": [1, 2, 3]})"), "trailing characters at line 1 column 162"},
        {line_with("back", R"({"Rebated": {"play": 1}})"), "missing field `rebate_depth` at line 1 column 165"},
        {line_with("back", R"({"Applied": null, "None": null})"), "expected value at line 1 column 159"},
        {line_with("roof", R"({"Slope": {"low_height": 600}})"), "missing field `low` at line 1 column 424"},
        {line_with("roof", R"({"Slope": {"low": "Up", "low_height": 600}})"),
         "unknown variant `Up`, expected one of `Left`, `Right`, `Back`, `Front` at line 1 column 417"},
        {line_with("roof", R"({"flat": null})"),
         "unknown variant `flat`, expected `Flat` or `Slope` at line 1 column 402"},
        {line_with("materials", R"(["a", "a", "a", "a"])"),
         "invalid length 4, expected struct MaterialStyle with 8 elements at line 1 column 186"},
        {line_with("materials", R"({"body": "a", "body": "a"})"), "duplicate field `body` at line 1 column 186"},
        {line_with("edges", R"([null, null, true])"),
         "invalid length 3, expected struct EdgeStyle with 6 elements at line 1 column 220"},
        {line_with("edges", R"([null, null, true, true, null, null, null])"),
         "trailing characters at line 1 column 240"},
        {line_with("separators", "[18, 10]"),
         "invalid length 2, expected struct SeparatorStyle with 6 elements at line 1 column 252"},
        {line_with("separators", "[18, 10, 0, null, null, null]"),
         "invalid type: null, expected a boolean at line 1 column 272"},
        {line_with("doors", "[3, 3, 3, 3]"), "trailing characters at line 1 column 277"},
        {line_with("drawer_fronts", R"({"outer_gap": 1, "between_gap": 1, "bottom_fixing": null})"),
         "expected value at line 1 column 347"},
        {line_with("corner", R"({"depth_a": 1, "depth_b": 1, "mobile_shelves": 2.0, "doors": true})"),
         "invalid type: floating point `2.0`, expected u32 at line 1 column 447"},
        {line_with("corner", "[1, 1, 2]"),
         "invalid length 3, expected struct CornerSpec with 5 elements at line 1 column 406"},
        {"[" + std::string(R"(3, "B", 600, 720, 560, 0, 19, "SidesOver", "Applied", ["a", "a", "a", "a", "a"], )") +
             R"([null, null, false, false], [18, 10, 0], [3, 3, 3], [1.5, 3], [1, "M", {"Leaf": [0, null, "Open", false]}]])",
         "invalid length 15, expected struct Cabinet with 23 elements at line 1 column 189"},
    };
    // Valid texts go through the same loop, because the helper then answers `no error`; a null
    // corner is one of these.
    for (const Case& c : cases) EXPECT_EQ(cabinet_error(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
