// The real program under a virtual display, its window 1500 px wide so that
// the properties panel opens at 340 px: the L-shaped example kitchen's
// plinth selected in the project tree with the pointer. The buttons under
// its segments are drawn whole inside the panel, read through the texts the
// frame draws (VQ_TEXTES).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "app/ui/drawn_frame.h"
#include "examples/builtin_examples.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace plinth_actions_window_test {

TEST(PlinthActionsWindow, TheButtonsUnderTheSegmentsFitThePanelAtItsOpeningWidth) {
    vq::test::ScratchFolder work{"plinth_actions_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const vq::Project project = vq::build_example_project(vq::ExampleProject::LShapedKitchen);
    ASSERT_EQ(project.plinths.size(), 1u);
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    ASSERT_TRUE(vq::write_project(project, file));
    vq::test::use_project_file(environment, work.path(), file);
    environment.set("VQ_TAILLE", "1500x900");

    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Plinthe"; aside
drawn "Segments de la face avant" || missing="$missing|segments"
settle; cp "$T" "$WORK/plinth.txt"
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

}  // namespace plinth_actions_window_test
