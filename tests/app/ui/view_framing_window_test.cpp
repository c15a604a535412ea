// The real program under a virtual display, driven by real X mouse events,
// and what its 3-D view then frames, read from a screenshot: a cabinet
// chosen on the welcome screen is seen whole in the new project it starts;
// "Centrer la vue", whose tip says it frames the whole project when nothing
// is selected, shows every item of an example, not only its cabinets, and
// frames a selected appliance by its own box.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "platform/test_environment.h"

namespace view_framing_window_test {

// The program started at 1500 × 900 on the welcome screen, `steps` run, then
// the pixels of the screenshot whose colour meets `colour` (an awk condition
// on red $3, green $4 and blue $5) counted inside the 3-D view ("inside")
// and on its edges ("edges"): the left and right ones, and the top and the
// bottom ones with `all_edges`. The view's top is taken under its toolbars
// and under the selected item's bar; its foot `foot` points above its
// bottom edge. With `project`, the program starts on it instead, without
// the welcome screen.
std::map<std::string, std::string> view_pixels(const std::string& folder, const std::string& steps,
                                               const std::string& colour, bool all_edges, int foot,
                                               const std::optional<vq::Project>& project = std::nullopt) {
    vq::test::ScratchFolder work{folder};
    vq::test::ScopedEnvironment environment;
    if (project) {
        vq::test::use_written_project(environment, work.path(), *project);
    } else {
        vq::test::use_settled_user(environment, work.path(), true);
    }
    environment.set("VQ_TAILLE", "1500x900");
    environment.set("ALL_EDGES", all_edges ? "yes" : "no");
    environment.set("FOOT", std::to_string(foot));
    return vq::test::run_under_display(
        work.path(), vq::test::design_program(),
        {"Xvfb", "xdotool", "import", "convert"}, std::string(vq::test::drawn_texts_prelude) + R"sh(
# The pixels of the part "WxH+X+Y" of the screenshot whose colour is sought.
count() {
  convert "$WORK/shot.png" -crop "$1" +repage -depth 8 txt:- |
    awk -F'[(),]+' 'NR > 1 && ()sh" + colour + R"sh() { n++ } END { print n + 0 }'
}
)sh",
        "open_focused\n" + steps + R"sh(
aside; rest; rest
import -window root "$WORK/shot.png"
set -- $(window "##zone_centrale"); left=$(( $1 + 12 )); right=$(( $1 + $3 - 14 )); bottom=$(( $2 + $4 - FOOT ))
top=$(( $2 + 80 ))
set -- $(window "##ctx_bar_3d"); [ -n "${1:-}" ] && top=$(( $2 + $4 + 4 ))
width=$(( right - left )); height=$(( bottom - top ))
echo "found=${left:+view}"
echo "inside=$(count ${width}x${height}+${left}+${top})"
edges=$(( $(count 1x${height}+${left}+${top}) + $(count 1x${height}+${right}+${top}) ))
if [ "$ALL_EDGES" = yes ]; then
  edges=$(( edges + $(count ${width}x1+${left}+${top}) + $(count ${width}x1+${left}+${bottom}) ))
fi
echo "edges=$edges"
end_run
)sh");
}

// The run ended, the view was found, more than `least` pixels of the colour
// lie inside it and none on its edges.
void expect_inside_only(const std::map<std::string, std::string>& values, int least) {
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    ASSERT_EQ(value_of(values, "missing"), "");
    ASSERT_EQ(value_of(values, "found"), "view");
    EXPECT_GT(std::stoi(value_of(values, "inside")), least);
    EXPECT_EQ(value_of(values, "edges"), "0");
}

// Read from the selected cabinet's orange outline: it is drawn in the view
// and touches none of its edges.
TEST(FirstCabinetWindow, TheCabinetThatStartsANewProjectIsSeenWholeInThe3dView) {
    const std::map<std::string, std::string> values =
        view_pixels("first_cabinet_window", R"sh(
drawn "Meuble bas à portes"; rest
click_on "Meuble bas à portes"
drawn "Meuble ajouté : Meuble bas à portes"; rest
)sh",
                    "$3 > 230 && $4 > 120 && $4 < 175 && $5 < 80", true, 14);
    expect_inside_only(values, 0);
}

// "Formes de meubles" puts a desk top and worktops beside its cabinets. Read
// from the items' dark outlines (the view's sky, floor and grid are all
// light): none crosses the view's left or right edge, above the notice shown
// at the foot of the window.
TEST(FrameWholeProjectWindow, CentringTheViewShowsEveryItemOfTheCabinetShapesExample) {
    const std::map<std::string, std::string> values = view_pixels("frame_whole_project_window", R"sh(
drawn "Formes de meubles"; rest
click_on "Formes de meubles"
drawn "Centrer la vue"; rest
click_on "Centrer la vue"
)sh",
                                                                  "$3 + $4 + $5 < 330", false, 120);
    expect_inside_only(values, 1000);
}

// A selected appliance is framed by its own box, as a selected cabinet is:
// a fridge standing between two cabinets far apart, chosen in the project
// tree, then "Centrer la vue" clicked. Read from its orange outline, which
// then fills much of the view. The whole project used to be framed, the
// fridge a small part of it.
TEST(FrameSelectionWindow, CentringTheViewFramesASelectedAppliance) {
    vq::Project project = vq::demo_kitchen_in_room();
    project.room.reset();
    project.cabinets.resize(2);
    project.cabinets[0].placement = {{0, 0, 0}, 0};
    project.cabinets[1].placement = {{5000, 0, 0}, 0};
    project.panels.clear();
    project.plinths.clear();
    std::erase_if(project.appliances, [](const vq::Appliance& a) { return a.kind != vq::ApplianceKind::Fridge; });
    ASSERT_EQ(project.appliances.size(), 1u);
    project.appliances[0].name = "Frigo";
    project.appliances[0].position = {2500, 0, 0};
    project.appliances[0].rotation_y_deg = 0;
    const std::map<std::string, std::string> values =
        view_pixels("frame_selected_appliance_window", R"sh(
click_on "Frigo"; rest
click_on "Centrer la vue"
)sh",
                    "$3 > 230 && $4 > 120 && $4 < 175 && $5 < 80", true, 14, project);
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    ASSERT_EQ(value_of(values, "missing"), "");
    ASSERT_EQ(value_of(values, "found"), "view");
    // Some 3,000 pixels of outline framed on the fridge, some 800 with the whole project.
    EXPECT_GT(std::stoi(value_of(values, "inside")), 2000);
}

}  // namespace view_framing_window_test
