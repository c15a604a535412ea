// The real program under a virtual display: the cut list of "Cuisine en
// ligne" turned sideways with Maj and the wheel over its rows, the columns
// read from the texts the window draws.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/ui/display_run.h"

namespace cut_list_scroll_window_test {

// The header and the rows move sideways together: the rows once scrolled by
// themselves under a header that stayed put, the columns no longer lined up.
TEST(CutListScrollWindow, TheHeaderAndTheRowsScrollSidewaysTogether) {
    const std::map<std::string, std::string> values = vq::test::run_on_line_kitchen("cut_list_scroll_window", R"sh(
# How far the first row's material stands right of its column's heading.
offset() {
  set -- $(starting "Matériau" | head -1) $(starting "Mélaminé blanc 19 mm" | head -1)
  [ $# -ge 3 ] && echo $(( $3 - $1 ))
}
left_of() { starting "$1" | head -1 | cut -d' ' -f1; }
)sh",
                                                                                    R"sh(
click_on "Débit"; drawn "Désignation"; rest
echo "before=$(offset)"; heading=$(left_of "Matériau")
xdotool mousemove 700 500 keydown shift click 5 click 5 click 5 click 5 click 5 click 5 keyup shift; rest
echo "after=$(offset)"; echo "moved=$(( heading - $(left_of "Matériau") ))"
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    ASSERT_EQ(value_of(values, "missing"), "");
    ASSERT_NE(value_of(values, "before"), "");
    EXPECT_EQ(value_of(values, "after"), value_of(values, "before"));
    EXPECT_GT(std::atoi(value_of(values, "moved").c_str()), 0) << "the wheel turned the table sideways";
}

}  // namespace cut_list_scroll_window_test
