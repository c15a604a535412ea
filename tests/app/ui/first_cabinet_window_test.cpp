// The real program under a virtual display, driven by real X mouse events: a
// cabinet chosen on the welcome screen starts a new project holding it, and
// the 3-D view shows it whole. Read from a screenshot: the selected
// cabinet's orange outline is drawn in the view and touches none of its
// edges.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace first_cabinet_window_test {

TEST(FirstCabinetWindow, TheCabinetThatStartsANewProjectIsSeenWholeInThe3dView) {
    vq::test::ScratchFolder work{"first_cabinet_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), true);
    environment.set("VQ_TAILLE", "1500x900");
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert"},
                                    std::string(vq::test::drawn_texts_prelude) + R"sh(
# The pixels of the outline's orange in the part "WxH+X+Y" of the screenshot.
orange() {
  convert "$WORK/shot.png" -crop "$1" +repage -depth 8 txt:- |
    awk -F'[(),]+' 'NR > 1 && $3 > 230 && $4 > 120 && $4 < 175 && $5 < 80 { n++ } END { print n + 0 }'
}
)sh",
                                    R"sh(
open_focused
drawn "Meuble bas à portes"; rest
click_on "Meuble bas à portes"
drawn "Meuble ajouté : Meuble bas à portes"; rest
import -window root "$WORK/shot.png"
set -- $(window "##zone_centrale"); left=$(( $1 + 12 )); right=$(( $1 + $3 - 14 )); bottom=$(( $2 + $4 - 14 ))
# The view's top, under its toolbars and the cabinet's bar, whose name is orange too.
top=$(( $2 + 80 ))
set -- $(window "##ctx_bar_3d"); [ -n "$1" ] && top=$(( $2 + $4 + 4 ))
width=$(( right - left )); height=$(( bottom - top ))
echo "found=${left:+view}"
echo "inside=$(orange ${width}x${height}+${left}+${top})"
echo "edges=$(( $(orange 1x${height}+${left}+${top}) + $(orange 1x${height}+${right}+${top}) + \
  $(orange ${width}x1+${left}+${top}) + $(orange ${width}x1+${left}+${bottom}) ))"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    ASSERT_EQ(value_of(values, "missing"), "");
    ASSERT_EQ(value_of(values, "found"), "view");
    EXPECT_GT(std::stoi(value_of(values, "inside")), 0);
    EXPECT_EQ(value_of(values, "edges"), "0");
}

}  // namespace first_cabinet_window_test
