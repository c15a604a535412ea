// The real program under a virtual display, started on a project whose name,
// read from its file, runs to millions of characters.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace long_name_window_test {

// The window system refused a title of the whole name, and the program ended
// at its first frame.
TEST(LongNameWindow, AProjectOfAnyNameOpensAndStaysOpen) {
    vq::test::ScratchFolder work{"long_name_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_settled_user(work.path(), false);
    vq::Project project = vq::test::full_project();
    project.name = std::string(20'000'000, 'x');
    const std::filesystem::path file = work.path() / "Cuisine.quorde";
    ASSERT_TRUE(vq::write_project(project, file));
    environment.set("PROJECT", file.string());
    const std::map<std::string, std::string> values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"}, "", R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
for i in $(seq 1 150); do
  case "$(xdotool getwindowname "$id" 2>/dev/null)" in xxxxxxxxxx*) break ;; esac
  sleep 0.1
done
sleep 2
kill -0 "$pid" 2>/dev/null && echo "alive=yes"
title=$(xdotool getwindowname "$id" 2>/dev/null)
echo "title_bytes=$(printf %s "$title" | wc -c)"
echo "title_start=$(printf %s "$title" | head -c 12)"
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "alive"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "title_start"), "xxxxxxxxxxxx");
    EXPECT_LT(std::stoul("0" + vq::test::value_of(values, "title_bytes")), 300u);
}

}  // namespace long_name_window_test
