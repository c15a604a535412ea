// The real program under a virtual display, its window at the smallest size
// it allows (960 × 600) with a kitchen open, read through the texts each
// frame draws (VQ_TEXTES). In French, Italian and Portuguese: the materials
// window, the business rules, the user guide and the AI assistant window
// opened from the menus and F1; the materials window keeps the width of its
// list and editor and its tabs clear of its button, no rule's button is cut,
// the guide stays inside the main window, and the clients listed under a
// French name are named in the language shown. In French, German and
// Spanish: the cutting plans opened with Ctrl+7, the sheet's column reading
// its title and its cut buttons whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/display_run.h"
#include "app/ui/drawn_frame.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace small_window_layout_test {

using vq::Language;
using vq::test::DrawnFrame;
using vq::test::FrameText;
using vq::test::FrameWindow;
using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// The window whose name holds `part` (its identity after "###").
const FrameWindow* window_holding(const DrawnFrame& frame, std::string_view part) {
    const auto found = std::find_if(frame.windows.begin(), frame.windows.end(),
                                    [&](const FrameWindow& w) { return w.name.find(part) != std::string::npos; });
    return found == frame.windows.end() ? nullptr : &*found;
}

void inside_the_main_window(const FrameWindow& window) {
    EXPECT_GE(window.x, 0) << window.name;
    EXPECT_GE(window.y, 0) << window.name;
    EXPECT_LE(window.x + window.width, 960) << window.name;
    EXPECT_LE(window.y + window.height, 600) << window.name;
}

std::string in(Language language, std::string_view french) { return std::string(vq::translate(french, language)); }

// The environment of a run in `language` (`code`) on a kitchen in its room,
// saved in `folder` as PROJECT, by a user who has answered every start-up
// question; CABINET_MENU is the menu title drawn once the window is up.
bool use_kitchen(ScopedEnvironment& environment, const std::filesystem::path& folder, Language language,
                 const char* code) {
    vq::test::write_settled_user(folder, false);
    const std::filesystem::path file = folder / "Cuisine.quorde";
    if (!vq::write_project(vq::demo_kitchen_in_room(), file)) return false;
    vq::test::use_test_folders(environment, folder);
    environment.set("VQ_LANG", code);
    environment.set("VQ_THEME", "light");
    vq::test::record_drawn_texts(environment, folder);
    environment.set("PROJECT", file.string());
    environment.set("CABINET_MENU", in(language, "Meuble"));
    return true;
}

// `start_small` starts "$PROGRAM" on "$PROJECT", sets `pid` and the window's
// `id`, brings the window to 960 × 600 and says its size as "small".
const std::string small_window_prelude = std::string(vq::test::drawn_texts_prelude) + R"sh(
start_small() {
  "$PROGRAM" "$PROJECT" & pid=$!
  id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
  drawn "$CABINET_MENU"; rest
  # The new size comes to the program as an event, which a busy machine may
  # hand on late: the frames are read once the menu bar is drawn that wide.
  xdotool windowsize "$id" 960 600
  for i in $(seq 1 150); do [ "$(window '##barre_menus' | cut -d' ' -f3)" = 960 ] && break; sleep 0.1; done
  rest
  echo "small=$(window '##barre_menus')"
}
)sh";

// Starts the program of `use_kitchen` at 960 × 600, presses `keys` (a tab's
// shortcut) and gives the frame drawn once the text `awaited` is drawn and
// the program rests.
DrawnFrame frame_after_keys(const std::filesystem::path& folder, ScopedEnvironment& environment, const char* keys,
                            const std::string& awaited) {
    environment.set("KEYS", keys);
    environment.set("AWAITED", awaited);
    const auto values = vq::test::run_under_display(folder, vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    small_window_prelude, R"sh(
start_small
xdotool windowfocus --sync "$id"; xdotool key "$KEYS"
drawn "$AWAITED" || missing="$missing|$AWAITED"
aside; rest
cp "$T" "$WORK/after_keys.txt"
end_run
)sh");
    EXPECT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "small").substr(0, 8), "0 0 960 ") << "the window at its smallest size";
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    return vq::test::read_drawn_frame(folder / "after_keys.txt");
}

TEST(SmallWindowLayout, ToolWindowsReadWholeAtTheSmallestMainWindow) {
    for (const auto& [language, code] : {std::pair{Language::French, "fr"}, std::pair{Language::Italian, "it"},
                                         std::pair{Language::Portuguese, "pt"}}) {
        SCOPED_TRACE(code);
        ScratchFolder work{std::string("small_window_layout_") + code};
        ScopedEnvironment environment;
        ASSERT_TRUE(use_kitchen(environment, work.path(), language, code));
        environment.set("MATERIALS", in(language, "Bibliothèque de matériaux…"));
        environment.set("MATERIALS_TITLE", in(language, "Gestion des matériaux"));
        environment.set("OPTIONS_MENU", in(language, "Options"));
        environment.set("RULES", in(language, "Règles métier…"));
        environment.set("RULES_TITLE", in(language, "Règles métier"));
        environment.set("ASSISTANT_MENU", in(language, "Assistant IA"));
        environment.set("ASSISTANT", in(language, "Connexion à l'assistant IA (MCP)…"));
        environment.set("OTHER_CLIENT", in(language, "Autre client MCP"));
        environment.set("ASSISTANT_TITLE", in(language, "Assistant IA (serveur MCP)"));
        const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                        small_window_prelude, R"sh(
# The centre of the menu bar's title $1.
title_at() {
  awk -F'\t' -v t="$1" '$1 == "texte" && $5 < 24 { s = $9; gsub(/ +/, " ", s); if (s == t) { printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2; exit } }' "$T"
}
# Opens the menu $1, clicks its entry $2 and keeps the frame as $3 once the
# text $4 is drawn and the program rests (a tool window takes its width over
# its first frames), then closes the window with Escape. A window titled $5,
# when given, may be taller than its room: the wheel over its scroll bar
# scrolls it a notch at a time until $4 is drawn, as a user reaches the end
# of a window that scrolls (the assistant window takes one more line for a
# longer documents path).
from_menu() {
  aside; rest
  at=$(title_at "$1"); [ -n "$at" ] || { missing="$missing|$1"; return; }
  xdotool mousemove $at click 1; rest
  click_on "$2"; aside
  if [ $# -ge 5 ]; then
    drawn "$5" || missing="$missing|$5"; rest
    for i in $(seq 1 10); do
      [ -n "$(starting "$4")" ] && break
      box=($(window "$5")); [ ${#box[@]} -eq 4 ] || break
      xdotool mousemove $(( box[0] + box[2] - 8 )) $(( box[1] + box[3] / 2 )) click 5; aside; rest
    done
  fi
  drawn "$4" || missing="$missing|$4"; rest
  cp "$T" "$WORK/$3.txt"; xdotool key Escape; rest
}
start_small
from_menu "$CABINET_MENU" "$MATERIALS" materials "$MATERIALS_TITLE"
from_menu "$OPTIONS_MENU" "$RULES" rules "$RULES_TITLE"
xdotool key F1; rest; cp "$T" "$WORK/guide.txt"; xdotool key Escape; rest
from_menu "$ASSISTANT_MENU" "$ASSISTANT" assistant "$OTHER_CLIENT" "$ASSISTANT_TITLE"
echo "missing=$missing"
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
        ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
        EXPECT_EQ(vq::test::value_of(values, "small").substr(0, 8), "0 0 960 ") << "the window at its smallest size";
        EXPECT_EQ(vq::test::value_of(values, "missing"), "");

        // The materials window: its list and editor side by side, over the
        // side panels, and its title and tabs neither cut nor covered.
        const DrawnFrame materials = vq::test::read_drawn_frame(work.path() / "materials.txt");
        const FrameWindow* library = window_holding(materials, "###materials_window");
        ASSERT_NE(library, nullptr) << "the materials window opened";
        EXPECT_GE(library->width, 760);
        inside_the_main_window(*library);
        // The tabs are drawn as one run, the button after them.
        const std::string first_tab = in(language, "Panneaux"), last_tab = in(language, "Quincaillerie");
        const std::string button = in(language, "Importer / exporter");
        std::size_t tab_bar = 0;
        for (const FrameText& text : materials.texts) {
            if (!vq::test::inside(text, *library)) continue;
            if (text.text.find(first_tab) == std::string::npos && text.text.find(last_tab) == std::string::npos &&
                text.text != button)
                continue;
            EXPECT_FALSE(text.covered || text.cut_sideways) << text.text;
            ++tab_bar;
        }
        EXPECT_GE(tab_bar, 2u) << "the tabs and the button";

        // The business rules: every row's button whole.
        const DrawnFrame rules = vq::test::read_drawn_frame(work.path() / "rules.txt");
        const FrameWindow* rules_window = vq::test::window_named(rules, in(language, "Règles métier"));
        ASSERT_NE(rules_window, nullptr) << "the rules window opened";
        inside_the_main_window(*rules_window);
        const std::string reset = in(language, "Défaut");
        std::size_t buttons = 0;
        for (const FrameText& text : rules.texts) {
            if (!vq::test::inside(text, *rules_window) || text.cut_vertically) continue;
            EXPECT_FALSE(text.cut_sideways) << text.text << " is cut at the window's edge";
            if (text.text == reset) ++buttons;
        }
        EXPECT_GE(buttons, 3u);

        // The guide inside the main window.
        const DrawnFrame guide = vq::test::read_drawn_frame(work.path() / "guide.txt");
        const FrameWindow* guide_window = window_holding(guide, "###guide");
        ASSERT_NE(guide_window, nullptr) << "F1 opened the guide";
        inside_the_main_window(*guide_window);

        // The AI clients named in the language shown.
        const DrawnFrame assistant = vq::test::read_drawn_frame(work.path() / "assistant.txt");
        for (const std::string_view french : {"Autre client MCP", "ChatGPT (application de bureau)"}) {
            const bool named = std::any_of(assistant.texts.begin(), assistant.texts.end(), [&](const FrameText& t) {
                return t.text.find(in(language, french)) != std::string::npos;
            });
            EXPECT_TRUE(named) << in(language, french);
            if (language == Language::French) continue;
            const bool french_shown = std::any_of(assistant.texts.begin(), assistant.texts.end(),
                                                  [&](const FrameText& t) { return t.text.find(french) != std::string::npos; });
            EXPECT_FALSE(french_shown) << french;
        }
    }
}

// The sheet's column of the cutting plans is about 200 points wide at the
// smallest main window: the plan's title wraps at its edge, and "Coupe
// suivante ▶" goes on under "◀ Coupe précédente" where the line has no room
// left for it, rather than being cut at the column's edge.
TEST(SmallWindowLayout, TheCuttingPlansSheetColumnReadsWholeAtTheSmallestMainWindow) {
    for (const auto& [language, code] : {std::pair{Language::French, "fr"}, std::pair{Language::German, "de"},
                                         std::pair{Language::Spanish, "es"}}) {
        SCOPED_TRACE(code);
        ScratchFolder work{std::string("small_window_cutting_plans_") + code};
        ScopedEnvironment environment;
        ASSERT_TRUE(use_kitchen(environment, work.path(), language, code));
        const DrawnFrame plans =
            frame_after_keys(work.path(), environment, "ctrl+7", in(language, "Coupe suivante ▶"));
        const std::string previous = in(language, "◀ Coupe précédente"), next = in(language, "Coupe suivante ▶");
        const FrameText* previous_button = nullptr;
        const FrameText* next_button = nullptr;
        for (const FrameText& text : plans.texts) {
            if (text.text == previous) previous_button = &text;
            if (text.text == next) next_button = &text;
        }
        ASSERT_NE(previous_button, nullptr) << previous;
        ASSERT_NE(next_button, nullptr) << next << " drawn whole";
        EXPECT_FALSE(previous_button->cut_sideways);
        EXPECT_FALSE(next_button->cut_sideways) << next << " is cut at the column's edge";
        // The title's lines, drawn between the buttons "◀" and "▶" of the
        // plans, read whole and end with the sheet's size.
        const auto plan_back = std::find_if(plans.texts.begin(), plans.texts.end(),
                                            [](const FrameText& text) { return text.text == "◀"; });
        ASSERT_NE(plan_back, plans.texts.end()) << "the button of the plan before";
        std::string lines;
        for (auto text = std::next(plan_back); text != plans.texts.end() && text->text != "▶"; ++text) {
            EXPECT_FALSE(text->cut_sideways) << text->text << " is cut at the column's edge";
            lines += text->text + " ";
        }
        EXPECT_TRUE(lines.ends_with(" mm ")) << lines;
    }
}

// The part sheet's preview is drawn at about 0.4 of its printed size at the
// smallest main window, its small texts raised to 4 points, well above their
// scale: each cell of the table keeps to its own cell, shortened with "…"
// where its text no longer fits ("Acabada (orlas incluídas) C × L × esp."
// ran over "Corte comp. × larg." in Portuguese).
TEST(SmallWindowLayout, ThePartSheetTableCellsKeepToTheirCellsAtTheSmallestMainWindow) {
    ScratchFolder work{"small_window_part_sheet"};
    ScopedEnvironment environment;
    ASSERT_TRUE(use_kitchen(environment, work.path(), Language::Portuguese, "pt"));
    const DrawnFrame sheet =
        frame_after_keys(work.path(), environment, "ctrl+5", in(Language::Portuguese, "Tableau d'usinage"));
    const auto first_starting = [&](std::string_view start) -> const FrameText* {
        const auto found = std::find_if(sheet.texts.begin(), sheet.texts.end(),
                                        [&](const FrameText& t) { return t.text.starts_with(start); });
        return found == sheet.texts.end() ? nullptr : &*found;
    };
    const FrameText* material = first_starting(in(Language::Portuguese, "Matériau"));
    const FrameText* finished = first_starting("Acabada");
    const FrameText* machining = first_starting(in(Language::Portuguese, "Tableau d'usinage"));
    ASSERT_NE(material, nullptr);
    ASSERT_NE(finished, nullptr);
    ASSERT_NE(machining, nullptr);
    // The table's texts: its two rows of labels and values, left of the
    // machining table beside the sheet.
    std::vector<const FrameText*> cells;
    for (const FrameText& text : sheet.texts) {
        const float middle = (text.y0 + text.y1) / 2;
        if (text.x0 >= material->x0 - 1 && text.x1 < machining->x0 && middle > material->y0 - 1 &&
            middle < material->y0 + 16)
            cells.push_back(&text);
    }
    EXPECT_GE(cells.size(), 20u) << "the labels and values of both rows";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            const FrameText& a = *cells[i];
            const FrameText& b = *cells[j];
            const float across = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float down = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            EXPECT_FALSE(across > 0 && down > 1) << a.text << " runs over " << b.text;
        }
    }
}

}  // namespace small_window_layout_test
