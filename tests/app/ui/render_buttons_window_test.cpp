// The real program under a virtual display at its first size (1500 × 900),
// in the languages whose labels are longest: the photo render window opened
// from the Affichage menu, a render started with its button and stopped once
// its first pass is shown, its row of buttons read through the texts each
// frame draws (VQ_TEXTES).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/ui/display_run.h"
#include "app/ui/drawn_frame.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "platform/test_environment.h"

namespace render_buttons_window_test {

using vq::Language;
using vq::test::DrawnFrame;
using vq::test::FrameText;

// The translated `french` without the symbol before its first space, which
// the window draws with a stand-in character of its own.
std::string after_symbol(Language language, std::string_view french) {
    const std::string shown(vq::translate(french, language));
    return shown.substr(shown.find(' ') + 1);
}

// The menu texts that `open_render_window` clicks, in `language`.
void use_render_window_menu(vq::test::ScopedEnvironment& environment, Language language) {
    environment.set("VIEW_MENU", std::string(vq::translate("Affichage", language)));
    environment.set("RENDER_ENTRY", after_symbol(language, "📷 Rendu photoréaliste…"));
}

// The texts' shell functions, and `open_render_window`: the program started
// on its project, then the photo render window opened from the menu.
const std::string render_window_prelude = std::string(vq::test::drawn_texts_prelude) + R"sh(
# The centre of the first text that holds $1 (of the menu bar's with $2).
holding() {
  awk -F'\t' -v t="$1" -v bar="${2:-}" '$1 == "texte" && (bar == "" || $5 < 24) && index($9, t) > 0 {
    printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2; exit }' "$T"
}
click_holding() {
  for i in $(seq 1 150); do at=$(holding "$1" "${2:-}"); [ -n "$at" ] && break; sleep 0.1; done
  [ -n "$at" ] || { missing="$missing|$1"; return; }
  xdotool mousemove $at click 1
}
open_render_window() {
  open_focused
  click_holding "$VIEW_MENU" bar; rest
  click_holding "$RENDER_ENTRY"; aside; rest
}
)sh";

// Once a render has shown an image and stopped, "💾 Enregistrer l'image…"
// joins "▶ Lancer le rendu" and "⛶ Cadrer tout": where what is left of their
// line cannot hold it, it goes on to the next line instead of being cut at
// the settings column's edge.
TEST(RenderButtonsWindow, TheSaveButtonReadsWholeOnceARenderHasStopped) {
    for (const auto& [language, code] : {std::pair{Language::French, "fr"}, std::pair{Language::German, "de"},
                                         std::pair{Language::Spanish, "es"}}) {
        SCOPED_TRACE(code);
        vq::test::ScratchFolder work{std::string("render_buttons_window_") + code};
        vq::test::ScopedEnvironment environment;
        vq::test::use_written_project(environment, work.path(), vq::demo_kitchen_in_room());
        environment.set("VQ_LANG", code);
        environment.set("VQ_THEME", "light");
        use_render_window_menu(environment, language);
        environment.set("START", std::string(vq::translate("▶ Lancer le rendu", language)));
        environment.set("STOP", std::string(vq::translate("■ Arrêter", language)));
        const std::string save = after_symbol(language, "💾 Enregistrer l'image…");
        const std::string save_start = save.substr(0, 5);
        environment.set("SAVE_START", save_start);
        const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                        render_window_prelude, R"sh(
# Whether the save button is drawn: its symbol, then its label's start
# ("Bild wird berechnet…" holds the German one's "Bild " too).
save_drawn() {
  awk -F'\t' -v t="$SAVE_START" '$1 == "texte" && index($9, " " t) > 0 && index($9, " " t) == index($9, " ") {
    found = 1 } END { exit !found }' "$T"
}
open_render_window
click_on "$START"; aside
# Stopped once a pass is done, the render keeps its image, which the save
# button saves.
for i in $(seq 1 1200); do
  awk -F'\t' '$1 == "texte" && $9 ~ /^[1-9][0-9]* \/ [0-9]+ / { found = 1 } END { exit !found }' "$T" && break
  sleep 0.1
done
click_on "$STOP"; aside
# The render ends once its workers have left the pass they are in, which on
# a loaded machine takes as long as a pass.
saved=no
for i in $(seq 1 1200); do save_drawn && saved=yes && break; sleep 0.1; done
[ $saved = yes ] || missing="$missing|$SAVE_START"
rest
cp "$T" "$WORK/finished.txt"
end_run
)sh");
        ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
        EXPECT_EQ(vq::test::value_of(values, "missing"), "");

        const DrawnFrame frame = vq::test::read_drawn_frame(work.path() / "finished.txt");
        const FrameText* button = nullptr;
        for (const FrameText& text : frame.texts) {
            const std::size_t space = text.text.find(' ');
            if (space != std::string::npos && text.text.compare(space + 1, save_start.size(), save_start) == 0) {
                button = &text;
            }
        }
        ASSERT_NE(button, nullptr) << save;
        EXPECT_TRUE(button->text.ends_with(save)) << button->text;
        EXPECT_FALSE(button->cut_sideways) << button->text << " is cut at the column's edge";
    }
}

// The ribbon's "Rendu photo" opens the render window, and a second click on
// the same button closes it: the window opens beside the ribbon, not over it.
TEST(RenderButtonsWindow, TheRibbonButtonOpensTheWindowAndClosesItAgain) {
    vq::test::ScratchFolder work{"render_buttons_window_ribbon"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(), vq::demo_kitchen_in_room());
    environment.set("VQ_LANG", "fr");
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    render_window_prelude, R"sh(
open_focused
# The button's icon, above the first line of its label in the ribbon.
x=$(awk -F'\t' '$1 == "texte" && $9 == "Rendu" && $3 < 110 { printf "%d\n", ($2 + $4) / 2; exit }' "$T")
[ -n "$x" ] || { missing="$missing|Rendu"; x=0; }
xdotool mousemove "$x" 62 click 1; drawn "▶ Lancer le rendu" || missing="$missing|opened"; aside; rest
echo "opened=$(starting "▶ Lancer le rendu" | wc -l)"
xdotool mousemove "$x" 62 click 1; aside; rest
echo "closed=$(starting "▶ Lancer le rendu" | wc -l)"
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "opened"), "1");
    EXPECT_EQ(vq::test::value_of(values, "closed"), "0");
}

// A render of an empty project fails once the render has chosen where it
// runs, some frames after the click. Its message and the start button come
// back without any further input: the pointer stays on the button it
// clicked.
TEST(RenderButtonsWindow, AFailedRenderIsToldWithoutInput) {
    vq::test::ScratchFolder work{"render_buttons_window_empty"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(), vq::new_named_project("Vide"));
    environment.set("VQ_LANG", "fr");
    use_render_window_menu(environment, Language::French);
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    render_window_prelude, R"sh(
open_render_window
click_on "▶ Lancer le rendu"
told=no
for i in $(seq 1 200); do grep -q "La scène est vide : rien à rendre." "$T" && told=yes && break; sleep 0.1; done
echo "told=$told"
cp "$T" "$WORK/ended.txt"
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "told"), "yes");
    const DrawnFrame frame = vq::test::read_drawn_frame(work.path() / "ended.txt");
    const auto drawn = [&](std::string_view text) {
        return std::ranges::any_of(frame.texts, [&](const FrameText& t) { return t.text == text; });
    };
    EXPECT_TRUE(drawn("▶ Lancer le rendu"));
    EXPECT_FALSE(drawn("■ Arrêter"));
}

// Under the pointer the start button keeps its amber fill, a little
// lighter, rather than the toolkit's pale hover that reads as greyed.
TEST(RenderButtonsWindow, TheStartButtonStaysAmberUnderThePointer) {
    vq::test::ScratchFolder work{"render_buttons_window_hover"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(), vq::demo_kitchen_in_room());
    environment.set("VQ_LANG", "fr");
    environment.set("VQ_THEME", "light");
    use_render_window_menu(environment, Language::French);
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(),
                                                    {"Xvfb", "xdotool", "import", "convert"}, render_window_prelude,
                                                    R"sh(
open_render_window
# The label's box, then the pointer on it and the fill 3 px left of its start.
set -- $(awk -F'\t' '$1 == "texte" && index($9, "Lancer le rendu") > 0 { printf "%d %d %d\n", $2, $3, $5; exit }' "$T")
if [ -n "${1:-}" ]; then
  xdotool mousemove $(( $1 + 20 )) $(( ($2 + $3) / 2 )); rest
  import -window root "$WORK/s.png"
  echo "fill=$(convert "$WORK/s.png" -format '%[fx:int(255*p{'$(( $1 - 3 ))','$(( ($2 + $3) / 2 ))'}.r)] %[fx:int(255*p{'$(( $1 - 3 ))','$(( ($2 + $3) / 2 ))'}.b)]' info:)"
else
  missing="$missing|Lancer le rendu"
fi
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    int red = 0, blue = 255;
    ASSERT_EQ(std::sscanf(vq::test::value_of(values, "fill").c_str(), "%d %d", &red, &blue), 2)
        << vq::test::value_of(values, "fill");
    EXPECT_GT(red - blue, 80) << "red " << red << ", blue " << blue;
}

}  // namespace render_buttons_window_test
