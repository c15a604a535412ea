// The real program under a virtual display: the Édition menu and the undo
// history as a user meets them, with real clicks and keys, read back from
// the texts the window draws and from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/session/clipboard.h"
#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "finishing/layout_helpers.h"
#include "model/presse_papiers_json.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "templates/cabinet_templates.h"

namespace edit_menu_window_test {

namespace fs = std::filesystem;

// Shell functions: `edit_entry` opens the Édition menu with Alt+E and
// clicks its entry $1 (the menu's own, left of the properties panel's
// buttons of the same name); `shows` and `gone` wait for a text.
constexpr const char* edit_menu_prelude = R"sh(
edit_entry() {
  xdotool keydown alt key e keyup alt
  drawn "Tout afficher" || { missing="$missing|menu"; return 1; }
  set -- $(centres "$1" | awk '$1 < 600' | head -1)
  xdotool mousemove $1 $2; sleep 0.2; xdotool click 1
  aside; settle
}
# Waits up to 10 s for a text that contains $1 (`gone`: for none); "yes" or "no".
shows() {
  for i in $(seq 1 100); do [ -n "$(containing "$1")" ] && { echo yes; return; }; sleep 0.1; done
  echo no
}
gone() {
  for i in $(seq 1 100); do [ -z "$(containing "$1")" ] && { echo yes; return; }; sleep 0.1; done
  echo no
}
)sh";

struct WindowRun {
    std::map<std::string, std::string> values;
    std::optional<vq::Project> saved;  // the project file as the run left it
};

// `project` saved and opened in the real program, `script` run on it with
// the prelude above; `prepare` writes what else the script needs in the work folder.
WindowRun run_on(const vq::Project& project, const std::string& name, const char* script,
                 const std::function<void(const fs::path&)>& prepare = {}) {
    vq::test::ScratchFolder work{name};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const fs::path file = work.path() / (name + ".quorde");
    EXPECT_TRUE(vq::write_project(project, file));
    if (prepare) prepare(work.path());
    vq::test::use_project_file(environment, work.path(), file);
    environment.set("VQ_THEME", "light");
    const std::string prelude =
        std::string(vq::test::drawn_texts_prelude) + vq::test::containing_texts_prelude + edit_menu_prelude;
    WindowRun run;
    run.values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "xclip"},
                                             prelude.c_str(), script);
    if (auto read = vq::parse_project_file(file)) run.saved = std::move(*read);
    return run;
}

vq::Project project_with_an_oven(const std::string& name) {
    vq::Project project = vq::new_project_document(name, vq::MarketRegion::France);
    vq::Appliance oven = vq::default_appliance(1, vq::ApplianceKind::Oven);
    oven.name = "Four de test";
    project.appliances.push_back(oven);
    return project;
}

// An appliance chosen alone in the project tree: the menu's "Dupliquer" and
// "Supprimer" act on it as Ctrl+D and Suppr do.
TEST(EditMenuWindow, DuplicateAndDeleteActOnTheApplianceSelectedAlone) {
    const WindowRun run = run_on(project_with_an_oven("Menu"), "edit_menu_appliance", R"sh(
open_focused
click_containing "Four de test"; settle
edit_entry "Dupliquer"
echo "two=$(shows "Électroménager (2)")"
edit_entry "Supprimer"
echo "one=$(shows "Électroménager (1)")"
save_and_end
)sh");
    EXPECT_EQ(vq::test::value_of(run.values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(run.values, "two"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "one"), "yes");
    ASSERT_TRUE(run.saved);
    ASSERT_EQ(run.saved->appliances.size(), 1u);
    EXPECT_EQ(run.saved->appliances[0].id, 1u);  // the copy, selected, went
}

// A paste that the program refuses, after an undo: the change undone can
// still be redone with Ctrl+Y.
TEST(EditMenuWindow, ARefusedPasteLeavesTheUndoneChangeToRedo) {
    // A library without sheet materials, and cabinets from another program
    // that bring none of theirs: the paste is refused.
    vq::Project project = project_with_an_oven("Refus");
    project.library.panels.clear();
    vq::Project other = vq::new_project_document("Autre", vq::MarketRegion::France);
    other.cabinets = {vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 4, "Meuble collé", 450, 820, 560, 100)};
    vq::PressePapiers foreign = vq::cabinets_payload(other, std::vector<std::uint32_t>{4});
    foreign.panneaux.clear();
    vq::MaterialStyle& named = foreign.cabinets[0].materials;
    for (std::string* material : {&named.body, &named.back, &named.faces, &named.drawer_inner, &named.plinth}) {
        *material = "Matière inconnue";
    }
    const std::string payload = vq::presse_papiers_text(foreign);
    const WindowRun run = run_on(
        project, "edit_menu_refused_paste", R"sh(
open_focused
click_containing "Four de test"; settle
aside; xdotool key Delete; settle
echo "deleted=$(gone "Four de test")"
xdotool key ctrl+z; settle
echo "back=$(shows "Four de test")"
xclip -selection clipboard -i < "$WORK/payload.json"
xdotool key ctrl+v
echo "refused=$(shows "Bibliothèque de matériaux vide")"
xdotool key ctrl+y; settle
echo "redone=$(gone "Four de test")"
save_and_end
)sh",
        [&](const fs::path& work) { std::ofstream(work / "payload.json") << payload; });
    EXPECT_EQ(vq::test::value_of(run.values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(run.values, "deleted"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "back"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "refused"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "redone"), "yes");
    ASSERT_TRUE(run.saved);
    EXPECT_TRUE(run.saved->appliances.empty());
    EXPECT_TRUE(run.saved->cabinets.empty());
}

// A cabinet whose name holds a character above U+FFFF, copied and pasted
// with the menu's "Coller": the copy keeps the name's character.
TEST(EditMenuWindow, APastedCabinetKeepsTheCharactersOfItsName) {
    vq::Project project = vq::new_project_document("Glyphes", vq::MarketRegion::France);
    project.cabinets = {vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Tiroir 📦", 600, 820, 560, 100)};
    const WindowRun run = run_on(project, "edit_menu_glyph_paste", R"sh(
open_focused
click_containing "Tiroir"; settle
aside; xdotool key ctrl+c; settle
edit_entry "Coller"
save_and_end
)sh");
    EXPECT_EQ(vq::test::value_of(run.values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(run.values, "missing"), "");
    ASSERT_TRUE(run.saved);
    ASSERT_EQ(run.saved->cabinets.size(), 2u);
    for (const vq::Cabinet& cabinet : run.saved->cabinets) {
        EXPECT_TRUE(cabinet.name.starts_with("Tiroir 📦")) << cabinet.name;
    }
}

}  // namespace edit_menu_window_test
