// The real program under a virtual display, in French and in German: the
// room window read through the texts each frame draws (VQ_TEXTES), at its
// first size, in the main window at its smallest size, and once a drag of
// its corner has made it as small as it goes.
// The walls' dimensions read whole and uncovered, no label runs into its
// field, field values and the openings' help read whole, and the window
// keeps the size its content needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/ui/display_run.h"
#include "app/ui/drawn_frame.h"
#include "examples/demo_kitchens.h"
#include "finishing/walls.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/context.h"
#include "i18n/translate.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"
#include "room/room_model.h"

namespace room_window_layout_test {

using vq::Language;
using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

using Text = vq::test::FrameText;
using Window = vq::test::FrameWindow;
using Frame = vq::test::DrawnFrame;
using vq::test::inside;
using vq::test::single_spaced;
using vq::test::window_named;

// What one capture of the window must show, in `language`.
struct Expected {
    // Built once per language, then used twice: the shell script finds the window by it, and
    // check_frame looks it up again in each captured frame.
    std::string room_title;
    std::vector<std::string> dimensions;  // "Ouest 3 000"
    std::vector<std::string> labels;      // labels of label and field rows
    std::string help;                     // the openings' help, whole
};

// Works on one captured frame, with no program running any more. A failed ASSERT leaves this
// function only, so the caller still goes on to its next frame; `where` names the capture in the
// failure's trace. Pass `with_opening` as true just for frames taken after the script scrolled to
// the help, since the help is looked for only then.
void check_frame(const Frame& frame, const Expected& expected, const std::string& where, bool with_opening) {
    SCOPED_TRACE(where);
    const Window* room = window_named(frame, expected.room_title);
    ASSERT_NE(room, nullptr) << "the room window is shown";
    for (const std::string& dimension : expected.dimensions) {
        // The comparison is on the full string, so a wall's name and its length must come out as
        // one text such as "Ouest 3 000".
        const auto found = std::find_if(frame.texts.begin(), frame.texts.end(),
                                        [&](const Text& t) { return t.text == dimension; });
        ASSERT_NE(found, frame.texts.end()) << dimension << " is drawn whole";
        EXPECT_FALSE(found->covered) << dimension;
        EXPECT_FALSE(found->cut_sideways || found->cut_vertically) << dimension;
    }
    // Counts the rows really tested. Without the check on it after the loop, a frame with no form
    // at all would pass, because the loop would skip each text.
    std::size_t labels_seen = 0;
    for (const Text& label : frame.texts) {
        // A row half scrolled out at the top or bottom is no layout fault and is skipped. The test
        // on `room` leaves out the same word drawn elsewhere in the main window.
        if (!inside(label, *room) || label.cut_vertically) continue;
        if (std::find(expected.labels.begin(), expected.labels.end(), label.text) == expected.labels.end()) continue;
        ++labels_seen;
        EXPECT_FALSE(label.covered || label.cut_sideways) << label.text << " runs under its field";
        // The field's value: the nearest text after it on its line.
        float next = 1e9f;
        for (const Text& other : frame.texts) {
            // Two texts share a line when their vertical centres differ by less than 4: a label at
            // 100 to 114 (centre 107) and a value at 103 to 115 (centre 109) do. Asking for a
            // greater x0 leaves out the label itself. A label with nothing to its right keeps 1e9
            // and passes.
            if (other.x0 > label.x0 && std::abs((other.y0 + other.y1) / 2 - (label.y0 + label.y1) / 2) < 4)
                next = std::min(next, other.x0);
        }
        // A label ending at 150 needs its value to start at 158 or later; at 157 the gap is 7 and
        // the check fails.
        EXPECT_GE(next - label.x1, 8.0f) << label.text << " touches its field";
    }
    // Three is a floor, not the number of rows: scrolling and a small window hide part of the
    // form, and the opening's rows show only once its part is open.
    EXPECT_GE(labels_seen, 3u) << "the form's rows are shown";
    for (const Text& text : frame.texts) {
        if (!inside(text, *room) || !text.text.ends_with(" mm") || text.cut_vertically) continue;
        EXPECT_FALSE(text.cut_sideways || text.covered) << text.text << ": a field's value is cut";
    }
    if (!with_opening) return;
    // The help's lines, top to bottom, from the one it starts with.
    const std::string start = expected.help.substr(0, expected.help.find(' ', 12));
    // `start` ends at the first space from byte 12 on. In the French sentence that space is byte
    // 17, as the accented letter takes two bytes, which gives "Distance mesurée". A few words are
    // enough to find the first line wherever the window wraps the rest.
    const auto first = std::find_if(frame.texts.begin(), frame.texts.end(),
                                    [&](const Text& t) { return t.text.starts_with(start); });
    ASSERT_NE(first, frame.texts.end()) << "the openings' help is shown";
    std::string help = first->text;
    float line = first->y0;
    // Rebuilds the wrapped help. A pass takes a text 4 to 30 below the last line and within 2 of
    // the first line's left edge, then starts again from there. From a line at 400, one at 417 is
    // joined and becomes the new reference; a text at 450 is then 33 away and ends the search.
    // Each line joined lies more than 4 lower, so the loop ends.
    for (bool more = true; more;) {
        more = false;
        for (const Text& text : frame.texts) {
            if (text.y0 > line + 4 && text.y0 < line + 30 && std::abs(text.x0 - first->x0) < 2) {
                help += " " + text.text;
                line = text.y0;
                more = true;
                break;
            }
        }
    }
    // The lines were joined with one plain space, so the expected sentence goes through
    // single_spaced before the two are compared.
    EXPECT_EQ(help, single_spaced(expected.help)) << "the help reads whole";
    // `line` now holds the top of the last line joined, so this range covers the help from its
    // first line to its last.
    for (const Text& text : frame.texts) {
        if (text.y0 >= first->y0 && text.y0 <= line && std::abs(text.x0 - first->x0) < 2) {
            EXPECT_FALSE(text.cut_sideways) << text.text;
        }
    }
}

// Takes the room that is written to the project file, so the expected lengths follow from the same
// data the program loads. The language override is needed although translate is given the
// language: cardinal_name and format_number take none.
Expected expected_in(Language language, const vq::Room& room) {
    const vq::LanguageOverride shown(language);
    Expected expected;
    expected.room_title = std::string(vq::translate("Implantation — pièce à aménager", language));
    // Walls 0 to 3. Lengths are rounded to whole millimetres before they are formatted, so 2999.6
    // is expected as 3000 with the language's own grouping.
    for (std::uint16_t wall = 0; wall < 4; ++wall) {
        expected.dimensions.push_back(single_spaced(vq::cardinal_name(wall) + " " +
                                                    vq::format_number(std::round(vq::wall_length(room, wall)))));
    }
    // This list covers the room's rows and the opening's rows together. No single frame has to
    // show them all; check_frame tests those it meets.
    for (const char* label : {"Hauteur sous plafond", "Épaisseur des murs", "Pose des meubles hauts (dessous)",
                              "Largeur (mur nord)", "Profondeur (mur est)", "Type", "Mur", "Distance du bord gauche",
                              "Hauteur", "Paumelles", "Ouvre vers la pièce", "Couleur"})
        expected.labels.push_back(single_spaced(std::string(vq::translate(label, language))));
    // Kept as translated, without single_spaced, because both the script's HELP_START and
    // check_frame cut their search words from this same string.
    expected.help = std::string(vq::translate("Distance mesurée depuis le bord gauche du mur, vu de l'intérieur de la "
                                              "pièce. Astuce : glissez l'ouverture sur le plan.",
                                              language));
    return expected;
}

// For each language the program runs once and the script copies six frames: three window sizes,
// each with the form at its top and then scrolled to the door's help. The checks start only after
// the script has ended, on those copies.
TEST(RoomWindowLayout, DimensionsLabelsAndHelpReadWholeInFrenchAndGermanAtFirstAndSmallestSize) {
    vq::Project project = vq::demo_kitchen_in_room();
    ASSERT_TRUE(project.room);
    // The outline is emptied before the project is written and before the expected lengths are
    // computed, so both describe the same walls.
    project.room->outline.clear();
    vq::Opening door;
    door.kind = vq::OpeningKind::Door;
    door.wall = 3;
    door.offset = 400;
    door.width = 830;
    door.height = 2040;
    // Replaces whatever openings the demo had. With the door alone, the script's search for its
    // header has one opening to find.
    project.room->openings = {door};

    for (const Language language : {Language::French, Language::German}) {
        const std::string code = language == Language::French ? "fr" : "de";
        SCOPED_TRACE(code);
        // The language code in the name keeps the French and German runs from reading each other's
        // captures.
        ScratchFolder work{"room_window_layout_" + code};
        ScopedEnvironment environment;
        vq::test::write_settled_user(work.path(), false);
        const std::filesystem::path file = work.path() / "Cuisine.quorde";
        ASSERT_TRUE(vq::write_project(project, file));
        const Expected expected = expected_in(language, *project.room);

        vq::test::use_test_folders(environment, work.path());
        environment.set("VQ_LANG", code);
        environment.set("VQ_THEME", "light");
        // The same path is $T in the script, which copies the file at each moment to be checked,
        // since later frames replace its content.
        environment.set("VQ_TEXTES", (work.path() / "texts.txt").string());
        environment.set("PROJECT", file.string());
        environment.set("ROOM_TITLE", expected.room_title);
        // Must be cut exactly as check_frame cuts `start`; otherwise the script could scroll to
        // one text and the check look for another.
        environment.set("HELP_START", expected.help.substr(0, expected.help.find(' ', 12)));
        {
            // translate_in_context takes no language, so the ribbon's label needs the override.
            // The "salle" context picks the right sense of "Pièce".
            const vq::LanguageOverride shown(language);
            environment.set("RIBBON", std::string(vq::translate_in_context("salle", "Pièce")));
            // The header of the door's part of the form.
            environment.set("OPENING", std::string(vq::translate("Porte", language)) + " — ");
        }
        // `window` prints x, y, width and height, which `set --` turns into $1 to $4. The first
        // show_opening clicks the door's header; later calls pass `open`, because a second click
        // would act on a part already open. The final drag moves the corner by width minus 20 in
        // eight steps: for a width of 500 the pointer goes from x+496 to x+16, far below what the
        // window may accept. When show_opening gives up after 25 rounds its "yes" is not printed,
        // but the script goes on.
        const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                        vq::test::drawn_texts_prelude, R"sh(
T="$WORK/texts.txt"
# Scrolls the form until the door's part is open (opening it on the way
# unless $1 says it is) and its help shows whole above the window's bottom.
show_opening() {
  opened=${1:-}
  set -- $(window "$ROOM_TITLE"); wx=$1; wy=$2; bottom=$(($2 + $4 - 70))
  for i in $(seq 1 25); do
    at=$(starting "$OPENING" | head -1)
    if [ -z "$opened" ] && [ -n "$at" ] && [ ${at#* } -lt $bottom ]; then
      xdotool mousemove $at click 1; opened=yes; rest; continue
    fi
    at=$(starting "$HELP_START" | head -1)
    if [ -n "$opened" ] && [ -n "$at" ] && [ ${at#* } -lt $bottom ]; then return 0; fi
    xdotool mousemove $((wx + 60)) $((wy + 300)) click --repeat 2 --delay 30 5; rest
  done
  return 1
}

# Each step waits with `rest`: a program starved of a processor keeps the
# frame before a click or a resize on show for longer than `settle` waits,
# and the room window, or the form's new place, would be read from it.
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
drawn "$RIBBON"; rest
for at in $(centres "$RIBBON" | tr ' ' ','); do
  xdotool mousemove ${at%,*} ${at#*,} click 1; rest
  [ -n "$(window "$ROOM_TITLE")" ] && break
done
echo "first_window=$(window "$ROOM_TITLE")"
cp "$T" "$WORK/first.txt"
show_opening && echo "first_opening=yes"
cp "$T" "$WORK/first_opening.txt"

# The main window at its smallest size, the form back at its top.
set -- $(window "$ROOM_TITLE")
xdotool mousemove $(($1 + 60)) $(($2 + 300)); for i in $(seq 1 25); do xdotool click 4; done; rest
xdotool windowsize "$id" 960 600; rest
echo "main_small_window=$(window "$ROOM_TITLE")"
cp "$T" "$WORK/main_small.txt"
show_opening open && echo "main_small_opening=yes"
cp "$T" "$WORK/main_small_opening.txt"
xdotool windowsize "$id" 1500 900; rest

# The form back at its top, then the window's corner dragged far up and left.
set -- $(window "$ROOM_TITLE")
xdotool mousemove $(($1 + 60)) $(($2 + 300)); for i in $(seq 1 25); do xdotool click 4; done; rest
set -- $(window "$ROOM_TITLE")
xdotool mousemove $(($1 + $3 - 4)) $(($2 + $4 - 4)); sleep 0.2
xdotool mousedown 1; sleep 0.2
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $(($1 + $3 - 4 - ($3 - 20) * step / 8)) $(($2 + $4 - 4 - ($4 - 20) * step / 8)); sleep 0.1
done
xdotool mouseup 1; rest
echo "small_window=$(window "$ROOM_TITLE")"
cp "$T" "$WORK/small.txt"
show_opening open && echo "small_opening=yes"
cp "$T" "$WORK/small_opening.txt"
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
        // Printed last, after the program has ended, so "yes" means the script ran to its end. A
        // failure here leaves the whole test, and the next language is not run.
        ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
        std::istringstream first_size(vq::test::value_of(values, "first_window"));
        std::istringstream small_size(vq::test::value_of(values, "small_window"));
        float x = 0, y = 0, first_width = 0, first_height = 0, small_width = 0, small_height = 0;
        // An unopened window gives an empty value, and reading the numbers from it fails here.
        ASSERT_TRUE(first_size >> x >> y >> first_width >> first_height) << "the room window opened";
        ASSERT_TRUE(small_size >> x >> y >> small_width >> small_height);
        EXPECT_LT(small_width, first_width) << "the drag made the window smaller";
        // The pointer asked for a window about 20 wide and high, so a size of 440 or more can only
        // come from the window's own limit.
        EXPECT_GE(small_width, 440.0f) << "but not narrower than its form and plan need";
        EXPECT_GE(small_height, 440.0f);

        check_frame(vq::test::read_drawn_frame(work.path() / "first.txt"), expected, "first size", false);
        // Only an EXPECT, so the frame is still checked and shows what was on screen when the
        // scrolling failed.
        EXPECT_EQ(vq::test::value_of(values, "first_opening"), "yes");
        check_frame(vq::test::read_drawn_frame(work.path() / "first_opening.txt"), expected, "first size, opening", true);
        // In the main window at its smallest the room window keeps inside it.
        std::istringstream main_small_size(vq::test::value_of(values, "main_small_window"));
        float main_small_x = 0, main_small_y = 0, main_small_width = 0, main_small_height = 0;
        ASSERT_TRUE(main_small_size >> main_small_x >> main_small_y >> main_small_width >> main_small_height);
        // The script resized the main window to 960 by 600. A room window at x 300 may thus be at
        // most 660 wide.
        EXPECT_LE(main_small_x + main_small_width, 960.0f);
        EXPECT_LE(main_small_y + main_small_height, 600.0f);
        check_frame(vq::test::read_drawn_frame(work.path() / "main_small.txt"), expected, "smallest main window",
                    false);
        EXPECT_EQ(vq::test::value_of(values, "main_small_opening"), "yes");
        check_frame(vq::test::read_drawn_frame(work.path() / "main_small_opening.txt"), expected,
                    "smallest main window, opening", true);
        check_frame(vq::test::read_drawn_frame(work.path() / "small.txt"), expected, "smallest size", false);
        EXPECT_EQ(vq::test::value_of(values, "small_opening"), "yes");
        check_frame(vq::test::read_drawn_frame(work.path() / "small_opening.txt"), expected, "smallest size, opening", true);
    }
}

}  // namespace room_window_layout_test
