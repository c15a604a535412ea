// The real program under a virtual display: a wall dragged on the room
// window's plan beside a decor object of no size (its model's mesh empty),
// the plan found on a screenshot by the floor's colour, the result read from
// the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace room_plan_picking_window_test {

// A press on a wall takes the wall, which the drag moves: a footprint of no
// size once held every point of the plan, so that the press took the decor
// object and the drag moved that instead.
TEST(RoomPlanPickingWindow, AWallBesideADecorObjectOfNoSizeIsTheOneDragged) {
    vq::test::ScratchFolder work{"room_plan_picking"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::test::full_project();
    ASSERT_TRUE(project.room);
    ASSERT_TRUE(project.room->outline.empty());
    ASSERT_EQ(project.decor.size(), 1u);
    ASSERT_EQ(project.decor_models.size(), 1u);
    ASSERT_TRUE(project.decor_models.front().mesh->positions.empty());
    project.room->floor_color = vq::Rgb{1, 0, 1};
    const double depth = project.room->depth;
    const vq::V3 decor_at = project.decor.front().position;
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_THEME", "light");
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
# The ribbon's "Pièce" opens the room window; the plan lies right of x = 680.
xdotool mousemove 247 64 click 1; drawn "Plan de dessus"; settle
import -window "$id" "$WORK/plan.png"
set -- $(convert "$WORK/plan.png" -crop 820x700+680+150 +repage -fuzz 3% -fill black +opaque '#FF00FF' \
         -format '%@' info: | tr 'x+' '  ')
[ "$1" -gt 100 ] && [ "$2" -gt 100 ] && echo "found=yes"
# The front wall, just below the floor, pulled 30 points further down.
x=$(( 680 + $3 + $1 / 2 )); y=$(( 150 + $4 + $2 + 3 ))
xdotool mousemove $x $y; settle
xdotool mousedown 1; sleep 0.3
for d in 5 10 15 20 25 30; do xdotool mousemove $x $(( y + d )); sleep 0.1; done
settle; xdotool mouseup 1; settle
save_and_end
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "found"), "yes");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved && saved->room);
    ASSERT_EQ(saved->decor.size(), 1u);
    EXPECT_GT(saved->room->depth, depth + 100) << "the drag went 30 points down";
    EXPECT_EQ(saved->decor.front().position, decor_at);
}

}  // namespace room_plan_picking_window_test
