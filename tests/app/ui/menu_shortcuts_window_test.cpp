// The real program under a virtual display, in German and in French,
// at the first size of its window and at the smallest it allows: the File
// and Edit menus opened with the pointer and with Alt+E, and the shortcuts
// window opened from the Help menu, read through the texts each frame draws
// (VQ_TEXTES). The menus' shortcut column and the window name the keys
// alike, in the language shown, whole and uncovered, and the window names
// the layout menu as the menu bar does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ui/display_run.h"
#include "app/ui/drawn_frame.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "platform/test_environment.h"

namespace menu_shortcuts_window_test {

using vq::Language;
using vq::test::DrawnFrame;
using vq::test::FrameText;
using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

struct Case {
    Language language;
    std::string code;
    std::vector<std::string> file_keys, edit_keys;  // the menus' shortcut column, top to bottom
    std::vector<std::string> window_keys;           // rows of the shortcuts window's key column
    std::string layout_menu, other_term;            // the layout menu's title, and a term it must not read
};

// A text of a column: what it reads there, and how it is drawn.
struct ColumnText {
    std::string text;
    const FrameText* drawn;
};

// The column that starts with the text `first`: the texts drawn after it at
// its left edge, top to bottom. A label drawn close enough to its shortcut
// makes one run with it: the run's last word is what the column reads. A
// single letter there (a key of its own, such as "H") names no keys.
std::vector<ColumnText> column_from(const DrawnFrame& frame, const std::string& first) {
    const auto top =
        std::find_if(frame.texts.begin(), frame.texts.end(), [&](const FrameText& t) { return t.text == first; });
    std::vector<ColumnText> column;
    if (top == frame.texts.end()) return column;
    for (auto it = top; it != frame.texts.end(); ++it) {
        const FrameText& text = *it;
        if (text.y0 < top->y0) continue;
        std::string read;
        if (std::abs(text.x0 - top->x0) < 1) {
            read = text.text;
        } else if (text.x0 < top->x0 && text.x1 > top->x0 + 1 && text.text.find(' ') != std::string::npos) {
            read = text.text.substr(text.text.rfind(' ') + 1);
        }
        if (read.size() > 1) column.push_back({read, &text});
    }
    std::sort(column.begin(), column.end(),
              [](const ColumnText& a, const ColumnText& b) { return a.drawn->y0 < b.drawn->y0; });
    return column;
}

void check_menu(const DrawnFrame& frame, const std::vector<std::string>& keys, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_FALSE(keys.empty());
    std::vector<std::string> read;
    for (const ColumnText& entry : column_from(frame, keys.front())) {
        read.push_back(entry.text);
        const FrameText& text = *entry.drawn;
        EXPECT_FALSE(text.cut_sideways || text.cut_vertically || text.covered) << text.text << " is cut or covered";
    }
    EXPECT_EQ(read, keys) << "the shortcut column";
}

void check_window(const DrawnFrame& frame, const Case& c, const std::string& title, bool whole_window,
                  const std::string& where) {
    SCOPED_TRACE(where);
    const vq::test::FrameWindow* window = vq::test::window_named(frame, title);
    ASSERT_NE(window, nullptr) << "the shortcuts window is shown";
    const std::vector<ColumnText> column = column_from(frame, "F1");
    for (const std::string& keys : c.window_keys) {
        const auto found = std::find_if(column.begin(), column.end(),
                                        [&](const ColumnText& entry) { return entry.drawn->text == keys; });
        ASSERT_NE(found, column.end()) << keys << " in the window's key column";
        EXPECT_FALSE(found->drawn->cut_sideways || found->drawn->cut_vertically || found->drawn->covered) << keys;
    }
    // The window's own texts: those drawn from its title on (what lies
    // behind it was drawn before).
    const auto own = std::find_if(frame.texts.begin(), frame.texts.end(),
                                  [&](const FrameText& t) { return t.text == title && inside(t, *window); });
    ASSERT_NE(own, frame.texts.end()) << "the window's title";
    bool layout_named = false;
    for (auto it = own; it != frame.texts.end(); ++it) {
        const FrameText& text = *it;
        if (!inside(text, *window) || text.cut_vertically) continue;
        EXPECT_FALSE(text.cut_sideways || text.covered) << text.text << " is cut or covered";
        EXPECT_EQ(text.text.find(c.other_term), std::string::npos) << text.text;
        layout_named = layout_named || text.text.find(c.layout_menu) != std::string::npos;
    }
    if (whole_window) {
        EXPECT_TRUE(layout_named) << "the Alt row names the menu " << c.layout_menu;
    }
}

TEST(MenuShortcutsWindow, MenusAndShortcutsWindowNameTheKeysAlikeWholeAtFirstAndSmallestWindowSize) {
    const Case cases[] = {
        {Language::German,
         "de",
         {"Strg+N", "Strg+O", "Strg+S", "Strg+Umschalt+S", "Strg+P"},
         {"Strg+Z", "Strg+Y", "Strg+X", "Strg+C", "Strg+V", "Strg+D", "Entf", "Strg+A", "Esc"},
         {"Strg+S / Strg+Umschalt+S", "Strg+Z / Strg+Y", "Strg+D", "Strg+P", "Entf", "Esc"},
         "Raumplanung",
         "Aufstellung"},
        {Language::French,
         "fr",
         {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Maj+S", "Ctrl+P"},
         {"Ctrl+Z", "Ctrl+Y", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+D", "Suppr", "Ctrl+A", "Échap"},
         {"Ctrl+S / Ctrl+Maj+S", "Ctrl+Z / Ctrl+Y", "Ctrl+D", "Ctrl+P", "Suppr", "Échap"},
         "Implantation",
         "Shift"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ScratchFolder work{"menu_shortcuts_window_" + c.code};
        ScopedEnvironment environment;
        vq::test::write_settled_user(work.path(), false);
        vq::test::use_test_folders(environment, work.path());
        environment.set("VQ_LANG", c.code);
        vq::test::record_drawn_texts(environment, work.path());
        const std::string title = std::string(vq::translate("Raccourcis clavier", c.language));
        environment.set("FILE_MENU", std::string(vq::translate("Fichier", c.language)));
        environment.set("HELP_MENU", std::string(vq::translate("Aide", c.language)));
        environment.set("SHORTCUTS", title);
        const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                        vq::test::drawn_texts_prelude, R"sh(
# Each step waits for `rest`: a program starved keeps its last frame on show
# longer than `settle` waits, a click it has not read yet still to come.
click_on() { drawn "$1"; set -- $(centres "$1" | head -1); [ $# = 2 ] && xdotool mousemove $1 $2 click 1; aside; rest; }
# The menus and the shortcuts window read at the size $1.
read_at() {
  click_on "$FILE_MENU"; cp "$T" "$WORK/file_$1.txt"
  xdotool key Escape; rest
  xdotool keydown alt key e keyup alt; rest; cp "$T" "$WORK/edit_$1.txt"
  xdotool key Escape; rest
  click_on "$HELP_MENU"; click_on "$SHORTCUTS"; cp "$T" "$WORK/window_$1.txt"
  xdotool key Escape; rest
}
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
aside; rest
read_at first
xdotool windowsize "$id" 960 600; rest
echo "small=$(window '##barre_menus')"
read_at small
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
        ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
        EXPECT_EQ(vq::test::value_of(values, "small").substr(0, 8), "0 0 960 ") << "the window at its smallest size";
        for (const std::string size : {"first", "small"}) {
            const DrawnFrame file = vq::test::read_drawn_frame(work.path() / ("file_" + size + ".txt"));
            check_menu(file, c.file_keys, size + ", File menu");
            const DrawnFrame edit = vq::test::read_drawn_frame(work.path() / ("edit_" + size + ".txt"));
            check_menu(edit, c.edit_keys, size + ", Edit menu");
            const auto bar_title = std::find_if(file.texts.begin(), file.texts.end(),
                                                [&](const FrameText& t) { return t.text == c.layout_menu; });
            EXPECT_NE(bar_title, file.texts.end()) << "the menu bar reads " << c.layout_menu;
            check_window(vq::test::read_drawn_frame(work.path() / ("window_" + size + ".txt")), c, title,
                         size == "first", size + ", shortcuts window");
        }
    }
}

}  // namespace menu_shortcuts_window_test
