// The real program under a virtual display, 1500 px wide, on the L-shaped
// example kitchen, whose semi-integrated dishwasher stands in the back row.
// The ribbon's plinth button pressed with the pointer: the plinth read from
// the saved file still runs in front of the dishwasher. The plinth selected
// in the project tree: the buttons under its segments are drawn whole in
// the properties panel at the width it opens with (340 px), read through
// the texts the frame draws (VQ_TEXTES).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "app/ui/drawn_frame.h"
#include "core/room/plinth_front.h"
#include "examples/builtin_examples.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace plinth_command_window_test {

// Whether the plinth runs in front of the dishwasher's whole width.
bool runs_in_front_of(const vq::Plinth& plinth, const vq::Appliance& dishwasher) {
    return vq::test::plinth_runs_along_x(plinth, dishwasher.position.x, dishwasher.position.x + dishwasher.width);
}

// The kitchen of one plinth written to `work` as the project of the program
// run under `environment`, its window 1500 × 900; the file.
std::filesystem::path kitchen_file(const vq::Project& project, const vq::test::ScratchFolder& work,
                                   vq::test::ScopedEnvironment& environment) {
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");
    return file;
}

TEST(PlinthCommandWindow, TheRegeneratedPlinthRunsOnInFrontOfTheDishwasher) {
    vq::test::ScratchFolder work{"plinth_command_window"};
    vq::test::ScopedEnvironment environment;
    const vq::Project project = vq::build_example_project(vq::ExampleProject::LShapedKitchen);
    const auto dishwasher = std::ranges::find(project.appliances, vq::ApplianceKind::Dishwasher, &vq::Appliance::kind);
    ASSERT_NE(dishwasher, project.appliances.end());
    ASSERT_EQ(project.plinths.size(), 1u);
    ASSERT_TRUE(runs_in_front_of(project.plinths[0], *dishwasher));
    const std::filesystem::path file = kitchen_file(project, work, environment);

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

TEST(PlinthCommandWindow, TheButtonsUnderTheSegmentsFitThePanelAtItsOpeningWidth) {
    vq::test::ScratchFolder work{"plinth_actions_window"};
    vq::test::ScopedEnvironment environment;
    const vq::Project project = vq::build_example_project(vq::ExampleProject::LShapedKitchen);
    ASSERT_EQ(project.plinths.size(), 1u);
    kitchen_file(project, work, environment);

    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Plinthe"; aside
drawn "Segments de la face avant" || missing="$missing|segments"
rest; cp "$T" "$WORK/plinth.txt"
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const vq::test::DrawnFrame frame = vq::test::read_drawn_frame(work.path() / "plinth.txt");
    const vq::test::FrameWindow* panel = vq::test::window_named(frame, "##panneau_proprietes");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width, 340);
    for (const std::string caption : {"Ajouter un tronçon", "Mettre à jour d'après les meubles", "Supprimer"}) {
        const auto text = std::ranges::find(frame.texts, caption, &vq::test::FrameText::text);
        ASSERT_TRUE(text != frame.texts.end()) << caption << " is drawn whole";
        EXPECT_FALSE(text->cut_sideways || text->covered) << caption;
        EXPECT_TRUE(vq::test::inside(*text, *panel)) << caption;
    }
}

}  // namespace plinth_command_window_test
