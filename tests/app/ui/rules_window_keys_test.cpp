// The business rules window of the real program under a virtual display,
// driven with real key and pointer events; the result read from the saved
// file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace rules_window_keys_test {

// The hood's highest height typed far beyond its bound, then Enter: the rule
// takes its bound, as a drag past it would, and no refusal is shown.
TEST(RulesWindowKeys, AHeightTypedBeyondItsBoundIsSavedAsTheBound) {
    vq::test::ScratchFolder work{"rules_window_keys"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::test::full_project();
    ASSERT_EQ(project.library.hardware.seuils_implantation.hotte_max, 750);
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
aside; settle
# The menu bar's title "Options".
set -- $(awk -F'\t' '$1 == "texte" && $5 < 24 && $9 == "Options" { printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2; exit }' "$T")
[ -n "${1:-}" ] && xdotool mousemove "$1" "$2" click 1 || missing="$missing|Options"
settle
click_on "Règles métier…"; settle
# The search field beside its label: the hood's rows alone.
set -- $(awk -F'\t' '$1 == "texte" && $9 == "Rechercher" { printf "%d %d\n", $4 + 60, ($3 + $5) / 2; exit }' "$T")
[ -n "${1:-}" ] && xdotool mousemove "$1" "$2" click 1 || missing="$missing|Rechercher"
xdotool type --delay 40 hotte; settle
drawn "750" || missing="$missing|750"
click_on "750"; settle
xdotool key ctrl+a; xdotool type --delay 40 99999; drawn "99999"
xdotool key Return; settle
[ -n "$(starting "Paramètre :")" ] && echo "refused=yes" || echo "refused=no"
save_with_keys; settle
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "refused"), "no");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->library.hardware.seuils_implantation.hotte_max, 2000);
}

}  // namespace rules_window_keys_test
