// The real program under a virtual display, on an empty project: the
// ribbon's Undo and Redo are greyed while there is nothing to take back or
// do again, and Undo stands out from Redo once the ribbon's "Panneau" has
// added a panel. Each button's icon square is read off a screenshot, found
// above its label through the texts the frame draws (VQ_TEXTES).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "model/project.h"
#include "platform/test_environment.h"

namespace undo_buttons_window_test {

TEST(UndoButtonsWindow, GreyedUntilThereIsAStepThenUndoStandsOut) {
    vq::test::ScratchFolder work{"undo_buttons_window"};
    vq::test::ScopedEnvironment environment;
    vq::Project project;
    project.name = "Vide";
    vq::test::use_written_project(environment, work.path(), project);
    environment.set("VQ_TAILLE", "1500x900");
    environment.set("VQ_THEME", "light");

    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert"},
                                    vq::test::drawn_texts_prelude, R"sh(
# The mean lightness (0 to 1000) of the 20 × 20 pixels in the middle of the
# icon square above the label $1, on the screenshot $2: the square's centre
# stands 18 points above the label's.
icon() {
  set -- $(centres "$1" | head -1) "$2"
  [ -n "${2:-}" ] || { echo none; return; }
  convert "$3" -crop 20x20+$(($1 - 10))+$(($2 - 28)) +repage -colorspace Gray -format '%[fx:round(mean * 1000)]' info:
}
open_focused
aside; rest
import -window "$id" "$WORK/before.png"
echo "undo_before=$(icon Annuler "$WORK/before.png")"
echo "redo_before=$(icon Rétablir "$WORK/before.png")"
click_on "Panneau"; aside; rest
import -window "$id" "$WORK/after.png"
echo "undo_after=$(icon Annuler "$WORK/after.png")"
echo "redo_after=$(icon Rétablir "$WORK/after.png")"
end_run
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto lightness = [&](const std::string& key) {
        const std::string value = vq::test::value_of(values, key);
        EXPECT_FALSE(value.empty() || value == "none") << key << " not read";
        return value.empty() || value == "none" ? -1 : std::stoi(value);
    };
    const int undo_before = lightness("undo_before"), redo_before = lightness("redo_before");
    const int undo_after = lightness("undo_after"), redo_after = lightness("redo_after");
    EXPECT_EQ(undo_before, redo_before) << "both greyed alike";
    EXPECT_EQ(redo_after, redo_before) << "Redo still greyed";
    // Greyed on the light panel is lighter: an enabled icon keeps its own
    // darker fill and glyph.
    EXPECT_LT(undo_after, redo_after - 20) << "Undo enabled after the panel was added";
}

}  // namespace undo_buttons_window_test
