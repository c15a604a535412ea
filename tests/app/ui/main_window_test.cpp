#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/app_test_files.h"
#include "app/ui/display_run.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "platform/test_environment.h"

namespace main_window_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// Runs a bash script under a virtual X display; its KEY=VALUE lines. The
// script reads the test's paths from the environment.
std::map<std::string, std::string> run_under_display(const std::filesystem::path& folder, const std::string& script) {
    return vq::test::run_under_display(folder, vq::test::design_program(),
                                       {"Xvfb", "xdotool", "xprop", "import", "pngcheck"},
                                       vq::test::program_start_prelude, script);
}

class RealProgram : public ::testing::Test {
protected:
    void SetUp() override { vq::test::use_test_folders(environment, work.path()); }
    std::filesystem::path project(const std::string& name) { return vq::test::write_named_project(work.path(), name); }
    ScratchFolder work{"window"};
    ScopedEnvironment environment;
};

TEST_F(RealProgram, OpensItsWindowTakesAScreenshotAndClosesCleanly) {
    const auto values = run_under_display(work.path(), R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde( Beta| Bêta)?$' | head -1)
wait_for_socket && echo "first_frame=yes"
eval "$(xdotool getwindowgeometry --shell "$id")"
echo "size=${WIDTH}x${HEIGHT}"
xprop -id "$id" WM_NORMAL_HINTS | grep -q 'minimum size: 960 by 600' && echo "minimum=960x600"
# The icon's size and the accent colour (ARGB) near the end of its middle row.
echo "icon=$(xprop -id "$id" -f _NET_WM_ICON 32c ' = $0x$1 $33000' _NET_WM_ICON | sed 's/.* = //')"
import -window "$id" "$WORK/shot.png" && echo "shot=yes"
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
[ -e "$LOCALAPPDATA/Corvalinde/instance.sock" ] && echo "socket_left=yes" || echo "socket_left=no"
)sh");
    EXPECT_EQ(values.count("first_frame"), 1u);
    EXPECT_EQ(values.count("size") ? values.at("size") : "", "1500x900");
    EXPECT_EQ(values.count("minimum") ? values.at("minimum") : "", "960x600");
    EXPECT_EQ(vq::test::value_of(values, "icon"), "256x256 " + std::to_string(0xFFD6863Au));
    ASSERT_EQ(values.count("shot"), 1u);
    auto check = vq::run_program({"pngcheck", (work.path() / "shot.png").string()});
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->exit_code, 0) << check->output;
    EXPECT_NE(check->output.find("(1500x900,"), std::string::npos) << check->output;
    EXPECT_EQ(values.count("exit") ? values.at("exit") : "", "0");
    EXPECT_EQ(values.count("socket_left") ? values.at("socket_left") : "", "no");
    EXPECT_FALSE(vq::instance_is_running(work.path() / "app" / "Corvalinde"));
}

// Every frame paints the whole window at its current size. Driven with real
// X events on the example kitchen: a menu opened by a click and closed with
// Escape leaves the very picture it covered, and once the window is made
// smaller its menu bar keeps the top-left corner and its status bar's
// badges the bottom-right one, as at the first size.
TEST_F(RealProgram, EachFrameRepaintsTheWholeWindowAtItsSize) {
    vq::test::write_settled_user(work.path(), true);
    vq::test::record_drawn_texts(environment, work.path());
    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert", "compare"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + R"sh(
# The window at rest, pictured alone as $1.
shot() { at_rest "$WORK/rest.png"; import -window "$id" "$WORK/$1.png"; }
# Pixels by which the part $2 of picture $1 and the part $4 of picture $3 differ.
parts_differ() {
  convert "$WORK/$1.png" -crop "$2" +repage "$WORK/a.png"; convert "$WORK/$3.png" -crop "$4" +repage "$WORK/b.png"
  compare -metric AE -fuzz 15% "$WORK/a.png" "$WORK/b.png" null: 2>&1
}
)sh",
        R"sh(
start_program; at_rest "$WORK/start.png"
click_on "Cuisine en L"
wait_for_title "Cuisine en L — Corvalinde Bêta"; echo "title=$(xdotool getwindowname "$id")"
xdotool mousemove 700 4; shot kitchen
xdotool mousemove 25 10 click 1; shot menu
xdotool key Escape; xdotool mousemove 700 4; shot closed
xdotool windowsize "$id" 1100 700; xdotool mousemove 700 4; shot small
kill -TERM "$pid"; wait "$pid"
echo "sizes=$(convert "$WORK/kitchen.png" -format '%wx%h' info:) $(convert "$WORK/small.png" -format '%wx%h' info:)"
echo "menu_shown=$(parts_differ kitchen 1500x900+0+0 menu 1500x900+0+0)"
echo "menu_gone=$(parts_differ kitchen 1500x900+0+0 closed 1500x900+0+0)"
echo "menu_bar=$(parts_differ kitchen 400x24+0+0 small 400x24+0+0)"
echo "status_badges=$(parts_differ kitchen 360x36+1140+864 small 360x36+740+664)"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "title"), "Cuisine en L — Corvalinde Bêta");
    EXPECT_EQ(vq::test::value_of(values, "sizes"), "1500x900 1100x700");
    EXPECT_GT(std::atoi(vq::test::value_of(values, "menu_shown").c_str()), 1000) << "the click opened a menu";
    EXPECT_EQ(vq::test::value_of(values, "menu_gone"), "0");
    EXPECT_EQ(vq::test::value_of(values, "menu_bar"), "0");
    EXPECT_EQ(vq::test::value_of(values, "status_badges"), "0");
}

// Frames are drawn again only where they change. The program is started,
// left to show what it shows at start (the clicks of `setup` go to the
// picture at rest), brought to a state by `setup` (pictured at rest as
// "before"), then `moves` plays real X events at it (pictured at rest as
// "moved"); hidden and shown again, the window is drawn whole ("whole").
// The pixels by which "before" and "moved" differ, those by which "moved"
// and "whole" do, and the title `setup` gives as "title=" (none if it does
// not).
struct MovedAndWhole {
    double changed = 0;
    std::string moved_vs_whole;
    std::string title;
};
MovedAndWhole frames_moved_and_whole(const std::filesystem::path& work, ScopedEnvironment& environment,
                                     const std::string& setup, const std::string& moves) {
    vq::test::write_settled_user(work, true);
    vq::test::record_drawn_texts(environment, work);
    const auto values = vq::test::run_under_display(
        work, vq::test::design_program(), {"Xvfb", "xdotool", "import", "compare"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude + R"sh(
shot() { at_rest "$WORK/rest.png"; import -window "$id" "$WORK/$1.png"; }
)sh",
        "start_program; at_rest \"$WORK/start.png\"\n" + setup + "\nshot before\n" + moves + R"sh(
shot moved
# Shown again, the window waits for the program to be given its time: at
# rest too early, it would still show what the display server left in it.
xdotool windowunmap --sync "$id"; xdotool windowmap --sync "$id"; sleep 0.5; shot whole
kill -TERM "$pid"; wait "$pid"
echo "changed=$(compare -metric AE "$WORK/before.png" "$WORK/moved.png" null: 2>&1)"
echo "moved_vs_whole=$(compare -metric AE "$WORK/moved.png" "$WORK/whole.png" null: 2>&1)"
)sh");
    // Counts past a million are written with an exponent.
    return {std::strtod(vq::test::value_of(values, "changed").c_str(), nullptr),
            vq::test::value_of(values, "moved_vs_whole"), vq::test::value_of(values, "title")};
}

// The pointer moved over the welcome screen, frame after frame lighting up
// and dimming its buttons; on the example kitchen, toolbar buttons lit up
// one after the other, a menu opened and closed, and the 3-D view zoomed
// out with the wheel, which changes its picture and nothing else.
TEST_F(RealProgram, FramesDrawnWhereTheyChangeAddUpToTheWholeFrame) {
    struct Case {
        const char* what;
        const char* setup;
        const char* moves;
        int least_changed;
        const char* title;  // the one `setup` opens, if any
    };
    const Case cases[] = {
        {"the welcome's buttons lit up", "xdotool mousemove 5 890", R"sh(
for step in 0 1 2 3 4 5 6 7 8 9 10 11; do xdotool mousemove $((330 + 70 * step)) $((300 + 30 * step)); sleep 0.05; done
xdotool mousemove 896 526
)sh",
         100, ""},
        {"the kitchen's 3-D view zoomed", R"sh(
click_on "Cuisine en L"
wait_for_title "Cuisine en L — Corvalinde Bêta"; echo "title=$(xdotool getwindowname "$id")"
xdotool mousemove 700 4
)sh",
         R"sh(
for x in 30 70 110 150 190 240 280 330; do xdotool mousemove $x 60; sleep 0.05; done
xdotool mousemove 25 10 click 1; sleep 0.3; xdotool key Escape
xdotool mousemove 700 300; for step in 1 2 3; do xdotool click 5; sleep 0.1; done
xdotool mousemove 700 4
)sh",
         1000, "Cuisine en L — Corvalinde Bêta"},
    };
    for (const Case& one : cases) {
        const MovedAndWhole shown = frames_moved_and_whole(work.path(), environment, one.setup, one.moves);
        EXPECT_EQ(shown.title, one.title) << one.what;
        EXPECT_GT(shown.changed, one.least_changed) << one.what;
        EXPECT_EQ(shown.moved_vs_whole, "0") << one.what;
    }
}

// The welcome screen's backdrop dims the main window it covers, drawn whole
// as the program draws its large plain fills: driven with real X events,
// the ribbon at rest under the backdrop is the ribbon at rest once Escape
// has closed the screen, darkened by the backdrop's black at 100 of 255, to
// a step of rounding; and the screen put back in front of the window after
// it was hidden shows the same picture as before.
TEST_F(RealProgram, TheWelcomeBackdropDimsTheWindowItCovers) {
    vq::test::write_settled_user(work.path(), true);
    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "convert", "compare"},
        vq::test::program_start_prelude, R"sh(
ribbon=1484x100+8+32
start_program; xdotool mousemove 5 890; at_rest "$WORK/welcome.png"
xdotool windowunmap --sync "$id"; xdotool windowmap --sync "$id"; sleep 0.5; at_rest "$WORK/again.png"
xdotool key Escape; xdotool mousemove 5 890; at_rest "$WORK/main.png"
kill -TERM "$pid"; wait "$pid"
convert "$WORK/main.png" -crop $ribbon +repage "$WORK/main_ribbon.png"
convert "$WORK/main_ribbon.png" -evaluate multiply 0.607843 "$WORK/dimmed.png"
convert "$WORK/welcome.png" -crop $ribbon +repage "$WORK/welcome_ribbon.png"
echo "welcome_closed=$(compare -metric AE "$WORK/main_ribbon.png" "$WORK/welcome_ribbon.png" null: 2>&1)"
echo "dimmed_apart=$(compare -metric AE -fuzz 1% "$WORK/dimmed.png" "$WORK/welcome_ribbon.png" null: 2>&1)"
echo "shown_again=$(compare -metric AE "$WORK/welcome.png" "$WORK/again.png" null: 2>&1)"
)sh");
    EXPECT_GT(std::strtod(vq::test::value_of(values, "welcome_closed").c_str(), nullptr), 10000)
        << "Escape closed the welcome screen";
    EXPECT_EQ(vq::test::value_of(values, "dimmed_apart"), "0");
    EXPECT_EQ(vq::test::value_of(values, "shown_again"), "0");
}

// A menu opened with Alt and its letter while the welcome screen is shown
// stands above the screen: « Options » opened so is drawn uncovered, and its
// entry « Autoriser plusieurs fenêtres » clicked there ticks the setting. The
// screen used to cover the menu's lower half.
TEST_F(RealProgram, AMenuOpenedWithItsLetterOverTheWelcomeScreenStandsAboveIt) {
    vq::test::write_settled_user(work.path(), true);
    vq::test::record_drawn_texts(environment, work.path());
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
start_program; rest
drawn "Projet vide" || missing="welcome"
xdotool mousemove 5 890; xdotool key alt+o
drawn "Autoriser plusieurs fenêtres" || missing="$missing|entry"
rest
# The eighth field of a drawn text tells whether something covers it.
echo "covered=$(awk -F'\t' '$1 == "texte" && $9 == "Autoriser plusieurs fenêtres" { print $8; exit }' "$T")"
click_on "Autoriser plusieurs fenêtres"; sleep 1
grep -q '"allow_multi": true' "$LOCALAPPDATA/Corvalinde/settings.json" && echo "ticked=yes" || echo "ticked=no"
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "covered"), "0");
    EXPECT_EQ(vq::test::value_of(values, "ticked"), "yes");
}

// The welcome screen's buttons are where its first frame shows them: the
// example "Cuisine en L", clicked with the real pointer where the first
// frame that draws it puts it, as soon as it is drawn, opens that example,
// and the button is drawn there still once the window is at rest.
TEST_F(RealProgram, TheWelcomeButtonClickedWhereItFirstShowsOpensItsExample) {
    vq::test::write_settled_user(work.path(), true);
    vq::test::record_drawn_texts(environment, work.path());
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
at=""
for i in $(seq 1 3000); do at=$(centres "Cuisine en L" | head -1); [ -n "$at" ] && break; sleep 0.005; done
echo "first_at=$at"
[ -n "$at" ] && xdotool mousemove $at click 1
wait_for_title "Cuisine en L — Corvalinde Bêta"; echo "title=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
# Drawn again on a start left alone, the button at rest.
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
# Served from its first frame, which measures the welcome panel without
# showing it: a program not given a processor keeps that frame on show for
# longer than `settle` waits.
wait_for_socket; rest
echo "rest_at=$(centres "Cuisine en L" | head -1)"
kill -TERM "$pid"; wait "$pid"
)sh");
    EXPECT_NE(vq::test::value_of(values, "first_at"), "");
    EXPECT_EQ(vq::test::value_of(values, "title"), "Cuisine en L — Corvalinde Bêta");
    EXPECT_EQ(vq::test::value_of(values, "first_at"), vq::test::value_of(values, "rest_at"));
}

TEST_F(RealProgram, TheSizeComesFromTheEnvironmentWithinItsBounds) {
    const auto values = run_under_display(work.path(), R"sh(
for size in 1280x720 100x100 40000x600; do
  VQ_TAILLE=$size "$PROGRAM" & pid=$!
  id=$(timeout 30 xdotool search --sync --name 'Corvalinde( Beta| Bêta)?$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$size=${WIDTH}x${HEIGHT}"
  kill -TERM "$pid"; wait "$pid"
done
)sh");
    EXPECT_EQ(values.count("1280x720") ? values.at("1280x720") : "", "1280x720");
    EXPECT_EQ(values.count("100x100") ? values.at("100x100") : "", "960x600");
    // Beyond what the window system counts, the longest side it takes.
    EXPECT_EQ(values.count("40000x600") ? values.at("40000x600") : "", "16384x600");
}

// The window is named after the open project from its first frames, the new
// project of a plain start (in the system's language, English here) as much
// as one given on the command line.
TEST_F(RealProgram, TheWindowIsNamedAfterTheOpenProjectFromTheStart) {
    environment.set("PROJECT", project("Atelier Roux").string());
    const auto values = run_under_display(work.path(), R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
wait_for_title 'New project — Corvalinde Beta'; echo "new_title=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
wait_for_title 'Atelier Roux — Corvalinde Beta'; echo "opened_title=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
)sh");
    EXPECT_EQ(values.count("new_title") ? values.at("new_title") : "", "New project — Corvalinde Beta");
    EXPECT_EQ(values.count("opened_title") ? values.at("opened_title") : "", "Atelier Roux — Corvalinde Beta");
}

// The program's state is made while its window is: the first frame, drawn
// before the window serves later launches, already speaks the settings'
// language, and the notice of a file given at start that is not there
// follows in that language.
TEST_F(RealProgram, TheFirstFrameShowsTheStateMadeBesideTheWindow) {
    vq::test::write_settled_user(work.path(), false);
    std::ofstream(work.path() / "app" / "Corvalinde" / "settings.json")
        << R"({"lang": "de", "show_home": false, "assoc_asked": true, "folders_migrated": true,)"
        << R"( "ancien_nom_migre": true})";
    environment.set("T", (work.path() / "texts.txt").string());
    environment.set("ABSENT", (work.path() / "Absent.quorde").string());
    const auto values = run_under_display(work.path(), R"sh(
VQ_TEXTES="$T" "$PROGRAM" "$ABSENT" & pid=$!
wait_for_socket && grep -q "	Bereit\.$" "$T" && echo "ready=de"
for i in $(seq 1 500); do grep -q "	✖ Datei nicht gefunden: /" "$T" && echo "missing=de" && break; sleep 0.01; done
kill -TERM "$pid"; wait "$pid"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "ready"), "de");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "de");
}

// A file whose name is not UTF-8 reaches the running window with U+FFFD in
// its name, names no file there and is dropped: the later launch says so.
TEST_F(RealProgram, ALaterLaunchTellsOfAFileItCannotHandOver) {
    const std::filesystem::path odd = work.path() / "Caf\xE9.quorde";
    std::filesystem::copy_file(project("Café"), odd);
    environment.set("ODD", odd.string());
    const auto values = run_under_display(work.path(), R"sh(
"$PROGRAM" & first=$!
id=$(timeout 30 xdotool search --sync --pid "$first" --name 'Corvalinde( Beta| Bêta)?$' | head -1)
wait_for_socket
"$PROGRAM" "$ODD" & later=$!
box=""
for i in $(seq 1 1000); do box=$(pgrep -P "$later" zenity | head -1); [ -n "$box" ] && break; sleep 0.01; done
[ -n "$box" ] && echo "told=$(tr '\0' '\n' < "/proc/$box/cmdline" | sed -n 's/^--text=//p')"
[ -n "$box" ] && kill -TERM "$box"
wait "$later"; echo "later_exit=$?"
echo "first_title=$(xdotool getwindowname "$id")"
kill -TERM "$first"; wait "$first"
)sh");
    const std::string told = vq::test::value_of(values, "told");
    EXPECT_NE(told.find(work.path().string() + "/Caf\xEF\xBF\xBD.quorde"), std::string::npos) << told;
    EXPECT_EQ(vq::test::value_of(values, "later_exit"), "0");
    EXPECT_EQ(vq::test::value_of(values, "first_title"), "New project — Corvalinde Beta");
}

// A later launch tells of a missing file in the language VQ_LANG names, as
// a first one speaks, not in the settings' one.
TEST_F(RealProgram, ALaterLaunchTellsOfAMissingFileInTheLanguageOfItsEnvironment) {
    const auto values = run_under_display(work.path(), R"sh(
"$PROGRAM" & first=$!
id=$(timeout 30 xdotool search --sync --pid "$first" --name 'Corvalinde( Beta| Bêta)?$' | head -1)
wait_for_socket
VQ_LANG=fr "$PROGRAM" "$WORK/absent.quorde" & later=$!
box=""
for i in $(seq 1 1000); do box=$(pgrep -P "$later" zenity | head -1); [ -n "$box" ] && break; sleep 0.01; done
[ -n "$box" ] && echo "told=$(tr '\0' '\n' < "/proc/$box/cmdline" | sed -n 's/^--text=//p')"
[ -n "$box" ] && kill -TERM "$box"
wait "$later"
echo "first_title=$(xdotool getwindowname "$id")"
kill -TERM "$first"; wait "$first"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "first_title"), "New project — Corvalinde Beta");
    EXPECT_TRUE(vq::test::value_of(values, "told").starts_with("Fichier introuvable : " + work.path().string()))
        << vq::test::value_of(values, "told");
}

TEST_F(RealProgram, ALaterLaunchHandsItsFileToTheFirstAndAKilledFirstLeavesNothingStale) {
    environment.set("FIRST_PROJECT", project("Premier").string());
    environment.set("SECOND_PROJECT", project("Second").string());
    const auto values = run_under_display(work.path(), R"sh(
title_of() {
  for i in $(seq 1 500); do
    name=$(xdotool getwindowname "$1" 2>/dev/null) || name="(no window '$1')"
    [ "$name" = "$2" ] && break; sleep 0.01
  done
  echo "$name"
}
"$PROGRAM" & first=$!
id=$(timeout 30 xdotool search --sync --pid "$first" --name 'Corvalinde( Beta| Bêta)?$' | head -1)
wait_for_socket
start=$(date +%s%N)
timeout 10 "$PROGRAM" "$FIRST_PROJECT"; echo "later_exit=$?"
echo "later_ms=$(( ($(date +%s%N) - start) / 1000000 ))"
echo "first_title=$(title_of "$id" 'Premier — Corvalinde Beta')"
echo "windows=$(xdotool search --name 'Corvalinde' | wc -l)"

# On a busy machine the display server may read the end of the killed
# window's connection only as the next start connects: with the server held
# still, the next start always connects at that moment.
kill -STOP "$DISPLAY_SERVER"
kill -KILL "$first"; wait "$first" 2>/dev/null
[ -S "$LOCALAPPDATA/Corvalinde/instance.sock" ] && echo "stale_socket=yes"
touch "$WORK/killed"
"$PROGRAM" 2>"$WORK/next.err" & next=$!
sleep 0.3; kill -CONT "$DISPLAY_SERVER"
# The window is looked up by its process: the display server drops the killed
# window only once it has read the end of its connection, and a search by
# name alone may meet it, or fail on it as it goes, on a busy machine. The
# next start may reopen the last project: its window is named after it.
id=$(timeout 30 xdotool search --sync --pid "$next" --name 'Corvalinde( Beta| Bêta)?$' 2>/dev/null | head -1)
# The later launch comes once the next start serves, in the socket it made
# in place of the killed one's: a launch gives a starting window two seconds,
# which a busy machine may spend before its first frame.
for i in $(seq 1 2000); do [ "$LOCALAPPDATA/Corvalinde/instance.sock" -nt "$WORK/killed" ] && break; sleep 0.01; done
timeout 10 "$PROGRAM" "$SECOND_PROJECT"; echo "after_kill_exit=$?"
echo "next_title=$(title_of "$id" 'Second — Corvalinde Beta')"
kill -TERM "$next"; wait "$next"; echo "next_exit=$?"
echo "next_err=$(tr '\n' ' ' < "$WORK/next.err")"
)sh");
    EXPECT_EQ(values.count("later_exit") ? values.at("later_exit") : "", "0");
    ASSERT_EQ(values.count("later_ms"), 1u);
    EXPECT_LT(std::stoi(values.at("later_ms")), 3000);
    EXPECT_EQ(values.count("first_title") ? values.at("first_title") : "", "Premier — Corvalinde Beta");
    EXPECT_EQ(values.count("windows") ? values.at("windows") : "", "1");
    // The socket of the killed instance was there, and did not stand in the way.
    EXPECT_EQ(values.count("stale_socket"), 1u);
    EXPECT_EQ(values.count("after_kill_exit") ? values.at("after_kill_exit") : "", "0");
    EXPECT_EQ(values.count("next_title") ? values.at("next_title") : "", "Second — Corvalinde Beta");
    EXPECT_EQ(values.count("next_exit") ? values.at("next_exit") : "", "0") << vq::test::value_of(values, "next_err");
}

// A scripted render of a project named on the command line: the program
// opens that project, renders it, writes the picture and its line, and ends.
TEST_F(RealProgram, AScriptedRenderOfAGivenProjectRendersItAndEnds) {
    environment.set("PROJECT", (std::filesystem::path(VQ_FIXTURES_DIR) / "project/open/full.quorde").string());
    const auto values = run_under_display(work.path(), R"sh(
# The deadline only keeps a program that never ends from holding the run: a
# render on the processor gets a small share of a busy machine and took more
# than a minute there, its picture and line written all the same.
VQ_SHOT= VQ_RENDER_OUT="$WORK/photo.png" VQ_RENDER_SPP=1 VQ_RT_CPU=1 timeout 300 "$PROGRAM" "$PROJECT" >"$WORK/line.txt"
echo "exit=$?"
echo "line=$(head -1 "$WORK/line.txt")"
pngcheck -q "$WORK/photo.png" >/dev/null 2>&1 && echo "png=ok"
)sh");
    EXPECT_EQ(values.count("exit") ? values.at("exit") : "", "0");
    const std::string line = values.count("line") ? values.at("line") : "";
    EXPECT_NE(line.find(" triangles, 1 passes en "), std::string::npos) << line;
    EXPECT_EQ(values.count("png"), 1u);
}

}  // namespace main_window_test
