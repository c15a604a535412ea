// The real program under a virtual display, driven by real X mouse events: a
// drag that makes the notice of out-of-date plinths appear goes on to its
// end. The notice came into view in the middle of the drag and took the
// focus, which ended the drag a few millimetres in.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace drag_under_notice_window_test {

TEST(DragUnderNoticeWindow, AWidthDraggedAsThePlinthNoticeAppearsFollowsThePointerToTheEnd) {
    const std::map<std::string, std::string> values = vq::test::run_on_line_kitchen("drag_under_notice_window", R"sh(
# The width field of the properties, under its label "Largeur": its centre,
# then its text.
width_field() {
  awk -F'\t' '$1 == "texte" && $2 > 1100 && $9 == "Largeur" { below = $3 }
    below && $1 == "texte" && $2 > 1100 && $3 > below + 10 && $3 < below + 35 && $9 ~ / mm$/ {
      printf "%d %d\t%s\n", ($2 + $4) / 2, ($3 + $5) / 2, $9; exit }' "$T"
}
)sh",
                                                                                    R"sh(
click_on "Bas à tiroirs"
drawn "Largeur"; rest
field=$(width_field)
echo "before=${field#*	}"
containing "les plinthes ne correspondent plus" | grep -q . && echo "notice_before=yes"
xdotool mousemove ${field%	*}; sleep 0.3; xdotool mousedown 1
for i in $(seq 1 12); do xdotool mousemove_relative -- 5 0; sleep 0.05; done
sleep 0.3; xdotool mouseup 1; rest
containing "les plinthes ne correspondent plus" | grep -q . && echo "notice=yes"
field=$(width_field)
echo "after=${field#*	}"
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    ASSERT_EQ(value_of(values, "missing"), "");
    ASSERT_EQ(value_of(values, "before"), "900 mm");
    EXPECT_EQ(value_of(values, "notice_before"), "");
    EXPECT_EQ(value_of(values, "notice"), "yes");
    // A point a millimetre: sixty points to the right.
    EXPECT_EQ(value_of(values, "after"), "960 mm");
}

}  // namespace drag_under_notice_window_test
