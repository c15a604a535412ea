// A recent project chosen on the welcome screen of the real program under a
// virtual display, while the open project has unsaved changes: the recent
// list changes before the user answers the unsaved-changes question, as when
// an assistant, through the official MCP client, saves the project under
// another name meanwhile.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace welcome_recent_window_test {

using nlohmann::json;
using vq::test::client_call;
namespace fs = std::filesystem;

// "Ne pas enregistrer" opens the project that was clicked, not the one that
// has since taken its place in the list.
TEST(WelcomeRecentWindow, TheAnswerOpensTheProjectClickedAfterTheListChanged) {
    // Asserted before anything is written or started, so a machine without the client stops here
    // with the command to run.
    ASSERT_TRUE(vq::test::mcp_client_installed())
        << "the MCP test client is missing: run scripts/install-deps";
    vq::test::ScratchFolder work{"welcome_recent"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const std::string token(64, 'a');
    const std::uint16_t port = vq::test::serve_assistant(work.path(), token);
    const fs::path folder = work.path() / "documents" / "Corvalinde";
    fs::create_directories(folder);
    vq::Project project = vq::demo_kitchen_in_room();
    {
        // The override covers only the writing of the two files, in this process. The program is a
        // process of its own and gets its language from `VQ_LANG` below.
        const vq::LanguageOverride french(vq::Language::French);
        project.name = "Cuisine";
        // Both files hold the same kitchen and differ in the project's name, which is what the
        // window title later tells apart.
        ASSERT_TRUE(vq::write_project(project, folder / "Cuisine.quorde"));
        project.name = "Atelier";
        ASSERT_TRUE(vq::write_project(project, folder / "Atelier.quorde"));
    }
    const fs::path settings = work.path() / "app" / "Corvalinde" / "settings.json";
    // The settings are parsed whole so that the other values are written back unchanged. The
    // reading stream closes at the end of this statement, before the next ones truncate the same
    // file.
    json values = json::parse(std::ifstream(settings));
    // "Atelier" stands at index 1. Once "Copie" enters at the front, index 1 is "Cuisine": a
    // choice remembered by its position alone would then open the wrong project.
    values["recent"] = {(folder / "Cuisine.quorde").string(), (folder / "Atelier.quorde").string()};
    std::ofstream(settings) << values.dump(2);
    // Adding 50 to the current width guarantees a real change, which the star in the title
    // confirms. `at(0)` throws if the kitchen has no cabinet, before the unchecked `[0]` is
    // reached.
    std::ofstream(work.path() / "edit.json") << client_call(
        "update_cabinet", {{"id", project.cabinets.at(0).id}, {"width", project.cabinets[0].width + 50}});
    // Sent while the question is on show. The script waits for the star to leave the title before
    // it answers, so the list has changed by then; the title still says "Cuisine" because only the
    // path is new.
    std::ofstream(work.path() / "save_as.json")
        << client_call("save_project", {{"path", (folder / "Copie.quorde").string()}});
    vq::test::use_project_file(environment, work.path(), folder / "Cuisine.quorde");
    environment.set("VQ_LANG", "fr");
    // The script is a raw string with nothing inserted into it, so the port, token and client path
    // reach it through the environment.
    environment.set("PORT", std::to_string(port));
    environment.set("TOKEN", token);
    environment.set("CLIENT", (vq::test::mcp_client_folder() / "session.mjs").string());
    const auto result =
        vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "node", "xdotool"},
                                    std::string(vq::test::program_start_prelude) + vq::test::drawn_texts_prelude, R"sh(
open_focused
for i in $(seq 1 1500); do (exec 3<>/dev/tcp/127.0.0.1/$PORT) 2>/dev/null && break; sleep 0.02; done
assistant() { node "$CLIENT" http "http://127.0.0.1:$PORT/mcp" "$TOKEN" "$WORK/$1.json" > "$WORK/$1.reply.json"; }
assistant edit; wait_for_title 'Cuisine* — Corvalinde Bêta'
click_on "Fichier"; settle
# `rest`, not `settle`: the welcome panel is measured hidden in the frame it
# opens, and a program not given a processor keeps that frame, or the one
# before the click, on show for longer than `settle` waits.
click_on "Accueil…"; rest
# A recent project's button reads its icon, then its name.
ending() { awk -F'\t' -v t="$1" '$1 == "texte" { n = length($9) - length(t); if (n > 0 && substr($9, n + 1) == t) { printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2; exit } }' "$T"; }
click_found ending " Atelier"; settle
drawn "Ne pas enregistrer" || missing="$missing|question"
assistant save_as; wait_for_title 'Cuisine — Corvalinde Bêta'
click_on "Ne pas enregistrer"
wait_for_title 'Atelier — Corvalinde Bêta'
echo "title=$(xdotool getwindowname "$id")"
end_run
)sh");
    // Without "done" the script stopped early and the two values below would prove nothing, hence
    // the assertion.
    ASSERT_EQ(result.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(result, "missing"), "");
    EXPECT_EQ(vq::test::value_of(result, "title"), "Atelier — Corvalinde Bêta");
}

}  // namespace welcome_recent_window_test
