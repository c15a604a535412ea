// The real program under a virtual display, driven by real X mouse events:
// "Centrer la vue", whose tip says it frames the whole project when nothing
// is selected, shows "Formes de meubles" whole, the desk top and worktops
// beside its cabinets as well. Read from a screenshot: no item's dark outline
// crosses the 3-D view's left or right edge.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace frame_whole_project_window_test {

TEST(FrameWholeProjectWindow, CentringTheViewShowsEveryItemOfTheCabinetShapesExample) {
    vq::test::ScratchFolder work{"frame_whole_project_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), true);
    environment.set("VQ_TAILLE", "1500x900");
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert"},
                                    std::string(vq::test::drawn_texts_prelude) + R"sh(
# The pixels of the items' dark outlines in the part "WxH+X+Y" of the
# screenshot; the view's sky, floor and grid are all light.
dark() {
  convert "$WORK/shot.png" -crop "$1" +repage -depth 8 txt:- |
    awk -F'[(),]+' 'NR > 1 && $3 + $4 + $5 < 330 { n++ } END { print n + 0 }'
}
)sh",
                                    R"sh(
open_focused
drawn "Formes de meubles"; rest
click_on "Formes de meubles"
drawn "Centrer la vue"; rest
click_on "Centrer la vue"
aside; rest; rest
import -window root "$WORK/shot.png"
set -- $(window "##zone_centrale"); left=$(( $1 + 12 )); right=$(( $1 + $3 - 14 ))
# Under the view's toolbars and above the notice shown at the foot of the window.
top=$(( $2 + 80 )); height=$(( $4 - 200 ))
echo "found=${left:+view}"
echo "inside=$(dark $(( right - left ))x${height}+${left}+${top})"
echo "edges=$(( $(dark 1x${height}+${left}+${top}) + $(dark 1x${height}+${right}+${top}) ))"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    ASSERT_EQ(value_of(values, "missing"), "");
    ASSERT_EQ(value_of(values, "found"), "view");
    EXPECT_GT(std::stoi(value_of(values, "inside")), 1000);
    EXPECT_EQ(value_of(values, "edges"), "0");
}

}  // namespace frame_whole_project_window_test
