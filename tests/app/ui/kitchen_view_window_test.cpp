// The real program under a virtual display: an example kitchen opened from
// the welcome screen shows its cabinets in the 3-D view, not the nearest wall
// of its room nor the kitchen through that wall's window, and the window
// shows it without waiting for the pointer to move.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/display_run.h"
#include "platform/process.h"

namespace kitchen_view_window_test {

// One number that ImageMagick gives about the picture.
double picture_measure(const std::filesystem::path& picture, const std::string& crop, const std::string& operation,
                       const std::string& format) {
    std::vector<std::string> command = {"convert", picture.string(), "-crop", crop, "+repage"};
    if (!operation.empty()) {
        // A pixel expression on a quarter of the picture: as telling, sixteen times as fast.
        command.push_back("-scale");
        command.push_back("25%");
        command.push_back("-fx");
        command.push_back(operation);
    }
    command.push_back("-format");
    command.push_back(format);
    command.push_back("info:");
    const auto run = vq::run_program(command);
    EXPECT_TRUE(run && run->exit_code == 0) << picture;
    return run ? std::strtod(run->output.c_str(), nullptr) : 0;
}

TEST(KitchenView, TheOpenedExampleKitchenShowsItsCabinetsAtOnce) {
    vq::test::ScratchFolder work{"kitchen_view"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), true);
    // The welcome screen's example "Cuisine en L", clicked as a tap: the
    // pointer moves there, presses and releases at once, and then rests
    // while the window draws what it draws without more input.
    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert", "compare"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + R"sh(
same() {
  convert "$WORK/$1.png" -crop "$3" +repage "$WORK/a.png"; convert "$WORK/$2.png" -crop "$3" +repage "$WORK/b.png"
  compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1
}
)sh",
        R"sh(
start_program; at_rest "$WORK/start.png"
click_on "Cuisine en L"
wait_for_title "Cuisine en L — Corvalinde Bêta"; echo "title=$(xdotool getwindowname "$id")"
at_rest "$WORK/at_once.png" && echo "shot=yes"
xdotool mousemove 1300 600; at_rest "$WORK/after_moving.png"
xdotool mousemove 659 493 click 1; sleep 0.5; at_rest "$WORK/selected.png"
xdotool mousemove 700 885; at_rest "$WORK/selected_after_moving.png"
kill -TERM "$pid"; wait "$pid"
echo "project_panel_difference=$(same at_once after_moving 240x660+0+140)"
echo "properties_panel_difference=$(same selected selected_after_moving 340x660+1160+140)"
)sh");
    ASSERT_EQ(values.count("shot"), 1u);
    EXPECT_EQ(values.count("title") ? values.at("title") : "", "Cuisine en L — Corvalinde Bêta");
    const std::filesystem::path at_once = work.path() / "at_once.png";
    // The 3-D view's area: many colours and the wood of the worktops and
    // floor, where the wall that filled the view was one grey.
    const std::string view = "880x600+270+215";
    EXPECT_GT(picture_measure(at_once, view, "", "%k"), 1000);
    EXPECT_GT(picture_measure(at_once, view, "(r-g>0.08 && g-b>0.08) ? 1 : 0", "%[fx:mean]"), 0.04);
    // Drawn at once: the project panel already shows the kitchen as it does
    // once the pointer has moved; a cabinet clicked in the 3-D view has its
    // context bar placed above it, off the properties panel, at once too.
    EXPECT_EQ(values.count("project_panel_difference") ? values.at("project_panel_difference") : "", "0");
    EXPECT_EQ(values.count("properties_panel_difference") ? values.at("properties_panel_difference") : "", "0");
}

// "Cuisine en ligne", whose near wall holds a window in front of the
// kitchen: the view sees the kitchen over that wall, where through the
// window the wall filled the view and the kitchen stood small in it.
TEST(KitchenView, TheLineKitchenIsSeenOverItsNearWallNotThroughItsWindow) {
    vq::test::ScratchFolder work{"line_kitchen_view"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), true);
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude,
                                    R"sh(
start_program; settle
click_on "Cuisine en ligne"
wait_for_title "Cuisine en ligne — Corvalinde Bêta"; echo "title=$(xdotool getwindowname "$id")"
aside; at_rest "$WORK/opened.png" && echo "shot=yes"
kill -TERM "$pid"; wait "$pid"
)sh");
    ASSERT_EQ(values.count("shot"), 1u);
    EXPECT_EQ(values.count("title") ? values.at("title") : "", "Cuisine en ligne — Corvalinde Bêta");
    // The wood of the worktops and floor: a tenth of the view seen over
    // the wall, a fortieth through its window.
    EXPECT_GT(
        picture_measure(work.path() / "opened.png", "880x600+270+215", "(r-g>0.08 && g-b>0.08) ? 1 : 0", "%[fx:mean]"),
        0.06);
}

}  // namespace kitchen_view_window_test
