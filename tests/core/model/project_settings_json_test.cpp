// The row-installation, placement, worktop and finishing settings, read from the tree.

#include "model/project_settings_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model_fixtures.h"

namespace vq {
namespace project_settings_json_test {

using test::error_of;
using test::tree_of;

using Case = test::ErrorCase;

// Checks the readers of four groups of settings, none of which has a required member, so an empty
// object or array gives the defaults. A fixture then gives values in both forms, and one test per
// group covers partial texts and errors. Partial texts are compared with a default structure
// changed in the members concerned, so a reading that disturbed another member would fail. Numbers
// are checked for type but not for range, as the negative heights and distances show.
TEST(ProjectSettingsJson, EmptyFormsGiveTheDefaults) {
    for (const char* empty : {"{}", "[]"}) {
        // Adds the current text to the failure messages, since the same checks run for both forms.
        SCOPED_TRACE(empty);
        EXPECT_EQ(pose_rangee_from_value(tree_of(empty)), PoseRangee{});
        EXPECT_EQ(reglages_placement_from_value(tree_of(empty)), ReglagesPlacement{});
        EXPECT_EQ(reglages_plan_from_value(tree_of(empty)), ReglagesPlan{});
        const auto finitions = reglages_finitions_from_value(tree_of(empty));
        EXPECT_EQ(finitions, ReglagesFinitions{});
        // The material is reached through the result, so the test stops here if the reading
        // failed.
        ASSERT_TRUE(finitions);
        EXPECT_FALSE(finitions->materiau_credence.has_value());
    }
    // Undeclared keys are skipped unread.
    EXPECT_EQ(reglages_placement_from_value(tree_of(R"({"hauteur": 1200})")), ReglagesPlacement{});
    // The capital letter makes "Pieds_partages" an unknown key, so its true does not reach
    // pieds_partages.
    EXPECT_EQ(pose_rangee_from_value(tree_of(R"({"Pieds_partages": true, "rail": null})")), PoseRangee{});
}

TEST(ProjectSettingsJson, FixtureInBothForms) {
    auto fixture = test::model_fixture("project_settings.json");
    // The suffix selects the form: "pose" is the object and "pose_array" the array. Each subtree
    // is moved out once, since the two passes use different keys. The suffix is a std::string so
    // that it can be joined to the literals.
    for (const std::string suffix : {"", "_array"}) {
        SCOPED_TRACE(suffix);
        const auto pose = pose_rangee_from_value(std::move(fixture["pose" + suffix]));
        // The message is built only when the check fails, so error() is not called on a successful
        // reading.
        ASSERT_TRUE(pose) << json_error_text(pose.error());
        EXPECT_TRUE(pose->pieds_partages);
        EXPECT_TRUE(pose->rail_meubles_bas);
        EXPECT_EQ(pose->rail_sous_le_dessus, 32.5);

        const auto placement = reglages_placement_from_value(std::move(fixture["placement" + suffix]));
        ASSERT_TRUE(placement) << json_error_text(placement.error());
        EXPECT_EQ(placement->hauteur_pose_hauts, 1520);

        const auto plan = reglages_plan_from_value(std::move(fixture["plan_travail" + suffix]));
        ASSERT_TRUE(plan) << json_error_text(plan.error());
        // The members are checked one by one, so a failure names the setting that was misread
        // rather than the whole structure.
        EXPECT_EQ(plan->jonction, JonctionPlan::Onglet);
        EXPECT_EQ(plan->longueur_panneau, 3050);
        EXPECT_EQ(plan->debord_avant, 25);
        EXPECT_EQ(plan->debord_cotes, 10);
        EXPECT_FALSE(plan->suivre_meubles);
        EXPECT_FALSE(plan->chants_auto);
        EXPECT_EQ(plan->tolerance_profondeur, 2.5);

        const auto finitions = reglages_finitions_from_value(std::move(fixture["finitions" + suffix]));
        ASSERT_TRUE(finitions) << json_error_text(finitions.error());
        EXPECT_TRUE(finitions->actif);
        // From here to the socket spacing, apart from the material, the fixture's values differ
        // from the defaults that the fourteen-element array further down repeats. The angle is 60
        // instead of 50, for example, so a member that was not read would show.
        EXPECT_FALSE(finitions->fileurs);
        EXPECT_EQ(finitions->fileur_angle, 60);
        EXPECT_EQ(finitions->surcote_fileur, 15);
        EXPECT_FALSE(finitions->joues);
        EXPECT_EQ(finitions->epaisseur_joue, 22);
        EXPECT_FALSE(finitions->joue_au_sol);
        EXPECT_FALSE(finitions->corniche);
        EXPECT_EQ(finitions->debord_corniche, 30);
        EXPECT_TRUE(finitions->cache_lumiere);
        EXPECT_EQ(finitions->hauteur_cache, 45);
        EXPECT_FALSE(finitions->bandeau_lumineux);
        EXPECT_FALSE(finitions->credence);
        EXPECT_EQ(finitions->hauteur_credence, 550);
        EXPECT_EQ(finitions->materiau_credence, "Stratifié blanc 8");
        EXPECT_EQ(finitions->ecart_prises, 900);
        EXPECT_EQ(finitions->hauteur_prise, 120);
        EXPECT_FALSE(finitions->retours_plinthe);
    }
}

TEST(PoseRangeeJson, PartialFormsAndErrors) {
    // One key sets one member. The two booleans stay false, and the next line shows that the
    // distance defaults to 30.
    EXPECT_EQ(pose_rangee_from_value(tree_of(R"({"rail_sous_le_dessus": 25})")), (PoseRangee{false, false, 25}));
    EXPECT_EQ(pose_rangee_from_value(tree_of("[true]")), (PoseRangee{true, false, 30}));
    // The negative distance is kept as given: the reader sets no lower bound.
    EXPECT_EQ(pose_rangee_from_value(tree_of("[false, true, -5]")), (PoseRangee{false, true, -5}));

    // The booleans accept neither 1 nor "oui": no number or string is converted.
    const Case cases[] = {
        {"[true, true, 30, 1]", "invalid length 4, expected fewer elements in array"},
        {R"({"rail_meubles_bas": "oui"})", "invalid type: string \"oui\", expected a boolean"},
        {R"({"pieds_partages": 1})", "invalid type: integer `1`, expected a boolean"},
        {R"({"rail_sous_le_dessus": null})", "invalid type: null, expected f64"},
        {"null", "invalid type: null, expected struct PoseRangee"},
        {"true", "invalid type: boolean `true`, expected struct PoseRangee"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(pose_rangee_from_value, c.text), c.message) << c.text;
}

TEST(ReglagesPlacementJson, PartialFormsAndErrors) {
    EXPECT_EQ(reglages_placement_from_value(tree_of(R"({"hauteur_pose_hauts": 1400.5})")), ReglagesPlacement{1400.5});
    // A negative height is read as it stands, without being limited or refused.
    EXPECT_EQ(reglages_placement_from_value(tree_of(R"({"hauteur_pose_hauts": -10})")), ReglagesPlacement{-10});
    EXPECT_EQ(reglages_placement_from_value(tree_of("[1300]")), ReglagesPlacement{1300});

    // Having a single member does not allow the bare value: 1450 must be wrapped in an object or
    // an array. In the array form, a second element is already too many.
    const Case cases[] = {
        {"[1400, 1500]", "invalid length 2, expected fewer elements in array"},
        {R"({"hauteur_pose_hauts": null})", "invalid type: null, expected f64"},
        {R"({"hauteur_pose_hauts": "1450"})", "invalid type: string \"1450\", expected f64"},
        {R"("1450")", "invalid type: string \"1450\", expected struct ReglagesPlacement"},
        {"1450", "invalid type: integer `1450`, expected struct ReglagesPlacement"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(reglages_placement_from_value, c.text), c.message) << c.text;
}

TEST(ReglagesPlanJson, PartialFormsAndErrors) {
    // The same junction is read twice, from its plain name and from a map with that name as the
    // key and null as the value.
    ReglagesPlan fraise;
    fraise.jonction = JonctionPlan::AssemblageFraise;
    EXPECT_EQ(reglages_plan_from_value(tree_of(R"({"jonction": "AssemblageFraise"})")), fraise);
    EXPECT_EQ(reglages_plan_from_value(tree_of(R"({"jonction": {"AssemblageFraise": null}})")), fraise);

    ReglagesPlan onglet;
    onglet.jonction = JonctionPlan::Onglet;
    onglet.longueur_panneau = 3000;
    // The array sets the junction and the panel length. The five members after them keep their
    // defaults.
    EXPECT_EQ(reglages_plan_from_value(tree_of(R"(["Onglet", 3000])")), onglet);

    // The junction is left out here, so it must stay at its default while the length alone
    // changes.
    ReglagesPlan longer;
    longer.longueur_panneau = 3660;
    EXPECT_EQ(reglages_plan_from_value(tree_of(R"({"longueur_panneau": 3660})")), longer);

    // Null is accepted only inside the map form of a junction. As the junction itself it is
    // refused, since a string or a map is expected. The plan has seven members, so an eighth
    // element makes the array too long.
    const Case cases[] = {
        {R"({"jonction": "onglet"})",
         "unknown variant `onglet`, expected one of `JointDroit`, `Onglet`, `AssemblageFraise`"},
        {R"({"jonction": null})", "invalid type: null, expected string or map"},
        {R"({"jonction": 1})", "invalid type: integer `1`, expected string or map"},
        {R"({"jonction": {}})", "invalid value: map, expected map with a single key"},
        {R"({"jonction": {"Onglet": true}})", "invalid type: boolean `true`, expected unit"},
        {R"({"suivre_meubles": "true"})", "invalid type: string \"true\", expected a boolean"},
        {R"({"debord_avant": false})", "invalid type: boolean `false`, expected f64"},
        {R"(["JointDroit", 4100, 20, 0, true, true, 5, 1])", "invalid length 8, expected fewer elements in array"},
        {"null", "invalid type: null, expected struct ReglagesPlan"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(reglages_plan_from_value, c.text), c.message) << c.text;
}

TEST(ReglagesFinitionsJson, PartialFormsAndErrors) {
    // An empty material name is a value and stays distinct from no value. Null, read just below,
    // gives none, which is the default.
    const auto empty_text = reglages_finitions_from_value(tree_of(R"({"materiau_credence": ""})"));
    ASSERT_TRUE(empty_text);
    EXPECT_EQ(empty_text->materiau_credence, std::optional<std::string>(""));
    EXPECT_EQ(reglages_finitions_from_value(tree_of(R"({"materiau_credence": null})")), ReglagesFinitions{});

    ReglagesFinitions no_sockets;
    // Zero is kept as given and not taken for a left-out member, which would give the default
    // spacing of 1200.
    no_sockets.ecart_prises = 0;
    EXPECT_EQ(reglages_finitions_from_value(tree_of(R"({"ecart_prises": 0})")), no_sockets);

    ReglagesFinitions light_rail;
    // Turning on the light rail changes that member alone. The light strip is checked separately
    // because it is already true by default.
    light_rail.cache_lumiere = true;
    const auto rail = reglages_finitions_from_value(tree_of(R"({"cache_lumiere": true})"));
    EXPECT_EQ(rail, light_rail);
    ASSERT_TRUE(rail);
    EXPECT_TRUE(rail->bandeau_lumineux);

    // An array that ends before the backsplash material leaves it without value;
    // one that holds null there too.
    const std::string first_fourteen = "[true, true, 50, 10, true, 19, true, true, 20, false, 40, true, true, 600";
    // Apart from the first element, the fourteen values repeat the defaults, so only actif is set
    // here. The text is left without its closing bracket so that each use can end it differently:
    // at once, with a null material and the default 1200, or with too many elements.
    ReglagesFinitions actif;
    actif.actif = true;
    EXPECT_EQ(reglages_finitions_from_value(tree_of(first_fourteen + "]")), actif);
    EXPECT_EQ(reglages_finitions_from_value(tree_of(first_fourteen + ", null, 1200]")), actif);

    // In the two-fault case, "actif" sorts before "retours_plinthe" and is reported first,
    // although the text gives it last. The long array adds five elements to the fourteen, making
    // 19 for 18 members.
    const Case cases[] = {
        {R"({"materiau_credence": 5})", "invalid type: integer `5`, expected a string"},
        {R"({"hauteur_credence": null})", "invalid type: null, expected f64"},
        {R"({"joues": 0})", "invalid type: integer `0`, expected a boolean"},
        // Key order decides which faulty member is reported.
        {R"({"retours_plinthe": 1, "actif": "non"})", "invalid type: string \"non\", expected a boolean"},
        {first_fourteen + R"(, "M", 1200, 150, true, 1])", "invalid length 19, expected fewer elements in array"},
        {"null", "invalid type: null, expected struct ReglagesFinitions"},
        {R"("finitions")", "invalid type: string \"finitions\", expected struct ReglagesFinitions"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(reglages_finitions_from_value, c.text), c.message) << c.text;
}

}  // namespace
}  // namespace vq
