// The real program under a virtual display: gestures of the pointer as a
// user makes them. Those that hold a widget while they change the project
// (a cabinet dragged in the top view, a number dragged in the properties),
// each with a rest halfway, then undone with one Ctrl+Z, read back from the
// saved project; and a project file dropped on the window from a file
// manager.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/state/demo_projects.h"
#include "app/ui/display_run.h"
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
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_settled_user(work.path(), false);
    vq::test::record_drawn_texts(environment, work.path());
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    EXPECT_TRUE(vq::write_project(*vq::build_demo_project("L", vq::MarketRegion::France), file));
    environment.set("PROJECT", file.string());
    environment.set("VQ_THEME", "light");
    return file;
}

// The program started on $PROJECT runs `script`, then the project is saved
// (kept as "dragged.quorde"), one Ctrl+Z pressed and the project saved again.
std::map<std::string, std::string> run_kitchen(const vq::test::ScratchFolder& work, const std::string& script) {
    return vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                       vq::test::drawn_texts_prelude, std::string(R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
drawn "Conception"; settle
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

// The width of "Meuble haut" (550 mm), selected in the project tree, dragged
// to the right in the properties with the same rest halfway.
TEST(PointerGestureWindow, AWidthDraggedInThePropertiesWithARestHalfwayIsUndoneAsOneStep) {
    vq::test::ScratchFolder work{"gesture_number_field"};
    vq::test::ScopedEnvironment environment;
    const std::filesystem::path file = kitchen_setup(work, environment);
    const auto values = run_kitchen(work, R"sh(
set -- $(centres "Meuble haut" | head -1); xdotool mousemove $1 $2 click 1; drawn "Largeur"; settle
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

// The example kitchen's file dropped on the middle of a window that shows a
// new project: the window takes the drop and opens the project.
TEST(PointerGestureWindow, AProjectFileDroppedOnTheWindowOpens) {
    vq::test::ScratchFolder work{"gesture_file_drop"};
    vq::test::ScopedEnvironment environment;
    kitchen_setup(work, environment);
    environment.set("DROP", (std::filesystem::path(VQ_BINARY_DIR) / "tests" / "vq_ui_file_drop").string());
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    std::string(vq::test::program_start_prelude) +
                                                        vq::test::drawn_texts_prelude,
                                                    R"sh(
start_program; settle
echo "before=$(xdotool getwindowname "$id")"
"$DROP" "$id" 700 450 "$PROJECT"; echo "drop=$?"
wait_for_title "Cuisine en L — Corvalinde"; echo "title=$(xdotool getwindowname "$id")"
kill -TERM "$pid"; wait "$pid"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "before"), "Nouveau projet — Corvalinde");
    EXPECT_EQ(vq::test::value_of(values, "drop"), "0") << "the window takes the drop (1: refused, 3: no answer)";
    EXPECT_EQ(vq::test::value_of(values, "title"), "Cuisine en L — Corvalinde");
}

}  // namespace pointer_gesture_window_test
