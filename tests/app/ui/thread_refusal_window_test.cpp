// The real program under a virtual display when the system has no thread
// left for it: none that the program starts through the standard library
// starts (a library preloaded refuses them), those of the display's drivers
// do. The program opens its window, saves over its file, and ends at SIGTERM.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "templates/cabinet_templates.h"

namespace thread_refusal_window_test {

namespace fs = std::filesystem;

// The project goes to disk with one cabinet, the script drives the program through opening,
// duplicating, saving and ending, and prints each outcome as a "name=value" line. The checks below
// read those values, then the saved file itself.
TEST(ThreadRefusalWindow, WithNoThreadToStartTheProgramOpensSavesOverItsFileAndEndsAtSigterm) {
    vq::test::ScratchFolder work{"thread_refusal_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const fs::path projects = work.path() / "documents" / "Corvalinde";
    fs::create_directories(projects);
    const fs::path project = projects / "Cuisine Martin.quorde";
    vq::Project kitchen = vq::new_project_document("Cuisine Martin", vq::MarketRegion::France);
    // A single cabinet, so that the count read back at the end tells the edited file from this
    // one: 1 before the save, 2 after it.
    kitchen.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Bas 600", 600, 820, 560, 100));
    ASSERT_TRUE(vq::write_project(kitchen, project));
    const fs::path refusing = fs::path(VQ_BINARY_DIR) / "tests" / "libvq_std_threads_refused.so";
    // The dynamic loader only warns about a preloaded library it cannot find and runs the program
    // anyway: without this check the threads would start as usual and the test would prove
    // nothing.
    ASSERT_TRUE(fs::exists(refusing)) << refusing << " is not built";

    vq::test::use_test_folders(environment, work.path());
    // Read by the script as $PROJECT and $REFUSING. The preload is set there on the program's own
    // command, so the tools the script runs keep their threads.
    environment.set("PROJECT", project.string());
    environment.set("REFUSING", refusing.string());

    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "compare"},
                                    std::string(vq::test::window_parts_prelude) + R"sh(
# The title once it reads $1 (within 20 s).
title_is() {
  local end=$((SECONDS + 20))
  while [ $SECONDS -lt $end ]; do [ "$(xdotool getwindowname "$id")" = "$1" ] && echo yes && return; sleep 0.05; done
  echo "no: $(xdotool getwindowname "$id")"
}
)sh",
                                    R"sh(
LD_PRELOAD="$REFUSING" VQ_STD_THREADS_REFUSED=1 "$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
[ -n "$id" ] && echo "window=yes" || { echo "window=no"; kill -9 "$pid"; wait "$pid"; echo "start_exit=$?"; exit 0; }
xdotool windowfocus --sync "$id" 2>/dev/null
echo "opened=$(title_is 'Cuisine Martin — Corvalinde Bêta')"
# The cabinet selected in the tree, duplicated with the pointer over the tree, saved.
changing 320x200+1165+370 xdotool mousemove 56 253 click 1
xdotool mousemove 100 500 key ctrl+d
echo "edited=$(title_is 'Cuisine Martin* — Corvalinde Bêta')"
xdotool key ctrl+s
echo "saved=$(title_is 'Cuisine Martin — Corvalinde Bêta')"
kill -TERM "$pid"
# Ended once it is gone or a zombie waiting to be waited for (within 10 s).
# The first look that finds it ended is the answer: the shell may reap it
# between two looks, and a second look would then find neither.
ended() { [ ! -e "/proc/$pid" ] || [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = Z ]; }
ended=no
for i in $(seq 1 100); do ended && { ended=yes; break; }; sleep 0.1; done
echo "ended=$ended"; [ "$ended" = yes ] || kill -9 "$pid"
wait "$pid"; echo "exit=$?"
)sh");
    // Without a window the script stops early, and the later values are never printed. The exit
    // status shown is then 137 (128 + 9) if the program was still running when killed, otherwise
    // its own.
    EXPECT_EQ(vq::test::value_of(values, "window"), "yes") << "exit " << vq::test::value_of(values, "start_exit");
    EXPECT_EQ(vq::test::value_of(values, "opened"), "yes");
    // The saved title is the same as the opened one, so the asterisk has to be seen in between:
    // otherwise the wait for the saved title could succeed before anything was saved.
    EXPECT_EQ(vq::test::value_of(values, "edited"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "saved"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "ended"), "yes");
    // The shell reports 128 + 15 for a process that SIGTERM ended; one killed after the ten
    // seconds' wait would give 137.
    EXPECT_EQ(vq::test::value_of(values, "exit"), "143");  // ended by the signal itself
    const auto saved = vq::parse_project_file(project);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cabinets.size(), 2u);
}

}  // namespace thread_refusal_window_test
