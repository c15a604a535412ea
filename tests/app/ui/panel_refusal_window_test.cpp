// The real program under a virtual display: a value refused in a free
// panel's field, then another free panel chosen in the project tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace panel_refusal_window_test {

// The refusal was kept under the field's identifier, the same for every
// free panel: another panel of the same height showed it under its own field.
TEST(PanelRefusalWindow, ARefusalStaysWithThePanelItWasTypedIn) {
    vq::test::ScratchFolder work{"panel_refusal_window"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::test::full_project();
    ASSERT_EQ(project.panels.size(), 1u);
    project.panels[0].name = "Étagère A";
    project.panels[0].position.y = 777;
    vq::SimplePanel other = project.panels[0];
    other.id = project.panels[0].id + 1;
    other.name = "Étagère B";
    project.panels.push_back(other);
    vq::test::use_written_project(environment, work.path(), project);
    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude, R"sh(
refusals() { awk -F'\t' '$1 == "texte" && $9 ~ /refus/' "$T" | wc -l; }
open_focused
click_on "Étagère A"; settle
click_on "777 mm"; settle
xdotool key ctrl+a; xdotool type --delay 40 -- -5; drawn "-5"
xdotool key Return; for i in $(seq 1 100); do [ "$(refusals)" -gt 0 ] && break; sleep 0.1; done
echo "first=$(refusals)"
click_on "Étagère B"; rest
echo "other=$(refusals)"
click_on "Étagère A"; rest
echo "back=$(refusals)"
end_run
)sh");
    using vq::test::value_of;
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_NE(value_of(values, "first"), "0");
    EXPECT_EQ(value_of(values, "other"), "0");
    EXPECT_NE(value_of(values, "back"), "0");
}

}  // namespace panel_refusal_window_test
