// The real program under a virtual display, driven by real X key and pointer
// events: after Ctrl+A, a click on the empty plan and a drag of the first
// cabinet make that cabinet the selection alone, and Suppr deletes it only.

#include <gtest/gtest.h>

#include <string>

#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace select_all_window_test {

TEST(SelectAllWindow, AfterAClickOnTheEmptyPlanSupprDeletesTheDraggedCabinetAlone) {
    vq::test::ScratchFolder work{"select_all_window"};
    vq::test::ScopedEnvironment environment;
    const vq::Project project = vq::demo_kitchen_in_room();
    const auto file = vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1600x900");

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Dessus"; settle
xdotool key ctrl+a; settle
# The empty plan below the room, then the first cabinet, at the left end of
# the row, moved a little as a user moves it.
xdotool mousemove 1000 750 click 1; settle
xdotool mousemove 428 388 mousedown 1 sleep 0.2 mousemove 434 388 sleep 0.2 mousemove 440 388 sleep 0.2 mouseup 1
settle
xdotool key Delete; settle
save_and_end
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), project.cabinets.size() - 1) << "only the dragged cabinet is deleted";
    EXPECT_NE(saved->cabinets.front().id, project.cabinets.front().id);
}

}  // namespace select_all_window_test
