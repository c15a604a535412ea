// The real program under a virtual display: a number typed into a field and
// not yet confirmed is the user's work too. Ctrl+S saves it, and closing the
// window or another project handed over by a later launch asks about it, as
// about any unsaved change.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace typed_value_kept_window_test {

// A free panel standing 777 mm high, its field clicked and 555 typed over
// the shown value, neither Enter nor Tab pressed; then `ending` runs.
std::map<std::string, std::string> type_then(const std::filesystem::path& folder, std::filesystem::path& file,
                                             const std::string& ending) {
    // The program is launched before this function returns, so the variables set through
    // `environment` are still in place for the whole run.
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::test::full_project();
    project.panels.at(0).name = "Étagère A";
    // The script finds the field by this number, drawn as "777 mm": change both together. It must
    // also differ from the 555 typed later, so that a file left unsaved reads 777 and fails the
    // tests.
    project.panels.at(0).position.y = 777;
    file = vq::test::use_written_project(environment, folder, project);
    environment.set("CLOSE", (std::filesystem::path(VQ_SOURCE_DIR) / "tests/app/ui/close_window_request.py").string());
    // `ending` is joined to the same shell script, so it can use `$id`, `$pid` and `$missing`. It
    // has to end the program and echo "missing" itself, or through `end_run`.
    return vq::test::run_under_display(folder, vq::test::design_program(), {"Xvfb", "xdotool"},
                                       vq::test::drawn_texts_prelude, R"sh(
open_focused
click_on "Étagère A"; settle
click_on "777 mm"; settle
xdotool key ctrl+a; xdotool type --delay 40 555; drawn "555"
)sh" + ending);
}

// The height in the file of the panel `type_then` set up, the project's first. A file that can't
// be parsed or holds no panel gives -1, which fails the comparison with 555 instead of reading
// past an empty list.
double saved_height(const std::filesystem::path& file) {
    const auto saved = vq::parse_project_file(file);
    return saved && !saved->panels.empty() ? saved->panels[0].position.y : -1;
}

TEST(TypedValueKeptWindow, CtrlSSavesTheNumberBeingTyped) {
    vq::test::ScratchFolder work{"typed_value_saved"};
    std::filesystem::path file;
    const auto values = type_then(work.path(), file, R"sh(
save_with_keys; settle
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(saved_height(file), 555) << "the height typed before Ctrl+S";
}

TEST(TypedValueKeptWindow, ClosingTheWindowAsksAboutTheNumberBeingTyped) {
    vq::test::ScratchFolder work{"typed_value_close"};
    std::filesystem::path file;
    const auto values = type_then(work.path(), file, R"sh(
/usr/bin/python3 "$CLOSE" "$id"
sleep 2; kill -0 "$pid" 2>/dev/null && echo "running=yes" || echo "running=no"
drawn "Modifications non enregistrées"
click_on "Enregistrer"
for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && echo "ended=no" || echo "ended=yes"
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
echo "missing=$missing"
)sh");
    // Read 2 s after the close request and before any answer: "no" here means the program ended
    // without waiting for one.
    EXPECT_EQ(vq::test::value_of(values, "running"), "yes") << "the close asked nothing";
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    // The program has up to 100 × 0.1 s, about 10 s, to end by itself after "Enregistrer"; the
    // script's own `kill` comes after this reading.
    EXPECT_EQ(vq::test::value_of(values, "ended"), "yes");
    EXPECT_EQ(saved_height(file), 555) << "the height typed before the close, saved by the answer";
}

TEST(TypedValueKeptWindow, AProjectHandedOverByALaterLaunchAsksAboutTheNumberBeingTyped) {
    vq::test::ScratchFolder work{"typed_value_handed_over"};
    vq::Project other;
    other.name = "Autre";
    // Written before `type_then`, whose script launches the program on this file.
    ASSERT_TRUE(vq::write_project(other, work.path() / "autre.quorde"));
    std::filesystem::path file;
    const auto values = type_then(work.path(), file, R"sh(
timeout 10 "$PROGRAM" "$WORK/autre.quorde"; echo "later_exit=$?"
drawn "Modifications non enregistrées" || missing="$missing|question"
click_on "Enregistrer"
for i in $(seq 1 100); do case "$(xdotool getwindowname "$id")" in "Autre — "*) break ;; esac; sleep 0.1; done
echo "title=$(xdotool getwindowname "$id" | cut -d' ' -f1)"
end_run
)sh");
    // `timeout` would give 124 had the later launch still been running after 10 s.
    EXPECT_EQ(vq::test::value_of(values, "later_exit"), "0");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "") << "the project handed over opened without a question";
    // Only the title's first word is kept: "Autre — …" gives "Autre", while a title marked as
    // changed would give "Autre*" and fail.
    EXPECT_EQ(vq::test::value_of(values, "title"), "Autre") << "the project handed over, once the question answered";
    // `file` is still the first project's, not autre.quorde.
    EXPECT_EQ(saved_height(file), 555) << "the height typed before the hand-over, saved by the answer";
}

}  // namespace typed_value_kept_window_test
