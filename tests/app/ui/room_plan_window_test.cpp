// The real program under a virtual display: the room's shape edited on the
// top plan with the pointer, as a user does it. The plan is found on a
// screenshot by the floor's colour, the result read from the saved file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "finishing/walls.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "room/room_model.h"

namespace room_plan_window_test {

// The room shown with a magenta floor, without obstacles, and saved to a
// project file that the real program opens.
struct PlanRun {
    explicit PlanRun(const std::string& name) : work(name) {}
    vq::test::ScratchFolder work;
    vq::test::ScopedEnvironment environment;
    std::filesystem::path file;
};

// Opens the room window over `room` and runs `gestures` on its plan, then
// saves and ends. The gestures start with the floor's box on the plan in $1
// to $4 (width, height, left and top, from the plan's corner at 680, 150) and
// its scale, points per millimetre, in `scale`.
std::map<std::string, std::string> run_on_plan(PlanRun& run, vq::Room room, const std::string& gestures) {
    vq::test::write_settled_user(run.work.path(), false);
    vq::Project project;
    project.name = "Plan";
    room.obstacles.clear();
    room.floor_color = vq::Rgb{1, 0, 1};
    project.room = room;
    run.file = run.work.path() / "Plan.quorde";
    EXPECT_TRUE(vq::write_project(project, run.file));
    vq::test::use_project_file(run.environment, run.work.path(), run.file);
    run.environment.set("VQ_THEME", "light");
    run.environment.set("ROOM_WIDTH", std::to_string(room.width));
    return vq::test::run_under_display(run.work.path(), vq::test::design_program(),
                                       {"Xvfb", "xdotool", "import", "convert"}, vq::test::drawn_texts_prelude,
                                       R"sh(
open_focused
# The ribbon's "Pièce" opens the room window; the plan lies right of x = 680.
xdotool mousemove 247 64 click 1; drawn "Plan de dessus"; settle
import -window "$id" "$WORK/s.png"
set -- $(convert "$WORK/s.png" -crop 820x700+680+150 +repage -fuzz 3% -fill black +opaque '#FF00FF' -format '%@' info: |
         tr 'x+' '  ')
echo "floor=$1x$2+$3+$4"
scale=$(awk -v w="$1" -v d="$ROOM_WIDTH" 'BEGIN { print w / d }')
echo "scale=$scale"
)sh" + gestures + "save_and_end\n");
}

// The back wall's middle handle pulled 30 points out of the room and held
// there: the wall bends as far as the pointer went, and no further while the
// pointer rests, although the growing arc widens the room's drawing.
TEST(RoomPlanWindow, AWallBentByItsHandleFollowsThePointerAndStaysWhileItRests) {
    PlanRun run("room_plan");
    vq::Room room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    room.openings.clear();
    room.outline.clear();
    const auto values = run_on_plan(run, room, R"sh(
mid=$(( 680 + $3 + $1 / 2 )); top=$(( 150 + $4 ))
# The back wall chosen by a click on it, then its handle pulled out and held.
xdotool mousemove $mid $(( top - 3 )) click 1; drawn "Mur sélectionné"; settle
xdotool mousemove $mid $top mousedown 1
for d in 3 6 9 12 15 18 21 24 27 30; do xdotool mousemove $mid $(( top - d )); sleep 0.05; done
sleep 1.5
xdotool mouseup 1; settle
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const double scale = std::atof(vq::test::value_of(values, "scale").c_str());
    ASSERT_GT(scale, 0.02) << vq::test::value_of(values, "floor");
    const auto saved = vq::parse_project_file(run.file);
    ASSERT_TRUE(saved && saved->room);
    ASSERT_FALSE(saved->room->wall_specs.empty());
    // 30 points out at the scale of the press, to the plan's 10 mm grid.
    EXPECT_NEAR(saved->room->wall_specs[0].bulge, 30 / scale, 30) << vq::test::value_of(values, "floor");
}

// The apex of a triangular room dragged across the back wall: the room is
// now drawn the other way round, and the door in the back wall stays where it
// was, its hinge on the same jamb.
TEST(RoomPlanWindow, ATriangleDraggedInsideOutKeepsItsDoorInPlace) {
    PlanRun run("room_plan_inside_out");
    vq::Room room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    room.outline = {{0, 0}, {3000, 0}, {1500, 2500}};
    room.width = 3000;
    room.depth = 2500;
    // A door on the back wall from 400 to 1300 mm, hinged at 400.
    room.openings = {vq::Opening{vq::OpeningKind::Door, 0, 400, 900, 2040, 0, {}, false, true}};
    const auto values = run_on_plan(run, room, R"sh(
# The apex at the bottom of the floor, pulled 600 mm beyond the back wall.
apex_x=$(( 680 + $3 + $1 / 2 )); apex_y=$(( 150 + $4 + $2 - 1 ))
target=$(awk -v t=$(( 150 + $4 )) -v s="$scale" 'BEGIN { printf "%d", t - 600 * s }')
xdotool mousemove $apex_x $apex_y mousedown 1
for y in $(seq $apex_y -8 $target) $target; do xdotool mousemove $apex_x $y; sleep 0.02; done
sleep 0.5
xdotool mouseup 1; settle
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(run.file);
    ASSERT_TRUE(saved && saved->room);
    const vq::Room& now = *saved->room;
    ASSERT_EQ(now.outline.size(), 3u) << vq::test::value_of(values, "floor");
    // The apex went beyond the back wall: the room lies above it now.
    const auto apex = std::ranges::find_if(now.outline, [](const vq::PlanPoint& p) { return std::fabs(p.x - 1500) < 100; });
    std::string corners;
    for (const vq::PlanPoint& p : now.outline) corners += " (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
    ASSERT_NE(apex, now.outline.end()) << corners;
    EXPECT_LT(apex->z, 100) << "the apex did not cross the back wall:" << corners;
    const double wall_z = std::ranges::max(now.outline, {}, &vq::PlanPoint::z).z;
    ASSERT_EQ(now.openings.size(), 1u);
    const vq::Opening& kept = now.openings[0];
    const vq::WallFrame frame = vq::wall_frame(now, kept.wall);
    const auto at = [&](double along) {
        return vq::PlanPoint{frame.start.x + frame.direction.x * along, frame.start.z + frame.direction.z * along};
    };
    const vq::PlanPoint hinge = at(kept.hinge_right ? kept.offset + kept.width : kept.offset);
    const vq::PlanPoint free_end = at(kept.hinge_right ? kept.offset : kept.offset + kept.width);
    EXPECT_NEAR(hinge.x, 400, 1e-6);
    EXPECT_NEAR(free_end.x, 1300, 1e-6);
    EXPECT_NEAR(hinge.z, wall_z, 1e-6);
    EXPECT_NEAR(free_end.z, wall_z, 1e-6);
}

}  // namespace room_plan_window_test
