// The real program under a virtual display: the 3-D view's context bar of
// the selected item stays under the tool windows floating over the view, and
// over the view itself whatever the central area showed before.
// What lies on top is read from the drawn texts, a click on the room
// window's button from the saved file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace view3d_context_bar_window_test {

// The oven chosen on the room window's plan, the first selection of the
// run: its bar appears over the 3-D view where the room window covers it,
// and the room window's row of "Ranger tous les meubles en rangée" under the
// bar's place stays in sight and answers the pointer.
TEST(View3dContextBarWindow, TheBarOfAnItemChosenOnTheRoomPlanStaysUnderTheRoomWindow) {
    vq::test::ScratchFolder work{"context_bar"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    std::filesystem::copy_file(vq::test::full_project_fixture(), file);
    const auto before = vq::parse_project_file(file);
    ASSERT_TRUE(before && before->cabinets.size() == 1 && before->appliances.size() == 1);
    vq::test::use_project_file(environment, work.path(), file);
    environment.set("VQ_THEME", "light");
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
covered() { awk -F'\t' -v t="$1" '$1 == "texte" { s = $9; gsub(/ +/, " ", s); if (s == t) print $8 }' "$T" | head -1; }
order() { awk -F'\t' '$1 == "fenetre" { printf "%s|", $2 }' "$T"; }
open_focused
# The ribbon's "Pièce" opens the room window over the 3-D view.
xdotool mousemove 247 64 click 1; drawn "Plan de dessus"; settle
# `rest`, not `settle`: the bar, kept hidden in the frame where it appears
# while it measures itself, shows a frame later, and a program starved of a
# processor keeps the frame before on show for longer than `settle` waits.
click_on "FOUR"; drawn "Appareil sélectionné"; rest
echo "bar=$(window '##ctx_bar_3d')"
echo "order=$(order)"
echo "row_covered=$(covered 'le long du mur :')"
echo "wall_covered=$(covered 'Nord')"
click_on "Nord"; settle
save_and_end
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const std::string order = vq::test::value_of(values, "order");
    // The bar is shown, just above the view and under the room window.
    EXPECT_NE(vq::test::value_of(values, "bar"), "");
    EXPECT_NE(order.find("##zone_centrale|##ctx_bar_3d|"), std::string::npos) << order;
    EXPECT_LT(order.find("##ctx_bar_3d"), order.find("Implantation")) << order;
    EXPECT_EQ(vq::test::value_of(values, "row_covered"), "0");
    EXPECT_EQ(vq::test::value_of(values, "wall_covered"), "0");
    // The click on "Nord" reached the room window: the cabinet stands along
    // the north wall now, and the oven is as it was.
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved && saved->cabinets.size() == 1 && saved->appliances.size() == 1);
    EXPECT_NE(saved->cabinets[0].placement, before->cabinets[0].placement);
    EXPECT_EQ(saved->appliances[0], before->appliances[0]);
}

// The cut list shown in the central area leaves child windows (its table's)
// after the view in the toolkit's order. Back in the 3-D view, the bar of
// the cabinet selected then stands over the view, not behind it.
TEST(View3dContextBarWindow, TheBarStandsOverTheViewAfterTheCutListWasShownThere) {
    const auto values = vq::test::run_on_line_kitchen("context_bar_after_cut_list", R"sh(
order() { awk -F'\t' '$1 == "fenetre" { printf "%s|", $2 }' "$T"; }
# Whether the texts drawn in the bar are covered (1) or in sight (0).
bar_covered() {
  set -- $(window "##ctx_bar_3d")
  [ -n "${1:-}" ] && awk -F'\t' -v x="$1" -v y="$2" -v w="$3" -v h="$4" '$1 == "texte" && $2 >= x && $4 <= x + w &&
    $3 >= y && $5 <= y + h { printf "%s", $8 }' "$T"
}
)sh",
                                                      R"sh(
# `rest`, not `settle`: the bar, kept hidden in the frame where it appears
# while it measures itself, shows a frame later, and a program starved of a
# processor keeps the frame before on show for longer than `settle` waits.
click_on "Colonne four"; rest
echo "first=$(bar_covered)"
# The central area's tab, right of the ribbon's button of the same name.
xdotool mousemove $(centres "Débit" | sort -n | tail -1) click 1; drawn "Repère"; rest
click_on "3D"; rest
click_on "Bas sous évier"; rest
echo "again=$(bar_covered)"
echo "order=$(order)"
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const std::string first = vq::test::value_of(values, "first");
    ASSERT_NE(first, "");
    EXPECT_EQ(first.find('1'), std::string::npos) << first;
    const std::string again = vq::test::value_of(values, "again");
    ASSERT_NE(again, "");
    EXPECT_EQ(again.find('1'), std::string::npos) << again;
    const std::string order = vq::test::value_of(values, "order");
    EXPECT_NE(order.find("##zone_centrale|##ctx_bar_3d|"), std::string::npos) << order;
}

// A cabinet named with 250 letters, chosen in the project tree: the bar
// cuts the name with "…" and stays within the view, off the properties panel.
TEST(View3dContextBarWindow, TheBarOfALongNameStaysWithinTheView) {
    vq::test::ScratchFolder work{"context_bar_long_name"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::demo_kitchen();
    project.cabinets[0].name = "Meuble " + std::string(250, 'x');
    vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");
    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::drawn_texts_prelude) + vq::test::containing_texts_prelude, R"sh(
open_focused
# `rest`, not `settle`: the bar shows a frame after it appears and takes
# its place over the view once it has measured itself, and a program starved
# of a processor keeps those frames on show for longer than `settle` waits.
click_containing "Meuble xxxx"; rest
drawn "Meuble xxxx"
echo "bar=$(window '##ctx_bar_3d')"
echo "view=$(window '##zone_centrale')"
echo "cut=$(awk -F'\t' '$1 == "texte" && index($9, "Meuble xxx") == 1 && $9 ~ /…$/ { print "yes"; exit }' "$T")"
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    float bar_x = 0, bar_y = 0, bar_width = 0, bar_height = 0, view_x = 0, view_y = 0, view_width = 0, view_height = 0;
    ASSERT_EQ(
        std::sscanf(vq::test::value_of(values, "bar").c_str(), "%f %f %f %f", &bar_x, &bar_y, &bar_width, &bar_height),
        4)
        << "the bar is shown";
    ASSERT_EQ(std::sscanf(vq::test::value_of(values, "view").c_str(), "%f %f %f %f", &view_x, &view_y, &view_width,
                          &view_height),
              4);
    EXPECT_LE(bar_x + bar_width, view_x + view_width) << "the bar runs past the view";
    EXPECT_EQ(vq::test::value_of(values, "cut"), "yes");
}

}  // namespace view3d_context_bar_window_test
