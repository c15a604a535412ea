// The real program under a virtual display, on the L-shaped example kitchen:
// two parts of a cabinet Ctrl+clicked in the project tree while the program
// is held, Ctrl let go before it runs again, as a quick hand or a script
// does. Both parts end up selected, read through the texts the frame draws
// (VQ_TEXTES).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "examples/builtin_examples.h"
#include "platform/test_environment.h"

namespace ctrl_click_while_busy_window_test {

TEST(CtrlClickWhileBusyWindow, PartsCtrlClickedWhileTheWindowIsBusyAreAllSelected) {
    vq::test::ScratchFolder work{"ctrl_click_while_busy_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(),
                                  vq::build_example_project(vq::ExampleProject::LShapedKitchen));
    environment.set("VQ_TAILLE", "1500x900");

    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
drawn "Plinthe"; rest
# The corner cabinet's node, then its parts' node, opened by their arrows.
set -- $(centres "Meuble d'angle" | head -1)
xdotool mousemove 20 $2 click 1; rest
set -- $(starting "Pièces (" | head -1)
xdotool mousemove 47 $2 click 1; rest
drawn "Socle"; drawn "Toit"
base=$(centres "Socle" | head -1); roof=$(centres "Toit" | head -1)
kill -STOP "$pid"; xdotool keydown ctrl mousemove $base click 1 mousemove $roof click 1 keyup ctrl; kill -CONT "$pid"
drawn "2 pièce(s) sélectionnée(s)" && echo "selected=both"
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "selected"), "both");
}

}  // namespace ctrl_click_while_busy_window_test
