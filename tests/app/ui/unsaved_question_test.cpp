// The unsaved-changes question raised by a file handed to the open window:
// "Annuler", and Escape pressed while it stands highest, close it for good
// and the project stays as it is.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/app_test_files.h"
#include "app/ui/display_run.h"

namespace unsaved_question_test {

// Compares screenshots of the 280x80 area at 610,410 with one taken before any question: compare
// counts the differing pixels, so 0 means the question is not showing. Typing " Martin" first
// gives the project an unsaved change, then a second launch of the program hands over the other
// file. The question is dismissed once by a click at 836,469, inside that area, and once by
// Escape, with 1.5 s before each new picture so that a question coming back would be caught.
TEST(UnsavedQuestion, AnnulerOrEscapeDropsTheFileHandedOverAndTheQuestionStaysClosed) {
    vq::test::ScratchFolder work{"unsaved_question"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_settled_user(work.path(), false);
    // The name differs from the open project's, so the title would change if this file were opened
    // in its place.
    environment.set("OTHER", vq::test::write_named_project(work.path(), "Autre").string());
    // The question's place on the screen, before it is asked and once
    // "Annuler" was clicked: alike when the question stays closed.
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "compare"},
                                    vq::test::program_start_prelude, R"sh(
question() { import -window "$id" -crop 280x80+610+410 +repage "$1"; }
start_program; at_rest "$WORK/start.png"
xdotool mousemove 230 195 click 1; sleep 0.5; xdotool type " Martin"; xdotool key Return
wait_for_title "Nouveau projet Martin* — Corvalinde Bêta"
question "$WORK/none.png"
timeout 10 "$PROGRAM" "$OTHER"; echo "handed_exit=$?"
# The question once it is shown, as $1 (up to 40 s: on a loaded two-core
# machine each look at the screen takes a while).
asked() {
  local asked_by=$((SECONDS + 40))
  while [ $SECONDS -lt $asked_by ]; do question "$1"
    [ "$(compare -metric AE -fuzz 2% "$WORK/none.png" "$1" null: 2>&1)" != 0 ] && break; sleep 0.1; done
  compare -metric AE -fuzz 2% "$WORK/none.png" "$1" null: 2>&1
}
echo "asked_difference=$(asked "$WORK/asked.png")"
xdotool mousemove 836 469 click 1; sleep 1.5
question "$WORK/after.png"
echo "after_difference=$(compare -metric AE -fuzz 2% "$WORK/none.png" "$WORK/after.png" null: 2>&1)"
echo "title=$(xdotool getwindowname "$id")"
# Asked again, and Escape pressed with the pointer over the 3-D view.
timeout 10 "$PROGRAM" "$OTHER"
echo "asked_again_difference=$(asked "$WORK/asked_again.png")"
xdotool mousemove 700 600 key Escape; sleep 1.5
question "$WORK/after_escape.png"
echo "after_escape_difference=$(compare -metric AE -fuzz 2% "$WORK/none.png" "$WORK/after_escape.png" null: 2>&1)"
echo "title_after_escape=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
)sh");
    // The second launch runs under timeout, which reports 124 when it has to stop a program after
    // 10 s, so 0 means that the launch ended by itself.
    EXPECT_EQ(vq::test::value_of(values, "handed_exit"), "0");
    EXPECT_NE(vq::test::value_of(values, "asked_difference"), "0") << "the question was not asked";
    EXPECT_EQ(vq::test::value_of(values, "after_difference"), "0") << "the question came back";
    // The star shows that the change is still unsaved, and the name that the other file did not
    // replace the project.
    EXPECT_EQ(vq::test::value_of(values, "title"), "Nouveau projet Martin* — Corvalinde Bêta");
    // Without this, the Escape check below would also pass if no question had appeared the second
    // time.
    EXPECT_NE(vq::test::value_of(values, "asked_again_difference"), "0") << "the question was not asked again";
    // Measured against the same first picture as the click, not against one taken between the two
    // questions.
    EXPECT_EQ(vq::test::value_of(values, "after_escape_difference"), "0") << "Escape left the question";
    EXPECT_EQ(vq::test::value_of(values, "title_after_escape"), "Nouveau projet Martin* — Corvalinde Bêta");
}

}  // namespace unsaved_question_test
