// The real program under a virtual display: what the materials window keeps
// for the open project, the usage figures of a panel ("Utilisé … fois dans
// le projet") and a currency change waiting for the user's decision, is not
// carried over to another project opened while the window stays open.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace materials_usage_window_test {

TEST(MaterialsWindowProjects, AnotherProjectOpenedGetsItsOwnFiguresAndNoFormerChange) {
    vq::test::ScratchFolder work{"materials_usage"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    auto read = vq::parse_project_file(vq::test::full_project_fixture());
    ASSERT_TRUE(read);
    vq::Project project = std::move(*read);
    ASSERT_EQ(project.library.pricing.currency, vq::Currency::Eur);
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    ASSERT_TRUE(vq::write_project(project, file));
    // The same library in pounds and without the cabinet: its first panel is
    // left with the plinth alone.
    project.cabinets.clear();
    project.name = "Sans meuble";
    project.library.pricing.currency = vq::Currency::Gbp;
    const std::filesystem::path other = work.path() / "Sans meuble.quorde";
    ASSERT_TRUE(vq::write_project(project, other));
    vq::test::use_project_file(environment, work.path(), file);
    environment.set("OTHER", other.string());
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
usage() { awk -F'\t' '$1 == "texte" && index($9, "Utilisé ") == 1 && $9 ~ /dans le projet/ { print $9; exit }' "$T"; }
# The editor of the first panel, on the right of the window, scrolled down
# to its usage row.
usage_row() {
  set -- $(window "Gestion des matériaux")
  xdotool mousemove $(( $1 + $3 * 3 / 4 )) $(( $2 + $4 * 2 / 3 )); for i in $(seq 1 12); do xdotool click 5; done; settle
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
kill "$pid"; wait "$pid" 2>/dev/null
echo "missing=$missing"
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "first"), "Utilisé 4 fois dans le projet · 1,79 m² de pièces");
    EXPECT_EQ(vq::test::value_of(values, "asked"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "waiting"), "");
    EXPECT_EQ(vq::test::value_of(values, "second"), "Utilisé 1 fois dans le projet · 0,18 m² de pièces");
}

}  // namespace materials_usage_window_test
