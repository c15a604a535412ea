#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace frame_copy_window_test {

// A part of a frame copied where the window no longer reaches (it shrank
// while the frame was drawn) is refused by the server: the copy says so and
// the program goes on, where Xlib's own handler would end it. A part within
// the window is still taken.
TEST(FrameCopy, APartOutsideTheWindowIsRefusedWithoutEndingTheProgram) {
    const vq::test::ScratchFolder work{"frame-copy"};
    vq::test::ScopedEnvironment environment;
    const std::filesystem::path program = std::filesystem::path(VQ_BINARY_DIR) / "tests" / "vq_ui_frame_copy_window";
    environment.set("PROGRAM", program.string());
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), program, {"Xvfb"}, "", "\"$PROGRAM\"; echo status=$?\n");
    EXPECT_EQ(vq::test::value_of(values, "outside_taken"), "0");
    EXPECT_EQ(vq::test::value_of(values, "inside_taken"), "1");
    EXPECT_EQ(vq::test::value_of(values, "alive"), "1");
    EXPECT_EQ(vq::test::value_of(values, "status"), "0");
}

}  // namespace frame_copy_window_test
