// The real program under a virtual display: the L-shaped example kitchen,
// whose semi-integrated dishwasher stands in the back row, and the ribbon's
// plinth button pressed with the pointer. The plinth read from the saved
// file still runs in front of the dishwasher.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "core/room/plinth_front.h"
#include "examples/builtin_examples.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace plinth_command_window_test {

// Whether the plinth runs in front of the dishwasher's whole width.
bool runs_in_front_of(const vq::Plinth& plinth, const vq::Appliance& dishwasher) {
    return vq::test::plinth_runs_along_x(plinth, dishwasher.position.x, dishwasher.position.x + dishwasher.width);
}

TEST(PlinthCommandWindow, TheRegeneratedPlinthRunsOnInFrontOfTheDishwasher) {
    vq::test::ScratchFolder work{"plinth_command_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const vq::Project project = vq::build_example_project(vq::ExampleProject::LShapedKitchen);
    const auto dishwasher = std::ranges::find(project.appliances, vq::ApplianceKind::Dishwasher, &vq::Appliance::kind);
    ASSERT_NE(dishwasher, project.appliances.end());
    ASSERT_EQ(project.plinths.size(), 1u);
    ASSERT_TRUE(runs_in_front_of(project.plinths[0], *dishwasher));
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    ASSERT_TRUE(vq::write_project(project, file));
    vq::test::use_project_file(environment, work.path(), file);
    environment.set("VQ_TAILLE", "1500x900");

    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Plinthes"; settle
drawn "Plinthes générées le long des meubles surélevés." && echo "generated=yes"
save_and_end
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    ASSERT_EQ(vq::test::value_of(values, "generated"), "yes");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->plinths.size(), 1u);
    EXPECT_TRUE(runs_in_front_of(saved->plinths[0], *dishwasher));
}

}  // namespace plinth_command_window_test
