// Extension commands run from the real program's ribbon under a virtual
// display, with the mouse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ui/display_run.h"

namespace extension_commands_window_test {

// A command that notifies in a loop: the window goes on drawing and shows
// the newest 400 notices at once, not a hundred thousand of them.
TEST(ExtensionCommandsWindow, ACommandThatNotifiesInALoopLeavesTheWindowResponsive) {
    vq::test::ScratchFolder work{"extension_commands_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::record_drawn_texts(environment, work.path());
    vq::test::write_settled_user(work.path(), false);
    const std::filesystem::path extension = work.path() / "extensions" / "avis";
    std::filesystem::create_directories(extension);
    std::ofstream(extension / "extension.json")
        << R"({"id": "avis", "name": "Avis", "commands": [{"id": "a", "label": "Avertir", "script": "a.lua"}]})";
    std::ofstream(extension / "a.lua") << "function run() for i = 1, 100000 do notify('avis ' .. i) end end\n";
    environment.set("VQ_EXTENSIONS_DIR", (work.path() / "extensions").string());

    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
start_program
# The ribbon's button, its icon above the label, hovered before the click.
drawn "Avertir" || missing="Avertir"
set -- $(centres "Avertir" | head -1)
xdotool mousemove 700 500; sleep 0.3; xdotool mousemove "$1" $(($2 - 16)); sleep 0.3; xdotool click 1
start=$SECONDS
notices() { awk -F'\t' '$1 == "texte" && index($9, "avis ") > 0' "$T"; }
for i in $(seq 1 300); do [ -n "$(notices)" ] && break; sleep 0.1; done
[ -n "$(notices)" ] && echo "shown_after=$((SECONDS - start))"
# The stack runs from the oldest kept notice down.
echo "first=$(notices | head -1 | awk -F'\t' '{ print $9 }')"
kill "$pid"; wait "$pid" 2>/dev/null
echo "missing=$missing"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    ASSERT_NE(vq::test::value_of(values, "shown_after"), "") << "no notice was drawn";
    EXPECT_LE(std::stoi(vq::test::value_of(values, "shown_after")), 5);
    EXPECT_EQ(vq::test::value_of(values, "first"), "✔ avis 99601");
}

}  // namespace extension_commands_window_test
