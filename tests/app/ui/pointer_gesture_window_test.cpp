// The real program under a virtual display: gestures of the pointer as a
// user makes them. Those that hold a widget while they change the project
// (a cabinet dragged in the top view, a number dragged in the properties),
// each with a rest halfway, then undone with one Ctrl+Z, read back from the
// saved project; a wall cabinet lifted by its height handle in the 3-D view;
// the views panned, following the pointer from the press on; and a project
// file dropped on the window from a file manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/state/demo_projects.h"
#include "app/ui/display_run.h"
#include "app/ui/drawn_frame.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace pointer_gesture_window_test {

// The cabinet of that id in the project file; none when the file or the
// cabinet is missing.
std::optional<vq::Cabinet> cabinet_in(const std::filesystem::path& file, std::uint32_t id) {
    const auto project = vq::parse_project_file(file);
    if (!project) return std::nullopt;
    for (const vq::Cabinet& cabinet : project->cabinets) {
        if (cabinet.id == id) return cabinet;
    }
    return std::nullopt;
}

// The example L-shaped kitchen as the project file $PROJECT, for a settled
// user.
std::filesystem::path kitchen_setup(const vq::test::ScratchFolder& work, vq::test::ScopedEnvironment& environment) {
    vq::test::use_settled_user(environment, work.path(), false);
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    EXPECT_TRUE(vq::write_project(*vq::build_demo_project("L", vq::MarketRegion::France), file));
    environment.set("PROJECT", file.string());
    environment.set("VQ_THEME", "light");
    return file;
}

// The program started on $PROJECT runs `script`, then the project is saved
// (kept as "dragged.quorde"), one Ctrl+Z pressed and the project saved again.
// The scripts read where to click from the drawn texts, so they start once
// the program rests: its first frames place the panels under a ribbon of a
// guessed height, the next ones under the ribbon as measured, and a program
// not given a processor keeps those first frames on show for longer than
// `settle` waits.
std::map<std::string, std::string> run_kitchen(const vq::test::ScratchFolder& work, const std::string& script) {
    return vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                       vq::test::drawn_texts_prelude, std::string(R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
drawn "Conception"; rest
)sh") + script + R"sh(
save_with_keys; cp "$PROJECT" "$WORK/dragged.quorde"
xdotool key ctrl+z; settle
save_with_keys
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
}

// The wall cabinet "Meuble haut" (id 5, 1000 mm from the left wall) is
// pressed in the top view, dragged left, held still for two seconds halfway
// and dragged on, then released.
TEST(PointerGestureWindow, ACabinetDraggedInTheTopViewWithARestHalfwayIsUndoneAsOneStep) {
    vq::test::ScratchFolder work{"gesture_top_view"};
    vq::test::ScopedEnvironment environment;
    const std::filesystem::path file = kitchen_setup(work, environment);
    const auto values = run_kitchen(work, R"sh(
# The central area's tab "Dessus", the first text of that name.
click_on "Dessus"; drawn "Aimantation"; settle
# The wall cabinet over the back worktop, left of the other wall cabinet.
xdotool mousemove 640 385; settle
xdotool mousedown 1; sleep 0.3
for x in 636 632 628 624 620; do xdotool mousemove $x 385; sleep 0.2; done
settle; sleep 2
for x in 616 612 608 604 600; do xdotool mousemove $x 385; sleep 0.2; done
settle; xdotool mouseup 1; settle
# The drag made the cabinet the selection: its name in the properties.
selected=$(awk -F'\t' '$1 == "texte" && $9 == "Meuble haut" && $2 > 1160 { print "yes"; exit }' "$T")
echo "selected=${selected:-no}"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "selected"), "yes") << "the drag started on the wall cabinet";
    const auto dragged = cabinet_in(work.path() / "dragged.quorde", 5);
    ASSERT_TRUE(dragged);
    EXPECT_LT(dragged->placement.position.x, 900) << "the drag moved the cabinet 40 points left";
    const auto undone = cabinet_in(file, 5);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->placement.position.x, 1000) << "one undo step takes the whole drag back";
    EXPECT_EQ(undone->placement.position.z, 0);
}

// "Meuble haut" dragged left in the top view and released, then dragged
// again with Ctrl+Z pressed on the way: the key waits for the drag, which
// stays a step of its own, so that one undo takes back the second drag only.
TEST(PointerGestureWindow, CtrlZPressedDuringADragLeavesTheStepBeforeIt) {
    vq::test::ScratchFolder work{"gesture_undo_during_drag"};
    vq::test::ScopedEnvironment environment;
    const std::filesystem::path file = kitchen_setup(work, environment);
    const auto values = run_kitchen(work, R"sh(
click_on "Dessus"; drawn "Aimantation"; settle
xdotool mousemove 640 385; settle
xdotool mousedown 1; sleep 0.3
for x in 636 632 628 624 620; do xdotool mousemove $x 385; sleep 0.2; done
settle; xdotool mouseup 1; settle
save_with_keys; cp "$PROJECT" "$WORK/first.quorde"
xdotool mousedown 1; sleep 0.3
for x in 616 612 608; do xdotool mousemove $x 385; sleep 0.2; done
xdotool key ctrl+z; sleep 0.3
for x in 604 600 596; do xdotool mousemove $x 385; sleep 0.2; done
settle; xdotool mouseup 1; settle
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    const auto first = cabinet_in(work.path() / "first.quorde", 5);
    const auto dragged = cabinet_in(work.path() / "dragged.quorde", 5);
    const auto undone = cabinet_in(file, 5);
    ASSERT_TRUE(first && dragged && undone);
    EXPECT_LT(first->placement.position.x, 1000) << "the first drag moved the cabinet";
    EXPECT_LT(dragged->placement.position.x, first->placement.position.x) << "the second drag moved it on";
    EXPECT_EQ(undone->placement.position.x, first->placement.position.x) << "the undo takes back the second drag only";
}

// The width of "Meuble haut" (550 mm), selected in the project tree, dragged
// to the right in the properties with the same rest halfway.
TEST(PointerGestureWindow, AWidthDraggedInThePropertiesWithARestHalfwayIsUndoneAsOneStep) {
    vq::test::ScratchFolder work{"gesture_number_field"};
    vq::test::ScopedEnvironment environment;
    const std::filesystem::path file = kitchen_setup(work, environment);
    const auto values = run_kitchen(work, R"sh(
set -- $(centres "Meuble haut" | head -1); xdotool mousemove $1 $2 click 1; drawn "Largeur"; rest
field=$(awk -F'\t' '$1 == "texte" && $9 == "550 mm" && $2 > 1160 { printf "%d %d", ($2 + $4) / 2, ($3 + $5) / 2; exit }' "$T")
echo "field=${field:-none}"
set -- $field
xdotool mousemove $1 $2; settle
xdotool mousedown 1; sleep 0.3
for i in 1 2 3 4 5; do xdotool mousemove $(($1 + 3 * i)) $2; sleep 0.2; done
settle; sleep 2
for i in 6 7 8 9 10; do xdotool mousemove $(($1 + 3 * i)) $2; sleep 0.2; done
settle; xdotool mouseup 1; settle
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    ASSERT_NE(vq::test::value_of(values, "field"), "none") << "the width field of the selected cabinet";
    const auto dragged = cabinet_in(work.path() / "dragged.quorde", 5);
    ASSERT_TRUE(dragged);
    EXPECT_GT(dragged->width, 560) << "the drag widened the cabinet";
    const auto undone = cabinet_in(file, 5);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->width, 550) << "one undo step takes the whole drag back";
}

// The wall cabinet "Meuble haut", hung at 1400 mm and selected in the project
// tree, seen from the "Iso" viewpoint, lifted in the 3-D view by its height
// handle (the "⬍" drawn in the view under the cabinet): pressed, raised 12
// points in small steps, brought back to where it was pressed and released.
// The height shown while raised is kept as "raised". The last 4 points back
// and the release are made while the program is held, as a loaded machine
// holds it: both come in its next frame.
TEST(PointerGestureWindow, AWallCabinetLiftedByItsHeightHandleFollowsThePointer) {
    vq::test::ScratchFolder work{"gesture_lift"};
    vq::test::ScopedEnvironment environment;
    const std::filesystem::path file = kitchen_setup(work, environment);
    const auto values = run_kitchen(work, R"sh(
click_on "Iso"; settle
set -- $(centres "Meuble haut" | head -1); xdotool mousemove $1 $2 click 1; drawn "⬍"; settle
handle=$(awk -F'\t' '$1 == "texte" && $9 == "⬍" && $2 > 270 && $2 < 1150 { printf "%d %d", ($2 + $4) / 2, ($3 + $5) / 2; exit }' "$T")
echo "handle=${handle:-none}"
set -- $handle
xdotool mousemove $1 $2; settle
xdotool mousedown 1; sleep 0.3
for i in $(seq 1 12); do xdotool mousemove $1 $(($2 - i)); sleep 0.1; done
settle
raised=$(awk -F'\t' '$1 == "texte" && $9 ~ /^Hauteur du sol [0-9]/ { s = $9; gsub(/[^0-9]/, "", s); print s; exit }' "$T")
echo "raised=${raised:-none}"
for i in $(seq 11 -1 4); do xdotool mousemove $1 $(($2 - i)); sleep 0.1; done
settle; kill -STOP "$pid"; xdotool mousemove $1 $2 mouseup 1; kill -CONT "$pid"; settle
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    ASSERT_NE(vq::test::value_of(values, "handle"), "none") << "the height handle drawn in the 3-D view";
    const std::string raised = vq::test::value_of(values, "raised");
    ASSERT_NE(raised, "none") << "the height shown during the lift";
    EXPECT_GT(std::stod(raised), 1400) << "raised by the pointer";
    const auto back = cabinet_in(work.path() / "dragged.quorde", 5);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->placement.position.y, 1400) << "the pointer back where it was pressed";
}

struct Shift {
    double dx = 0;
    double dy = 0;
    std::size_t labels = 0;  // texts seen once in both pictures
};

// The texts drawn once inside the central area's picture (x 270..1150,
// y 200..850), by their text: their top-left corner.
std::map<std::string, std::pair<double, double>> single_texts(const std::filesystem::path& dump) {
    std::map<std::string, std::pair<double, double>> seen;
    std::map<std::string, int> count;
    for (const vq::test::FrameText& text : vq::test::read_drawn_frame(dump).texts) {
        if (text.x0 < 270 || text.x0 > 1150 || text.y0 < 200 || text.y0 > 850) continue;
        ++count[text.text];
        seen[text.text] = {text.x0, text.y0};
    }
    std::erase_if(seen, [&](const auto& entry) { return count[entry.first] != 1; });
    return seen;
}

// The median movement of the texts found once in both dumps.
Shift median_shift(const std::filesystem::path& before, const std::filesystem::path& after) {
    const auto first = single_texts(before), second = single_texts(after);
    std::vector<double> xs, ys;
    for (const auto& [text, at] : first) {
        const auto moved = second.find(text);
        if (moved == second.end()) continue;
        xs.push_back(moved->second.first - at.first);
        ys.push_back(moved->second.second - at.second);
    }
    if (xs.empty()) return {};
    std::ranges::sort(xs);
    std::ranges::sort(ys);
    return {xs[xs.size() / 2], ys[ys.size() / 2], xs.size()};
}

// The example kitchen's wall cabinet "Meuble haut" is selected with its
// dimension lines shown; the labels of those lines, read from the drawn
// texts, move with the drawing. In the 3-D view's orthographic projection
// every point of the scene moves as the point under the pointer does, so a
// pan moves each label by the pointer's own movement, to the point. Each
// drag starts at rest on the background, its button pressed, then moves in
// small steps as a hand does, and the program rests before the texts are
// kept as "<name>.txt": on a busy machine a program not given a processor
// keeps the frame before its last move on show for longer than `settle`
// waits, and the texts kept would stand one step short of the pointer.
TEST(PointerGestureWindow, AViewDraggedOnItsBackgroundMovesItsDrawingByThePointersWholeMovement) {
    vq::test::ScratchFolder work{"view_navigation"};
    vq::test::ScopedEnvironment environment;
    kitchen_setup(work, environment);
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
keep() { rest; cp "$T" "$WORK/$1.txt"; }
menu_option() { drawn "$1" || { missing="$missing|$1"; return 1; }; set -- $(centres "$1" | tail -1); xdotool mousemove $1 $2 click 1; settle; }
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
# At rest first, as in `run_kitchen`: the tree's rows stand where they stay.
drawn "Conception"; rest
set -- $(centres "Meuble haut" | head -1); xdotool mousemove $1 $2 click 1; settle
click_on "Affichage"; settle
menu_option "Cotations"; menu_option "Projection orthogonale"
xdotool key Escape; xdotool mousemove 1020 250; keep start
# Shift and the primary button: 80 points to the right, 4 at a time.
xdotool keydown shift; xdotool mousedown 1; sleep 0.2
for i in $(seq 1 20); do xdotool mousemove $((1020 + 4 * i)) 250; sleep 0.05; done
xdotool mouseup 1; xdotool keyup shift; keep shift_pan
# The secondary button: 40 points down, 1 at a time.
xdotool mousemove 1100 250; sleep 0.2; xdotool mousedown 3; sleep 0.2
for i in $(seq 1 40); do xdotool mousemove 1100 $((250 + i)); sleep 0.03; done
xdotool mouseup 3; keep secondary_pan
# The top view, dragged on its empty canvas: 60 points up, 3 at a time.
click_on "Dessus"; xdotool mousemove 1100 820; keep top_view
xdotool mousedown 1; sleep 0.2
for i in $(seq 1 20); do xdotool mousemove 1100 $((820 - 3 * i)); sleep 0.05; done
xdotool mouseup 1; keep top_view_pan
kill "$pid"; wait "$pid" 2>/dev/null
echo "missing=${missing:-none}"
)sh");
    ASSERT_EQ(vq::test::value_of(values, "missing"), "none");
    const std::filesystem::path folder = work.path();
    const struct {
        const char* before;
        const char* after;
        double dx, dy;
    } cases[] = {
        {"start", "shift_pan", 80, 0},
        {"shift_pan", "secondary_pan", 0, 40},
        {"top_view", "top_view_pan", 0, -60},
    };
    for (const auto& c : cases) {
        const Shift shift =
            median_shift(folder / (std::string(c.before) + ".txt"), folder / (std::string(c.after) + ".txt"));
        EXPECT_GE(shift.labels, 2u) << c.after << ": the dimension labels seen in both pictures";
        EXPECT_NEAR(shift.dx, c.dx, 1.0) << c.after;
        EXPECT_NEAR(shift.dy, c.dy, 1.0) << c.after;
    }
}

// The example kitchen's file dropped on the middle of a window that shows a
// new project: the window takes the drop and opens the project.
TEST(PointerGestureWindow, AProjectFileDroppedOnTheWindowOpens) {
    vq::test::ScratchFolder work{"gesture_file_drop"};
    vq::test::ScopedEnvironment environment;
    kitchen_setup(work, environment);
    environment.set("DROP", (std::filesystem::path(VQ_BINARY_DIR) / "tests" / "vq_ui_file_drop").string());
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude,
                                    R"sh(
start_program; settle
echo "before=$(xdotool getwindowname "$id")"
"$DROP" "$id" 700 450 "$PROJECT"; echo "drop=$?"
wait_for_title "Cuisine en L — Corvalinde Bêta"; echo "title=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "before"), "Nouveau projet — Corvalinde Bêta");
    EXPECT_EQ(vq::test::value_of(values, "drop"), "0") << "the window takes the drop (1: refused, 3: no answer)";
    EXPECT_EQ(vq::test::value_of(values, "title"), "Cuisine en L — Corvalinde Bêta");
}

}  // namespace pointer_gesture_window_test
