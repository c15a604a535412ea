// The real program under a virtual display: a kitchen of three base cabinets
// along the back wall of a room 3000 mm wide, the last one ending 200 mm
// before the side wall. The last one is chosen in the project tree, copied
// and pasted with the keys, and the saved file tells where the copy stands.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "templates/cabinet_templates.h"

namespace paste_in_room_window_test {

TEST(PasteInRoomWindow, ACabinetCopiedAndPastedWithTheKeysStandsInsideTheRoom) {
    vq::test::ScratchFolder work{"paste_in_room_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    vq::Project kitchen = vq::new_project_document("Cuisine", vq::MarketRegion::France);
    kitchen.room = vq::Room{};
    kitchen.room->width = 3000;
    kitchen.room->depth = 2500;
    kitchen.room->height = 2500;
    for (std::uint32_t id = 1; id <= 3; ++id) {
        kitchen.cabinets.push_back(vq::cabinet_from_template(vq::CabinetTemplate::base_doors, id,
                                                             "Bas " + std::to_string(id), 600, 820, 560, 100));
        kitchen.cabinets.back().placement.position.x = 1000 + 600.0 * (id - 1);
    }
    ASSERT_TRUE(vq::write_project(kitchen, file));
    vq::test::use_project_file(environment, work.path(), file);

    const std::map<std::string, std::string> values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Bas 3"; settle
xdotool mousemove 700 500 key ctrl+c; settle
xdotool key ctrl+v; settle
save_and_end
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), 4u);
    // Beside the one copied the wall and its neighbour leave no room: the copy
    // goes to the first free place along the back wall, as a duplicate does.
    const vq::Cabinet& copy = saved->cabinets.back();
    EXPECT_EQ(copy.name, "Bas 3 (copie)");
    EXPECT_EQ(copy.placement.position.x, 0);
    EXPECT_EQ(copy.placement.position.z, 0);
    EXPECT_EQ(copy.placement.rotation_y_deg, 0);
}

}  // namespace paste_in_room_window_test
