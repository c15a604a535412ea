// The real program under a virtual display: the finishes window opened from
// the properties of one cabinet of three, a tile chosen for the fronts with
// the pointer, the result read from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace finishes_from_inspector_window_test {

// "Changer les finitions…" opens the window on the selected cabinet: it
// once opened it on the whole project, so that the next tile clicked
// recoloured every cabinet.
TEST(FinishesFromInspectorWindow, ATileChosenAfterChangerLesFinitionsColoursTheSelectedCabinetAlone) {
    vq::test::ScratchFolder work{"finishes_from_inspector"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::test::full_project();
    ASSERT_EQ(project.cabinets.size(), 1u);
    ASSERT_EQ(project.cabinets.front().materials.faces, "Chêne 19");
    for (const auto& [id, name] : {std::pair{2u, "Bas B"}, std::pair{3u, "Bas C"}}) {
        vq::Cabinet copy = project.cabinets.front();
        copy.id = id;
        copy.name = name;
        copy.placement.position.x += 600 * (id - 1);
        project.cabinets.push_back(copy);
    }
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);
    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Bas 60"; settle
click_on "Changer les finitions…"; drawn "Appliquer à :"; settle
# The fronts' tile of the project's white panel, above its name.
set -- $(centres "Blanc 19" | tail -1)
[ $# -ge 2 ] && echo "found=yes"
xdotool mousemove $1 $(( $2 - 25 )) click 1; settle
save_and_end
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    ASSERT_EQ(vq::test::value_of(values, "found"), "yes");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), 3u);
    EXPECT_EQ(saved->cabinets[0].materials.faces, "Blanc 19");
    EXPECT_EQ(saved->cabinets[1].materials.faces, "Chêne 19");
    EXPECT_EQ(saved->cabinets[2].materials.faces, "Chêne 19");
}

}  // namespace finishes_from_inspector_window_test
