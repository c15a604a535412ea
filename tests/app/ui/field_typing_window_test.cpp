// The real program under a virtual display: a number of the properties panel
// typed, then a click on the field above it, as a user moves on to the next
// value, or a key pressed at once after the typing ends. The result is read
// from the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace field_typing_window_test {

// `retype FIELD VALUE`: clicks the field showing FIELD, types VALUE over its
// text and waits until VALUE is drawn; the typing is not ended.
constexpr const char* retype_prelude = R"sh(
retype() { click_on "$1"; settle; xdotool key ctrl+a; xdotool type --delay 40 "$2"; drawn "$2"; }
)sh";

// The program on the empty project "Champs" saved as `file`, driven by `script`.
std::map<std::string, std::string> run_on_empty_project(const vq::test::ScratchFolder& work,
                                                        const std::filesystem::path& file, const char* script) {
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::Project project;
    project.name = "Champs";
    if (!vq::write_project(project, file)) return {};
    vq::test::use_test_folders(environment, work.path());
    environment.set("PROJECT", file.string());
    environment.set("VQ_THEME", "light");
    vq::test::record_drawn_texts(environment, work.path());
    return vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                       std::string(vq::test::drawn_texts_prelude) + retype_prelude, script);
}

// The typed height is applied and the program goes on: the field above
// becomes the active one before the typing ends, which the toolkit once
// stopped the program over.
TEST(FieldTypingWindow, AHeightTypedThenTheWidthAboveClickedIsKept) {
    vq::test::ScratchFolder work{"field_typing"};
    const std::filesystem::path file = work.path() / "Champs.quorde";
    const std::map<std::string, std::string> values = run_on_empty_project(work, file, R"sh(
open_focused
click_on "Ajouter un meuble bas à portes"; settle
retype "820 mm" 700
click_on "600 mm"; settle
kill -0 "$pid" 2>/dev/null && echo "alive=yes"
xdotool key Escape; settle
save_with_keys
kill "$pid"; wait "$pid" 2>/dev/null
if [ -n "$missing" ]; then echo "missing=$missing"; fi
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(values.count("missing"), 0u) << vq::test::value_of(values, "missing");
    EXPECT_EQ(vq::test::value_of(values, "alive"), "yes");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), 1u);
    EXPECT_EQ(saved->cabinets.front().height, 700.0);
    EXPECT_EQ(saved->cabinets.front().width, 600.0);
}

// A width typed and ended with Enter, Ctrl+S pressed at once (typed faster
// than frames are drawn, as a loaded machine meets it): the save is made with
// the width. Tab to the next field and Delete at once go to that field: the
// selected cabinet stays.
TEST(FieldTypingWindow, AShortcutRightAfterEnterActsAndDeleteRightAfterTabStaysInTheNextField) {
    vq::test::ScratchFolder work{"field_then_shortcut"};
    const std::filesystem::path file = work.path() / "Champs.quorde";
    const std::map<std::string, std::string> values = run_on_empty_project(work, file, R"sh(
saved_after() {
  before=$(stamp); xdotool key --delay 1 "$@"
  for i in $(seq 1 100); do [ "$(stamp)" != "$before" ] && echo yes && return; sleep 0.05; done
  echo no
}
open_focused
click_on "Ajouter un meuble bas à portes"; settle
retype "600 mm" 700
echo "saved=$(saved_after Return ctrl+s)"
# The title drops its mark in the frame after the save.
for i in $(seq 1 100); do [ "$(xdotool getwindowname "$id")" = "Champs — Corvalinde Bêta" ] && break; sleep 0.05; done
echo "title=$(xdotool getwindowname "$id")"
cp "$PROJECT" "$WORK/after_enter.quorde"
retype "700 mm" 650
xdotool key --delay 1 Tab Delete; settle
xdotool key Escape; settle
save_and_end
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "saved"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "title"), "Champs — Corvalinde Bêta");
    const auto at_enter = vq::parse_project_file(work.path() / "after_enter.quorde");
    ASSERT_TRUE(at_enter);
    ASSERT_EQ(at_enter->cabinets.size(), 1u);
    EXPECT_EQ(at_enter->cabinets.front().width, 700.0);
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), 1u);
    EXPECT_EQ(saved->cabinets.front().width, 650.0);
}

// A width typed and ended with Enter, the right arrow pressed at once with
// the pointer over the view: the cabinet moves in the 3-D, front and top
// views alike, as when the arrow comes later.
TEST(FieldTypingWindow, AnArrowRightAfterEnterMovesTheCabinetInEachView) {
    vq::test::ScratchFolder work{"field_then_arrow"};
    const std::filesystem::path file = work.path() / "Champs.quorde";
    const std::map<std::string, std::string> values = run_on_empty_project(work, file, R"sh(
open_focused
click_on "Ajouter un meuble bas à portes"; settle
save_with_keys; cp "$PROJECT" "$WORK/view_0.quorde"
width=600
for view in 1 2 3; do
  xdotool key "ctrl+$view"; settle
  retype "$width mm" $((width + 10))
  width=$((width + 10))
  xdotool mousemove 700 500 key --delay 1 Return Right; settle
  save_with_keys; cp "$PROJECT" "$WORK/view_$view.quorde"
done
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    for (int view = 1; view <= 3; ++view) {
        const auto before = vq::parse_project_file(work.path() / ("view_" + std::to_string(view - 1) + ".quorde"));
        const auto after = vq::parse_project_file(work.path() / ("view_" + std::to_string(view) + ".quorde"));
        ASSERT_TRUE(before && after) << "view " << view;
        ASSERT_EQ(after->cabinets.size(), 1u) << "view " << view;
        EXPECT_EQ(after->cabinets.front().width, 600.0 + 10 * view) << "view " << view;
        EXPECT_NE(after->cabinets.front().placement.position, before->cabinets.front().placement.position)
            << "view " << view;
    }
}

}  // namespace field_typing_window_test
