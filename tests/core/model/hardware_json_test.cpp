// The hardware library and its definitions read from the project's tree.

#include "model/hardware_json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../hardware/fastener_fixtures.h"
#include "model/hardware_defaults.h"
#include "model_fixtures.h"

namespace vq {
namespace hardware_json_test {

using test::error_of;
using test::fastener;
using test::model_fixture;
using test::tree_of;

using Case = test::ErrorCase;

// Builds a runner from the three values that vary between tests and fixes the six drilling sizes,
// so an input that is to equal it must say 30, 5, 12, 20, 3 and 8. The remaining fields, such as
// slide_height, keep what RunnerDef gives them, and an input that leaves them out must read back
// to the same values.
RunnerDef runner(std::string name, double unit_price, std::vector<double> side_hole_z) {
    RunnerDef r;
    r.name = std::move(name);
    r.unit_price = unit_price;
    r.side_hole_z = std::move(side_hole_z);
    r.side_hole_dy = 30;
    r.diameter = 5;
    r.depth = 12;
    r.front_hole_edge = 20;
    r.front_hole_diameter = 3;
    r.front_hole_depth = 8;
    return r;
}

// What tests/fixtures/model/hardware_library*.json say, field by field.
HardwareLibrary fixture_library() {
    // Starts from a default-built library, so a part not assigned below, such as seuils_fixation,
    // is expected with its default values. The lists are compared in order: adding or moving an
    // entry here means the same change in both fixture files.
    HardwareLibrary h;
    // The four fasteners and the hinge below together use each placement rule once: MaxDistance,
    // Unique, no rule at all, Multiple, and Fixed on the hinge.
    FastenerDef dowels = fastener("Tourillons Ø8×30", PlacementRule{PlacementRule::MaxDistance{80, 80, 96}}, 0.02);
    dowels.machining_price = 0.3;
    dowels.ops = {{FastenerOp::PriorityFace{8, 12, false, 0, false}}, {FastenerOp::EdgeHole{8, 20, 0}}};
    FastenerDef cam = fastener("Excentrique Ø15", PlacementRule{PlacementRule::Unique{RuleOrigin::Center, 10}}, 1);
    // The quotes belong to the value, so the JSON text has to carry them escaped and the reader
    // has to give them back bare.
    cam.purchase_spec = "Réf. \"EX-15\"";
    // The two NonPriorityFace drillings differ in their last, optional value: 1.5 is present in
    // the first and absent in the second. The PriorityFace between them sets both flags and a
    // negative offset, where the one of the dowels has false, 0 and false.
    cam.ops = {{FastenerOp::NonPriorityFace{15, 13, 34, 1.5}},
               {FastenerOp::PriorityFace{5, 0, true, -2, true}},
               {FastenerOp::NonPriorityFace{8, 11, 9.5, std::nullopt}}};
    h.fasteners = {dowels, cam, fastener("Vis de fond", std::nullopt, 0.03),
                   fastener("Taquets", PlacementRule{PlacementRule::Multiple{37, 37, 32}}, 0.1)};

    HingeDef hinge;
    hinge.name = "Charnière 110° à amortisseur";
    hinge.unit_price = 2.4;
    hinge.cup_diameter = 35;
    hinge.cup_depth = 13;
    hinge.cup_edge_distance = 22.5;
    hinge.rule = PlacementRule{PlacementRule::Fixed{100, 100, 0}};
    // Each plate hole is a pair of coordinates, written in JSON as an array of two numbers; the
    // negative one shows that the sign survives reading.
    hinge.plate_holes = {{37, -16}, {37, 16}};
    hinge.plate_diameter = 5;
    hinge.plate_depth = 12;
    h.hinges = {hinge};
    h.shelf_pins = {ShelfPinDef{"Taquet Ø5", "", 0.05, 0.02, 5, 10, 37, 37, 4}};
    h.runners = {runner("Coulisses à billes (paire)", 6.5, {37, 261, 293.5})};
    h.sliding = {SlidingDef{"Kit léger", "Rail alu 2 m", 9, 20, 10, 19, 1.5}};

    // The two systems fill different fields on purpose. This one has a load, lengths, screws and
    // an undermount preparation but keeps the default deductions; the metal one below sets the
    // deductions and a runner and leaves max_load, lengths and undermount empty.
    DrawerSystemDef undermount;
    undermount.name = "Sous tiroir 30 kg";
    undermount.max_load = 30;
    undermount.side_clearance = 5;
    undermount.lengths = {300, 450};
    undermount.length_deduction = 10;
    undermount.side_heights = {90, 120};
    undermount.wood_joint = WoodJoint::screws;
    // The last four values, 27.5, 7, 9.5 and 16, are also the ones the reader fills in when they
    // are left out, so this entry alone can't tell a value that was read from a default. The test
    // of the undermount preparation does that with other numbers.
    undermount.undermount = UndermountPrep{33, 13, 6, 10, 7, 11, 27.5, 7, 9.5, 16};
    DrawerSystemDef metal;
    metal.name = "Coffre métal";
    metal.metal_box = true;
    metal.side_clearance = 13;
    metal.side_heights = {84};
    metal.bottom_width_deduction = 70;
    metal.back_width_deduction = 80;
    metal.bottom_length_deduction = 20;
    // The same text as the name of the runner entry above. The comparison is on the text alone, so
    // a renamed runner must be changed here and in the fixtures too.
    metal.runner = "Coulisses à billes (paire)";
    h.drawer_systems = {undermount, metal};

    h.hinge_chart.grid_pitch = 37;
    h.hinge_chart.by_weight = {{5.5, 2}, {11, 3}};
    // The built-in table is the base, so the glass rows and the factors stay built in. Only the
    // particle rows and the deflection, 300 in place of 200, are replaced, which shows that a
    // partly given table is completed field by field.
    h.shelf_spans = default_shelf_span_table();
    h.shelf_spans.particle = {{18, {850, 750, 650}}};
    h.shelf_spans.deflection = 300;
    // One threshold is changed and its neighbours keep the struct's defaults, the same check of a
    // partial table as for the spans; taille on the next line does it for the ergonomics.
    h.seuils_implantation.hotte_min = 600;
    h.ergonomie.taille = 1800;
    // The values are name, purchase spec, unit price, machining price and the per_metre flag. The
    // two entries differ in the flag, so a reader that ignored it would fail on the first.
    h.accessories = {AccessoryDef{"Rail d'accrochage", "", 4.5, 0, true},
                     AccessoryDef{"Pied réglable", "H 100-150", 0.8, 0.1, false}};
    h.handles = {HandleDef{"Bouton laiton", HandleKind::Knob, 0, 25, HandleFinish::Brass, 3, 0},
                 HandleDef{"Prise de main", HandleKind::Recessed, 128, 160, HandleFinish::Aluminium, 7.5, 1.2}};
    return h;
}

// Both spellings of the library, keyed object and positional array, must give the same value, so
// one expected library serves for both files. The trace adds the file name to each failure
// message, without which a failure inside the loop would not say which form broke.
TEST(HardwareJson, FixtureReadsInObjectAndArrayForm) {
    const HardwareLibrary expected = fixture_library();
    for (const char* name : {"hardware_library.json", "hardware_library_array.json"}) {
        SCOPED_TRACE(name);
        const auto read = hardware_library_from_value(model_fixture(name));
        // Stops the test before the result is dereferenced. The streamed text is evaluated only
        // when the assertion fails, so error() is asked for only when there is an error to show.
        ASSERT_TRUE(read) << json_error_text(read.error());
        // Part by part first, so that a fault shows where it lies.
        EXPECT_EQ(read->fasteners, expected.fasteners);
        EXPECT_EQ(read->hinges, expected.hinges);
        EXPECT_EQ(read->shelf_pins, expected.shelf_pins);
        EXPECT_EQ(read->runners, expected.runners);
        EXPECT_EQ(read->sliding, expected.sliding);
        EXPECT_EQ(read->drawer_systems, expected.drawer_systems);
        EXPECT_EQ(read->hinge_chart, expected.hinge_chart);
        EXPECT_EQ(read->shelf_spans, expected.shelf_spans);
        EXPECT_EQ(read->seuils_implantation, expected.seuils_implantation);
        EXPECT_EQ(read->seuils_fixation, expected.seuils_fixation);
        EXPECT_EQ(read->ergonomie, expected.ergonomie);
        EXPECT_EQ(read->accessories, expected.accessories);
        EXPECT_EQ(read->handles, expected.handles);
        // Last, the whole library at once: this covers a member that has no line of its own above,
        // as far as the library's own comparison includes it.
        EXPECT_EQ(*read, expected);
    }
}

// Only the four lists fasteners, hinges, shelf_pins and runners are required. The test separates
// three cases: a part that is absent, a part that is present but empty, and an array that ends
// early.
TEST(HardwareJson, PartsLeftOutTakeTheBuiltInValues) {
    // Five parts get their built-in value from the default functions. The thresholds, the
    // ergonomics and the accessories are not assigned, so they are expected just as a new
    // HardwareLibrary holds them, with the accessories empty.
    HardwareLibrary built_in;
    built_in.sliding = default_sliding_kits();
    built_in.drawer_systems = default_drawer_systems();
    built_in.hinge_chart = default_hinge_chart();
    built_in.shelf_spans = default_shelf_span_table();
    built_in.handles = default_handles();
    // Guards the test itself: if the built-in particle rows were empty, the later check that an
    // empty list replaces them would prove nothing.
    ASSERT_FALSE(built_in.shelf_spans.particle.empty());

    for (const char* text :
         {R"({"fasteners": [], "hinges": [], "shelf_pins": [], "runners": [], "other": null})", "[[], [], [], []]"}) {
        // The object form also carries a key the library doesn't have, with a null value, and must
        // be read as if it were not there. The array form holds just the four required lists.
        const auto read = hardware_library_from_value(tree_of(text));
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, built_in) << text;
        EXPECT_TRUE(read->accessories.empty());
    }

    // A part that is given, even empty, replaces the built-in one.
    const auto empty = hardware_library_from_value(tree_of(
        R"({"fasteners": [], "hinges": [], "shelf_pins": [], "runners": [], "sliding": [], "drawer_systems": [],
            "handles": [], "shelf_spans": {"particle": [], "glass": []}, "hinge_chart": {"by_height": []}})"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->sliding.empty());
    EXPECT_TRUE(empty->drawer_systems.empty());
    EXPECT_TRUE(empty->handles.empty());
    EXPECT_TRUE(empty->shelf_spans.particle.empty());
    EXPECT_TRUE(empty->shelf_spans.glass.empty());
    // The shelf_spans object gave two lists and no deflection, so the lists are replaced by empty
    // ones while the deflection stays at the built-in 200. Defaults apply inside a part as well as
    // to whole parts; by_weight below is the same case for the hinge chart.
    EXPECT_EQ(empty->shelf_spans.deflection, 200);
    EXPECT_TRUE(empty->hinge_chart.by_height.empty());
    EXPECT_EQ(empty->hinge_chart.by_weight, default_hinge_chart().by_weight);

    // Array form: the positions after the last element given take the built-in values.
    const auto eight = hardware_library_from_value(tree_of("[[], [], [], [], [], [], {}, [[], 2]]"));
    // The eight elements are six empty lists, an empty object for the hinge chart and [[], 2] for
    // the spans. The inner array is cut short too: its empty list replaces the particle rows, 2
    // becomes mdf_factor, and the glass rows, not reached, stay built in.
    ASSERT_TRUE(eight);
    EXPECT_TRUE(eight->drawer_systems.empty());
    EXPECT_EQ(eight->hinge_chart, default_hinge_chart());
    EXPECT_TRUE(eight->shelf_spans.particle.empty());
    EXPECT_EQ(eight->shelf_spans.mdf_factor, 2);
    EXPECT_EQ(eight->shelf_spans.glass, default_shelf_span_table().glass);
    EXPECT_EQ(eight->handles, default_handles());
}

// The exact wording of an error is part of what is tested, so a reworded message in the reader
// breaks these cases. They also fix which fault is reported when an input has several, and that
// null is an error where leaving the part out is not.
TEST(HardwareJson, CatalogueErrors) {
    // The four required keys without braces, so that a case can add one optional key and fail on
    // that alone.
    const std::string lists = R"("fasteners": [], "hinges": [], "shelf_pins": [], "runners": [])";
    // In the case with both drawer_systems and accessories wrong, the message names `true`, the
    // value of accessories: it sorts first although it is written second. Arrays have two length
    // errors. Three elements are too few for the four required lists and the message names the
    // struct with its 13 elements; fourteen are one too many and get the general text.
    const Case cases[] = {
        {"3", "invalid type: integer `3`, expected struct HardwareLibrary"},
        {"null", "invalid type: null, expected struct HardwareLibrary"},
        {"{}", "missing field `fasteners`"},
        {R"({"fasteners": []})", "missing field `hinges`"},
        {R"({"fasteners": [], "hinges": [], "shelf_pins": []})", "missing field `runners`"},
        // Errors in present values come before absent keys, the first key in byte order first.
        {R"({"fasteners": [], "shelf_pins": [], "runners": [], "accessories": 5})",
         "invalid type: integer `5`, expected a sequence"},
        {"{" + lists + R"(, "drawer_systems": 1, "accessories": true})",
         "invalid type: boolean `true`, expected a sequence"},
        {"{" + lists + R"(, "sliding": null})", "invalid type: null, expected a sequence"},
        {"{" + lists + R"(, "hinge_chart": null})", "invalid type: null, expected struct HingeChart"},
        {"{" + lists + R"(, "seuils_fixation": 3})", "invalid type: integer `3`, expected struct SeuilsFixation"},
        {"{" + lists + R"(, "ergonomie": "haut"})", "invalid type: string \"haut\", expected struct Ergonomie"},
        {"[[], [], []]", "invalid length 3, expected struct HardwareLibrary with 13 elements"},
        {"[]", "invalid length 0, expected struct HardwareLibrary with 13 elements"},
        {"[[], [], [], [], [], [], null]", "invalid type: null, expected struct HingeChart"},
        {"[[], [], [], [], [], [], {}, {}, {}, {}, {}, [], [], 0]",
         "invalid length 14, expected fewer elements in array"},
        // A faulty element deep inside ends the whole read with its own text.
        {R"({"fasteners": [], "hinges": [], "shelf_pins": [], "runners": [{"name": "R"}]})",
         "missing field `unit_price`"},
    };
    // A non-fatal check, so each case runs even after a failure, and the input is printed to tell
    // which one it was.
    for (const Case& c : cases) EXPECT_EQ(error_of(hardware_library_from_value, c.text), c.message) << c.text;
}

// Covers the three simplest definitions: which fields may be left out and what they become, and
// how a wrong, short or overlong entry is reported.
TEST(HardwareJson, FastenersHingesAndShelfPins) {
    // A fastener without rule, `purchase_spec` or machining price; null is no rule.
    for (const char* text : {R"([{"name": "Vis", "unit_price": 2, "ops": []}])",
                             R"([{"name": "Vis", "unit_price": 2, "ops": [], "rule": null, "Name": 1}])",
                             R"([["Vis", null, "", 2, 0, []]])"}) {
        // The three inputs must give one and the same fastener. Keys are matched by exact case, so
        // "Name" with its number is an unknown key and ignored, not a name of the wrong type. In
        // the array form the order is name, rule, purchase spec, unit price, machining price,
        // operations.
        const auto read = fastener_list_from_value(tree_of(text));
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, std::vector<FastenerDef>{fastener("Vis", std::nullopt, 2)}) << text;
    }

    // The hinge's required keys except the rule, with no braces, so a case can close the object as
    // it stands to get the missing rule or append a rule and one more key.
    const std::string hinge_keys = R"("name": "C", "unit_price": 2, "cup_diameter": 35, "cup_depth": 13,
        "cup_edge_distance": 22.5, "plate_holes": [], "plate_diameter": 5, "plate_depth": 12)";
    const auto hinge = hinge_list_from_value(tree_of("[{" + hinge_keys + R"(, "rule": {"Fixed": {"first": 1,
        "last": 2, "step": 3}}}])"));
    ASSERT_TRUE(hinge);
    // Must be fatal: front() on an empty vector is undefined.
    ASSERT_EQ(hinge->size(), 1u);
    // These five values, 110, 45, 9.5, an empty purchase spec and a machining price of 0, were not
    // in the input, so they are the hinge's defaults.
    EXPECT_EQ(hinge->front().opening_angle, 110);
    EXPECT_EQ(hinge->front().door_screw_spacing, 45);
    EXPECT_EQ(hinge->front().door_screw_offset, 9.5);
    EXPECT_EQ(hinge->front().purchase_spec, "");
    EXPECT_EQ(hinge->front().machining_price, 0);
    EXPECT_TRUE(hinge->front().plate_holes.empty());

    // Sizes are not checked when reading.
    const auto pin = shelf_pin_list_from_value(tree_of(R"([["P", "", 1, 0, -5, 0, 37, 37, 4]])"));
    ASSERT_TRUE(pin);
    // A diameter of -5 and a depth of 0 come through unchanged. Code that uses the definitions
    // can't rely on the reader having refused such sizes.
    EXPECT_EQ(pin->front().diameter, -5);
    EXPECT_EQ(pin->front().depth, 0);

    // A complete hinge as an array of 14 elements, with the closing bracket left off so that a
    // case can append a fifteenth.
    const std::string hinge_array = R"(["C", 110, 45, 9.5, "", 2, 0, 35, 13, 22.5,
        {"Fixed": {"first": 1, "last": 2, "step": 3}}, [], 5, 12)";
    // The number in a too-short error is not the count of elements given but the zero-based
    // position of the first required one that is absent. ["Vis"] reports 3: the rule at 1 and the
    // purchase spec at 2 have defaults, the unit price at 3 has none. With four elements the
    // machining price at 4 is defaulted and the operations at 5 are not, hence 5. A too-long error
    // does give the real count, 7.
    const Case fastener_cases[] = {
        {"{}", "invalid type: map, expected a sequence"},
        {"null", "invalid type: null, expected a sequence"},
        {"[7]", "invalid type: integer `7`, expected struct FastenerDef"},
        {R"([["Vis"]])", "invalid length 3, expected struct FastenerDef with 6 elements"},
        {R"([["Vis", null, "spec", 2]])", "invalid length 5, expected struct FastenerDef with 6 elements"},
        {R"([["Vis", null, "", 2, 0, [], 1]])", "invalid length 7, expected fewer elements in array"},
        {R"([{"name": "Vis", "unit_price": 2}])", "missing field `ops`"},
        {R"([{"ops": []}])", "missing field `name`"},
        {R"([{"Name": "Vis", "unit_price": 2, "ops": []}])", "missing field `name`"},
        {R"([{"name": "Vis", "unit_price": 2, "ops": [], "rule": "Fixed"}])",
         "invalid type: unit variant, expected struct variant"},
        {R"([{"name": "Vis", "unit_price": 2, "ops": [], "purchase_spec": null}])",
         "invalid type: null, expected a string"},
    };
    for (const Case& c : fastener_cases) {
        EXPECT_EQ(error_of(fastener_list_from_value, c.text), c.message) << c.text;
    }

    // A hinge must have a rule, and null is refused here although a fastener takes it as no rule.
    // In the case with an empty Fixed and a null opening_angle the error is about the angle, since
    // that key sorts before "rule". The plate_holes cases leave out most required keys: a fault in
    // a value that is present is reported before any absent key.
    const Case hinge_cases[] = {
        {"[7]", "invalid type: integer `7`, expected struct HingeDef"},
        {R"([["C", 110, 45, 9.5, ""]])", "invalid length 5, expected struct HingeDef with 14 elements"},
        {"[" + hinge_array + ", 0]]", "invalid length 15, expected fewer elements in array"},
        {"[{" + hinge_keys + "}]", "missing field `rule`"},
        {"[{" + hinge_keys + R"(, "rule": null}])", "invalid type: null, expected string or map"},
        {"[{" + hinge_keys + R"(, "rule": "Fixed"}])", "invalid type: unit variant, expected struct variant"},
        {"[{" + hinge_keys + R"(, "rule": {"Fixed": {}}, "opening_angle": null}])", "invalid type: null, expected f64"},
        {R"([{"name": "C", "plate_holes": [[37]]}])", "invalid length 1, expected a tuple of size 2"},
        {R"([{"name": "C", "plate_holes": [[37, 16, 0]]}])", "invalid length 3, expected fewer elements in array"},
        {R"([{"name": "C", "plate_holes": [{"x": 37}]}])", "invalid type: map, expected a tuple of size 2"},
        {R"([{"name": "C", "plate_holes": [[37, "16"]]}])", "invalid type: string \"16\", expected f64"},
        {R"([{"name": "C", "plate_holes": 3}])", "invalid type: integer `3`, expected a sequence"},
    };
    for (const Case& c : hinge_cases) EXPECT_EQ(error_of(hinge_list_from_value, c.text), c.message) << c.text;

    // The single-element pin reports 2 because the purchase spec at position 1 has a default and
    // the unit price at 2 does not. The last case gives each required key but `below`, and neither
    // purchase spec nor machining price, which may be left out.
    const Case pin_cases[] = {
        {"[7]", "invalid type: integer `7`, expected struct ShelfPinDef"},
        {R"([["P"]])", "invalid length 2, expected struct ShelfPinDef with 9 elements"},
        {R"([["P", "", 1, 0, 5, 10, 37, 37, 4, 0]])", "invalid length 10, expected fewer elements in array"},
        {R"([{"name": "P", "unit_price": 1, "diameter": 5, "depth": 10, "front_offset": 37, "rear_offset": 37}])",
         "missing field `below`"},
    };
    for (const Case& c : pin_cases) EXPECT_EQ(error_of(shelf_pin_list_from_value, c.text), c.message) << c.text;
}

// Rules and drillings are tagged variants: an object with exactly one key, the variant's name,
// whose value is an object of its fields. The cases go through the ways that shape can be broken.
TEST(HardwareJson, PlacementRulesAndDrillings) {
    // The fields are written in the opposite order to the struct's, so this passes only if they
    // are matched by key.
    const auto rule = placement_rule_from_value(tree_of(R"({"Unique": {"distance": 5, "from": "End"}})"));
    ASSERT_TRUE(rule);
    EXPECT_EQ(*rule, (PlacementRule{PlacementRule::Unique{RuleOrigin::End, 5}}));

    // A bare name is recognised as a variant but refused, because each rule needs fields. An
    // unknown name is refused first, with the list of valid ones. In the MaxDistance case `step`
    // is merely an unknown key and is skipped, so the complaint is about the absent `max_step`.
    // The origin, by contrast, has variants without fields, and giving one a value, as in
    // {"Center": 1}, is the error.
    const Case rule_cases[] = {
        {R"("Fixed")", "invalid type: unit variant, expected struct variant"},
        {R"("Fixe")", "unknown variant `Fixe`, expected one of `Fixed`, `Multiple`, `MaxDistance`, `Unique`"},
        {"{}", "invalid value: map, expected map with a single key"},
        {R"({"Fixed": {"first": 1, "last": 2, "step": 3}, "Unique": {}})",
         "invalid value: map, expected map with a single key"},
        {"null", "invalid type: null, expected string or map"},
        {"[1, 2, 3]", "invalid type: sequence, expected string or map"},
        {R"({"Fixed": [1, 2, 3]})", "invalid type: sequence, expected struct variant"},
        {R"({"Fixed": null})", "invalid type: null, expected struct variant"},
        {R"({"Fixed": {"first": 1}})", "missing field `last`"},
        {R"({"MaxDistance": {"first": 1, "last": 2, "step": 3}})", "missing field `max_step`"},
        {R"({"Unique": {"from": "Middle", "distance": 1}})",
         "unknown variant `Middle`, expected one of `Start`, `Center`, `End`"},
        {R"({"Unique": {"from": {"Center": 1}, "distance": 1}})", "invalid type: integer `1`, expected unit"},
        {R"({"Unique": {"from": "Start"}})", "missing field `distance`"},
    };
    for (const Case& c : rule_cases) EXPECT_EQ(error_of(placement_rule_from_value, c.text), c.message) << c.text;

    // Puts one operation into an otherwise valid fastener, so the error can come only from that
    // operation, and also shows that an error inside the list reaches the caller with its text
    // unchanged.
    const auto ops = [](const std::string& op) { return R"([{"name": "F", "unit_price": 1, "ops": [)" + op + "]}]"; };
    // Numbers don't stand in for booleans: `outer` as 0 is refused. Nor does null stand for an
    // absent flag in `through`. The fields of a variant have to be an object; unlike the
    // definitions themselves, a variant can't be written as an array.
    const Case op_cases[] = {
        {R"([{"name": "F", "unit_price": 1, "ops": {}}])", "invalid type: map, expected a sequence"},
        {ops(R"("EdgeHole")"), "invalid type: unit variant, expected struct variant"},
        {ops(R"({"Edge": {}})"),
         "unknown variant `Edge`, expected one of `PriorityFace`, `EdgeHole`, `NonPriorityFace`"},
        {ops(R"({"PriorityFace": {"diameter": 8, "depth": 12, "offset": 0}})"), "missing field `outer`"},
        {ops(R"({"PriorityFace": {"diameter": 8, "depth": 12, "outer": 0, "offset": 0}})"),
         "invalid type: integer `0`, expected a boolean"},
        {ops(R"({"PriorityFace": {"diameter": 8, "depth": 12, "outer": true, "offset": 0, "through": null}})"),
         "invalid type: null, expected a boolean"},
        {ops(R"({"EdgeHole": {"diameter": 8, "depth": 20}})"), "missing field `offset`"},
        {ops(R"({"NonPriorityFace": {"diameter": 8, "depth": 20}})"), "missing field `distance`"},
        {ops(R"({"NonPriorityFace": {"diameter": 8, "depth": 20, "distance": 9, "beyond_middle": true}})"),
         "invalid type: boolean `true`, expected f64"},
        {ops(R"({"EdgeHole": [8, 20, 0]})"), "invalid type: sequence, expected struct variant"},
    };
    for (const Case& c : op_cases) EXPECT_EQ(error_of(fastener_list_from_value, c.text), c.message) << c.text;
}

// Each of the three kinds is read from a list; the drawer systems take most cases, as they hold
// optional values, a variant and a nested struct.
TEST(HardwareJson, RunnersSlidingKitsAndDrawerSystems) {
    // The negative second hole height is there to show that positions are read with their sign and
    // in the order given.
    const RunnerDef expected = runner("R", 6, {37, -1.5});
    for (const char* text : {R"([{"name": "R", "unit_price": 6, "side_hole_z": [37, -1.5], "side_hole_dy": 30,
                                  "diameter": 5, "depth": 12, "front_hole_edge": 20, "front_hole_diameter": 3,
                                  "front_hole_depth": 8, "colour": {}}])",
                             R"([["R", "", 6, 0, [37, -1.5], 30, 5, 12, 20, 3, 8]])"}) {
        const auto read = runner_list_from_value(tree_of(text));
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, std::vector<RunnerDef>{expected}) << text;
        // Neither input gives these three: the object leaves the keys out and the array stops
        // after 11 of its 14 elements. The equality above only shows that they match the struct's
        // own defaults; the numbers here pin those defaults down.
        EXPECT_EQ(read->front().slide_height, 45);
        EXPECT_EQ(read->front().box_pilot_diameter, 3);
        EXPECT_EQ(read->front().box_pilot_depth, 8);
    }

    // The required keys of a drawer system, without braces. The cases below append to it.
    const std::string system_keys = R"("name": "S", "metal_box": false, "side_clearance": 5, "lengths": [],
        "length_deduction": 0, "side_heights": [])";
    // Null in max_load reads as no limit, the same as leaving the key out.
    const auto system = drawer_system_list_from_value(tree_of("[{" + system_keys + R"(, "max_load": null}])"));
    ASSERT_TRUE(system);
    const DrawerSystemDef& s = system->front();
    EXPECT_FALSE(s.max_load.has_value());
    // The deductions, the joint and the two optional parts were not given, so 75, 87, 24 and
    // dowels are the defaults a system falls back on.
    EXPECT_EQ(s.bottom_width_deduction, 75);
    EXPECT_EQ(s.back_width_deduction, 87);
    EXPECT_EQ(s.bottom_length_deduction, 24);
    EXPECT_EQ(s.wood_joint, WoodJoint::dowels);
    EXPECT_FALSE(s.runner.has_value());
    EXPECT_FALSE(s.undermount.has_value());
    const auto screws = drawer_system_list_from_value(tree_of("[{" + system_keys + R"(, "wood_joint": "screws",
        "max_load": 40}])"));
    ASSERT_TRUE(screws);
    EXPECT_EQ(screws->front().wood_joint, WoodJoint::screws);
    // An optional compared with a plain number is unequal when it is empty, so this also checks
    // that a load is present.
    EXPECT_EQ(screws->front().max_load, 40);

    // The lengths again name the first required position that is absent: one element reports 2,
    // the unit price, and three elements report 4, the side holes, since the machining price at 3
    // has a default. Only the case with 15 elements reports what was really given.
    const Case runner_cases[] = {
        {"{}", "invalid type: map, expected a sequence"},
        {R"(["R"])", "invalid type: string \"R\", expected struct RunnerDef"},
        {R"([["R"]])", "invalid length 2, expected struct RunnerDef with 14 elements"},
        {R"([["R", "", 6]])", "invalid length 4, expected struct RunnerDef with 14 elements"},
        {R"([["R", "", 6, 0, [], 30, 5, 12, 20, 3, 8, 45, 3, 8, 0]])",
         "invalid length 15, expected fewer elements in array"},
        {R"([{"name": "R", "side_hole_z": [37, null]}])", "invalid type: null, expected f64"},
        {R"([{"name": "R", "side_hole_z": 37}])", "invalid type: integer `37`, expected a sequence"},
        {R"([{"name": "R", "unit_price": null}])", "invalid type: null, expected f64"},
    };
    for (const Case& c : runner_cases) EXPECT_EQ(error_of(runner_list_from_value, c.text), c.message) << c.text;

    // One element reports 2, the position of the unit price, as the purchase spec before it may be
    // absent.
    const Case sliding_cases[] = {
        {"null", "invalid type: null, expected a sequence"},
        {"[true]", "invalid type: boolean `true`, expected struct SlidingDef"},
        {R"([["K"]])", "invalid length 2, expected struct SlidingDef with 7 elements"},
        {R"([{"name": "K", "unit_price": 1, "top_allowance": 1, "bottom_allowance": 1, "front_clearance": 1}])",
         "missing field `track_pitch`"},
    };
    for (const Case& c : sliding_cases) EXPECT_EQ(error_of(sliding_list_from_value, c.text), c.message) << c.text;

    // Appends one key to the required ones. When that key is already among them, as metal_box is,
    // the object holds it twice, and the expected error about `1` shows that the later value is
    // the one read.
    const auto with = [&](const std::string& extra) { return "[{" + system_keys + ", " + extra + "}]"; };
    // The joint names are lower case and `Dowels` is refused. With only two variants the message
    // reads "`dowels` or `screws`" and not "one of". The joint may be left out but not given as
    // null, in an object or at its place in the array. Five values for the undermount preparation
    // are one short of the six it requires, while eleven exceed its ten.
    const Case system_cases[] = {
        {"[1]", "invalid type: integer `1`, expected struct DrawerSystemDef"},
        {R"([["S", null, false]])", "invalid length 3, expected struct DrawerSystemDef with 13 elements"},
        {R"([["S", null, false, 5, [], 0, [], 75, 87, 24, "dowels", null, null, 0]])",
         "invalid length 14, expected fewer elements in array"},
        {with(R"("metal_box": 1)"), "invalid type: integer `1`, expected a boolean"},
        {with(R"("runner": 5)"), "invalid type: integer `5`, expected a string"},
        {with(R"("max_load": "40")"), "invalid type: string \"40\", expected f64"},
        {with(R"("wood_joint": {})"), "invalid value: map, expected map with a single key"},
        {with(R"("wood_joint": "Dowels")"), "unknown variant `Dowels`, expected `dowels` or `screws`"},
        {with(R"("wood_joint": {"screws": 1})"), "invalid type: integer `1`, expected unit"},
        {with(R"("wood_joint": null)"), "invalid type: null, expected string or map"},
        {R"([["S", null, false, 5, [], 0, [], 75, 87, 24, null]])", "invalid type: null, expected string or map"},
        {with(R"("undermount": 3)"), "invalid type: integer `3`, expected struct UndermountPrep"},
        {with(R"("undermount": {"notch_width": 33})"), "missing field `notch_height`"},
        {with(R"("undermount": [33, 13, 6, 10, 7])"),
         "invalid length 5, expected struct UndermountPrep with 10 elements"},
        {with(R"("undermount": [33, 13, 6, 10, 7, 11, 27.5, 7, 9.5, 16, 0])"),
         "invalid length 11, expected fewer elements in array"},
        {R"([{"name": "S", "metal_box": false, "side_clearance": 5, "lengths": [], "side_heights": []}])",
         "missing field `length_deduction`"},
    };
    for (const Case& c : system_cases) {
        EXPECT_EQ(error_of(drawer_system_list_from_value, c.text), c.message) << c.text;
    }
}

// The preparation is optional, so the result has two layers: whether the reading succeeded, and
// whether there is a preparation. Null is a success that holds nothing, not an error.
TEST(HardwareJson, UndermountPreparation) {
    const auto none = undermount_prep_from_value(tree_of("null"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());

    // Six values are given, by position and by key, and ten are expected: the last four, 27.5, 7,
    // 9.5 and 16, are the reader's defaults.
    const UndermountPrep expected{33, 13, 6, 10, 7, 11, 27.5, 7, 9.5, 16};
    for (const char* text : {"[33, 13, 6, 10, 7, 11]", R"({"notch_width": 33, "notch_height": 13,
             "hook_diameter": 6, "hook_depth": 10, "hook_edge": 7, "hook_height": 11})"}) {
        const auto read = undermount_prep_from_value(tree_of(text));
        // The order matters: the inner optional may be looked at only once the reading is known to
        // have succeeded.
        ASSERT_TRUE(read && read->has_value()) << text;
        EXPECT_EQ(**read, expected) << text;
    }
    // Ten different numbers in ascending order, none of them equal to the default at its place, so
    // a swapped pair or a default used in place of a given value would show.
    const auto full = undermount_prep_from_value(tree_of("[1, 2, 3, 4, 5, 6, 7, 8, 9, 10]"));
    ASSERT_TRUE(full && full->has_value());
    EXPECT_EQ(**full, (UndermountPrep{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// In these tables no field is required, unlike in the definitions above. A given field replaces
// its own default and leaves the others as they were.
TEST(HardwareJson, RuleTablesDefaultEveryField) {
    // An empty object and an empty array give the whole built-in table.
    for (const char* text : {"{}", "[]"}) {
        EXPECT_EQ(hinge_chart_from_value(tree_of(text)), default_hinge_chart()) << text;
        EXPECT_EQ(shelf_span_table_from_value(tree_of(text)), default_shelf_span_table()) << text;
        EXPECT_EQ(seuils_implantation_from_value(tree_of(text)), SeuilsImplantation{}) << text;
        EXPECT_EQ(seuils_fixation_from_value(tree_of(text)), SeuilsFixation{}) << text;
        EXPECT_EQ(ergonomie_from_value(tree_of(text)), Ergonomie{}) << text;
    }

    // Expected values are made by changing one field of the built-in chart, so each line also
    // checks that the other fields did not move.
    HingeChart pitch = default_hinge_chart();
    pitch.grid_pitch = 37;
    EXPECT_EQ(hinge_chart_from_value(tree_of(R"({"grid_pitch": 37})")), pitch);
    // The outer array is the chart and the inner one its first field, by_height. An empty list is
    // a given value and removes the rows; it doesn't ask for the default.
    HingeChart no_rows = default_hinge_chart();
    no_rows.by_height.clear();
    EXPECT_EQ(hinge_chart_from_value(tree_of("[[]]")), no_rows);
    // The single row replaces the whole built-in list and is not merged into it. A row is a pair,
    // a limit and a count.
    HingeChart one_row = default_hinge_chart();
    one_row.by_height = {{1000, 2}};
    one_row.height_step = 400;
    EXPECT_EQ(hinge_chart_from_value(tree_of(R"({"by_height": [[1000, 2]], "height_step": 400})")), one_row);

    // Five values given: the fifth is the glass list, the last three are built in.
    const auto spans = shelf_span_table_from_value(tree_of("[[[18, [1, 2, 3]]], 1, 2, 3, []]"));
    // The nesting here is table, list of rows, row, and then the three spans: one row of thickness
    // 18 with spans 1, 2 and 3.
    ASSERT_TRUE(spans);
    EXPECT_EQ(spans->particle, (std::vector<SpanRow>{{18, {1, 2, 3}}}));
    EXPECT_EQ(spans->mdf_factor, 1);
    EXPECT_EQ(spans->wood_factor, 3);
    EXPECT_TRUE(spans->glass.empty());
    EXPECT_EQ(spans->stiffener_factor, 1.25);
    EXPECT_EQ(spans->error_ratio, 1.3);
    EXPECT_EQ(spans->deflection, 200);

    // Keys differing in case are not the table's keys; minimum above maximum is left to the design check.
    EXPECT_EQ(seuils_fixation_from_value(tree_of(R"({"Elancement": 9})")), SeuilsFixation{});
    // Both bounds are kept as written, 800 over 700, so the reader neither swaps nor refuses them.
    const auto inverted = seuils_implantation_from_value(tree_of(R"({"hotte_min": 800, "hotte_max": 700})"));
    ASSERT_TRUE(inverted);
    EXPECT_EQ(inverted->hotte_min, 800);
    EXPECT_EQ(inverted->hotte_max, 700);
    EXPECT_EQ(ergonomie_from_value(tree_of("[1800, 0.5]"))->coef_plan, 0.5);
}

// Checks the number types and the fixed lengths inside the tables, where a row is a short array
// whose count must be a whole number.
TEST(HardwareJson, RuleTableErrors) {
    // Counts are unsigned 32-bit integers and nothing is rounded: even 2.0 is refused because it
    // is written as a floating point number. An integer outside the range is an invalid value, not
    // an invalid type: -1 lies below it and 4294967296, which is 2 to the power 32, one above its
    // end.
    const Case chart_cases[] = {
        {"null", "invalid type: null, expected struct HingeChart"},
        {R"({"height_step": null})", "invalid type: null, expected f64"},
        {R"({"height_step": "400"})", "invalid type: string \"400\", expected f64"},
        {R"({"by_height": null})", "invalid type: null, expected a sequence"},
        {R"({"by_height": [[1000, 2.5]]})", "invalid type: floating point `2.5`, expected u32"},
        {R"({"by_height": [[1000, 2.0]]})", "invalid type: floating point `2.0`, expected u32"},
        {R"({"by_weight": [[10, -1]]})", "invalid value: integer `-1`, expected u32"},
        {R"({"by_weight": [[10, 4294967296]]})", "invalid value: integer `4294967296`, expected u32"},
        {R"({"by_height": [[1000, 2, 5]]})", "invalid length 3, expected fewer elements in array"},
        {R"({"by_height": [[1000]]})", "invalid length 1, expected a tuple of size 2"},
        {R"({"by_height": [{"limit": 1000}]})", "invalid type: map, expected a tuple of size 2"},
        {"[[], 1, [], 1, 1, 1, 1, 1, 1, 1]", "invalid length 10, expected fewer elements in array"},
    };
    for (const Case& c : chart_cases) EXPECT_EQ(error_of(hinge_chart_from_value, c.text), c.message) << c.text;
    // The other side of that limit: 4294967295 is the largest count that fits and must pass. The
    // first number of the pair is a double and may have a fraction.
    EXPECT_EQ(hinge_chart_from_value(tree_of(R"({"by_height": [[1000.5, 4294967295]]})"))->by_height,
              (std::vector<std::pair<double, std::uint32_t>>{{1000.5, 4294967295u}}));

    // A row needs exactly three spans. Two are reported with the length expected, four with the
    // general text for an overlong array, and an object or null in their place is a type error.
    // There is no filling up with defaults at this level.
    const Case span_cases[] = {
        {"5", "invalid type: integer `5`, expected struct ShelfSpanTable"},
        {"[[], 1, 1, 1, [], 1, 1, 1, 0]", "invalid length 9, expected fewer elements in array"},
        {R"({"glass": null})", "invalid type: null, expected a sequence"},
        {R"({"particle": [7]})", "invalid type: integer `7`, expected struct SpanRow"},
        {R"({"particle": [{"thickness": 19}]})", "missing field `spans`"},
        {R"({"particle": [[19]]})", "invalid length 1, expected struct SpanRow with 2 elements"},
        {R"({"particle": [[19, [1, 2]]]})", "invalid length 2, expected an array of length 3"},
        {R"({"particle": [[19, [1, 2, 3, 4]]]})", "invalid length 4, expected fewer elements in array"},
        {R"({"particle": [[19, {"light": 1}]]})", "invalid type: map, expected an array of length 3"},
        {R"({"particle": [[19, null]]})", "invalid type: null, expected an array of length 3"},
    };
    for (const Case& c : span_cases) EXPECT_EQ(error_of(shelf_span_table_from_value, c.text), c.message) << c.text;

    // Since each field has a default, an array for these tables can't be too short; only too many
    // elements, a wrong value type or something that is neither object nor array can fail.
    EXPECT_EQ(error_of(seuils_implantation_from_value, "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]"),
              "invalid length 11, expected fewer elements in array");
    EXPECT_EQ(error_of(seuils_implantation_from_value, R"({"triangle_max": true})"),
              "invalid type: boolean `true`, expected f64");
    EXPECT_EQ(error_of(seuils_fixation_from_value, "[1, 2, 3, 4]"),
              "invalid length 4, expected fewer elements in array");
    EXPECT_EQ(error_of(ergonomie_from_value, R"("grand")"),
              "invalid type: string \"grand\", expected struct Ergonomie");
}

// Accessories are plain records with defaults; handles add two variants without fields, the kind
// and the finish.
TEST(HardwareJson, AccessoriesAndHandles) {
    // The unknown key holds an object of its own, which has to be skipped whole. The purchase
    // spec, the machining price and the per_metre flag fall back to empty, 0 and false.
    const auto plain = accessory_list_from_value(tree_of(R"([{"name": "A", "unit_price": 12, "x": {"y": 1}}])"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, (std::vector<AccessoryDef>{{"A", "", 12, 0, false}}));

    // A variant without fields can be written as its bare name or as an object with that name as
    // the only key and null as its value; both must give the same handle.
    for (const char* kind : {R"("Knob")", R"({"Knob": null})"}) {
        const auto read = handle_list_from_value(
            tree_of(std::string(R"([{"name": "H", "centres": 30, "size": 28, "finish": "Chrome", "unit_price": 3,
                                    "kind": )") +
                    kind + "}]"));
        ASSERT_TRUE(read) << kind;
        EXPECT_EQ(*read, (std::vector<HandleDef>{{"H", HandleKind::Knob, 30, 28, HandleFinish::Chrome, 3, 0}}));
    }
    // Six of the seven elements are given; the machining price at the end is left to its default.
    EXPECT_EQ(handle_list_from_value(tree_of(R"([["H", "PushOpen", 0, 0, "MatteBlack", 0]])"))->front().kind,
              HandleKind::PushOpen);

    // As elsewhere, a price that may be left out may still not be null, and a price in quotes is
    // not converted to a number.
    const Case accessory_cases[] = {
        {"null", "invalid type: null, expected a sequence"},
        {R"([{"name": "A", "unit_price": 1, "machining_price": null}])", "invalid type: null, expected f64"},
        {R"([{"name": "A", "unit_price": "1"}])", "invalid type: string \"1\", expected f64"},
        {R"([["A"]])", "invalid length 2, expected struct AccessoryDef with 5 elements"},
        {R"([["A", "", 1, 0, false, 0]])", "invalid length 6, expected fewer elements in array"},
        {R"(["A"])", "invalid type: string \"A\", expected struct AccessoryDef"},
        {R"([{"name": "A", "unit_price": 1, "per_metre": 1}])", "invalid type: integer `1`, expected a boolean"},
    };
    for (const Case& c : accessory_cases) {
        EXPECT_EQ(error_of(accessory_list_from_value, c.text), c.message) << c.text;
    }

    // A handle that is valid but for the kind, which each case supplies as raw JSON text.
    const auto handle = [](const std::string& kind) {
        return R"([{"name": "H", "centres": 30, "size": 28, "finish": "Chrome", "unit_price": 3, "kind": )" + kind +
               "}]";
    };
    // The case with "centres" as a string also lacks a finish, and the type error is the one
    // reported; the next case corrects the number and then gets the missing field. The
    // five-element array reports 5, the position of the unit price. Names of kinds are
    // case-sensitive, so `knob` is unknown.
    const Case handle_cases[] = {
        {handle(R"({"Knob": 1})"), "invalid type: integer `1`, expected unit"},
        {handle(R"("knob")"),
         "unknown variant `knob`, expected one of `Bar`, `Recessed`, `Knob`, `Profile`, `PushOpen`"},
        {handle("{}"), "invalid value: map, expected map with a single key"},
        {handle(R"({"Bar": null, "Knob": null})"), "invalid value: map, expected map with a single key"},
        {handle("3"), "invalid type: integer `3`, expected string or map"},
        {R"([{"name": "H", "kind": "Bar", "centres": "96", "size": 1, "unit_price": 1}])",
         "invalid type: string \"96\", expected f64"},
        {R"([{"name": "H", "kind": "Bar", "centres": 96, "size": 1, "unit_price": 1}])", "missing field `finish`"},
        {R"([{"name": "H", "kind": "Bar", "centres": 96, "size": 1, "unit_price": 1, "finish": "Gold"}])",
         "unknown variant `Gold`, expected one of `BrushedSteel`, `MatteBlack`, `Brass`, `Chrome`, `Aluminium`"},
        {R"([["H", "Bar", 96, 128, "Chrome"]])", "invalid length 5, expected struct HandleDef with 7 elements"},
    };
    for (const Case& c : handle_cases) EXPECT_EQ(error_of(handle_list_from_value, c.text), c.message) << c.text;
}

// Pins the built-in catalogue that the reader falls back on. A changed price, size or name there
// has to be changed here as well, since the values are written out and not derived.
TEST(HardwareDefaults, BuiltInValues) {
    const std::vector<SlidingDef> kits = default_sliding_kits();
    EXPECT_EQ(kits, (std::vector<SlidingDef>{{"Kit porte coulissante (rails + roulettes)", "", 14, 25, 15, 21, 2}}));

    // Not const, because one entry is altered further down to show that the copies are
    // independent.
    std::vector<DrawerSystemDef> systems = default_drawer_systems();
    // Fatal, as the lines below index the three entries directly.
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_EQ(systems[0], default_wooden_drawer_system());
    EXPECT_EQ(systems[0].name, "Coulisse à billes");
    EXPECT_EQ(systems[0].runner, "Coulisses à billes (paire)");
    EXPECT_EQ(systems[1].name, "Coulisse invisible sous tiroir");
    EXPECT_EQ(systems[1].runner, "Coulisses invisibles à amortisseur (paire)");
    EXPECT_EQ(systems[1].undermount, (UndermountPrep{33, 13, 6, 10, 7, 11, 27.5, 7, 9.5, 16}));
    EXPECT_EQ(systems[1].side_clearance, 5);
    EXPECT_EQ(systems[1].length_deduction, 10);
    EXPECT_EQ(systems[2].name, "Coffre métal préfabriqué");
    EXPECT_TRUE(systems[2].metal_box);
    EXPECT_FALSE(systems[2].runner.has_value());
    EXPECT_EQ(systems[2].side_heights, (std::vector<double>{69, 84, 116, 167, 199}));
    for (const DrawerSystemDef& s : systems) {
        EXPECT_FALSE(s.max_load.has_value());
        EXPECT_EQ(s.lengths, (std::vector<double>{250, 300, 350, 400, 450, 500, 550, 600, 650}));
        EXPECT_EQ(s.wood_joint, WoodJoint::dowels);
        // Compares addresses to find the second entry, the only one with an undermount
        // preparation. It works only because the loop takes a reference; a copy would have an
        // address of its own and the right side would be false for each system.
        EXPECT_EQ(s.undermount.has_value(), &s == &systems[1]);
    }
    // Each call builds a value of its own.
    systems[0].lengths.clear();
    // The list emptied above must be full again in a new call: 250 to 650 in steps of 50 makes 9
    // lengths. A shared object behind the function would give 0 here.
    EXPECT_EQ(default_drawer_systems()[0].lengths.size(), 9u);

    // Within each row the three spans fall from first to last, and from row to row they grow with
    // the thickness: 800 at 16 against 1150 at 25 for the first span.
    const ShelfSpanTable spans = default_shelf_span_table();
    EXPECT_EQ(spans.particle,
              (std::vector<SpanRow>{
                  {16, {800, 700, 600}}, {19, {900, 850, 750}}, {22, {1050, 950, 850}}, {25, {1150, 1050, 950}}}));
    EXPECT_EQ(spans.glass, (std::vector<SpanRow>{{8, {600, 450, 350}}}));

    const std::vector<HandleDef> handles = default_handles();
    // Guards the indexing below, which goes up to 11.
    ASSERT_EQ(handles.size(), 12u);
    // For this bar and the one at index 7 the size is the hole distance plus 32: 96 gives 128 and
    // 448 gives 480.
    EXPECT_EQ(handles[0],
              (HandleDef{"Poignée barre 96 mm", HandleKind::Bar, 96, 128, HandleFinish::BrushedSteel, 4.2, 0.3}));
    EXPECT_EQ(handles[7],
              (HandleDef{"Poignée barre 448 mm", HandleKind::Bar, 448, 480, HandleFinish::BrushedSteel, 13.5, 0.3}));
    EXPECT_EQ(handles[8], (HandleDef{"Poignée coquille encastrée 96 mm", HandleKind::Recessed, 96, 36,
                                     HandleFinish::Chrome, 6.5, 1.5}));
    EXPECT_EQ(handles[9], (HandleDef{"Bouton Ø30", HandleKind::Knob, 30, 28, HandleFinish::MatteBlack, 3.2, 0.15}));
    // The profile and the push-open entry have no hole distance and no size, so 0 is a regular
    // value in both fields, and code using them must not assume a positive one.
    EXPECT_EQ(handles[10],
              (HandleDef{"Profil gorge aluminium", HandleKind::Profile, 0, 0, HandleFinish::Aluminium, 18, 0}));
    EXPECT_EQ(handles[11],
              (HandleDef{"Sans poignée (pousse-lâche)", HandleKind::PushOpen, 0, 0, HandleFinish::MatteBlack, 0, 0}));
    // The position in the list counts as well: inserting a handle before this one would shift it
    // and fail here even if no value changed.
    EXPECT_EQ(handles[5].name, "Poignée barre 256 mm");
    EXPECT_EQ(handles[5].unit_price, 8);
}

}  // namespace
}  // namespace vq
