// The real program under a virtual display: a width typed in the properties
// panel while an assistant's call, through the official MCP client, selects
// another cabinet before the typing ends. The result is read from the file
// the assistant then saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/ui/display_run.h"
#include "format/language.h"
#include "platform/test_environment.h"
#include "project/open_project.h"
#include "project/project_writer.h"

namespace assistant_while_typing_window_test {

using nlohmann::json;
using vq::test::client_call;
namespace fs = std::filesystem;

// A cabinet added and duplicated, the copy selected; 700 typed into its width;
// the assistant selects the first one; Enter. The typing ended when the
// field went away with the second cabinet: its width is 700, the first
// cabinet's is as it was, also after the Enter.
TEST(AssistantWhileTyping, TheWidthTypedGoesToTheCabinetItWasTypedForWhenTheAssistantSelectsAnother) {
    vq::test::ScratchFolder work{"assistant_while_typing"};
    vq::test::ScopedEnvironment environment;
    ASSERT_TRUE(vq::test::mcp_client_installed()) << "the MCP test client is missing: run scripts/install-deps";
    vq::test::write_settled_user(work.path(), false);
    const std::string token(64, 'a');
    const std::uint16_t port = vq::test::serve_assistant(work.path(), token);
    const fs::path file = work.path() / "documents" / "Corvalinde" / "Champs.quorde";
    fs::create_directories(file.parent_path());
    {
        const vq::LanguageOverride french(vq::Language::French);
        vq::Project project;
        project.name = "Champs";
        ASSERT_TRUE(vq::write_project(project, file));
    }
    std::ofstream(work.path() / "select.json") << client_call("show_in_app", {{"cabinet_id", 1}});
    std::ofstream(work.path() / "save.json") << client_call("save_project", json::object());
    vq::test::use_project_file(environment, work.path(), file);
    environment.set("VQ_LANG", "fr");
    environment.set("VQ_TAILLE", "1500x900");
    environment.set("PORT", std::to_string(port));
    environment.set("TOKEN", token);
    environment.set("CLIENT", (vq::test::mcp_client_folder() / "session.mjs").string());
    const auto values = vq::test::run_under_display(
        work.path(), vq::test::design_program(), {"Xvfb", "node", "xdotool"},
        std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
assistant() { node "$CLIENT" http "http://127.0.0.1:$PORT/mcp" "$TOKEN" "$WORK/$1.json" > "$WORK/$1.reply.json"; }
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
for i in $(seq 1 1500); do (exec 3<>/dev/tcp/127.0.0.1/$PORT) 2>/dev/null && break; sleep 0.02; done
wait_for_title 'Champs — Corvalinde'
xdotool windowfocus --sync "$id"; settle
click_on "Ajouter un meuble bas à portes"; settle
aside; xdotool key ctrl+d; drawn "Meuble dupliqué." || missing="$missing|duplicate"; settle
click_on "600 mm"; settle
xdotool key ctrl+a; xdotool type --delay 40 700; drawn "700"
assistant select; settle
xdotool key Return; settle
assistant save
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    const auto saved = vq::parse_project_file(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cabinets.size(), 2u);
    EXPECT_EQ(saved->cabinets[0].id, 1u);
    EXPECT_EQ(saved->cabinets[0].width, 600.0);
    EXPECT_EQ(saved->cabinets[1].width, 700.0);
}

}  // namespace assistant_while_typing_window_test
