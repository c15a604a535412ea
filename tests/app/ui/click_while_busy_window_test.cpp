// The real program under a virtual display, on the L-shaped example kitchen:
// the pointer used while the program is held, as a quick hand or a script
// does while the window is busy, read through the texts the frame draws
// (VQ_TEXTES). A row of the project tree clicked, the pointer moved on
// before the program runs again, is selected; a click elsewhere, then the
// wheel turned over the tree, scrolls the tree; two parts Ctrl+clicked, Ctrl
// let go before the program runs again, are both selected; a click right
// after one that closed a window, or after the key that did, reaches what
// the window covered.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "examples/builtin_examples.h"
#include "platform/test_environment.h"

namespace click_while_busy_window_test {

// The values the script gives, run on the kitchen at 1500 × 900 once the
// tree is drawn.
std::map<std::string, std::string> run_on_kitchen(const std::string& name, const std::string& script) {
    vq::test::ScratchFolder work{name};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(),
                                  vq::build_example_project(vq::ExampleProject::LShapedKitchen));
    environment.set("VQ_TAILLE", "1500x900");
    return vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                       vq::test::drawn_texts_prelude,
                                       "open_focused\ndrawn \"Plinthe\"; rest\n" + script + "end_run\n");
}

TEST(ClickWhileBusyWindow, AClickMadeWhileTheWindowIsBusySelectsTheRowItWasMadeOn) {
    const std::map<std::string, std::string> values = run_on_kitchen("click_while_busy_window", R"sh(
set -- $(centres "Plinthe" | head -1)
kill -STOP "$pid"; xdotool mousemove $1 $2 click 1 mousemove 750 4; kill -CONT "$pid"
drawn "Segments de la face avant" && echo "selected=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "selected"), "yes");
}

// A click in the empty foot of the properties, then the wheel turned down
// over the project tree, whose rows reach below its end.
TEST(ClickWhileBusyWindow, TheWheelTurnedAfterAClickWhileTheWindowIsBusyScrollsWhatIsUnderThePointer) {
    const std::map<std::string, std::string> values = run_on_kitchen("wheel_while_busy_window", R"sh(
before=$(centres "Plinthe" | head -1)
kill -STOP "$pid"; xdotool mousemove 1300 800 click 1 mousemove 120 600 click 5 click 5 click 5; kill -CONT "$pid"
rest
after=$(centres "Plinthe" | head -1)
echo "before=$before"; echo "after=$after"
[ -n "$after" ] && [ "$after" != "$before" ] && echo "scrolled=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "scrolled"), "yes")
        << vq::test::value_of(values, "before") << " then " << vq::test::value_of(values, "after");
}

// The corner cabinet's node, then its parts' node, opened by their arrows.
TEST(ClickWhileBusyWindow, PartsCtrlClickedWhileTheWindowIsBusyAreAllSelected) {
    const std::map<std::string, std::string> values = run_on_kitchen("ctrl_click_while_busy_window", R"sh(
set -- $(centres "Meuble d'angle" | head -1)
xdotool mousemove 20 $2 click 1; rest
set -- $(starting "Pièces (" | head -1)
xdotool mousemove 47 $2 click 1; rest
drawn "Socle"; drawn "Toit"
base=$(centres "Socle" | head -1); roof=$(centres "Toit" | head -1)
kill -STOP "$pid"; xdotool keydown ctrl mousemove $base click 1 mousemove $roof click 1 keyup ctrl; kill -CONT "$pid"
drawn "2 pièce(s) sélectionnée(s)" && echo "selected=both"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "selected"), "both");
}

// The welcome screen at start: "Continuer sans rien changer" clicked, then
// at once the ribbon's "IA", both while the window is busy. The screen
// closes, and the click on the ribbon, queued right behind the first,
// opens the assistant's window.
TEST(ClickWhileBusyWindow, AClickRightAfterTheWelcomeScreenClosesReachesTheRibbon) {
    const std::map<std::string, std::string> values =
        vq::test::run_on_welcome_screen("welcome_close_while_busy_window", "", R"sh(
drawn "Continuer sans rien changer"; rest
go_on=$(centres "Continuer sans rien changer" | head -1); assistant=$(centres "IA" | head -1)
echo "found=${go_on:+go_on}${assistant:+,assistant}"
kill -STOP "$pid"; xdotool mousemove $go_on click 1 mousemove $assistant click 1; kill -CONT "$pid"
drawn "Activer le serveur MCP" && echo "assistant=open"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    ASSERT_EQ(vq::test::value_of(values, "found"), "go_on,assistant");
    EXPECT_EQ(vq::test::value_of(values, "assistant"), "open");
}

// The materials window, open over the central area, closed with its title
// bar's cross or with Escape, then at once the central area's "Dessus" tab
// that the window covered, all while the window is busy: the click on the
// tab, queued right behind what closed the window, shows the top view.
TEST(ClickWhileBusyWindow, AClickRightAfterAWindowIsClosedReachesWhatItCovered) {
    for (const auto& [way, closing] :
         {std::pair{"cross", "mousemove $cross click 1"}, std::pair{"Escape", "key Escape"}}) {
        SCOPED_TRACE(way);
        const std::map<std::string, std::string> values =
            run_on_kitchen(std::string("window_close_while_busy_window_") + way, std::string(R"sh(
click_on "Matériaux"; drawn "Gestion des matériaux"; rest
set -- $(window "Gestion des matériaux")
cross="$(( $1 + $3 - 14 )) $(( $2 + 10 ))"
top=$(centres "Dessus" | head -1)
echo "found=${1:+window}${top:+,tab}"
grep -q "Vue de dessus" "$T" && echo "view_before=top"
kill -STOP "$pid"; xdotool )sh") + closing + R"sh( mousemove $top click 1; kill -CONT "$pid"
# The top view's name stands at the end of its toolbar's line.
for i in $(seq 1 150); do grep -q "Vue de dessus" "$T" && { echo "view=top"; break; }; sleep 0.1; done
)sh");
        ASSERT_EQ(values.count("done"), 1u);
        ASSERT_EQ(vq::test::value_of(values, "found"), "window,tab");
        ASSERT_EQ(vq::test::value_of(values, "view_before"), "");
        EXPECT_EQ(vq::test::value_of(values, "view"), "top");
    }
}

// A panel added to the kitchen, then Ctrl+N: the unsaved-changes question
// comes over the 3-D view. Its "Annuler" reached with Tab and pressed with
// Enter, then at once a click on the sink's base cabinet under the question,
// both while the window is busy: the question closes and the cabinet is
// selected.
TEST(ClickWhileBusyWindow, AClickRightAfterEnterClosedAWindowReachesWhatItCovered) {
    const std::map<std::string, std::string> values = run_on_kitchen("enter_close_while_busy_window", R"sh(
# The name field of the properties, on the line of its label "Nom :".
name_shown() {
  awk -F'\t' '$1 == "texte" && $2 > 1150 && $9 == "Nom :" { line = $3 }
    line && $1 == "texte" && $2 > 1200 && $3 > line - 4 && $3 < line + 4 { print $9; exit }' "$T"
}
click_on "Panneau"; rest
xdotool key ctrl+n; drawn "Modifications non enregistrées"; rest
set -- $(window "Modifications non enregistrées")
under="$(( $1 + $3 / 2 )) $(( $2 + $4 - 12 ))"
before=$(name_shown); echo "before=$before"
xdotool key Tab Tab Tab; rest
kill -STOP "$pid"; xdotool key Return mousemove $under click 1; kill -CONT "$pid"
for i in $(seq 1 150); do
  ! grep -q "Modifications non enregistrées" "$T" && [ "$(name_shown)" != "$before" ] && { echo "selected=$(name_shown)"; break; }
  sleep 0.1
done
grep -q "Modifications non enregistrées" "$T" || echo "question=closed"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    ASSERT_EQ(vq::test::value_of(values, "before"), "Panneau");
    EXPECT_EQ(vq::test::value_of(values, "question"), "closed");
    EXPECT_EQ(vq::test::value_of(values, "selected"), "Bas sous évier");
}

}  // namespace click_while_busy_window_test
