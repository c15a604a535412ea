// The real program under a virtual display: an integrated dishwasher beside
// its cabinet in the 3-D view, its front panel found under the pointer by
// the hover text, clicked, and the dishwasher deleted with Suppr; the result
// read from the saved file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "model/appliance.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace appliance_front_pick_window_test {

// The front stands before the appliance's box: a click on it once selected
// nothing, so that Suppr then deleted nothing.
TEST(ApplianceFrontPickWindow, AClickOnADishwashersFrontSelectsTheDishwasher) {
    vq::test::ScratchFolder work{"appliance_front_pick"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::demo_kitchen_in_room();
    std::erase_if(project.cabinets, [](const vq::Cabinet& c) { return c.id != 4; });
    ASSERT_EQ(project.cabinets.size(), 1u);
    ASSERT_LE(project.cabinets.front().height, 1200);
    project.room.reset();
    project.appliances.clear();
    project.decor.clear();
    project.panels.clear();
    project.plinths.clear();
    project.cabinets.front().placement.position = {1500, 0, 1000};
    project.cabinets.front().placement.rotation_y_deg = 0;
    vq::Appliance dishwasher;
    dishwasher.id = 1;
    dishwasher.kind = vq::ApplianceKind::Dishwasher;
    dishwasher.integration = vq::Integration::SemiIntegrable;
    dishwasher.name = "Lave-vaisselle";
    dishwasher.width = 600;
    dishwasher.depth = 560;
    dishwasher.height = 820;
    dishwasher.position = {300, 0, 2000};
    project.appliances.push_back(dishwasher);
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);
    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude, R"sh(
open_focused
# The camera's "Face", after the central area's tab of that name.
set -- $(centres "Face" | tail -1); xdotool mousemove $1 $2 click 1; settle
front=""
for y in $(seq 300 40 820); do
  for x in $(seq 300 40 1120); do
    xdotool mousemove $x $y; sleep 0.15
    if [ -n "$(starting "Façade Lave-vaisselle")" ]; then front="$x $y"; break 2; fi
  done
done
[ -n "$front" ] && echo "found=yes"
xdotool mousemove $front click 1; settle
xdotool key Delete; settle
save_and_end
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    ASSERT_EQ(vq::test::value_of(values, "found"), "yes");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->appliances.empty());
    EXPECT_EQ(saved->cabinets.size(), 1u);
}

}  // namespace appliance_front_pick_window_test
