// The real program under a virtual display at 1500 × 900, in French, driven
// by real X key and mouse events: the form of a new extension, a name typed
// in it, stays open through Escape, which would drop the typed work without
// a question; only its close control closes it.

#include <gtest/gtest.h>

#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"

namespace extension_form_escape_window_test {

// The form opened from the Extensions window over the menu, "Banc de
// cuisine" typed over the name it proposes, then Escape pressed twice: the
// first ends the typing, the second closes the Extensions window below the
// form and leaves the form as it was. Its cross then closes it.
TEST(ExtensionFormEscapeWindow, EscapeLeavesTheFormAndItsTypedNameItsCrossClosesIt) {
    vq::test::ScratchFolder work{"extension_form_escape_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_settled_user(environment, work.path(), false);
    environment.set("VQ_TAILLE", "1500x900");
    environment.set("VQ_EXTENSIONS_DIR", (work.path() / "extensions").string());

    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude,
                                    R"sh(
shown() { [ -n "$(window "$1")" ] && echo yes || echo no; }
named() { [ -n "$(centres "Banc de cuisine")" ] && echo yes || echo no; }
# Escape, and the frames that follow it drawn: a window it closes goes
# within 5 s.
escape() {
  xdotool key Escape
  for i in $(seq 1 50); do [ "$(shown "$1")" = no ] && break; sleep 0.1; done
  rest
}
start_resting
# The menu of the bar at the top: the ribbon below names its group and its
# button "Extensions" too.
highest() { centres "$1" | sort -n -k2 | head -1; }
click_found highest "Extensions"; click_on "Gérer les extensions…"
click_on "✚ Nouvelle extension…"; drawn "Mon extension"; rest
click_on "Mon extension"; sleep 0.3
xdotool key ctrl+a; xdotool type "Banc de cuisine"
drawn "Banc de cuisine" || missing="$missing|typed name"
escape "Nouvelle extension"
echo "first_form=$(shown "Nouvelle extension")"; echo "first_name=$(named)"; echo "first_list=$(shown "Extensions")"
escape "Extensions"
echo "second_form=$(shown "Nouvelle extension")"; echo "second_name=$(named)"; echo "second_list=$(shown "Extensions")"
# The cross at the right of the form's title bar.
if [ "$(shown "Nouvelle extension")" = yes ]; then
  set -- $(window "Nouvelle extension"); xdotool mousemove $(( $1 + $3 - 14 )) $(( $2 + 10 )) click 1
fi
for i in $(seq 1 50); do [ "$(shown "Nouvelle extension")" = no ] && break; sleep 0.1; done
echo "crossed_form=$(shown "Nouvelle extension")"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    // The first Escape ends the typing alone.
    EXPECT_EQ(value_of(values, "first_form"), "yes");
    EXPECT_EQ(value_of(values, "first_name"), "yes");
    EXPECT_EQ(value_of(values, "first_list"), "yes");
    // The second closes the topmost window among those it closes.
    EXPECT_EQ(value_of(values, "second_form"), "yes");
    EXPECT_EQ(value_of(values, "second_name"), "yes");
    EXPECT_EQ(value_of(values, "second_list"), "no");
    EXPECT_EQ(value_of(values, "crossed_form"), "no");
}

}  // namespace extension_form_escape_window_test
