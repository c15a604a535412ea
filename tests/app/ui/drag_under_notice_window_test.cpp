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
    vq::test::ScratchFolder work{"drag_under_notice_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), true);
    environment.set("VQ_TAILLE", "1500x900");
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::drawn_texts_prelude) + vq::test::containing_texts_prelude +
                                        R"sh(
# The width field of the properties, under its label "Largeur": its centre,
# then its text.
width_field() {
  awk -F'\t' '$1 == "texte" && $2 > 1100 && $9 == "Largeur" { below = $3 }
    below && $1 == "texte" && $2 > 1100 && $3 > below + 10 && $3 < below + 35 && $9 ~ / mm$/ {
      printf "%d %d\t%s\n", ($2 + $4) / 2, ($3 + $5) / 2, $9; exit }' "$T"
}
)sh",
                                    R"sh(
open_focused
drawn "Cuisine en ligne"; rest
click_on "Cuisine en ligne"
drawn "Bas à tiroirs"; rest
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
end_run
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
