// The real program under a virtual display: the assistant window opened
// from the ribbon, a client chosen, its configuration shown without the
// token, and its "Copier" button putting the configuration, token included,
// on the clipboard that another program reads (xclip).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "platform/test_environment.h"

namespace assistant_window_copy_test {

// The script prints its findings as key=value lines, and the expectations after the run read them
// back. The configuration is examined on screen before "Copier" is clicked, and the clipboard
// after it.
TEST(AssistantWindowCopy, CopierPutsTheConfigurationWithItsTokenOnTheClipboard) {
    vq::test::ScratchFolder work{"assistant_window_copy"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(), vq::demo_kitchen_in_room());
    environment.set("VQ_LANG", "fr");
    const std::string token = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    // The stream creates the file but not its folder, which must exist by now. The temporary
    // closes at the end of the statement, so the whole file is on disk before the program starts.
    std::ofstream(work.path() / "app" / "Corvalinde" / "mcp.json")
        << R"({"enabled": false, "port": 38901, "token": ")" << token << R"("})";
    // The script searches both the drawn texts and the copied text for this same value.
    environment.set("TOKEN", token);
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "xclip"},
                                    std::string(vq::test::drawn_texts_prelude) + vq::test::containing_texts_prelude,
                                    R"sh(
open_focused
# The ribbon's button, its icon above its label.
x=$(awk -F'\t' '$1 == "texte" && $9 == "IA" && $3 < 110 { printf "%d\n", ($2 + $4) / 2; exit }' "$T")
[ -n "$x" ] || { missing="$missing|IA"; x=0; }
xdotool mousemove "$x" 62 click 1; aside; rest
click_on "Autre client MCP"; aside; rest
[ -n "$(containing "Bearer <jeton>")" ] && echo "placeholder=yes" || echo "placeholder=no"
[ -n "$(containing "$TOKEN")" ] && echo "token_shown=yes" || echo "token_shown=no"
click_on "Copier"
told=no
for i in $(seq 1 50); do
  [ -n "$(containing "Configuration copiée dans le presse-papiers.")" ] && told=yes && break
  sleep 0.1
done
echo "told=$told"
xclip -selection clipboard -o > "$WORK/copied.txt" 2>/dev/null
grep -q "Bearer $TOKEN" "$WORK/copied.txt" && echo "copied=yes" || echo "copied=no"
end_run
)sh");
    // A run that stopped early would make the other answers meaningless, so this one ends the
    // test.
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    // The script adds "|IA" here when it finds no such label in the ribbon, and then clicks at x =
    // 0.
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "placeholder"), "yes");
    // The placeholder found above shows that the configuration was drawn, so "no" here cannot come
    // from an empty window.
    EXPECT_EQ(vq::test::value_of(values, "token_shown"), "no");
    // Polled up to 50 times, 0.1 s apart, since the message may take several frames to appear.
    EXPECT_EQ(vq::test::value_of(values, "told"), "yes");
    // An X11 selection is served by the program that owns it, so xclip reads it before the run
    // ends.
    EXPECT_EQ(vq::test::value_of(values, "copied"), "yes");
}

}  // namespace assistant_window_copy_test
