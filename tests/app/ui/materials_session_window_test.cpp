// The real program under a virtual display: what the materials window keeps
// from one frame to the next follows the session. Another project opened
// while the window stays open gets its own usage figures ("Utilisé … fois
// dans le projet") and none of the former one's waiting currency change;
// after a change of the interface language, "Rename" on the untouched name
// field renames nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "app/ui/materials_widgets.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace materials_session_window_test {

// The project of the fixtures, changed by `edit`, written as `name` in
// `folder`; the path, or empty when it cannot be read or written.
std::filesystem::path written_fixture(const std::filesystem::path& folder, const std::string& name,
                                      const std::function<void(vq::Project&)>& edit) {
    auto read = vq::parse_project_file(vq::test::full_project_fixture());
    if (!read) return {};
    edit(*read);
    const std::filesystem::path file = folder / name;
    return vq::write_project(*read, file) ? file : std::filesystem::path();
}

TEST(MaterialsSessionWindow, AnotherProjectOpenedGetsItsOwnFiguresAndNoFormerChange) {
    vq::test::ScratchFolder work{"materials_projects"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const std::filesystem::path file = written_fixture(work.path(), "Cuisine.quorde", [](vq::Project& project) {
        EXPECT_EQ(project.library.pricing.currency, vq::Currency::Eur);
    });
    // The same library in pounds and without the cabinet: its first panel is
    // left with the plinth alone.
    const std::filesystem::path other = written_fixture(work.path(), "Sans meuble.quorde", [](vq::Project& project) {
        project.cabinets.clear();
        project.name = "Sans meuble";
        project.library.pricing.currency = vq::Currency::Gbp;
    });
    ASSERT_FALSE(file.empty() || other.empty());
    vq::test::use_project_file(environment, work.path(), file);
    environment.set("OTHER", other.string());
    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude, R"sh(
usage() { awk -F'\t' '$1 == "texte" && index($9, "Utilisé ") == 1 && $9 ~ /dans le projet/ { print $9; exit }' "$T"; }
# The editor of the first panel, on the right of the window, scrolled down
# to its usage row. On a busy machine `settle` may end before the frame that
# opens the window or brings the row into view: both are waited for, as
# drawn texts, before they are read.
usage_row() {
  local at=""
  for i in $(seq 1 150); do at=$(window "Gestion des matériaux"); [ -n "$at" ] && [ -n "$(starting "Panneaux ")" ] && break; sleep 0.1; done
  [ -n "$at" ] || { missing="$missing|fenêtre"; return 1; }
  set -- $at
  xdotool mousemove $(( $1 + $3 * 3 / 4 )) $(( $2 + $4 * 2 / 3 )); for i in $(seq 1 12); do xdotool click 5; done; settle
  for i in $(seq 1 150); do [ -n "$(usage)" ] && return 0; sleep 0.1; done
}
# The tab row is drawn as one text, "Panneaux" at its left end.
panels_tab() { set -- $(awk -F'\t' '$1 == "texte" && index($9, "Panneaux ") == 1 { print int($2) + 20, int(($3 + $5) / 2); exit }' "$T"); xdotool mousemove $1 $2 click 1; settle; }
open_focused
click_on "Matériaux"; settle
usage_row
echo "first=$(usage)"
# A change of currency asked for, left waiting for a decision.
click_on "Options"; settle; click_on "Devise et marché…"; settle
click_on "EUR (€) · Euro"; settle; click_on "USD ($) · US Dollar"; settle
drawn "Passer de EUR à USD" && echo "asked=yes"
# A later launch hands its file to the running window, which opens it.
"$PROGRAM" "$OTHER"
drawn "✔ Projet ouvert : Sans meuble" || missing="$missing|ouvert"
settle
drawn "GBP (£)" || missing="$missing|GBP"
[ -n "$(starting "Passer de")" ] && echo "waiting=yes"
panels_tab; usage_row
echo "second=$(usage)"
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "first"), "Utilisé 4 fois dans le projet · 1,78 m² de pièces");
    EXPECT_EQ(vq::test::value_of(values, "asked"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "waiting"), "");
    EXPECT_EQ(vq::test::value_of(values, "second"), "Utilisé 1 fois dans le projet · 0,18 m² de pièces");
}

// A panel stored under its catalogue name is shown in French with a
// non-breaking space before "mm"; that French form once stayed in the field
// under the English interface, and the untouched field renamed the panel.
TEST(MaterialsSessionWindow, TheUntouchedNameFieldRenamesNothingAfterTheLanguageChanged) {
    vq::test::ScratchFolder work{"material_name_language"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    // First in the library, so that the editor shows it on opening.
    const std::filesystem::path file = written_fixture(work.path(), "Cuisine.quorde", [](vq::Project& project) {
        vq::PanelMaterial panel = project.library.panels.front();
        panel.name = "Mélaminé blanc 19mm";
        project.library.panels.insert(project.library.panels.begin(), panel);
    });
    ASSERT_FALSE(file.empty());
    vq::test::use_project_file(environment, work.path(), file);
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Matériaux"; settle
drawn "Mélaminé blanc 19" && echo "french=yes"
click_on "Options"; settle; click_on "Langue"; settle; click_on "English"; settle
drawn "Melamine white 19" || missing="$missing|english"
click_on "Rename"; settle
save_and_end
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "french"), "yes");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_FALSE(saved->library.panels.empty());
    EXPECT_EQ(saved->library.panels.front().name, "Mélaminé blanc 19mm");
}

// A panel read from a library file without a name: its row of the list,
// shown by its kind and thickness, selects it, and the user names it in the
// editor; the first panel keeps its name.
TEST(MaterialsSessionWindow, ANamelessPanelIsReachedFromTheListAndNamed) {
    vq::test::ScratchFolder work{"material_nameless"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    std::string first;
    const std::filesystem::path file = written_fixture(work.path(), "Cuisine.quorde", [&](vq::Project& project) {
        first = project.library.panels.front().name;
        vq::PanelMaterial panel = project.library.panels.front();
        panel.name.clear();
        panel.kind = vq::PanelKind::Osb;
        panel.thickness = 21;
        panel.favorite = true;  // listed at the top, in sight
        project.library.panels.push_back(panel);
    });
    ASSERT_FALSE(file.empty());
    vq::test::use_project_file(environment, work.path(), file);
    environment.set("LABEL", "★ " + vq::kind_thickness_label(21, vq::PanelKind::Osb));
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Matériaux"; settle
click_on "$LABEL"; settle
# The name field follows the editor's label "Nom", the rightmost of the texts "Nom".
set -- $(centres "Nom" | sort -n | tail -1)
xdotool mousemove $(( $1 + 60 )) $2 click 1; settle
xdotool type "Panneau OSB client"; settle
click_on "Renommer"; settle
save_and_end
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_GE(saved->library.panels.size(), 2u);
    EXPECT_EQ(saved->library.panels.front().name, first);
    EXPECT_EQ(saved->library.panels.back().name, "Panneau OSB client");
}

}  // namespace materials_session_window_test
