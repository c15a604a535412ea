// The real program under a virtual display, driven by real X key events:
// Tab and Shift+Tab move the keyboard focus from one button to the next,
// which shows it, and Space or Enter presses the focused one. The
// unsaved-changes question is answered from the keyboard alone, and a tool
// button of the ribbon pressed; what they did is read from the saved file
// and the window's title.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/app_test_files.h"
#include "app/ui/display_run.h"
#include "project/open_project.h"

namespace command_tabbing_window_test {

// The program started on the saved project « Cuisine » of a user who has
// answered every start-up question, then `script`; what it printed, and the
// project's name in its file afterwards.
struct KitchenRun {
    std::map<std::string, std::string> values;
    std::string saved_name;
};

KitchenRun run_on_kitchen(const char* folder, const std::string& script) {
    vq::test::ScratchFolder work{folder};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_settled_user(work.path(), false);
    const std::filesystem::path project = vq::test::write_named_project(work.path(), "Cuisine");
    environment.set("PROJECT", project.string());
    const std::string start = R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
wait_for_socket; wait_for_title "Cuisine — Corvalinde Bêta"
)sh";
    KitchenRun run{vq::test::run_under_display(work.path(), vq::test::design_program(),
                                               {"Xvfb", "xdotool", "import", "compare"},
                                               vq::test::program_start_prelude, start + script),
                   {}};
    if (const auto saved = vq::parse_project_file(project)) run.saved_name = saved->name;
    return run;
}

TEST(CommandTabbingWindow, TabReachesTheQuestionsButtonsAndSpaceOrEnterPressesTheFocusedOne) {
    const KitchenRun run = run_on_kitchen("command_tabbing_window", R"sh(
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.3; done; }
# The project renamed in its name field, then a new project asked for once
# the field is left: shortcuts wait while a field is typed into, and one that
# reaches the window in the frame that leaves it goes with the typing.
xdotool mousemove 230 195 click 1; sleep 0.5; xdotool type " Martin"; xdotool key Return
wait_for_title "Cuisine Martin* — Corvalinde Bêta"; at_rest "$WORK/rest.png"
xdotool mousemove 700 600; xdotool key ctrl+n; sleep 1
# The question, before a Tab and with its first button focused.
question() { import -window "$id" -crop 420x120+540+390 +repage "$1"; }
at_rest "$WORK/rest.png"; question "$WORK/asked.png"
keys Tab; at_rest "$WORK/rest.png"; question "$WORK/focused.png"
echo "focus_shown=$(compare -metric AE -fuzz 2% "$WORK/asked.png" "$WORK/focused.png" null: 2>&1)"
# Ne pas enregistrer, Annuler, and back twice: Enregistrer.
keys Tab Tab shift+Tab shift+Tab space
wait_for_title "Nouveau projet — Corvalinde Bêta"; echo "after_space=$(xdotool getwindowname "$id")"
xdotool mousemove 230 195 click 1; sleep 0.5; xdotool type " Dupont"; xdotool key Return
wait_for_title "Nouveau projet Dupont* — Corvalinde Bêta"; at_rest "$WORK/rest.png"
xdotool mousemove 700 600; xdotool key ctrl+n; sleep 1
# Ne pas enregistrer, once the question is shown: a Tab sent before it
# opens moves the focus behind it.
at_rest "$WORK/rest.png"; keys Tab Tab Return
wait_for_title "Nouveau projet — Corvalinde Bêta"; echo "after_enter=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
)sh");
    const auto& values = run.values;
    EXPECT_NE(vq::test::value_of(values, "focus_shown"), "0") << "the focused button looks as before";
    EXPECT_NE(vq::test::value_of(values, "focus_shown"), "");
    EXPECT_EQ(vq::test::value_of(values, "after_space"), "Nouveau projet — Corvalinde Bêta")
        << "Space did not press « Enregistrer » reached with Tab";
    EXPECT_EQ(run.saved_name, "Cuisine Martin") << "« Enregistrer » did not save the project";
    EXPECT_EQ(vq::test::value_of(values, "after_enter"), "Nouveau projet — Corvalinde Bêta")
        << "Enter did not press « Ne pas enregistrer » reached with Tab";
}

TEST(CommandTabbingWindow, TheRibbonsToolButtonsReachedWithTabShowTheirFocusAndSpacePressesThem) {
    const auto values = run_on_kitchen("command_tabbing_ribbon", R"sh(
ribbon() { import -window "$id" -crop 700x110+0+30 +repage "$1"; }
# The ribbon's own background takes the focus; Tab, Tab: « Panneau ».
xdotool mousemove 1300 120 click 1; at_rest "$WORK/rest.png"; ribbon "$WORK/before.png"
xdotool key Tab; sleep 0.3; xdotool key Tab; at_rest "$WORK/rest.png"; ribbon "$WORK/focused.png"
echo "focus_shown=$(compare -metric AE -fuzz 2% "$WORK/before.png" "$WORK/focused.png" null: 2>&1)"
xdotool key space
wait_for_title "Cuisine* — Corvalinde Bêta"; echo "title=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
)sh")
                            .values;
    EXPECT_NE(vq::test::value_of(values, "focus_shown"), "0") << "the focused tool button looks as before";
    EXPECT_NE(vq::test::value_of(values, "focus_shown"), "");
    EXPECT_EQ(vq::test::value_of(values, "title"), "Cuisine* — Corvalinde Bêta") << "Space did not press « Panneau »";
}

// A menu opened with its access key is gone through with Tab and Shift+Tab,
// and Enter activates the entry reached: a submenu opens, an example loads.
// Tab used to go round the menu bar's titles, and Enter did nothing.
TEST(CommandTabbingWindow, TabAndEnterReachAnEntryOfAMenuOpenedWithItsAccessKey) {
    const auto values = run_on_kitchen("command_tabbing_menu", R"sh(
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.3; done; }
xdotool mousemove 700 600; xdotool key alt+f; sleep 0.5
# Past « Exemples intégrés » to « Fermer le projet », back, into the submenu,
# then its second example.
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab shift+Tab Return Tab Return
wait_for_title "Cuisine en L — Corvalinde Bêta"; echo "title=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
)sh")
                            .values;
    EXPECT_EQ(vq::test::value_of(values, "title"), "Cuisine en L — Corvalinde Bêta");
}

// « Dupliquer » pressed with Space in the properties panel of a new
// project's first cabinet: the copy becomes the selection, its inspector
// keyed anew, and the next Tab shows a focus again. Tab after Tab used to
// find no stop after the command that went, nothing focused until a click.
TEST(CommandTabbingWindow, TabGoesOnAfterDuplicatePressedWithSpace) {
    vq::test::ScratchFolder work{"command_tabbing_duplicate"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "compare"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude,
                                    R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
wait_for_socket; wait_for_title "Nouveau projet — Corvalinde Bêta"
# The click aims at a panel laid out once the program has measured it:
# starved, it keeps its first frames on show.
rest
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.4; done; }
panel() { import -window "$id" -crop 400x300+1100+150 +repage "$1"; }
# The left panel's « Ajouter un meuble bas à portes », then the properties
# panel: its area, entered, then « Problèmes détectés », the finding, « Nom »
# and « Dupliquer ».
xdotool mousemove 150 500 click 1; sleep 0.5
keys Tab space
wait_for_title "Nouveau projet* — Corvalinde Bêta"; rest
click_on "Propriétés"; rest
keys Tab Return Tab Tab Tab Tab space
drawn "Meuble bas à portes 1 (copie)" && echo "duplicated=yes"
at_rest "$WORK/rest.png"; panel "$WORK/before.png"
keys Tab; at_rest "$WORK/rest.png"; panel "$WORK/after.png"
echo "focus_shown=$(compare -metric AE -fuzz 2% "$WORK/before.png" "$WORK/after.png" null: 2>&1)"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "duplicated"), "yes");
    EXPECT_NE(vq::test::value_of(values, "focus_shown"), "0") << "Tab focused nothing after the copy";
    EXPECT_NE(vq::test::value_of(values, "focus_shown"), "");
}

// The welcome screen's choices are reached with Tab from the first one:
// Tab, Tab and Enter start drawing a room. The first Tab used to land on the
// screen's whole content area, which Enter had to open first.
TEST(CommandTabbingWindow, TabGoesFromOneWelcomeChoiceToTheNext) {
    const auto values = vq::test::run_on_welcome_screen("command_tabbing_welcome", "", R"sh(
drawn "Continuer sans rien changer"; xdotool mousemove 700 880; rest
for key in Tab Tab Return; do xdotool key "$key"; sleep 0.3; done
drawn "0 angle(s) posé(s)" && echo "drawing=yes"
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "drawing"), "yes");
}

}  // namespace command_tabbing_window_test
