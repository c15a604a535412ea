// The real program under a virtual display, in French, its assistant
// calling in German: the cabinet the assistant made, undone by a call in
// German, leaves the window's status line on its own idle text, with no
// notice popping up in the call's language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "platform/test_environment.h"

namespace assistant_undo_status_window_test {

TEST(AssistantUndoStatusWindow, AnUndoCalledInGermanLeavesTheFrenchIdleText) {
    vq::test::ScratchFolder work{"assistant_undo_status"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_written_project(environment, work.path(), vq::demo_kitchen_in_room());
    environment.set("VQ_LANG", "fr");
    const std::string token(64, 'b');
    const std::uint16_t port = vq::test::free_port();
    std::ofstream(work.path() / "app" / "Corvalinde" / "mcp.json")
        << R"({"enabled": true, "port": )" << port << R"(, "token": ")" << token << "\"}";
    environment.set("URL", "http://127.0.0.1:" + std::to_string(port) + "/mcp");
    environment.set("TOKEN", token);
    environment.set("PORT", std::to_string(port));
    const auto values =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "curl"},
                                    std::string(vq::test::drawn_texts_prelude) + vq::test::mcp_tool_prelude,
                                    R"sh(
open_focused
for i in $(seq 1 1500); do (exec 3<>/dev/tcp/127.0.0.1/$PORT) 2>/dev/null && break; sleep 0.02; done
call create_cabinet '{"width":600,"height":720,"depth":560}' > "$WORK/created.json"
drawn "Meuble modifié par l'assistant IA." && echo "credited=yes" || echo "credited=no"
call undo '{"lang":"de"}' > "$WORK/undone.json"
grep -q '"isError":false\|annul' "$WORK/undone.json" && echo "undone=yes" || echo "undone=no"
drawn "Prêt." && echo "idle=yes" || echo "idle=no"
rest
[ -z "$(starting "Bereit.")" ] && [ -z "$(starting "✔ Bereit.")" ] && echo "german=none" || echo "german=shown"
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "credited"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "undone"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "idle"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "german"), "none");
}

}  // namespace assistant_undo_status_window_test
