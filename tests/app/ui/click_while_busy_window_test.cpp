// The real program under a virtual display, on the L-shaped example kitchen:
// a row of the project tree clicked while the program is held, the pointer
// moved on before the program runs again, as a quick hand does while the
// window is busy. The click selects the row it was made on, read through the
// texts the frame draws (VQ_TEXTES). So too a click elsewhere, then the wheel
// turned over the tree: the tree scrolls.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "examples/builtin_examples.h"
#include "platform/test_environment.h"

namespace click_while_busy_window_test {

TEST(ClickWhileBusyWindow, AClickMadeWhileTheWindowIsBusySelectsTheRowItWasMadeOn) {
    vq::test::ScratchFolder work{"click_while_busy_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(),
                                  vq::build_example_project(vq::ExampleProject::LShapedKitchen));
    environment.set("VQ_TAILLE", "1500x900");

    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
drawn "Plinthe"; rest
set -- $(centres "Plinthe" | head -1)
kill -STOP "$pid"; xdotool mousemove $1 $2 click 1 mousemove 750 4; kill -CONT "$pid"
drawn "Segments de la face avant" && echo "selected=yes"
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "selected"), "yes");
}

TEST(ClickWhileBusyWindow, TheWheelTurnedAfterAClickWhileTheWindowIsBusyScrollsWhatIsUnderThePointer) {
    vq::test::ScratchFolder work{"wheel_while_busy_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(),
                                  vq::build_example_project(vq::ExampleProject::LShapedKitchen));
    environment.set("VQ_TAILLE", "1500x900");

    // A click in the empty foot of the properties, then the wheel turned
    // down over the project tree, whose rows reach below its end.
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
drawn "Plinthe"; rest
before=$(centres "Plinthe" | head -1)
kill -STOP "$pid"; xdotool mousemove 1300 800 click 1 mousemove 120 600 click 5 click 5 click 5; kill -CONT "$pid"
rest
after=$(centres "Plinthe" | head -1)
echo "before=$before"; echo "after=$after"
[ -n "$after" ] && [ "$after" != "$before" ] && echo "scrolled=yes"
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "scrolled"), "yes")
        << vq::test::value_of(values, "before") << " then " << vq::test::value_of(values, "after");
}

}  // namespace click_while_busy_window_test
