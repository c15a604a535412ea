// The real program under a virtual display: a project whose hardware holds a
// handle with an empty name (renamed to nothing, or so read from its file),
// its cabinet selected and the list of handles opened with the pointer. The
// choice made in the list is read from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace handle_list_window_test {

// The list shows the nameless handle among the others and the program goes
// on: the toolkit once stopped the program on an entry without a name.
TEST(HandleListWindow, AHandleWithoutANameIsListedAndAnotherChosen) {
    vq::test::ScratchFolder work{"handle_list"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::Project project = vq::test::full_project();
    ASSERT_GE(project.library.hardware.handles.size(), 2u);
    ASSERT_EQ(project.library.hardware.handles[1].name, "Poignée barre 128 mm");
    project.library.hardware.handles[0].name.clear();
    const std::filesystem::path file = work.path() / "Poignees.quorde";
    ASSERT_TRUE(vq::write_project(project, file));
    vq::test::use_project_file(environment, work.path(), file);
    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::drawn_texts_prelude) + vq::test::properties_roll_prelude, R"sh(
open_focused
click_on "Bas 60"; settle
roll_properties 15
click_on "Quincaillerie"; settle
roll_properties 10
click_on "Celle du projet"; settle
drawn "Aucune poignée" || missing="$missing|Aucune poignée"
click_on "Poignée barre 128 mm"; settle
kill -0 "$pid" 2>/dev/null && echo "alive=yes"
save_and_end
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "alive"), "yes");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), 1u);
    EXPECT_EQ(saved->cabinets.front().fittings.handle, std::optional<std::string>("Poignée barre 128 mm"));
}

}  // namespace handle_list_window_test
