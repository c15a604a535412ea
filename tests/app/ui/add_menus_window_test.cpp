// The real program under a virtual display, driven by real X pointer events:
// each add button of the « Projet » panel opens its drop-down with a click on
// the upper part of the button, and a further click on its lower part closes
// the drop-down without adding anything, cabinet or appliance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/ui/display_run.h"
#include "examples/builtin_examples.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace add_menus_window_test {

TEST(AddMenusWindow, ASecondClickAnywhereOnTheButtonClosesItsDropDownAndAddsNothing) {
    vq::test::ScratchFolder work{"add_menus_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    environment.set("VQ_TAILLE", "1500x900");

    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude,
                                    R"sh(
start_resting
# The box "x1 y1 x2 y2" of the text $1.
box() { awk -F'\t' -v t="$1" '$1 == "texte" && $9 == t { printf "%d %d %d %d\n", $2, $3, $4, $5; exit }' "$T"; }
# Opens the drop-down of the button $1 from the top left of its label, waits
# for its entry $2, then clicks near the bottom right of the same button.
open_and_press_again() {
  drawn "$1" || { missing="$missing|$1"; return 1; }
  set -- $(box "$1") "$2"
  xdotool mousemove $(($1 + 2)) $2 click 1
  drawn "$5" || { missing="$missing|$5"; return 1; }
  xdotool mousemove $(($3 - 4)) $(($4 + 3)) click 1
  sleep 0.5; settle
}
open_and_press_again "+ Meuble" "Colonne four"
echo "cabinet_menu=$(starting "Colonne four" | wc -l)"
echo "cabinets=$(starting "Caisson vide 1" | wc -l)"
aside; settle
open_and_press_again "+ Électroménager" "Réfrigérateur posable"
echo "appliance_menu=$(starting "Réfrigérateur posable" | wc -l)"
echo "appliances=$(starting "Électroménager (" | wc -l)"
kill -TERM "$pid"; wait "$pid"
echo "missing=$missing"
echo "done=yes"
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "cabinet_menu"), "0");
    EXPECT_EQ(value_of(values, "cabinets"), "0");
    EXPECT_EQ(value_of(values, "appliance_menu"), "0");
    EXPECT_EQ(value_of(values, "appliances"), "0");
}

// The room window's "+ Électroménager" sits low in the window: the list it
// opens fits below it, but a refused appliance writes its refusal and the
// button that adds it anyway under the list. The list moves up to keep that
// button on the screen, and the button adds the appliance.
TEST(AddMenusWindow, ARefusalUnderTheRoomWindowsApplianceListStaysOnTheScreen) {
    vq::test::ScratchFolder work{"appliance_refusal_window"};
    vq::test::ScopedEnvironment environment;
    const vq::Project project = vq::build_example_project(vq::ExampleProject::KitchenInRoom);
    const auto file = vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
# The texts $1 right of the project panel: their centres, boxes and cover.
right_of_panel() {
  awk -F'\t' -v t="$1" '$1 == "texte" && $9 == t && $2 > 300 {
    printf "%d %d %s %s %s %s %s\n", ($2 + $4) / 2, ($3 + $5) / 2, $2, $3, $4, $5, $8 }' "$T"
}
click_right_of_panel() {
  for i in $(seq 1 150); do at=$(right_of_panel "$1" | head -1); [ -n "$at" ] && break; sleep 0.1; done
  [ -n "$at" ] || { missing="$missing|$1"; return 1; }
  set -- $at; xdotool mousemove $1 $2 click 1
}
# The ribbon's "Pièce" opens the room window.
xdotool mousemove 247 64 click 1; drawn "Plan de dessus"; settle
click_right_of_panel "+ Électroménager"; settle
click_right_of_panel "Réfrigérateur intégrable"
drawn "Ajouter quand même en bout de rangée"; settle
echo "button=$(right_of_panel "Ajouter quand même en bout de rangée" | head -1)"
echo "screen=$(xdotool getdisplaygeometry)"
click_right_of_panel "Ajouter quand même en bout de rangée"; settle
save_and_end
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int covered = 1;
    ASSERT_EQ(std::sscanf(value_of(values, "button").c_str(), "%*d %*d %f %f %f %f %d", &x0, &y0, &x1, &y1, &covered),
              5)
        << value_of(values, "button");
    int screen_width = 0, screen_height = 0;
    ASSERT_EQ(std::sscanf(value_of(values, "screen").c_str(), "%d %d", &screen_width, &screen_height), 2);
    EXPECT_LE(y1, std::min(screen_height, 900)) << "the button's label ends below the main window";
    EXPECT_EQ(covered, 0);
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->appliances.size(), project.appliances.size() + 1) << "the appliance was added anyway";
}

}  // namespace add_menus_window_test
