// The real program under a virtual display, driven by real X key and pointer
// events: a cabinet chosen with a click in the « Projet » panel, the focus
// then taken with Tab to another cabinet's row and Enter pressed there, and
// Suppr; the result read from the saved file.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "templates/cabinet_templates.h"

namespace tree_keyboard_window_test {

// Enter on the row reached with Tab makes its cabinet the selection, which
// Suppr then deletes. The node used to open while the selection stayed on
// the cabinet clicked before, and Suppr deleted that one.
TEST(TreeKeyboardWindow, EnterOnACabinetRowReachedWithTabSelectsItForSuppr) {
    vq::test::ScratchFolder work{"tree_keyboard_window"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::new_project_document("Cuisine", vq::MarketRegion::France);
    const std::vector<std::string> names{"Meuble évier", "Meuble tiroirs", "Meuble d'angle"};
    for (std::uint32_t id = 1; id <= names.size(); ++id) {
        vq::Cabinet cabinet =
            vq::cabinet_from_template(vq::CabinetTemplate::base_doors, id, names[id - 1], 600, 720, 560, 100);
        cabinet.placement.position.x = 600.0 * (id - 1);
        project.cabinets.push_back(cabinet);
    }
    const std::filesystem::path file = vq::test::use_written_project(environment, work.path(), project);

    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "compare"},
                                    std::string(vq::test::drawn_texts_prelude) + vq::test::containing_texts_prelude +
                                        vq::test::window_parts_prelude,
                                    R"sh(
open_focused
click_containing "Meuble tiroirs"; settle
# A click on a row leaves the keys to the « Propriétés » panel, which shows
# the cabinet chosen; a click on the tree below its rows gives them to the
# tree, the selection kept. Tab then starts at the first row: « Meuble évier ».
set -- $(containing "Meuble d'angle" | head -1); xdotool mousemove $1 $(( $2 + 150 )) click 1
aside; rest
set -- $(containing "Meuble évier" | head -1)
row="240x24+0+$(( $2 - 12 ))"
region "$row" "$WORK/unfocused.png"
xdotool key Tab; rest
region "$row" "$WORK/focused.png"
echo "ring=$(differing "$WORK/unfocused.png" "$WORK/focused.png")"
xdotool key Return; rest
xdotool key Delete; rest
save_and_end
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_NE(vq::test::value_of(values, "ring"), "0") << "Tab did not bring the focus onto « Meuble évier »";
    EXPECT_NE(vq::test::value_of(values, "ring"), "");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    std::vector<std::string> kept;
    for (const vq::Cabinet& cabinet : saved->cabinets) kept.push_back(cabinet.name);
    EXPECT_EQ(kept, (std::vector<std::string>{"Meuble tiroirs", "Meuble d'angle"}));
}

}  // namespace tree_keyboard_window_test
