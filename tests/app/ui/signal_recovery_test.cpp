// The real program under a virtual display, ended by SIGTERM: without
// changes the session ends as after the close button; with unsaved changes
// nothing is asked and nothing is lost, the next start offers the work back.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/display_run.h"

namespace signal_recovery_test {

TEST(SignalRecovery, UnsavedWorkEndedBySigtermIsOfferedAtTheNextStart) {
    vq::test::ScratchFolder work{"signal_recovery"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    const std::string prelude = std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + R"sh(
marker() { [ -e "$LOCALAPPDATA/Corvalinde/secours/session_ouverte" ] && echo yes || echo no; }
start() { start_program; at_rest "$WORK/start.png"; }
)sh";
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(),
                                                    {"Xvfb", "xdotool", "import", "compare"}, prelude, R"sh(
start
kill -TERM "$pid"; wait "$pid"
echo "unchanged_marker=$(marker)"
start
xdotool mousemove 230 195 click 1; sleep 0.5; xdotool type " Martin"
wait_for_title "Nouveau projet Martin* — Corvalinde Bêta"; echo "changed_title=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"; echo "changed_exit=$?"
echo "changed_marker=$(marker)"
grep -l "Nouveau projet Martin" "$LOCALAPPDATA"/Corvalinde/secours/secours-*.quorde >/dev/null && echo "backup=yes"
start
click_on "Restaurer"
wait_for_title "Nouveau projet Martin* — Corvalinde Bêta"; echo "restored_title=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
)sh");
    // Nothing to keep: the session ends normally.
    EXPECT_EQ(vq::test::value_of(values, "unchanged_marker"), "no");
    EXPECT_EQ(vq::test::value_of(values, "changed_title"), "Nouveau projet Martin* — Corvalinde Bêta");
    EXPECT_EQ(vq::test::value_of(values, "changed_exit"), "0");
    EXPECT_EQ(vq::test::value_of(values, "changed_marker"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "backup"), "yes");
    // The next start offers the work: "Restaurer" brings it back.
    EXPECT_EQ(vq::test::value_of(values, "restored_title"), "Nouveau projet Martin* — Corvalinde Bêta");
}

}  // namespace signal_recovery_test
