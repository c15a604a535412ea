// The real program under a virtual display: the room's walls traced on the
// top plan with the pointer and typed lengths, as a user does it. The plan
// and the room's floor are found on screenshots by their colours.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "room/room_model.h"

namespace room_trace_window_test {

using vq::PlanPoint;
using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// The floor colour of the test room as the plan paints it while tracing:
// magenta at 35 % opacity over the plan's light background.
std::string traced_floor_hex() {
    const double alpha = std::round(255 * 0.35) / 255;
    const double red = 255, blue = 255;
    const int r = static_cast<int>(std::lround(red * alpha + 238 * (1 - alpha)));
    const int g = static_cast<int>(std::lround(241 * (1 - alpha)));
    const int b = static_cast<int>(std::lround(blue * alpha + 246 * (1 - alpha)));
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", r, g, b);
    return text;
}

// Whether the outline is `expected` read from some corner on, either way round.
bool same_cycle(const std::vector<PlanPoint>& outline, std::vector<PlanPoint> expected) {
    if (outline.size() != expected.size()) return false;
    const auto matches_from = [&](const std::vector<PlanPoint>& list) {
        for (std::size_t start = 0; start < list.size(); ++start) {
            bool all = true;
            for (std::size_t i = 0; i < list.size() && all; ++i) {
                const PlanPoint& a = outline[i];
                const PlanPoint& b = list[(start + i) % list.size()];
                all = std::abs(a.x - b.x) <= 0.01 && std::abs(a.z - b.z) <= 0.01;
            }
            if (all) return true;
        }
        return false;
    };
    if (matches_from(expected)) return true;
    std::reverse(expected.begin(), expected.end());
    return matches_from(expected);
}

// Shell functions of the trace scripts, then the program started on the
// project, the room window opened and its "Dessiner les murs" pressed: the
// plan's scale S and origin (CX, CY) measured from the floor's colour.
constexpr const char* trace_script_start = R"sh(
shot() { import -window "$id" "$WORK/s.png"; }
# The bounding box "W H X Y" of the pixels of one colour.
box() { convert "$WORK/s.png" -fuzz "$2" -fill black +opaque "$1" -format '%@' info: | tr 'x+' '  '; }
# Screen point of the plan point (x, z) mm, moved by (dx, dy) points.
at() { awk -v s="$S" -v cx="$CX" -v cy="$CY" -v x="$1" -v z="$2" -v dx="$3" -v dy="$4" \
         'BEGIN { printf "%d %d", cx + x * s + dx, cy + z * s + dy }'; }
# Waits (within 20 s) until a frame draws the text $1, or, with "gone", no
# longer draws it.
drawn() { awk -F'\t' -v t="$1" '$1 == "texte" { s = $9; gsub(/ +/, " ", s); if (s == t) f = 1 } END { exit !f }' "$T"; }
until_drawn() {
  for i in $(seq 1 400); do
    if [ "${2:-}" = gone ]; then drawn "$1" || return 0; else drawn "$1" && return 0; fi
    sleep 0.05
  done
  echo "missing=$1 ${2:-}"; return 1
}
# Waits until the length shown beside the pointer points $1 degrees (± 2).
until_aimed() {
  for i in $(seq 1 400); do
    awk -F'\t' -v e="$1" '$1 == "texte" && $9 ~ /°$/ { n = $9; sub(/°$/, "", n); sub(/.* /, "", n);
      d = (n - e) % 360; if (d < 0) d += 360; if (d <= 2 || d >= 358) f = 1 } END { exit !f }' "$T" && return 0
    sleep 0.05
  done
  echo "missing=aim $1"; return 1
}
corners() { until_drawn "$1 angle(s) posé(s)"; }
# From the corner (x, z), aim the pointer (dx, dy) away, pointing $6 degrees,
# type the length, then Enter once the plan shows it: one more corner, $7.
wall() { xdotool mousemove $(at "$1" "$2" "$3" "$4"); until_aimed "$6"
         xdotool type --delay 40 "$5"; until_drawn "$5 mm ⏎"; xdotool key Return; corners "$7"; }
first_corner() { xdotool mousemove $(at 0 0 0 0); until_drawn "Cliquez le premier angle"; xdotool click 1; corners 1; }
# Closes the trace on the first corner, aimed from the last one at $1 degrees.
close_on_first() { xdotool mousemove $(at 0 0 0 0); until_aimed "$1"; xdotool click 1; }
save() {
  before=$(stamp)
  xdotool mousemove $SAVE_MENU click 1; until_drawn Enregistrer
  set -- $(centres Enregistrer | head -1); xdotool mousemove $1 $2 click 1
  for i in $(seq 1 400); do [ "$(stamp)" != "$before" ] && break; sleep 0.05; done
  until_drawn Enregistrer gone
}
# Closes the trace of $2 corners on the first one, aimed at $1 degrees, saves
# the project and ends the program.
close_save_and_end() {
  close_on_first "$1"; until_drawn "$2 angle(s) posé(s)" gone
  save
  kill "$pid"; wait "$pid" 2>/dev/null
  echo "done=yes"
}

"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
settle
# The ribbon's "Pièce" opens the room window.
xdotool mousemove 247 64 click 1; settle
# "✏ Dessiner les murs" of the room form, where the form draws it.
draw=""
for i in $(seq 1 400); do
  draw=$(awk -F'\t' '$1 == "texte" && index($9, "Dessiner les murs") > 0 { printf "%d %d", ($2 + $4) / 2, ($3 + $5) / 2; exit }' "$T")
  [ -n "$draw" ] && break; sleep 0.05
done
xdotool mousemove $draw click 1; corners 0; settle
shot
set -- $(box "$FLOOR" 3%)
echo "floor=$1x$2+$3+$4"
S=$(awk -v w="$1" 'BEGIN { print w / 3600 }')
CX=$(( $3 + 20 )); CY=$(( $4 + 20 ))
SAVE_MENU="25 10"
)sh";

// The settled user, and a project of a 3600 × 3000 kitchen without an
// outline whose floor is magenta, opened in the room window: the room as
// the project file holds it.
vq::Room trace_setup(const ScratchFolder& work, ScopedEnvironment& environment) {
    const std::filesystem::path app_folder = work.path() / "app" / "Corvalinde";
    std::filesystem::create_directories(app_folder);
    std::ofstream(app_folder / "settings.json")
        << R"({"lang": "fr", "show_home": false, "assoc_asked": true, "folders_migrated": true, "ancien_nom_migre": true})";
    std::ofstream(app_folder / "guide_vu") << "1";

    vq::Project project;
    project.name = "Trace";
    vq::Room room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    room.openings.clear();
    room.obstacles.clear();
    room.width = 3600;
    room.depth = 3000;
    room.outline.clear();
    room.floor_color = vq::Rgb{1, 0, 1};
    project.room = room;
    const std::filesystem::path file = work.path() / "Trace.quorde";
    EXPECT_TRUE(vq::write_project(project, file));
    const vq::Room written = *vq::parse_project_file(file)->room;

    vq::test::use_test_folders(environment, work.path());
    environment.set("PROJECT", file.string());
    environment.set("FLOOR", traced_floor_hex());
    environment.set("VQ_WINDOW", "piece");
    environment.set("VQ_THEME", "light");
    vq::test::record_drawn_texts(environment, work.path());
    return written;
}

// The trace script's start, then `script`, run on the program under a
// virtual display in the environment that `trace_setup` made for `work`.
std::map<std::string, std::string> run_trace_script(const ScratchFolder& work, const std::string& script) {
    return vq::test::run_under_display(work.path(), vq::test::design_program(),
                                       {"Xvfb", "xdotool", "import", "convert"}, vq::test::drawn_texts_prelude,
                                       std::string(trace_script_start) + script);
}

TEST(RoomTraceWindow, AnLShapedRoomTracedWithTypedLengthsAndASelfCrossingTraceRefused) {
    ScratchFolder work{"room_trace"};
    ScopedEnvironment environment;
    const vq::Room written = trace_setup(work, environment);
    const std::filesystem::path file = work.path() / "Trace.quorde";
    const auto values = run_trace_script(work, R"sh(
# A trace whose fourth wall crosses the first: refused, then abandoned.
first_corner
wall 0 0 80 0 2000 0 2
wall 2000 0 0 80 1000 -90 3
wall 2000 1000 -80 0 1000 180 4
wall 1000 1000 0 -80 2000 90 5
close_on_first -135; settle
xdotool key Escape; until_drawn "5 angle(s) posé(s)" gone
save; cp "$PROJECT" "$WORK/refused.quorde"

# The L: 3600 along the back, 2500 down, 1800 back, 1300 up, 1800 to the start.
xdotool mousemove $draw click 1; corners 0
first_corner
wall 0 0 80 0 3600 0 2
wall 3600 0 0 80 2500 -90 3
wall 3600 2500 -80 0 1800 180 4
wall 1800 2500 0 -80 1300 90 5
wall 1800 1200 -80 0 1800 180 6
close_save_and_end 90 6
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(values.count("missing"), 0u) << vq::test::value_of(values, "missing");
    const auto refused = vq::parse_project_file(work.path() / "refused.quorde");
    ASSERT_TRUE(refused && refused->room) << "the save after the refused trace";
    EXPECT_EQ(*refused->room, written) << "a self-crossing trace leaves the room unchanged";

    const auto traced = vq::parse_project_file(file);
    ASSERT_TRUE(traced && traced->room);
    EXPECT_TRUE(same_cycle(traced->room->outline,
                           {{0, 0}, {3600, 0}, {3600, 2500}, {1800, 2500}, {1800, 1200}, {0, 1200}}))
        << "floor " << (values.count("floor") ? values.at("floor") : "?") << ", " << traced->room->outline.size()
        << " corners";
    EXPECT_DOUBLE_EQ(vq::room_floor_area(*traced->room), 6.66);
}

// Three walls traced, the last corner clicked where it snaps onto the first
// one's line a little away from the pointer, then Enter with the pointer
// left where it was: the room closes as placed, with no fifth corner at the
// pointer.
TEST(RoomTraceWindow, EnterAfterTheLastClickClosesTheRoomAsPlaced) {
    ScratchFolder work{"room_trace_enter"};
    ScopedEnvironment environment;
    trace_setup(work, environment);
    const auto values = run_trace_script(work, R"sh(
first_corner
wall 0 0 80 0 3000 0 2
wall 3000 0 0 80 2500 -90 3
xdotool mousemove $(at 40 2540 0 0); until_aimed 180; xdotool click 1; corners 4
xdotool key Return; until_drawn "4 angle(s) posé(s)" gone
save
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(values.count("missing"), 0u) << vq::test::value_of(values, "missing");
    const auto traced = vq::parse_project_file(work.path() / "Trace.quorde");
    ASSERT_TRUE(traced && traced->room);
    const std::vector<PlanPoint>& outline = traced->room->outline;
    const bool rectangle = outline.empty() ? traced->room->width == 3000 && traced->room->depth == 2500
                                           : same_cycle(outline, {{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}});
    EXPECT_TRUE(rectangle) << outline.size() << " corners, " << traced->room->width << " × " << traced->room->depth;
}

// A door on the east wall, then a new outline traced with a corner in the
// middle of the back wall, which the room drops: the traced room is new, and
// the door stays on its wall. It used to move to the back wall, past its end.
TEST(RoomTraceWindow, ADoorStaysOnItsWallWhenTheTraceHasACornerOnAStraightWall) {
    ScratchFolder work{"room_trace_door"};
    ScopedEnvironment environment;
    trace_setup(work, environment);
    const std::filesystem::path file = work.path() / "Trace.quorde";
    auto project = vq::parse_project_file(file);
    ASSERT_TRUE(project && project->room);
    project->room->openings = {vq::Opening{vq::OpeningKind::Door, 1, 1800, 900, 2040, 0, {}, false, true}};
    ASSERT_TRUE(vq::write_project(*project, file));
    const auto values = run_trace_script(work, R"sh(
first_corner
wall 0 0 80 0 1800 0 2
wall 1800 0 80 0 1800 0 3
wall 3600 0 0 80 3000 -90 4
wall 3600 3000 -80 0 3600 180 5
close_save_and_end 90 5
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(values.count("missing"), 0u) << vq::test::value_of(values, "missing");
    const auto traced = vq::parse_project_file(file);
    ASSERT_TRUE(traced && traced->room);
    EXPECT_EQ(vq::room_wall_count(*traced->room), 4u);
    ASSERT_EQ(traced->room->openings.size(), 1u);
    EXPECT_EQ(traced->room->openings[0].wall, 1);
    EXPECT_EQ(traced->room->openings[0].offset, 1800);
}

}  // namespace room_trace_window_test

namespace room_trace_window_test {

// A length of ten digits typed for the next wall reaches far past the plan
// (its label with it): the window keeps its memory and goes on answering
// (Escape ends the trace, the project is saved).
TEST(RoomTraceWindow, AVeryLongTypedLengthLeavesTheWindowAnswering) {
    ScratchFolder work{"room_trace_long"};
    ScopedEnvironment environment;
    const vq::Room written = trace_setup(work, environment);
    const auto values = run_trace_script(work, R"sh(
first_corner
xdotool mousemove $(at 0 0 80 0); until_aimed 0
xdotool type --delay 40 9999999999; settle
echo "rss_kb=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")"
xdotool key Escape; until_drawn "1 angle(s) posé(s)" gone
before=$(stamp); save
[ "$(stamp)" != "$before" ] && echo "saved=yes"
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(values.count("missing"), 0u) << vq::test::value_of(values, "missing");
    EXPECT_EQ(vq::test::value_of(values, "saved"), "yes");
    ASSERT_FALSE(vq::test::value_of(values, "rss_kb").empty());
    EXPECT_LT(std::stol(vq::test::value_of(values, "rss_kb")), 1'000'000) << "kB while the length is shown";
    const auto saved = vq::parse_project_file(work.path() / "Trace.quorde");
    ASSERT_TRUE(saved && saved->room);
    EXPECT_EQ(*saved->room, written) << "an abandoned trace leaves the room unchanged";
}

}  // namespace room_trace_window_test

namespace room_trace_window_test {

// While the walls are traced, the ceiling height is typed into the room form
// and ended with Enter, and the first wall's length typed at once after: the
// plan takes the length from its first digit, though the toolkit's flag for
// a field being typed into still holds in the frame after that Enter. The
// 2000 × 1000 room is then closed and saved with its new height.
TEST(RoomTraceWindow, ALengthTypedAtOnceAfterEnterLeftARoomFieldIsTakenWhole) {
    ScratchFolder work{"room_trace_after_field"};
    ScopedEnvironment environment;
    trace_setup(work, environment);
    const auto values = run_trace_script(work, R"sh(
first_corner
set -- $(centres "2500 mm" | head -1)
echo "field=${1:-none}"
xdotool mousemove $1 $2 click 1; settle
xdotool key ctrl+a; xdotool type --delay 40 2600; settle
xdotool mousemove $(at 0 0 80 0); until_aimed 0
# The program held while the keys go, as a loaded machine holds it: they all
# wait for its next frames together.
kill -STOP "$pid"; xdotool key --delay 0 Return 2 0 0 0; kill -CONT "$pid"
until_drawn "2000 mm ⏎"; xdotool key Return; corners 2
wall 2000 0 0 80 1000 -90 3
wall 2000 1000 -80 0 2000 180 4
close_save_and_end 90 4
)sh");
    ASSERT_NE(vq::test::value_of(values, "field"), "none") << "the ceiling height's field";
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(values.count("missing"), 0u) << vq::test::value_of(values, "missing");
    const auto saved = vq::parse_project_file(work.path() / "Trace.quorde");
    ASSERT_TRUE(saved && saved->room);
    EXPECT_DOUBLE_EQ(saved->room->height, 2600) << "the height typed into the field";
    EXPECT_DOUBLE_EQ(vq::room_floor_area(*saved->room), 2.0) << "the first wall 2000 mm long";
}

}  // namespace room_trace_window_test

namespace room_trace_window_test {

// Aimed along 15°, 30°, 60° and 75° below the first corner's line, about a
// metre out, the label beside the pointer gives that very angle. The corner
// it would place is rounded to 0.1 mm, which leaves two of the four a hair
// short of their multiple of 15° at any length near a metre.
TEST(RoomTraceWindow, TheLabelBesideThePointerGivesTheSnappedAngle) {
    ScratchFolder work{"room_trace_angle"};
    ScopedEnvironment environment;
    trace_setup(work, environment);
    const auto values = run_trace_script(work, R"sh(
# Waits until the label beside the pointer reads exactly $1 degrees.
until_reads() {
  for i in $(seq 1 400); do
    last=$(awk -F'\t' '$1 == "texte" && $9 ~ / -?[0-9]+°$/ { n = $9; sub(/°$/, "", n); sub(/.* /, "", n); print n }' "$T" | tail -1)
    [ "$last" = "$1" ] && return 0
    sleep 0.05
  done
  echo "missing=angle $1 read as ${last:-nothing}"; return 1
}
first_corner
for degrees in -15 -30 -60 -75; do
  xdotool mousemove $(at $(awk -v a="$degrees" 'BEGIN { r = -a * atan2(0, -1) / 180; printf "%.1f %.1f", 1000 * cos(r), 1000 * sin(r) }') 0 0)
  until_reads "$degrees"
done
xdotool key Escape; until_drawn "1 angle(s) posé(s)" gone
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(values.count("missing"), 0u) << vq::test::value_of(values, "missing");
}

}  // namespace room_trace_window_test

namespace room_trace_window_test {

// Digits typed while a list of the room form is open are the list's: once
// it is closed, a length typed over the plan is the plan's alone. They once
// went into the trace's hidden length, and the next wall was 7,771 mm long.
TEST(RoomTraceWindow, DigitsTypedIntoAnOpenListAreNotTheWallsLength) {
    ScratchFolder work{"room_trace_list"};
    ScopedEnvironment environment;
    trace_setup(work, environment);
    const auto values = run_trace_script(work, R"sh(
first_corner
set -- $(centres "Tous les murs" | head -1)
echo "list=${1:-none}"
xdotool mousemove $1 $2 click 1; settle
xdotool type --delay 40 777; settle
xdotool key Escape; settle
xdotool mousemove $(at 0 0 80 0); until_aimed 0
xdotool type --delay 40 1; settle
drawn "1 mm ⏎" && echo "typed=1"
drawn "7771 mm ⏎" && echo "typed=7771"
corners 1
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    ASSERT_NE(vq::test::value_of(values, "list"), "none") << "the « Affichage » list";
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(values.count("missing"), 0u) << vq::test::value_of(values, "missing");
    EXPECT_EQ(vq::test::value_of(values, "typed"), "1") << "the list's digits reached the trace";
}

}  // namespace room_trace_window_test
