// The real program under a virtual display: a cabinet's panel materials and
// edge band chosen in the lists of "Matériaux et chants" with the pointer,
// one after the other, the choices read from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace material_lists_window_test {

// Each click on an entry chooses it and closes its list, so that the next
// list opens at the next click. The panel draws its lists from a copy of the
// library made each frame; a click whose press and release met two copies
// once was lost, the list left open.
TEST(MaterialListsWindow, EachClickedEntryIsChosenAndClosesItsList) {
    vq::test::ScratchFolder work{"material_lists"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::Project project = vq::test::full_project();
    ASSERT_EQ(project.cabinets.size(), 1u);
    ASSERT_EQ(project.cabinets.front().materials.body, "Blanc 19");
    ASSERT_EQ(project.cabinets.front().materials.back, "Blanc 8");
    ASSERT_EQ(project.cabinets.front().edges.body_front, std::optional<std::string>("Chant blanc"));
    // Names found nowhere else in the window but in the open list.
    for (const char* name : {"Noyer 19", "Frêne 8"}) {
        vq::PanelMaterial panel = project.library.panels.front();
        panel.name = name;
        project.library.panels.push_back(panel);
    }
    vq::EdgeMaterial band = project.library.edges.front();
    band.name = "Chant noyer";
    project.library.edges.push_back(band);
    const std::filesystem::path file = work.path() / "Materiaux.quorde";
    ASSERT_TRUE(vq::write_project(project, file));
    vq::test::use_project_file(environment, work.path(), file);
    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::drawn_texts_prelude) + vq::test::properties_roll_prelude, R"sh(
choose() { click_on "$1"; settle; click_on "$2"; settle; }
open_focused
click_on "Bas 60"; settle
roll_properties 15
click_on "Matériaux et chants"; settle
roll_properties 6
choose "Blanc 19" "Noyer 19"
choose "Blanc 8" "Frêne 8"
roll_properties 8
# A panel chosen may bring a band of its colour: the band's list is opened
# under its row's label, whatever band it shows.
set -- $(centres "Chant avant du corps" | head -1)
xdotool mousemove $(( $1 + 40 )) $(( $2 + 21 )) click 1; settle
click_on "Chant noyer"; settle
[ "$(centres "Chant noyer" | wc -l)" = 1 ] && echo "closed=yes"
save_and_end
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "closed"), "yes");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), 1u);
    EXPECT_EQ(saved->cabinets.front().materials.body, "Noyer 19");
    EXPECT_EQ(saved->cabinets.front().materials.back, "Frêne 8");
    EXPECT_EQ(saved->cabinets.front().edges.body_front, std::optional<std::string>("Chant noyer"));
}

}  // namespace material_lists_window_test
