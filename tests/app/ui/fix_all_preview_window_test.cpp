// The real program under a virtual display at its first size (1500 × 900)
// on projects whose design check proposes fixes: the problems window opened
// from the status bar's count, then its "Tout corriger" preview, read through
// the texts each frame draws (VQ_TEXTES).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "app/ui/assistant_run.h"
#include "app/ui/display_run.h"
#include "app/ui/drawn_frame.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "platform/test_environment.h"

namespace fix_all_preview_window_test {

using vq::Language;
using vq::test::DrawnFrame;
using vq::test::FrameText;
using vq::test::FrameWindow;

// Opens the problems window from the status bar's count, then its preview
// by the button that holds $FIX_ALL, and keeps the texts of the preview's
// frame as "preview.txt" once the window $TITLE rests.
constexpr const char* open_preview = R"sh(
# The centre of the last text that holds $1.
holding() {
  awk -F'\t' -v t="$1" '$1 == "texte" && index($9, t) > 0 { at = sprintf("%d %d", ($2 + $4) / 2, ($3 + $5) / 2) }
    END { if (at != "") print at }' "$T"
}
open_focused
# The status bar's count of parts and findings, the text furthest right.
at=$(awk -F'\t' '$1 == "texte" && $3 > 860 && $4 > right { right = $4; at = sprintf("%d %d", ($2 + $4) / 2, ($3 + $5) / 2) }
  END { print at }' "$T")
xdotool mousemove $at click 1; aside
# The window takes its place over its first frames: the button is clicked
# once they are drawn.
for i in $(seq 1 150); do [ -n "$(holding "$FIX_ALL")" ] && break; sleep 0.1; done
rest
at=$(holding "$FIX_ALL"); [ -n "$at" ] || missing="$missing|$FIX_ALL"
xdotool mousemove $at click 1; aside
for i in $(seq 1 150); do [ -n "$(window "$TITLE")" ] && break; sleep 0.1; done
rest
cp "$T" "$WORK/preview.txt"
end_run
)sh";

// The last window of the frame titled `title`.
const FrameWindow* window_titled(const DrawnFrame& frame, const std::string& title) {
    const FrameWindow* found = nullptr;
    for (const FrameWindow& window : frame.windows) {
        if (window.name == title || window.name.starts_with(title + "#")) found = &window;
    }
    return found;
}

// The preview window is 480 points wide: each fix's finding, a sentence of
// a hundred letters or more, wraps at its edge instead of being cut there.
TEST(FixAllPreviewWindow, EachFindingReadsWholeInThePreview) {
    for (const auto& [language, code] :
         {std::pair{Language::English, "en"}, std::pair{Language::German, "de"}, std::pair{Language::Italian, "it"}}) {
        SCOPED_TRACE(code);
        vq::test::ScratchFolder work{std::string("fix_all_preview_window_") + code};
        vq::test::ScopedEnvironment environment;
        vq::test::use_written_project(environment, work.path(), vq::demo_kitchen_in_room());
        environment.set("VQ_LANG", code);
        environment.set("VQ_THEME", "light");
        // "🛠 Tout corriger ({})…" as far as its count, without its symbol.
        const std::string fix_all(vq::translate("🛠 Tout corriger ({})…", language));
        const std::size_t symbol_end = fix_all.find(' ') + 1;
        environment.set("FIX_ALL", fix_all.substr(symbol_end, fix_all.find("({})") - symbol_end));
        const std::string title(vq::translate("Tout corriger", language));
        environment.set("TITLE", title);
        const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                        vq::test::drawn_texts_prelude, open_preview);
        ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
        EXPECT_EQ(vq::test::value_of(values, "missing"), "");

        const DrawnFrame frame = vq::test::read_drawn_frame(work.path() / "preview.txt");
        const FrameWindow* preview = window_titled(frame, title);
        ASSERT_NE(preview, nullptr) << "the preview opened";
        // The texts that start inside the window, whatever their end.
        std::size_t lines = 0;
        for (const FrameText& text : frame.texts) {
            if (text.covered || text.x0 < preview->x || text.x0 >= preview->x + preview->width ||
                text.y0 < preview->y || text.y1 > preview->y + preview->height)
                continue;
            EXPECT_FALSE(text.cut_sideways) << text.text << " is cut at the window's edge";
            ++lines;
        }
        EXPECT_GE(lines, 6u) << "the heading, fixes and buttons";
    }
}

// The fixture project's design check proposes a single fix, whose finding
// wraps onto two lines of the preview, both drawn whole: the list was once
// 40 points tall whatever it held, and cut them.
TEST(FixAllPreviewWindow, TheOneFindingOfASingleFixReadsWhole) {
    vq::test::ScratchFolder work{"fix_all_preview_window_single"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(), vq::test::full_project());
    environment.set("FIX_ALL", "Tout corriger (1)");
    environment.set("TITLE", "Tout corriger");
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, open_preview);
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const DrawnFrame frame = vq::test::read_drawn_frame(work.path() / "preview.txt");
    const FrameWindow* preview = window_titled(frame, "Tout corriger");
    ASSERT_NE(preview, nullptr) << "the preview opened";
    const FrameText* end = nullptr;
    for (const FrameText& text : frame.texts) {
        if (text.x0 < preview->x || text.x0 >= preview->x + preview->width || text.y0 < preview->y ||
            text.y1 > preview->y + preview->height)
            continue;
        if (text.text.ends_with("dans le décor des façades.")) end = &text;
    }
    ASSERT_NE(end, nullptr) << "the finding's last line is drawn in the preview";
    EXPECT_FALSE(end->cut_vertically) << end->text;
    EXPECT_FALSE(end->covered) << end->text;
}

// The preview opened on the fixture's single fix and closed with
// « Annuler », then the assistant opens the demonstration kitchen, whose
// check proposes several: opened again, the preview shows « Appliquer »
// under its list. It used to keep its first height, the buttons below it.
TEST(FixAllPreviewWindow, OpenedAgainOnMoreFixesItShowsItsButtons) {
    ASSERT_TRUE(vq::test::mcp_client_installed()) << "the MCP test client is missing: run scripts/install-deps";
    vq::test::ScratchFolder work{"fix_all_preview_window_again"};
    vq::test::ScopedEnvironment environment;
    vq::Project project = vq::test::full_project();
    project.name = "Cuisine";
    vq::Project kitchen = vq::demo_kitchen_in_room();
    kitchen.name = "Autre";
    const std::filesystem::path other = vq::test::assistant_project_file(work.path(), "Autre");
    std::filesystem::create_directories(other.parent_path());
    ASSERT_TRUE(vq::write_project(kitchen, other));
    const auto values = vq::test::run_with_assistant(
        environment, work.path(), project,
        {{"opening", vq::test::client_call("open_project", {{"path", other.string()}, {"discard_changes", true}})}}, "",
        R"sh(
holding() {
  awk -F'\t' -v t="$1" '$1 == "texte" && index($9, t) > 0 { at = sprintf("%d %d", ($2 + $4) / 2, ($3 + $5) / 2) }
    END { if (at != "") print at }' "$T"
}
# The status bar's count, the text furthest right, unless the problems
# window is open already, then « Tout corriger ».
open_preview() {
  if [ -z "$(holding "Tout corriger (")" ]; then
    at=$(awk -F'\t' '$1 == "texte" && $3 > 860 && $4 > right { right = $4; at = sprintf("%d %d", ($2 + $4) / 2, ($3 + $5) / 2) }
      END { print at }' "$T")
    xdotool mousemove $at click 1; aside
  fi
  for i in $(seq 1 150); do [ -n "$(holding "Tout corriger (")" ] && break; sleep 0.1; done
  rest
  at=$(holding "Tout corriger ("); [ -n "$at" ] || missing="$missing|Tout corriger"
  xdotool mousemove $at click 1; aside
  for i in $(seq 1 150); do [ -n "$(window "Tout corriger")" ] && break; sleep 0.1; done
  rest
}
open_preview
set -- $(window "Tout corriger"); echo "first_height=$4"
at=$(awk -F'\t' -v x="$1" -v y="$2" '$1 == "texte" && $9 == "Annuler" && $2 >= x && $3 >= y { print int(($2 + $4) / 2), int(($3 + $5) / 2) }' "$T" | tail -1)
[ -n "$at" ] || missing="$missing|Annuler"; xdotool mousemove $at click 1; aside; rest
assistant opening
# The preview is opened again on the kitchen, not on the project it replaces.
wait_for_title "Autre — Corvalinde Bêta" || missing="$missing|Autre"; rest
open_preview
set -- $(window "Tout corriger")
echo "second_height=$4"
# « Appliquer » drawn inside the window, its bottom above the window's.
echo "apply_seen=$(awk -F'\t' -v y="$2" -v h="$4" '$1 == "texte" && $9 == "Appliquer" && $5 <= y + h { found = "yes" } END { print found }' "$T")"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    EXPECT_NE(value_of(values, "first_height"), value_of(values, "second_height"));
    EXPECT_EQ(value_of(values, "apply_seen"), "yes");
}

}  // namespace fix_all_preview_window_test
