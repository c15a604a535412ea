// The real program under a virtual display: the properties panel as a user
// meets it, with real clicks and keys, read back from the texts the window
// draws and from the saved file. The steps wait with `rest`: a program not
// given a processor keeps the frame before a click on show for longer than
// `settle` waits, and the next step would read it.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/ui/display_run.h"
#include "construction/free_part_helpers.h"
#include "app/session/project_files.h"
#include "finishing/layout_helpers.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "templates/cabinet_templates.h"

namespace properties_panel_window_test {

// The wheel turned down over the properties panel, to the end of what it shows.
constexpr const char* panel_end_prelude = R"sh(
panel_to_its_end() {
  set -- $(window "##panneau_proprietes")
  xdotool mousemove $(( $1 + $3 / 2 )) $(( $2 + $4 / 2 )) click --repeat 40 --delay 20 5
}
)sh";

struct PanelRun {
    std::map<std::string, std::string> values;
    std::optional<vq::Project> saved;  // the project file as the run left it
};

PanelRun run_on(const vq::Project& project, const std::string& name, const char* script) {
    vq::test::ScratchFolder work{name};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const std::filesystem::path file = work.path() / (name + ".quorde");
    EXPECT_TRUE(vq::write_project(project, file));
    vq::test::use_project_file(environment, work.path(), file);
    environment.set("VQ_THEME", "light");
    const std::string prelude =
        std::string(vq::test::drawn_texts_prelude) + vq::test::containing_texts_prelude + panel_end_prelude;
    PanelRun run;
    run.values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                             prelude.c_str(), script);
    if (auto read = vq::parse_project_file(file)) run.saved = std::move(*read);
    return run;
}

// The run ended, found every text it clicked, and answered "yes" to each of
// `checks`.
void expect_answered_yes(const PanelRun& run, std::initializer_list<const char*> checks) {
    ASSERT_EQ(vq::test::value_of(run.values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "missing"), "");
    for (const char* check : checks) EXPECT_EQ(vq::test::value_of(run.values, check), "yes") << check;
}

vq::Zone compartment(std::uint32_t id, std::string label) {
    vq::Zone zone;
    zone.id = id;
    zone.label = std::move(label);
    zone.content = vq::Leaf{};
    return zone;
}

// A cabinet split into two columns "Colonne gauche" and "Colonne droite" shows their
// plan in the interior editor; a click on a column in the plan opens that
// column, and what is set there goes to that column only.
TEST(PropertiesPanelWindow, TheCabinetPlanOpensThePartClickedInIt) {
    vq::Project project = vq::new_project_document("Plan", vq::MarketRegion::France);
    vq::Cabinet cabinet = vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Armoire", 1000, 820, 560, 100);
    vq::Split split;
    split.axis = vq::SplitAxis::SideBySide;
    split.parts.push_back({vq::PartSize{vq::PartSize::Weight{1}}, compartment(2, "Colonne gauche")});
    split.parts.push_back({vq::PartSize{vq::PartSize::Weight{1}}, compartment(3, "Colonne droite")});
    cabinet.root.id = 1;
    cabinet.root.content = split;
    project.cabinets.push_back(cabinet);
    const PanelRun run = run_on(project, "panel_zone_plan", R"sh(
open_focused
click_on "Armoire"; rest
panel_to_its_end; rest
click_on "Diviser et configurer l'intérieur…"; rest
drawn "Plan du meuble : cliquez une partie pour la configurer" && echo "hint=yes"
# The plan shortens the labels it draws inside its columns. The pointer
# left on a column, within the cabinet's own part, shows the column's
# tooltip, and the program comes to rest.
click_on "Colonne d…"; rest && echo "rested=yes"
[ -n "$(containing "› Colonne droite (compartiment)")" ] && echo "opened=yes"
click_on "Ouverte"; rest
click_on "Tiroirs"; rest
save_and_end
)sh");
    expect_answered_yes(run, {"hint", "rested", "opened"});
    ASSERT_TRUE(run.saved);
    ASSERT_EQ(run.saved->cabinets.size(), 1u);
    const vq::Split* root = std::get_if<vq::Split>(&run.saved->cabinets[0].root.content);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->parts.size(), 2u);
    const vq::Leaf* first = std::get_if<vq::Leaf>(&root->parts[0].zone.content);
    const vq::Leaf* second = std::get_if<vq::Leaf>(&root->parts[1].zone.content);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(std::holds_alternative<vq::LeafFront::Open>(first->front.value));
    EXPECT_TRUE(std::holds_alternative<std::vector<vq::Drawer>>(second->front.value));
}

// "Dupliquer" on an appliance selects the copy; undoing the copy
// leaves its id selected, and the panel then asks for an appliance rather
// than stay blank under its findings.
TEST(PropertiesPanelWindow, AnUndoneApplianceCopyLeavesTheHintToSelectOne) {
    vq::Project project = vq::new_project_document("Appareils", vq::MarketRegion::France);
    vq::Appliance oven = vq::default_appliance(1, vq::ApplianceKind::Oven);
    oven.name = "Four de test";
    project.appliances.push_back(oven);
    const PanelRun run = run_on(project, "panel_appliance_undo", R"sh(
open_focused
click_containing "Four de test"; rest
drawn "❄ Four de test" && echo "shown=yes"
panel_to_its_end; rest
click_on "Dupliquer"; rest
[ -n "$(containing "Four de test (copie)")" ] && echo "copy=yes"
aside
xdotool key ctrl+z; rest
[ -z "$(containing "Four de test (copie)")" ] && echo "undone=yes"
drawn "Sélectionnez un appareil pour le régler." && echo "hint=yes"
end_run
)sh");
    expect_answered_yes(run, {"shown", "copy", "undone", "hint"});
}

// A dishwasher standing at the end of a generated plinth run, its door
// visible, made semi-integrated in its "Intégration" list: the plinth runs on
// in front of it.
TEST(PropertiesPanelWindow, ADishwasherMadeIntegratedHasThePlinthRunOnInFrontOfIt) {
    vq::Project project = vq::new_project_document("Plinthe", vq::MarketRegion::France);
    vq::Appliance dishwasher = vq::default_appliance(1, vq::ApplianceKind::Dishwasher);
    dishwasher.name = "Lave-vaisselle de test";
    dishwasher.integration = vq::Integration::Encastrable;
    dishwasher.position = {600, 0, 0};
    project.appliances.push_back(dishwasher);
    // A generated run (its signature set) from x 0 to 600, 50 mm behind the fronts.
    project.plinths.push_back(vq::Plinth{1, "Plinthe", "Mélaminé gris clair 19mm", 100, 19,
                                         {vq::PlinthSegment{0, 510, 600, 510, false, {}}}, 1});
    const PanelRun run = run_on(project, "panel_dishwasher_integrated", R"sh(
open_focused
click_containing "Lave-vaisselle de test"; rest
# The list's field shows the start of the current choice.
click_containing "Encastrable ("; rest
click_containing "Semi-intégrable"; rest
save_and_end
)sh");
    ASSERT_EQ(vq::test::value_of(run.values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "missing"), "");
    ASSERT_TRUE(run.saved);
    ASSERT_EQ(run.saved->appliances.size(), 1u);
    EXPECT_EQ(run.saved->appliances[0].integration, vq::Integration::SemiIntegrable);
    ASSERT_EQ(run.saved->plinths.size(), 1u);
    ASSERT_EQ(run.saved->plinths[0].segments.size(), 1u);
    EXPECT_EQ(run.saved->plinths[0].segments[0].x1, 1198);
}

// A worktop entered by hand: the panel ends with its note, which wraps at the
// panel's visible edge and reads to its last word, though the rows above
// hold notes beside their fields.
TEST(PropertiesPanelWindow, TheNoteOfAHandEnteredWorktopWrapsInsideThePanel) {
    vq::Project project = vq::new_project_document("Plans", vq::MarketRegion::France);
    project.panels.push_back(vq::new_simple_panel(1, "Plan saisi", "Mélaminé blanc 19mm", 2100, 600, 38,
                                                  vq::Orientation::HorizontalZ));
    const PanelRun run = run_on(project, "panel_worktop_note", R"sh(
open_focused
click_on "Plan saisi"; rest
panel_to_its_end; rest
set -- $(window "##panneau_proprietes"); left=$1
note() { awk -F'\t' -v t="$1" -v l="$left" '$1 == "texte" && $2 >= l && index($9, t) > 0 { print $6; exit }' "$T"; }
echo "cut=$(note "Plan saisi à la main")"
echo "last_word=$(note "réglages.")"
end_run
)sh");
    expect_answered_yes(run, {});
    EXPECT_EQ(vq::test::value_of(run.values, "cut"), "0");
    EXPECT_EQ(vq::test::value_of(run.values, "last_word"), "0");
}

// A value typed into a field of one cabinet, not confirmed with Enter, is
// given to that cabinet when a click on another one in the tree ends the
// typing. The click used to change the selection first: the width typed
// waited, unsaved, until the cabinet was shown again, and a drawer's height
// went to the other cabinet's drawer, whose field has the same place in its
// interior.
TEST(PropertiesPanelWindow, AValueLeftTypedGoesToItsOwnCabinetWhenAnotherIsChosen) {
    vq::Project project = vq::new_project_document("Tiroirs", vq::MarketRegion::France);
    project.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_drawers, 1, "Tiroirs A", 601, 820, 560, 100));
    project.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_drawers, 2, "Tiroirs B", 600, 820, 560, 100));
    project.cabinets[1].placement.position.x = 700;
    const auto drawers = [](const vq::Cabinet& cabinet) {
        const auto* leaf = std::get_if<vq::Leaf>(&cabinet.root.content);
        const auto* list = leaf ? std::get_if<std::vector<vq::Drawer>>(&leaf->front.value) : nullptr;
        return list ? *list : std::vector<vq::Drawer>{};
    };
    const std::vector<vq::Drawer> before = drawers(project.cabinets[1]);
    ASSERT_GE(before.size(), 2u);
    ASSERT_EQ(before[1].front_height, std::optional<double>(237));
    const PanelRun run = run_on(project, "panel_typed_left", R"sh(
open_focused
click_on "Tiroirs A"; rest
set -- $(centres "601 mm" | head -1); xdotool mousemove $1 $2 click --repeat 2 1; rest
xdotool key ctrl+a; xdotool type --delay 40 555; drawn "555"
click_on "Tiroirs B"; rest
save_with_keys
python3 -c '
import json, sys
for c in json.load(open(sys.argv[1]))["cabinets"]: print("first_width_%d=%g" % (c["id"], c["width"]))' "$PROJECT"
click_on "Tiroirs A"; rest
panel_to_its_end; rest
click_on "Diviser et configurer l'intérieur…"; rest
panel_to_its_end; rest
set -- $(centres "237 mm" | head -1); xdotool mousemove $1 $2 click --repeat 2 1; rest
xdotool key ctrl+a; xdotool type --delay 40 250; drawn "250"
click_on "Tiroirs B"; rest
save_and_end
)sh");
    ASSERT_EQ(vq::test::value_of(run.values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(run.values, "first_width_1"), "555");
    EXPECT_EQ(vq::test::value_of(run.values, "first_width_2"), "600");
    ASSERT_TRUE(run.saved);
    ASSERT_EQ(run.saved->cabinets.size(), 2u);
    EXPECT_EQ(run.saved->cabinets[0].width, 555.0);
    const std::vector<vq::Drawer> typed = drawers(run.saved->cabinets[0]);
    ASSERT_GE(typed.size(), 2u);
    EXPECT_EQ(typed[1].front_height, std::optional<double>(250));
    EXPECT_EQ(drawers(run.saved->cabinets[1]), before);
}

// A width refused on one appliance with real keys stands on that appliance's
// field; choosing another appliance of the same width shows its fields
// without it, and going back shows it again.
TEST(PropertiesPanelWindow, ARefusalStaysWithTheApplianceWhoseFieldRefusedIt) {
    vq::Project project = vq::new_project_document("Appareils", vq::MarketRegion::France);
    for (const std::uint32_t id : {1u, 2u}) {
        vq::Appliance oven = vq::default_appliance(id, vq::ApplianceKind::Oven);
        oven.name = id == 1 ? "Four gauche" : "Four droit";
        oven.position = {id * 1000.0, 0, 0};
        project.appliances.push_back(oven);
    }
    const PanelRun run = run_on(project, "panel_appliance_refusal", R"sh(
refused() { [ -n "$(containing "refusé")" ] && echo yes || echo no; }
open_focused
click_containing "Four gauche"; rest
retype_right_of "Largeur" "9000"
rest
echo "refused=$(refused)"
click_containing "Four droit"; rest
drawn "❄ Four droit" && echo "other=yes"
echo "on_other=$(refused)"
click_containing "Four gauche"; rest
echo "back=$(refused)"
end_run
)sh");
    expect_answered_yes(run, {"refused", "other", "back"});
    EXPECT_EQ(vq::test::value_of(run.values, "on_other"), "no");
}

// The faces of the construction's lists read whole in the panel's room, or
// end in "…" where a choice is longer than its box, never cut off at the
// arrow in the middle of a word.
TEST(PropertiesPanelWindow, TheFacesOfItsListsReadWholeOrEndInAnEllipsis) {
    vq::Project project = vq::new_project_document("Listes", vq::MarketRegion::France);
    project.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Armoire", 600, 820, 560, 100));
    const PanelRun run = run_on(project, "panel_list_faces", R"sh(
open_focused
click_on "Armoire"; rest
drawn "Côtés sur toute la hauteur"
echo "joint=$(awk -F'\t' '$1 == "texte" && index($9, "Côtés sur toute la hauteur") == 1 { print $9; exit }' "$T")"
save_and_end
)sh");
    ASSERT_EQ(vq::test::value_of(run.values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "missing"), "");
    const std::string joint = vq::test::value_of(run.values, "joint");
    EXPECT_TRUE(joint == "Côtés sur toute la hauteur (assemblage en H)" || joint.ends_with("…")) << joint;
}

}  // namespace properties_panel_window_test
