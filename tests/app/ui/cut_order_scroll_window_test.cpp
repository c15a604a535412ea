// The real program under a virtual display: the cutting plans of "Cuisine en
// ligne", a late cut of its white 19 mm panels shown with "Coupe suivante",
// then the summary turned back up with the wheel, read from the texts the
// window draws.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/display_run.h"

namespace cut_order_scroll_window_test {

// The cut order's own list follows the cut; the summary around it stays
// where the user scrolls it: a late cut once pulled the summary back down on
// every frame, so that its synthesis at the top could not be reached.
TEST(CutOrderScrollWindow, TheSummaryTurnedUpShowsItsSynthesisWhileALateCutIsShown) {
    const std::map<std::string, std::string> values = vq::test::run_on_line_kitchen("cut_order_scroll_window", "", R"sh(
click_on "Plans de coupe"; drawn "Synthèse"; rest
click_on "Mélaminé blanc 19 mm"; rest
for i in $(seq 1 25); do click_on "Coupe suivante ▶"; done; rest
xdotool mousemove 900 500; for i in $(seq 1 15); do xdotool click 4; done; rest
[ -n "$(centres "Synthèse")" ] && echo "synthesis=shown"
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    ASSERT_EQ(value_of(values, "missing"), "");
    EXPECT_EQ(value_of(values, "synthesis"), "shown");
}

}  // namespace cut_order_scroll_window_test
