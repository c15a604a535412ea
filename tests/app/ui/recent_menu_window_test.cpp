// The File menu's recent projects as the real program under a virtual display
// shows them, driven with real key and pointer events.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app_test_files.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"

namespace recent_menu_window_test {

namespace fs = std::filesystem;

// A missing project's row carries a "✕" at the menu's right edge: moving the
// pointer over the submenu must leave the submenu as wide as it opened.
TEST(RecentMenuWindow, TheSubmenuKeepsItsWidthWhileThePointerMovesOverIt) {
    vq::test::ScratchFolder work{"recent_menu"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const fs::path present = work.path() / "Cuisine.quorde";
    // The file only has to exist for its row to count as present; this test never opens it.
    std::ofstream(present) << "{}";
    const fs::path settings = work.path() / "app" / "Corvalinde" / "settings.json";
    // Only "recent" is replaced below, so the other settings of the settled user stay. Parsing
    // throws on an absent or empty file, hence `write_settled_user` first.
    nlohmann::json values = nlohmann::json::parse(std::ifstream(settings));
    // "Perdu.quorde" is never created, which is what gives its row the "✕". Two plain strings in
    // braces make a JSON array.
    values["recent"] = {(work.path() / "Perdu.quorde").string(), present.string()};
    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk before the program starts.
    std::ofstream(settings) << values.dump(2);
    vq::test::use_test_folders(environment, work.path());
    vq::test::record_drawn_texts(environment, work.path());
    // `cross_x` prints the left edge of the first "✕" drawn. It is read once when the submenu has
    // settled, then again after twelve pointer moves over the "Cuisine" row, at 6, 12 and 0 pixels
    // below the row's centre in turn. A submenu that grew under the pointer would carry its
    // right-aligned cross along and change the second reading.
    const auto result = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
start_program
xdotool windowfocus --sync "$id"
settle
cross_x() { awk -F'\t' '$1 == "texte" && $9 == "✕" { print $2; exit }' "$T"; }
xdotool key alt+f
drawn "Fichiers récents" || echo "missing=menu"
set -- $(centres "Fichiers récents" | head -1)
xdotool mousemove "$1" "$2"; sleep 0.3; xdotool mousemove $(($1 + 8)) "$2"
drawn "✕" || echo "missing=cross"
settle
echo "opened=$(cross_x)"
set -- $(starting "Cuisine" | head -1)
for i in $(seq 1 12); do xdotool mousemove "$1" $(($2 + i % 3 * 6)); sleep 0.1; done
settle
echo "moved=$(cross_x)"
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    // "done" is printed last, so a script that broke off early stops the test here instead of
    // failing on values it never wrote.
    ASSERT_EQ(vq::test::value_of(result, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(result, "missing"), "");
    // Without this, a cross that was never drawn would leave both readings empty, and the
    // comparison below would pass.
    EXPECT_FALSE(vq::test::value_of(result, "opened").empty());
    EXPECT_EQ(vq::test::value_of(result, "moved"), vq::test::value_of(result, "opened"));
}

// A recent project clicked in the submenu opens; with unsaved changes, after
// the question, answered "Ne pas enregistrer", and the open project's file
// is left as it was.
TEST(RecentMenuWindow, AClickedProjectOpensAfterTheQuestionWhenThereIsOne) {
    vq::test::ScratchFolder work{"recent_menu_open"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const fs::path kitchen = vq::test::write_named_project(work.path(), "Cuisine");
    const fs::path workshop = vq::test::write_named_project(work.path(), "Atelier");
    const fs::path settings = work.path() / "app" / "Corvalinde" / "settings.json";
    nlohmann::json values = nlohmann::json::parse(std::ifstream(settings));
    // Both files exist here, so either row can be opened.
    values["recent"] = {workshop.string(), kitchen.string()};
    std::ofstream(settings) << values.dump(2);
    vq::test::use_test_folders(environment, work.path());
    vq::test::record_drawn_texts(environment, work.path());
    // The script starts the program on this file, so "Cuisine" is the open project when "Atelier"
    // is first asked for.
    environment.set("PROJECT", kitchen.string());
    // `open_recent` copies its argument to `name` first, because `set --` then overwrites `$1`
    // with coordinates. The first switch happens with nothing changed and must need no answer. The
    // script then types into the name field and waits for the title with its star: asking for
    // "Cuisine" before the change has registered would raise no question, and the click on "Ne pas
    // enregistrer" would find nothing.
    const auto result =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "compare"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
wait_for_socket; wait_for_title "Cuisine — Corvalinde Bêta"
xdotool windowfocus --sync "$id"
settle
open_recent() {
  name=$1
  xdotool key alt+f
  drawn "Fichiers récents" || missing="$missing|menu"
  set -- $(centres "Fichiers récents" | head -1)
  xdotool mousemove "$1" "$2"; sleep 0.3; xdotool mousemove $(($1 + 8)) "$2"
  drawn "$name" || missing="$missing|$name"; settle
  set -- $(starting "$name" | head -1); xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click 1
}
open_recent Atelier
wait_for_title "Atelier — Corvalinde Bêta"; echo "clean=$(xdotool getwindowname "$id")"
# The name changed in its field, then the other project asked for.
xdotool mousemove 230 195 click 1; sleep 0.5; xdotool type " Martin"; xdotool key Return
wait_for_title "Atelier Martin* — Corvalinde Bêta"; at_rest "$WORK/rest.png"
open_recent Cuisine
click_on "Ne pas enregistrer"
wait_for_title "Cuisine — Corvalinde Bêta"; echo "answered=$(xdotool getwindowname "$id")"
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(result, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(result, "missing"), "");
    EXPECT_EQ(vq::test::value_of(result, "clean"), "Atelier — Corvalinde Bêta");
    // The title last read "Atelier Martin*", so "Cuisine" here can only come from the second
    // switch, not from the start of the run.
    EXPECT_EQ(vq::test::value_of(result, "answered"), "Cuisine — Corvalinde Bêta");
    // Read back from disk, since the window's title says nothing about what was written to the
    // file being left.
    const auto left = vq::parse_project_file(workshop);
    // Stops here if the file no longer parses, as `left` is dereferenced next.
    ASSERT_TRUE(left);
    // Had the typed change been saved, the name would be "Atelier Martin".
    EXPECT_EQ(left->name, "Atelier") << "« Ne pas enregistrer » left the file as it was";
}

}  // namespace recent_menu_window_test
