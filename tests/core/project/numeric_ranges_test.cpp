/*
 * Runs a range check over parsed project trees and compares both what it reports and what it
 * leaves in the tree. Each tree comes from JSON text or a fixture and goes to check_numeric_ranges
 * with a fallback label. The check edits the tree in place, so a copy taken beforehand or a second
 * pass is what shows that nothing else moved. Correction texts depend on the current language, so
 * the tests that compare them set a LanguageOverride first. The last test calls the clamp of a
 * single value directly.
 */
#include "project/numeric_ranges.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "format/language.h"
#include "tree_fixtures.h"

namespace vq {
namespace numeric_ranges_test {

// U+00A0, the digit-group separator of displayed numbers.
const std::string nbsp = "\u00a0";

using test::fixture_tree;
using test::tree_of;

// nlohmann::json keeps the members of an object sorted by key, so cabinets come before library,
// nesting and room whatever order the file has, and `width` comes last within the first cabinet.
// Each entry holds the object, the field, the value read and the value kept.
TEST(CheckNumericRanges, CorrectsAWholeProjectInWalkOrder) {
    LanguageOverride french(Language::French);
    nlohmann::json tree = fixture_tree("out_of_range.json");
    const std::vector<Correction> expected = {
        {"Bas 60", "Profondeur (depth_a)", "20 mm", "50 mm"},
        {"Bas 60", "Étagères mobiles (mobile_shelves)", "2,5", "3"},
        {"Bas 60", "Jeu de façade (leaf_gap)", "15 mm", "10 mm"},
        {"Bas 60", "Position (x)", "250" + nbsp + "000 mm", "100" + nbsp + "000 mm"},
        {"Bas 60", "Rotation (rotation_y_deg)", "400 °", "360 °"},
        {"Bas 60", "Cote intérieure (front_height)", "5 mm", "10 mm"},
        {"Bas 60", "Étagères mobiles (mobile_shelves)", "40", "30"},
        {"Bas 60", "Largeur (width)", "30 mm", "100 mm"},
        {"Cuisine Dupont", "Largeur (width)", "7" + nbsp + "000 mm", "6" + nbsp + "000 mm"},
        {"Chant chêne", "Épaisseur de chant (thickness)", "12 mm", "10 mm"},
        {"Chêne 19", "Format du panneau brut (sheet)", "200 mm", "300 mm"},
        {"Chêne 19", "Épaisseur (thickness)", "0,2 mm", "0,5 mm"},
        {"Cuisine Dupont", "Marge (margin_pct)", "-95 %", "-90 %"},
        {"Cuisine Dupont", "Jeu des étagères mobiles (shelf_clearance)", "8 mm", "5 mm"},
        {"Cuisine Dupont", "Effort d'optimisation (effort)", "2,6", "3"},
        {"Cuisine Dupont", "Hauteur de mur ou de rampant (height_start)", "50 mm", "100 mm"},
        {"Cuisine Dupont", "Dimension de la pièce (width)", "80" + nbsp + "000 mm", "50" + nbsp + "000 mm"},
    };
    // None of the expected entries carries "Projet": the tree has a name of its own, and the label
    // passed in serves only when there is none.
    EXPECT_EQ(check_numeric_ranges(tree, "Projet"), expected);

    // The tree now holds the kept values, so the records never see the others.
    const nlohmann::json& bas = tree["cabinets"][0];
    EXPECT_EQ(bas["width"], 100.0);
    // nlohmann compares numbers across their kinds, so 100.0 equals 100 and the line above cannot
    // tell them apart. This one pins the stored kind as floating point.
    EXPECT_TRUE(bas["width"].is_number_float());
    EXPECT_EQ(bas["placement"]["position"]["x"], 100000.0);
    EXPECT_EQ(bas["root"]["Leaf"]["front"]["Drawers"]["front_height"], 10.0);
    // Only the second side was below the minimum of 300; its neighbour keeps the value it was read
    // with.
    EXPECT_EQ(tree["library"]["panels"][0]["sheet"], nlohmann::json::parse("[2800, 300.0]"));
    EXPECT_EQ(tree["library"]["pricing"]["margin_pct"], -90.0);

    // Values in range and members under another holder are untouched.
    EXPECT_EQ(bas["depth"], nlohmann::json(560u));
    EXPECT_EQ(bas["height"], 720.5);
    EXPECT_EQ(bas["placement"]["position"]["z"], nlohmann::json(-5));
    EXPECT_EQ(bas["doors"]["width"], nlohmann::json(30u));
    // The holder decides, not the key alone: `margin_pct` is corrected under `pricing` yet stays
    // at 900 here, directly under `library`.
    EXPECT_EQ(tree["library"]["margin_pct"], nlohmann::json(900u));
    EXPECT_EQ(tree["library"]["edges"][0]["price_per_m"], 1.5);
    EXPECT_EQ(tree["library"]["pricing"]["vat_pct"], nlohmann::json(30u));
    EXPECT_EQ(tree["nesting"]["kerf"], nlohmann::json(4u));
    EXPECT_EQ(tree["room"]["height"], nlohmann::json(2500u));

    // A second pass over the corrected tree finds nothing left to correct.
    EXPECT_TRUE(check_numeric_ranges(tree, "Projet").empty());
}

// A file's worktop overhangs are held within the settings' own range, as
// the assistant's tools and the window hold them: an end overhang of 1e8 mm
// once cut a run into some 33,000 pieces and the window froze, and one of
// 1e308 made a piece of endless length that could no longer be saved.
TEST(CheckNumericRanges, HoldsTheWorktopOverhangsWithinTheirRange) {
    LanguageOverride french(Language::French);
    nlohmann::json tree =
        nlohmann::json::parse(R"({"name": "Cuisine", "plan_travail": {"debord_avant": 20, "debord_cotes": 1e8}})");
    // Only one of the two overhangs is outside: 20 passes and 1e8 comes down to 500. The value
    // read is written out in full digit groups, not as an exponent.
    const std::vector<Correction> expected = {
        {"Cuisine", "Débord (debord_cotes)", "100" + nbsp + "000" + nbsp + "000 mm", "500 mm"}};
    EXPECT_EQ(check_numeric_ranges(tree, "Projet"), expected);
    EXPECT_EQ(tree["plan_travail"]["debord_cotes"], 500.0);
    EXPECT_EQ(tree["plan_travail"]["debord_avant"], nlohmann::json(20));
    tree["plan_travail"]["debord_avant"] = -1e308;
    // The first pass left `debord_cotes` at 500, so the count of one belongs to the front overhang
    // alone, raised from -1e308 to 0.
    EXPECT_EQ(check_numeric_ranges(tree, "Projet").size(), 1u);
    EXPECT_EQ(tree["plan_travail"]["debord_avant"], 0.0);
}

// One `effort` value as JSON source text. It is spliced in without quotes, so the parser decides
// whether it becomes an integer or a floating-point number.
struct EffortCase {
    std::string effort;
    std::string kept;  // the number the tree holds afterwards
    std::vector<Correction> corrections;
};

// Whole-number members are rounded as well as clamped: 2.6 and 2.5 both become 3, so a half goes
// up, while 7 comes down to 5 and -4 rises to 1. A whole value within range is left as it was
// written, so 3.0 stays 3.0 and gives no correction.
TEST(CheckNumericRanges, RoundsWholeNumberKindsAndStoresIntegers) {
    LanguageOverride french(Language::French);
    const std::string field = "Effort d'optimisation (effort)";
    const std::vector<EffortCase> cases = {
        {"7", "5", {{"Projet", field, "7", "5"}}},
        {"2.6", "3", {{"Projet", field, "2,6", "3"}}},
        {"2.5", "3", {{"Projet", field, "2,5", "3"}}},
        {"-4", "1", {{"Projet", field, "-4", "1"}}},
        {"3.0", "3.0", {}},
        {"3", "3", {}},
        {"5", "5", {}},
    };
    for (const EffortCase& c : cases) {
        nlohmann::json tree = tree_of(R"({"nesting": {"effort": )" + c.effort + "}}");
        EXPECT_EQ(check_numeric_ranges(tree, "Projet"), c.corrections) << c.effort;
        const nlohmann::json& effort = tree["nesting"]["effort"];
        // The dumped text shows the stored kind, "3" against "3.0", which an equality of numbers
        // would hide.
        EXPECT_EQ(effort.dump(), c.kept) << c.effort;
    }
}

// The bounds belong to the range: 30, 0 and -90 sit exactly on theirs and give no entry, while
// 500.25 and -0.5 are brought to 500 and 0, and further down 30.5 to 30.
TEST(CheckNumericRanges, ValuesOnABoundAreKeptAndValuesBeyondAreBroughtToIt) {
    LanguageOverride french(Language::French);
    nlohmann::json tree = tree_of(R"({"library": {"pricing": {"vat_pct": 30, "waste_pct": 0, "margin_pct": -90,
                                      "edge_roll_m": 500.25, "offcut_reuse_pct": -0.5}}})");
    const std::vector<Correction> expected = {
        {"Projet", "Rouleau de chant (edge_roll_m)", "500,25 m", "500 m"},
        {"Projet", "Taux (offcut_reuse_pct)", "-0,5 %", "0 %"},
    };
    EXPECT_EQ(check_numeric_ranges(tree, "Projet"), expected);

    nlohmann::json above = tree_of(R"({"library": {"pricing": {"vat_pct": 30.5}}})");
    EXPECT_EQ(check_numeric_ranges(above, "Projet"),
              (std::vector<Correction>{{"Projet", "TVA (vat_pct)", "30,5 %", "30 %"}}));
    EXPECT_EQ(above["library"]["pricing"]["vat_pct"], 30.0);
}

TEST(CheckNumericRanges, EveryPricedHardwareListIsHeldToThePriceRange) {
    // A negative or endless price of a handle or an accessory went straight
    // into the quote, as one of a hinge did not.
    LanguageOverride french(Language::French);
    nlohmann::json tree = tree_of(R"({"library": {"hardware": {
        "hinges": [{"name": "Charnière", "unit_price": -2.2, "machining_price": 1}],
        "accessories": [{"name": "Redresseur de porte", "unit_price": 1e308, "machining_price": -1}],
        "handles": [{"name": "Poignée barre", "unit_price": -4.8, "machining_price": 2}]}}})");
    // Key order, not text order: accessories, handles, hinges. The accessory appears twice, for
    // its machining price of -1 and its unit price of 1e308; the handle and the hinge have one
    // negative price each.
    const std::vector<std::string> expected = {"Redresseur de porte", "Redresseur de porte", "Poignée barre",
                                               "Charnière"};
    std::vector<std::string> corrected;
    for (const Correction& correction : check_numeric_ranges(tree, "Projet")) corrected.push_back(correction.object);
    EXPECT_EQ(corrected, expected);
    const nlohmann::json& hardware = tree["library"]["hardware"];
    EXPECT_EQ(hardware["accessories"][0]["machining_price"], 0.0);
    EXPECT_EQ(hardware["handles"][0]["unit_price"], 0.0);
    EXPECT_EQ(hardware["handles"][0]["machining_price"], nlohmann::json(2));
    // Only a ceiling is asked of the endless price, so this holds for an upper bound of 1e6 or
    // lower.
    EXPECT_LE(hardware["accessories"][0]["unit_price"].get<double>(), 1e6);
}

TEST(CheckNumericRanges, MembersUnderOtherHoldersAreNotChecked) {
    // A width of 30 or 99 shelves would be corrected under the right holder, so an empty result
    // shows that holder, letter case and JSON type all count. No language is set because no text
    // should be produced.
    const std::vector<std::string> texts = {
        R"({"width": 30, "effort": 9})",                               // top of the tree: no holder
        R"({"cabinets": [{"doors": {"width": 30}}]})",                 // width under doors
        R"({"library": {"margin_pct": 900, "vat_pct": 90}})",          // pricing members under library
        R"({"cabinets": [{"leaf": {"mobile_shelves": 99}}]})",         // keys compare with their case
        R"({"nesting": {"Effort": 9, "effort": "9", "kerf": null}})",  // another key, text, null
    };
    for (const std::string& text : texts) {
        nlohmann::json tree = tree_of(text);
        const nlohmann::json before = tree;
        EXPECT_TRUE(check_numeric_ranges(tree, "Projet").empty()) << text;
        EXPECT_EQ(tree, before) << text;
    }
}

TEST(CheckNumericRanges, ObjectsWithoutANameReportUnderTheNearestNameAbove) {
    LanguageOverride french(Language::French);
    // The project's own name labels everything that has no name of its own.
    nlohmann::json named = tree_of(R"({"name": "Atelier", "cabinets": [{"width": 30}],
                                       "room": {"wall_specs": [{"name": "", "thickness": 1}]}})");
    // The wall's empty name counts as none, otherwise its entry would be headed by a blank. Both
    // entries climb to "Atelier".
    const std::vector<Correction> under_project_name = {
        {"Atelier", "Largeur (width)", "30 mm", "100 mm"},
        {"Atelier", "Dimension de l'objet (thickness)", "1 mm", "5 mm"},
    };
    EXPECT_EQ(check_numeric_ranges(named, "Projet"), under_project_name);

    // Without a project name the caller's label is used; a name that is not
    // text does not count.
    nlohmann::json unnamed = tree_of(R"({"name": "", "cabinets": [{"name": 60, "width": 30}]})");
    EXPECT_EQ(check_numeric_ranges(unnamed, "Bibliothèque"),
              (std::vector<Correction>{{"Bibliothèque", "Largeur (width)", "30 mm", "100 mm"}}));
}

TEST(CheckNumericRanges, ListsOfNumbersAreClampedElementByElement) {
    LanguageOverride french(Language::French);
    // The list mixes kinds: 200 and 9000 are clamped in element order, "x" is skipped, and the 100
    // in the inner list stays although it is below the minimum of 300.
    nlohmann::json tree = tree_of(R"({"panels": [{"name": "Chêne", "sheet": [2800, 200, "x", [100], 9000]}]})");
    const std::vector<Correction> expected = {
        {"Chêne", "Format du panneau brut (sheet)", "200 mm", "300 mm"},
        {"Chêne", "Format du panneau brut (sheet)", "9" + nbsp + "000 mm", "6" + nbsp + "000 mm"},
    };
    EXPECT_EQ(check_numeric_ranges(tree, "Projet"), expected);
    // Elements that are not numbers are neither corrected nor walked.
    EXPECT_EQ(tree["panels"][0]["sheet"], nlohmann::json::parse(R"([2800, 300.0, "x", [100], 6000.0])"));
}

TEST(CheckNumericRanges, TextsFollowTheCurrentLanguage) {
    LanguageOverride english(Language::English);
    nlohmann::json tree = tree_of(R"({"cabinets": [{"name": "Base 60", "width": 6000.125}]})");
    // 6000.125 lies exactly halfway between two hundredths and is shown as .13. English changes
    // the field text and the decimal sign, while the digit groups keep their no-break space.
    EXPECT_EQ(check_numeric_ranges(tree, "Project"),
              (std::vector<Correction>{{"Base 60", "Width (width)", "6" + nbsp + "000.13 mm", "6" + nbsp + "000 mm"}}));
}

// Each value could mislead a lenient conversion: the text "30" and the list holding 30 are below
// the width minimum of 100, and C++ would turn true into 1.
TEST(ClampJsonNumber, LeavesEverythingButNumbersAlone) {
    std::vector<Correction> corrections;
    // Taken by value because the elements of an initializer list are const and the clamp needs a
    // value it may change.
    for (nlohmann::json value : {nlohmann::json("30"), nlohmann::json(nullptr), nlohmann::json(true),
                                 nlohmann::json::array({30}), nlohmann::json::object()}) {
        const nlohmann::json before = value;
        clamp_json_number(value, ParameterKind::Width, "width", "Projet", corrections);
        EXPECT_EQ(value, before);
    }
    EXPECT_TRUE(corrections.empty());
}

}  // namespace
}  // namespace vq
