// The real program under a virtual display, driven by real X pointer events:
// each add button of the « Projet » panel opens its drop-down with a click on
// the upper part of the button, and a further click on its lower part closes
// the drop-down without adding anything, cabinet or appliance.

#include <gtest/gtest.h>

#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace add_menus_window_test {

TEST(AddMenusWindow, ASecondClickAnywhereOnTheButtonClosesItsDropDownAndAddsNothing) {
    vq::test::ScratchFolder work{"add_menus_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    environment.set("VQ_TAILLE", "1500x900");

    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude,
        R"sh(
start_program; settle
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

}  // namespace add_menus_window_test
