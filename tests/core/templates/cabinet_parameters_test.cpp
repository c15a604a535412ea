/*
 * Checks how cabinet_parameters applies a CabinetArgs to an existing Cabinet, either wholly or not
 * at all. Two tables of small functions drive most tests: one sets a bad argument and states the
 * error expected, the other sets valid arguments and states the resulting change on a fresh
 * cabinet. Results are mostly compared as whole cabinets, so a stray change to an unrelated field
 * also fails. The last tests follow the roof, the interior layout and the drawer lists, where one
 * argument reaches several parts of the cabinet.
 */
#include "templates/cabinet_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "error.h"
#include "format/language.h"
#include "templates/cabinet_templates.h"

namespace vq {
namespace cabinet_parameters_test {

// Called again for the expected side of a comparison, so two calls must give equal cabinets. The
// height of 2000 matters too: the roof test works out its low side from it.
Cabinet doors_cabinet() { return cabinet_from_template(CabinetTemplate::base_doors, 4, "Bas", 800, 2000, 560, 100); }

// One refused call. The function edits otherwise prepared arguments, and the name is streamed into
// each failure so that a broken row can be found in the loop.
struct Refused {
    std::string name;
    std::function<void(CabinetArgs&)> set;
    // In refusals() this is the raw French sentence with its {} placeholders still in it. In the
    // English table further down it is the finished sentence, with the values already in place.
    std::string text;
    // The strings for the placeholders, in the order they appear in the text. Numbers are compared
    // as formatted text, so 6000.5 must come back as "6000.5" and an infinite value as "inf".
    std::vector<std::string> values;
};

// Every refusal of `cabinet_parameters`, with its text and values.
std::vector<Refused> refusals() {
    // Takes four values: name, refused value, lower bound, upper bound. The first row thus reads
    // "Largeur : 6000.5 mm hors de la plage acceptée (100 à 6000 mm)."
    const std::string range = "{} : {} mm hors de la plage acceptée ({} à {} mm).";
    // Several values sit just past a bound, such as 6000.5 against 6000 or 99 against 100, so a
    // bound moved slightly shows up here. The NaN depth needs its own row: NaN compares false with
    // both bounds, so a plain "below minimum or above maximum" test would let it through.
    return {
        {"width", [](CabinetArgs& a) { a.width = 6000.5; }, range, {"Largeur", "6000.5", "100", "6000"}},
        {"height", [](CabinetArgs& a) { a.height = 99; }, range, {"Hauteur", "99", "100", "4000"}},
        {"depth nan", [](CabinetArgs& a) { a.depth = std::nan(""); }, range, {"Profondeur", "NaN", "50", "2000"}},
        {"plinth", [](CabinetArgs& a) { a.plinth_elevation = -1; }, range, {"Plinthe", "-1", "0", "1000"}},
        {"clearance", [](CabinetArgs& a) { a.shelf_clearance = 6; }, range,
         {"Jeu latéral des étagères mobiles", "6", "0", "5"}},
        {"groove depth 1",
         [](CabinetArgs& a) { a.back_groove_depth = 1; }, range, {"Profondeur de la rainure de fond", "1", "2", "18"}},
        {"groove on applied back",
         [](CabinetArgs& a) {
             // A depth of 8 lies within the 2 to 18 range, so what refuses this call is the
             // applied back, which has no groove.
             a.back = "applied";
             a.back_groove_depth = 8;
         },
         "back_groove_depth et back_setback ne s'appliquent qu'à un fond rainuré (back = grooved).", {}},
        {"feet", [](CabinetArgs& a) { a.feet = "roues"; }, "Pieds « {} » inconnus : feet ou none.", {"roues"}},
        {"mitre connector", [](CabinetArgs& a) { a.mitre_joint = "connector"; },
         "Ferrure d'assemblage d'angle : plus proposée pour un nouveau meuble, aucun produit courant ne correspond à ses "
         "perçages.",
         {}},
        {"roof side", [](CabinetArgs& a) { a.roof_low_side = "haut"; },
         "Côté bas « {} » inconnu : left, right, back ou front.", {"haut"}},
        {"rail without rails", [](CabinetArgs& a) { a.rail_height = 1700; },
         "rail_height : ce meuble n'a pas de penderie (compartments[].rail = single ou double).", {}},
        {"rail range", [](CabinetArgs& a) { a.rail_height = 200; },
         "rail_height : {} mm hors de la plage acceptée (300 à 2 600 mm, 0 = automatique).", {"200"}},
        {"drawer height 30 second",
         [](CabinetArgs& a) {
             // The starting cabinet has doors. Without this front the call would meet the refusal
             // for a cabinet with no drawer compartment before showing anything about the height
             // of 30. The second entry is the bad one, hence "tiroir 2" in the expected name.
             a.front = "drawers";
             a.drawer_heights = std::vector<std::optional<double>>{150, 30, std::nullopt};
         },
         range, {"Façade du tiroir 2 (en partant du haut)", "30", "40", "1500"}},
        {"no drawer compartment", [](CabinetArgs& a) { a.drawer_preset = "equal3"; },
         "drawer_heights : ce meuble n'a aucun compartiment à tiroirs ; donner aussi front = drawers (ou le modèle "
         "base_drawers).",
         {}},
        {"preset", [](CabinetArgs& a) { a.drawer_preset = "six"; },
         "Modèle de tiroirs « {} » inconnu : casserolier, equal3 ou graduated4.", {"six"}},
        {"21 heights", [](CabinetArgs& a) { a.drawer_heights = std::vector<std::optional<double>>(21); },
         "drawer_heights : {} valeurs ; donner de 1 à 20 hauteurs de façade (null = part du reste).", {"21"}},
        {"rotation", [](CabinetArgs& a) { a.rotation_y_deg = 400; }, range, {"Rotation", "400", "-360", "360"}},
        {"x", [](CabinetArgs& a) { a.x = 100000.5; }, range, {"Position X", "100000.5", "-100000", "100000"}},
        {"y", [](CabinetArgs& a) { a.y = -100000.5; }, range, {"Position Y", "-100000.5", "-100000", "100000"}},
        {"z", [](CabinetArgs& a) { a.z = INFINITY; }, range, {"Position Z", "inf", "-100000", "100000"}},
        {"rotation below", [](CabinetArgs& a) { a.rotation_y_deg = -360.5; }, range, {"Rotation", "-360.5", "-360", "360"}},
        {"hanging", [](CabinetArgs& a) { a.hanging = "clous"; }, "Fixation murale « {} » inconnue : rail, screws ou none.",
         {"clous"}},
        {"dampers", [](CabinetArgs& a) { a.dampers = "oui"; },
         "Amortisseurs « {} » inconnus : integrated, added ou none.", {"oui"}},
        // The slope joint is looked at before the mitre joint.
        {"slope before mitre",
         [](CabinetArgs& a) {
             // Both words are unknown but a single error comes back, so exchanging the two checks
             // would return the mitre text and fail this row.
             a.slope_joint = "vis";
             a.mitre_joint = "colle";
         },
         "Assemblage de toit en pente « {} » inconnu : fastener.", {"vis"}},
        {"slope connector", [](CabinetArgs& a) { a.slope_joint = "connector"; },
         "Ferrure d'assemblage d'angle : plus proposée pour un nouveau meuble, aucun produit courant ne correspond à ses "
         "perçages.",
         {}},
        {"mitre word", [](CabinetArgs& a) { a.mitre_joint = "colle"; },
         "Assemblage d'onglet « {} » inconnu : biscuits, dowels ou glued.", {"colle"}},
        {"back word", [](CabinetArgs& a) { a.back = "cloué"; }, "Fond « {} » inconnu : none, applied, grooved ou rebated.",
         {"cloué"}},
        {"groove setback",
         [](CabinetArgs& a) {
             // The back is made grooved in the same call so that a setback applies at all. The
             // value 100.5 then breaks the upper bound, while exactly 100 is accepted in the table
             // of valid sets.
             a.back = "grooved";
             a.back_setback = 100.5;
         },
         range, {"Distance de la rainure au chant arrière", "100.5", "0", "100"}},
        {"groove depth 18.5",
         [](CabinetArgs& a) {
             // Upper end of the depth range, paired with the depth of 1 below the lower end. A
             // depth of 0 is outside 2 to 18 as well, yet it is accepted with a meaning of its
             // own, as a later test shows.
             a.back = "grooved";
             a.back_groove_depth = 18.5;
         },
         range, {"Profondeur de la rainure de fond", "18.5", "2", "18"}},
        {"assembly", [](CabinetArgs& a) { a.assembly = "collé"; },
         "Assemblage « {} » inconnu : sides_over, top_bottom_over ou mitre.", {"collé"}},
        {"shelf load", [](CabinetArgs& a) { a.shelf_load = "lourd"; },
         "Usage d'étagère « {} » inconnu : light (linge, 15 kg/m), dishes (vaisselle, 30 kg/m) ou books (livres, 45 "
         "kg/m).",
         {"lourd"}},
        {"bottom fixing", [](CabinetArgs& a) { a.drawer_bottom_fixing = "collé"; },
         "Fixation de fond de tiroir « {} » inconnue : groove (en rainure) ou screwed (vissé sous le coffre).", {"collé"}},
        {"rail above", [](CabinetArgs& a) { a.rail_height = 2600.5; },
         "rail_height : {} mm hors de la plage acceptée (300 à 2 600 mm, 0 = automatique).", {"2600.5"}},
        {"no heights", [](CabinetArgs& a) { a.drawer_heights = std::vector<std::optional<double>>{}; },
         "drawer_heights : {} valeurs ; donner de 1 à 20 hauteurs de façade (null = part du reste).", {"0"}},
    };
}

// Every invalid set leaves the cabinet as it was, even where earlier keys of
// the same set were valid, and names the argument and its bounds.
TEST(CabinetParameters, InvalidSetsChangeNothing) {
    for (const Refused& c : refusals()) {
        // A fresh cabinet for each row, so a change leaked by one refusal cannot carry over into
        // the next.
        Cabinet cabinet = doors_cabinet();
        CabinetArgs args;
        // The name and the width are both acceptable. If they were written to the cabinet before a
        // later argument was refused, the final comparison would catch it.
        args.name = "Renommé";
        args.width = 700;  // valid keys before the refusal are not kept either
        // Runs after the valid keys, so a row may overwrite them: the "width" row replaces 700
        // with 6000.5.
        c.set(args);
        const Result<void> result = cabinet_parameters(cabinet, args);
        // An assertion and not an expectation, because the next statements read the error, which
        // exists only on failure. It ends the whole test at the first row wrongly accepted.
        ASSERT_FALSE(result.has_value()) << c.name;
        // The sentence and its values are held apart in the error. That lets error_message put the
        // same refusal into another language later.
        EXPECT_EQ(result.error().text, c.text) << c.name;
        EXPECT_EQ(result.error().args, c.values) << c.name;
        // Compares the complete cabinet, so a partial change to a field that the row never
        // mentions fails too.
        EXPECT_EQ(cabinet, doors_cabinet()) << c.name;
    }
}

// The assistant reads every refusal in the language of its call: none comes
// back in French when another language is asked for.
TEST(CabinetParameters, EveryRefusalReadsInEachLanguage) {
    for (const Refused& c : refusals()) {
        Cabinet cabinet = doors_cabinet();
        CabinetArgs args;
        c.set(args);
        const Result<void> result = cabinet_parameters(cabinet, args);
        ASSERT_FALSE(result.has_value()) << c.name;
        // The French reading serves as the reference: a sentence that falls back to French in
        // another language equals it and fails below.
        const std::string french = error_message(result.error(), Language::French);
        for (const Language language : {Language::English, Language::Spanish, Language::German, Language::Italian,
                                        Language::Portuguese}) {
            // This proves a difference from the French, not a correct translation. The language is
            // streamed as a number, so a failure shows its position in the enumeration.
            EXPECT_NE(error_message(result.error(), language), french)
                << c.name << " in language " << static_cast<int>(language);
        }
    }
}

// The name of a value out of its range is in the interface language, as the
// sentence around it.
TEST(CabinetParameters, AValueOutOfRangeIsNamedInTheInterfaceLanguage) {
    // Here the text is the finished English sentence. The values stay empty because this test does
    // not read them.
    const std::vector<Refused> cases{
        {"clearance",
         [](CabinetArgs& a) { a.shelf_clearance = 6; },
         "Side clearance of the adjustable shelves: 6 mm outside the accepted range (0 to 5 mm).",
         {}},
        {"groove depth",
         [](CabinetArgs& a) { a.back_groove_depth = 1; },
         "Depth of the back groove: 1 mm outside the accepted range (2 to 18 mm).",
         {}},
        {"drawer height",
         [](CabinetArgs& a) {
             a.front = "drawers";
             a.drawer_heights = std::vector<std::optional<double>>{150, 30, std::nullopt};
         },
         "Drawer front 2 (counting from the top): 30 mm outside the accepted range (40 to 1500 mm).",
         {}},
        {"column width",
         [](CabinetArgs& a) {
             // Two columns are requested so that the width list has columns to apply to. The width
             // of 19 is one below the minimum of 20.
             a.columns = 2;
             a.column_widths = std::vector<double>{19};
         },
         "Column width: 19 mm outside the accepted range (20 to 5000 mm).",
         {}},
        {"row heights",
         [](CabinetArgs& a) {
             // Three heights for two rows. The count is refused, not the heights themselves, so
             // the sentence names the number of values and of compartments.
             a.rows = 2;
             a.row_heights = std::vector<double>{300, 300, 300};
         },
         "Row height: 3 values given for 2 compartments.",
         {}},
    };
    // Declared before the loop so that it covers both the making of the error and its reading. The
    // value's name travels inside the error as an argument, while error_message is told the
    // language of the sentence separately.
    const LanguageOverride english(Language::English);
    for (const Refused& c : cases) {
        Cabinet cabinet = doors_cabinet();
        CabinetArgs args;
        c.set(args);
        const Result<void> result = cabinet_parameters(cabinet, args);
        ASSERT_FALSE(result.has_value()) << c.name;
        EXPECT_EQ(error_message(result.error(), Language::English), c.text) << c.name;
    }
}

// One accepted call. The second function writes the expected result by hand, so the test does not
// derive it from the code under test.
struct Accepted {
    std::string name;
    std::function<void(CabinetArgs&)> set;
    std::function<void(Cabinet&)> expect;  // the change on a fresh cabinet
};

// Each valid set changes exactly the fields it names, nothing else.
TEST(CabinetParameters, ValidSetsChangeExactlyTheirFields) {
    const std::vector<Accepted> cases{
        {"feet none", [](CabinetArgs& a) { a.feet = "none"; },
         [](Cabinet& c) { c.fittings.mounting.feet = FeetKind::NoFeet; }},
        {"hanging and dampers",
         [](CabinetArgs& a) {
             a.hanging = "screws";
             a.dampers = "added";
             a.anti_tip = false;
         },
         [](Cabinet& c) {
             c.fittings.mounting.hanging = HangingKind::Screws;
             c.fittings.mounting.dampers = DamperKind::Added;
             c.fittings.mounting.anti_tip = false;
         }},
        {"joints",
         [](CabinetArgs& a) {
             a.slope_joint = "fastener";
             a.mitre_joint = "dowels";
         },
         [](Cabinet& c) {
             c.fittings.slope_joint = SlopeJoint::Fastener;
             c.fittings.mitre_joint = MitreJoint::Dowels;
         }},
        {"rebated back", [](CabinetArgs& a) { a.back = "rebated"; },
         [](Cabinet& c) { c.back.value = BackStyle::Rebated{.rebate_depth = 8, .play = 0.5}; }},
        {"groove set in the same call",
         [](CabinetArgs& a) {
             // Style and setback arrive together, and the setback must land on the new grooved
             // back. The value 100 is the upper bound, which is included.
             a.back = "grooved";
             a.back_setback = 100;
         },
         [](Cabinet& c) {
             // No groove depth was given, so from_material stays true: setting the setback must
             // not turn the depth into a fixed one.
             c.back.value = BackStyle::Grooved{.setback = 100, .groove_play = 0.5, .overlap = 10, .from_material = true};
         }},
        {"materials",
         [](CabinetArgs& a) {
             a.body_material = "Corps";
             a.back_material = "Dos";
             // The word "auto" is not stored as a material name. It clears the choice, which is
             // why the expected cabinet resets this field.
             a.drawer_box_material = "auto";
             a.drawer_bottom_material = "Fond";
         },
         [](Cabinet& c) {
             // The body material is also written to the inside of the drawers. Code that sets one
             // without the other breaks this row.
             c.materials.body = c.materials.drawer_inner = "Corps";
             c.materials.back = "Dos";
             c.materials.drawer_box.reset();
             c.materials.drawer_bottom = "Fond";
         }},
        {"shelves and flags",
         [](CabinetArgs& a) {
             a.shelf_load = "books";
             // Zero is a real clearance and the lowest one allowed, so it must be stored and not
             // taken for a missing argument.
             a.shelf_clearance = 0;
             a.shelf_stiffener = true;
             a.back_split = true;
             a.back_grain_across = true;
             a.reserve_front = true;
         },
         [](Cabinet& c) {
             c.separators.shelf_load = ShelfLoad::Books;
             c.separators.mobile_side_play = 0;
             c.separators.shelf_stiffener = true;
             c.back_split = c.back_grain_across = c.reserve_front = true;
         }},
        {"drawer bottoms screwed", [](CabinetArgs& a) { a.drawer_bottom_fixing = "screwed"; },
         [](Cabinet& c) { c.drawer_fronts.bottom_fixing = DrawerBottomFixing::ScrewedUnder; }},
        {"low height alone: left side", [](CabinetArgs& a) { a.roof_low_height = 900; },
         [](Cabinet& c) { c.roof.value = Roof::Slope{RoofLowSide::Left, 900}; }},
        {"position and turn",
         [](CabinetArgs& a) {
             // No x is given, and it stays at 0 while y and z change. Both 100000 and -360 are
             // bounds that must be accepted.
             a.y = 1450;
             a.z = 100000;
             a.rotation_y_deg = -360;
         },
         [](Cabinet& c) { c.placement = Placement{V3{0, 1450, 100000}, -360}; }},
    };
    for (const Accepted& c : cases) {
        Cabinet cabinet = doors_cabinet();
        CabinetArgs args;
        c.set(args);
        ASSERT_TRUE(cabinet_parameters(cabinet, args).has_value()) << c.name;
        // The expected cabinet starts fresh and receives just the listed change, so any further
        // field touched by the call makes the two differ.
        Cabinet expected = doors_cabinet();
        c.expect(expected);
        EXPECT_EQ(cabinet, expected) << c.name;
    }
}

TEST(CabinetParameters, CornerCabinetRefusesALayout) {
    Cabinet corner = cabinet_from_template(CabinetTemplate::corner, 1, "Angle", 900, 820, 560, 100);
    // This cabinet does not come from doors_cabinet(), so a copy is kept to show that the refusal
    // left it alone.
    const Cabinet before = corner;
    CabinetArgs args;
    // Asking for columns is valid on other cabinets. Here the corner shape alone causes the
    // refusal.
    args.columns = 2;
    const Result<void> result = cabinet_parameters(corner, args);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().text,
              "Un meuble d'angle ne se compose pas en colonnes et rangées : modifier ses dimensions ou son modèle.");
    EXPECT_EQ(corner, before);
}

TEST(CabinetParameters, ValidSetsChangeOnlyTheirKeys) {
    // Arguments with nothing set must succeed and change nothing, since an absent key means "leave
    // as it is".
    Cabinet unchanged = doors_cabinet();
    ASSERT_TRUE(cabinet_parameters(unchanged, CabinetArgs{}).has_value());
    EXPECT_EQ(unchanged, doors_cabinet());

    // Bounds are inclusive; the name is trimmed and cut to 80 characters.
    Cabinet c = doors_cabinet();
    CabinetArgs a;
    // Trimming has to come before cutting. Cutting the 104 characters to 80 first would keep the
    // two leading spaces and leave 78 letters, not the 80 expected.
    a.name = "  " + std::string(100, 'e') + "  ";
    a.width = 6000;
    a.plinth_elevation = 0;
    a.x = -100000;
    a.back = "grooved";
    a.back_groove_depth = 12;
    a.faces_material = "Mélaminé noir 19mm";
    // The word "body" clears the shelves' own material, so no name is stored for them.
    a.shelf_material = "body";
    a.assembly = "mitre";
    ASSERT_TRUE(cabinet_parameters(c, a).has_value());
    Cabinet expected = doors_cabinet();
    expected.name = std::string(80, 'e');
    expected.width = 6000;
    expected.plinth_elevation = 0;
    expected.placement.position.x = -100000;
    // The fixed depth of 12 less the play of 0.5 gives the overlap of 11.5. Giving a depth also
    // turns from_material off, unlike the earlier row that set the setback alone.
    expected.back.value = BackStyle::Grooved{.setback = 10, .groove_play = 0.5, .overlap = 11.5, .from_material = false};
    // The faces material is carried to the plinth as well, although the call names just the faces.
    expected.materials.faces = expected.materials.plinth = "Mélaminé noir 19mm";
    expected.materials.shelves.reset();
    expected.priority = CarcassPriority::Mitre;
    EXPECT_EQ(c, expected);

    // A groove depth of 0 follows the carcass material again.
    CabinetArgs zero;
    zero.back_groove_depth = 0;
    ASSERT_TRUE(cabinet_parameters(c, zero).has_value());
    // std::get throws if the back is no longer grooved, so this also shows that a depth of 0 keeps
    // the back style.
    EXPECT_TRUE(std::get<BackStyle::Grooved>(c.back.value).from_material);
}

TEST(CabinetParameters, RoofAndLayout) {
    // A low side alone on a flat roof 2000 high: 0.6 × 2000 = 1200 on that side.
    Cabinet c = doors_cabinet();
    CabinetArgs side;
    side.roof_low_side = "right";
    ASSERT_TRUE(cabinet_parameters(c, side).has_value());
    // Throws if the roof is still flat, so reading the slope also proves that naming a low side
    // was enough to create one.
    const auto slope = std::get<Roof::Slope>(c.roof.value);
    EXPECT_EQ(slope.low, RoofLowSide::Right);
    EXPECT_EQ(slope.low_height, 1200);

    // One layout key rebuilds the whole interior.
    CabinetArgs shelves;
    shelves.mobile_shelves = 2;
    ASSERT_TRUE(cabinet_parameters(c, shelves).has_value());
    const Leaf& leaf = std::get<Leaf>(c.root.content);
    EXPECT_EQ(leaf.mobile_shelves, 2u);
    // The doors of the template are gone: no front was given with the shelves, and the rebuilt
    // interior does not keep the old one.
    EXPECT_TRUE(std::holds_alternative<LeafFront::Open>(leaf.front.value));

    // There is no rail in this interior, and a height such as 1700 would be refused for that
    // reason. Zero means automatic and passes all the same.
    CabinetArgs zero_rail;
    zero_rail.rail_height = 0;
    EXPECT_TRUE(cabinet_parameters(c, zero_rail).has_value());
}

TEST(CabinetParameters, DrawerHeightsInEveryDrawerColumn) {
    Cabinet c = doors_cabinet();
    CabinetArgs a;
    a.columns = 3;
    a.front = "drawers";
    // Given from the top down: 150 for the top drawer, 250 below it, and the empty entry takes
    // what remains.
    a.drawer_heights = std::vector<std::optional<double>>{150, 250, std::nullopt};
    a.drawer_preset = "graduated4";  // ignored: heights are given
    a.drawer_system = "Tiroir métal";
    // Zero stands for an automatic box height, so the drawers must end up with no stored value.
    a.drawer_box_height = 0;
    ASSERT_TRUE(cabinet_parameters(c, a).has_value());
    // Goes through the columns one by one, since the same list must reach the drawers of all
    // three.
    for (const Part& p : std::get<Split>(c.root.content).parts) {
        const auto& drawers = std::get<std::vector<Drawer>>(std::get<Leaf>(p.zone.content).front.value);
        ASSERT_EQ(drawers.size(), 3u);
        // The list runs from the bottom drawer up.
        EXPECT_FALSE(drawers[0].front_height.has_value());
        EXPECT_EQ(drawers[1].front_height, 250);
        // The first height given ends up last in the stored list. Copying the list without
        // reversing it would put 150 at index 0 and fail here.
        EXPECT_EQ(drawers[2].front_height, 150);
        EXPECT_EQ(drawers[2].slide_system, "Tiroir métal");
        EXPECT_FALSE(drawers[2].box_height.has_value());
    }
}

}  // namespace cabinet_parameters_test
}  // namespace vq
