// The real program under a virtual display: the name field of the materials
// window's panel editor follows a change of the interface language, so that
// "Rename" on the untouched field renames nothing. A panel stored under its
// catalogue name, shown in French as the name with a non-breaking space
// before "mm", kept that French form in the field once the interface was in
// English, and the untouched field then renamed the panel to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace material_name_language_window_test {

TEST(MaterialNameLanguageWindow, TheUntouchedFieldRenamesNothingAfterTheLanguageChanged) {
    vq::test::ScratchFolder work{"material_name_language"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    auto read = vq::parse_project_file(vq::test::full_project_fixture());
    ASSERT_TRUE(read);
    vq::Project project = std::move(*read);
    ASSERT_FALSE(project.library.panels.empty());
    // First in the library, so that the editor shows it on opening.
    vq::PanelMaterial catalogue_panel = project.library.panels.front();
    catalogue_panel.name = "Mélaminé blanc 19mm";
    project.library.panels.insert(project.library.panels.begin(), catalogue_panel);
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    ASSERT_TRUE(vq::write_project(project, file));
    vq::test::use_project_file(environment, work.path(), file);
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Matériaux"; settle
drawn "Mélaminé blanc 19" && echo "french=yes"
click_on "Options"; settle; click_on "Langue"; settle; click_on "English"; settle
drawn "Melamine white 19" || missing="$missing|english"
click_on "Rename"; settle
save_and_end
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "french"), "yes");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_FALSE(saved->library.panels.empty());
    EXPECT_EQ(saved->library.panels.front().name, "Mélaminé blanc 19mm");
}

}  // namespace material_name_language_window_test
