// Records written as JSON values for the assistant's replies and the
// extension scripts: the members of the project file, keys in byte order,
// floats widened to the double of their exact value, integers kept integers.

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "examples/builtin_examples.h"
#include "model/cabinet_json.h"
#include "model/fittings_json.h"
#include "model/free_panel_json.h"
#include "model/hardware_json.h"
#include "model/material_library_json.h"
#include "model/materials_json.h"
#include "model/room_json.h"
#include "model/zone_json.h"
#include "project/project_reader.h"

namespace vq {
namespace record_values_test {

using Keys = std::vector<std::string>;

// Checks the JSON written for rooms, cabinets, materials, hardware and whole projects. The
// library's default object keeps its keys sorted, so comparing the collected keys with an
// alphabetical list catches a missing member and an unexpected one alike. Values are then checked
// against parsed JSON text, and some records are read back to show that nothing was lost. An
// absent member is written as null in some places and left out in others, and the expected key
// lists fix which is which.
Keys keys_of(const nlohmann::json& object) {
    Keys keys;
    for (const auto& [key, member] : object.items()) keys.push_back(key);
    return keys;
}

TEST(RecordValues, RoomLeavesOutItsEmptyListsAndNamesItsFirstFourWalls) {
    // A new room shows which empty lists disappear: outline, wall_specs, ceiling_zones and
    // roof_slopes have no key, while openings and obstacles remain.
    Room room;
    room.wall_color = {0.1f, 1, 1};
    const nlohmann::json bare = room_to_value(room);
    EXPECT_EQ(keys_of(bare), (Keys{"ceiling_color", "depth", "floor", "floor_color", "height", "obstacles", "openings",
                                   "show_ceiling", "wall_color", "wall_colors", "wall_thickness", "width"}));
    EXPECT_EQ(bare["openings"], nlohmann::json::array());
    // The float nearest 0.1 widens to about 0.1000000015, so the expected value is the widened
    // float and not the double 0.1.
    EXPECT_EQ(bare["wall_color"][0].get<double>(), static_cast<double>(0.1f));

    room.outline = {{0, 0}, {4000, 0}, {4000, 3000}};
    // The first spec is all defaults and shrinks to its material alone. In the second, the bulge
    // of -0.0 counts as zero and is left out along with the absent member, while 2400 and 200 are
    // written.
    room.wall_specs = {WallSpec{}, WallSpec{2400, std::nullopt, 200, WallMaterial::Tile, -0.0},
                       WallSpec{std::nullopt, std::nullopt, std::nullopt, WallMaterial::Wood, 150}};
    room.ceiling_zones = {{0, 0, 1000, 800, 2200}};
    // Wall 1 is written as East, but wall 5 is beyond the four named walls and stays a number. The
    // first slope has no ridge, so that key is missing from its object.
    room.roof_slopes = {{1, 1200, 35, std::nullopt}, {5, 900, 40, 2600}};
    // Walls 0 and 3 are the two ends of the named range, and 65535 is far outside it.
    room.openings = {{OpeningKind::Window, 0, 500, 1200, 1250, 900, {1, 1, 1}, false, true},
                     {OpeningKind::Door, 3, 0, 800, 2000, 0, {1, 1, 1}, false, true},
                     {OpeningKind::Door, 65535, 0, 800, 2000, 0, {1, 1, 1}, false, true}};
    const nlohmann::json full = room_to_value(room);
    EXPECT_EQ(keys_of(full), (Keys{"ceiling_color", "ceiling_zones", "depth", "floor", "floor_color", "height",
                                   "obstacles", "openings", "outline", "roof_slopes", "show_ceiling", "wall_color",
                                   "wall_colors", "wall_specs", "wall_thickness", "width"}));
    EXPECT_EQ(full["outline"], nlohmann::json::parse("[[0.0, 0.0], [4000.0, 0.0], [4000.0, 3000.0]]"));
    EXPECT_EQ(full["wall_specs"],
              nlohmann::json::parse(R"([{"material": "Paint"}, {"height_start": 2400.0, "material": "Tile",
                                        "thickness": 200.0}, {"bulge": 150.0, "material": "Wood"}])"));
    EXPECT_EQ(full["roof_slopes"], nlohmann::json::parse(R"([{"angle_deg": 35.0, "knee": 1200.0, "wall": "East"},
                                                           {"angle_deg": 40.0, "knee": 900.0, "ridge": 2600.0,
                                                            "wall": 5}])"));
    EXPECT_EQ(full["openings"][0]["wall"], "North");
    EXPECT_EQ(full["openings"][1]["wall"], "West");
    EXPECT_EQ(full["openings"][2]["wall"], 65535);
    // The list writers used on their own must give the same JSON as the same lists inside a room.
    EXPECT_EQ(ceiling_zones_to_value(room.ceiling_zones), full["ceiling_zones"]);
    EXPECT_EQ(roof_slopes_to_value(room.roof_slopes), full["roof_slopes"]);
}

TEST(RecordValues, CabinetHoldsItsMembersWithTheFlagsOnlyWhenSet) {
    const Project kitchen = build_example_project(ExampleProject::LineKitchen);
    Cabinet cabinet = kitchen.cabinets.at(0);
    // The flags and the corner are set by hand so that the expected keys do not depend on how the
    // example's first cabinet happens to be built.
    cabinet.back_split = false;
    cabinet.back_grain_across = false;
    cabinet.reserve_front = false;
    cabinet.corner.reset();
    const nlohmann::json value = cabinet_to_value(cabinet);
    // Neither back_split nor back_grain_across appears while false, but reserve_front is written
    // even when false and corner even when absent.
    EXPECT_EQ(keys_of(value), (Keys{"back",
                                    "corner",
                                    "cut_oversize",
                                    "depth",
                                    "doors",
                                    "drawer_fronts",
                                    "edges",
                                    "fittings",
                                    "front_recess",
                                    "height",
                                    "id",
                                    "materials",
                                    "name",
                                    "placement",
                                    "plinth_elevation",
                                    "priority",
                                    "reserve_front",
                                    "roof",
                                    "root",
                                    "separators",
                                    "width"}));
    // The library's equality treats 2 and 2.0 as the same number, so whether a value was written
    // as an integer or a float has to be asked for directly.
    EXPECT_TRUE(value["id"].is_number_unsigned());
    EXPECT_TRUE(value["width"].is_number_float());
    EXPECT_EQ(value["corner"], nullptr);
    EXPECT_EQ(value["reserve_front"], false);
    cabinet.back_split = cabinet.back_grain_across = true;
    const nlohmann::json flagged = cabinet_to_value(cabinet);
    // The 21 members above plus the two flags that are now set.
    EXPECT_EQ(flagged.size(), 23u);
    EXPECT_EQ(flagged["back_split"], true);
    EXPECT_EQ(flagged["back_grain_across"], true);
    // Read back from its value, the cabinet is the same.
    EXPECT_EQ(cabinet_from_value(nlohmann::json(flagged)), cabinet);

    FittingStyle fittings;
    // A missing fastener must keep its key with a null value, as system32 does, so the list of
    // keys stays the same whether or not one is chosen.
    fittings.fastener.reset();
    const nlohmann::json style = fitting_style_to_value(fittings);
    EXPECT_EQ(keys_of(style),
              (Keys{"alignment_dowel", "fastener", "fastener_rule", "hinge", "hinge_door_pilots", "mitre_joint",
                    "mounting", "runner", "shelf_pin", "shelf_pin_row", "slope_joint", "system32"}));
    EXPECT_EQ(style["fastener"], nullptr);
    EXPECT_EQ(style["system32"], nullptr);
    EXPECT_EQ(
        style["mounting"],
        nlohmann::json::parse(R"({"anti_tip": true, "dampers": "Integrated", "feet": "Feet", "hanging": "Rail"})"));
}

TEST(RecordValues, SlidingRuleAndMaterials) {
    EXPECT_EQ(sliding_to_value(Sliding{2, 20, std::nullopt, std::nullopt}),
              nlohmann::json::parse(R"({"material": null, "overlap": 20.0, "panels": 2, "track": null})"));
    // A rule is written as an object with a single key, the name of the chosen alternative, whose
    // value holds that alternative's members.
    EXPECT_EQ(placement_rule_to_value(PlacementRule{PlacementRule::Unique{RuleOrigin::End, 37}}),
              nlohmann::json::parse(R"({"Unique": {"distance": 37.0, "from": "End"}})"));

    PanelMaterial panel;
    panel.name = "Chêne";
    // Two bytes are enough to show the Base64 form with its padding: AB becomes QUI= in the
    // expected texture below.
    panel.texture = MaterialTexture{"chene.png", texture_bytes("AB"), 450};
    const nlohmann::json value = panel_material_to_value(panel);
    EXPECT_EQ(keys_of(value), (Keys{"category",           "color",        "color2",  "density",      "excluded",
                                    "favorite",           "finish",       "grain",   "groove_depth", "kind",
                                    "moisture_resistant", "name",         "note",    "opacity",      "pattern_scale",
                                    "price_per_m2",       "price_source", "recut",   "reference",    "sheet",
                                    "specular",           "supplier",     "texture", "thickness"}));
    EXPECT_EQ(value["specular"].get<double>(), static_cast<double>(0.15f));
    // Guards against a writer that shortens the float to its printed form: 0.15f widened is not
    // the double nearest 0.15.
    EXPECT_NE(value["specular"].get<double>(), 0.15);
    EXPECT_EQ(value["color2"], nullptr);
    EXPECT_EQ(value["groove_depth"], nullptr);
    EXPECT_EQ(value["texture"], nlohmann::json::parse(R"({"data": "QUI=", "name": "chene.png", "repeat_mm": 450.0})"));
    EXPECT_EQ(keys_of(edge_material_to_value(EdgeMaterial{})),
              (Keys{"color", "kind", "name", "note", "price_per_m", "price_source", "reference", "thickness"}));
    // The values are given as front 2, inner 0.8, hidden 0.4, whereas the keys come out
    // alphabetically with hidden before inner. Three different numbers would expose a swap.
    EXPECT_EQ(edge_matching_to_value(EdgeMatching{false, 2, 0.8, 0.4}),
              nlohmann::json::parse(R"({"auto": false, "front": 2.0, "hidden": 0.4, "inner": 0.8})"));
}

TEST(RecordValues, HardwareRuleTables) {
    // Only the name and joint are set. The optional load, runner and undermount then have no key
    // at all, unlike the null members of a cabinet, and the empty lengths still give an array.
    DrawerSystemDef bare;
    bare.name = "Coffre";
    bare.wood_joint = WoodJoint::screws;
    const nlohmann::json systems = drawer_systems_to_value({bare});
    EXPECT_FALSE(systems[0].contains("max_load") || systems[0].contains("runner") || systems[0].contains("undermount"));
    EXPECT_EQ(systems[0]["wood_joint"], "screws");
    EXPECT_EQ(systems[0]["lengths"], nlohmann::json::array());
    EXPECT_EQ(drawer_systems_to_value({}), nlohmann::json::array());

    const nlohmann::json chart = hinge_chart_to_value(HingeChart{});
    EXPECT_EQ(chart["by_height"][0], nlohmann::json::parse("[900.0, 2]"));
    // A row is a plain pair whose first number is a float and whose second is a count. Comparing
    // with [900.0, 2] alone would also accept 2.0, hence this check on the kind.
    EXPECT_TRUE(chart["by_height"][0][1].is_number_unsigned());
    const nlohmann::json spans = shelf_span_table_to_value(ShelfSpanTable{});
    EXPECT_EQ(keys_of(spans), (Keys{"deflection", "error_ratio", "glass", "mdf_factor", "particle", "plywood_factor",
                                    "stiffener_factor", "wood_factor"}));
}

TEST(RecordValues, ProjectLeavesOutWhatTheFileLeavesOut) {
    // A project with nothing but a name shows the smallest set of keys. Its missing room is
    // written as null, while the decor, the tracking and the notices and corrections of the open
    // have no key.
    Project project;
    project.name = "Vide";
    const nlohmann::json value = project_to_value(project);
    EXPECT_EQ(keys_of(value), (Keys{"appliances", "cabinets", "finitions", "format_version", "info", "library", "name",
                                    "nesting", "panels", "placement", "plan_travail", "plinths", "pose", "room"}));
    EXPECT_EQ(value["room"], nullptr);
    // These library members are left out when unset, so a reader has to test for the key instead
    // of for null.
    EXPECT_FALSE(value["library"].contains("market_memo") || value["library"].contains("price_entry") ||
                 value["library"].contains("market_origins"));
    EXPECT_EQ(value["nesting"].size(), 8u);  // no `stock` while it is empty

    // A whole example, read back from its value, is the same project.
    const Project example = build_example_project(ExampleProject::KitchenInDrawnRoom);
    const nlohmann::json whole = project_to_value(example);
    // The reader is handed its own copy, which leaves whole intact for the comparison on the next
    // line. Project equality covers every list, so a member that was written but not read back
    // would show here if the example fills it.
    EXPECT_EQ(project_from_value(nlohmann::json(whole)), example);
    // A free panel written alone must match the same panel inside the project, so replies about
    // one panel agree with the full document.
    EXPECT_EQ(simple_panel_to_value(example.panels.at(0)), whole["panels"][0]);
}

TEST(RecordValuesDeathTest, ANumberThatIsNotFiniteIsRefusedWithItsMember) {
    Room room;
    // The NaN is placed inside a list element so that the message has to give a full path, with
    // list name, index and member.
    room.ceiling_zones = {{0, 0, 1000, 800, std::numeric_limits<double>::quiet_NaN()}};
    // The statement runs in a child process that is expected to end, and its error output is
    // matched as a regular expression. The brackets are escaped because they would otherwise form
    // a character class.
    EXPECT_DEATH((void)room_to_value(room), "not finite reached a JSON writer at ceiling_zones\\[0\\].height");
}

}  // namespace record_values_test
}  // namespace vq
