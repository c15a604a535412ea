// The unsaved mark of the window's title as the real program under a virtual
// display shows it: an assistant's edit through the official MCP client marks
// the project, the undo key takes the mark away again, and the assistant's
// save leaves none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "platform/process.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace unsaved_mark_window_test {

using nlohmann::json;
using vq::test::client_call;
namespace fs = std::filesystem;

// Starts the real program on a saved project and drives it from a shell script, which sends edits
// and a save through the MCP client and the undo key through xdotool. The script prints the window
// title as name=value lines after each step, and the expectations compare those lines once it has
// ended. The order matters: undo puts the first edit back, so that sending the same edit again is
// a new change for the save to clear.
TEST(UnsavedMarkWindow, AnAssistantsEditMarksTheTitleUntilUndoneOrSaved) {
    ASSERT_TRUE(vq::test::mcp_client_installed())
        << "the MCP test client is missing: run scripts/install-deps";
    vq::test::ScratchFolder work{"unsaved_mark"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    const std::string token(64, 'a');
    const std::uint16_t port = vq::test::serve_assistant(work.path(), token);
    const fs::path file = work.path() / "Cuisine.quorde";
    vq::Project project = vq::demo_kitchen_in_room();
    project.name = "Cuisine";
    {
        // The override lasts only for this block, while the project is written. The program runs
        // as a separate process, which gets its language from VQ_LANG below.
        const vq::LanguageOverride french(vq::Language::French);
        ASSERT_TRUE(vq::write_project(project, file));
    }
    const std::uint32_t id = project.cabinets.at(0).id;
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // script reads it. The width sent is absolute: a cabinet 600 wide is asked to become 650, both
    // times the script sends this file.
    std::ofstream(work.path() / "edit.json")
        << client_call("update_cabinet", {{"id", id}, {"width", project.cabinets[0].width + 50}});
    std::ofstream(work.path() / "save.json") << client_call("save_project", json::object());
    vq::test::use_test_folders(environment, work.path());
    environment.set("VQ_LANG", "fr");
    environment.set("PROJECT", file.string());
    environment.set("PORT", std::to_string(port));
    environment.set("TOKEN", token);
    environment.set("CLIENT", (vq::test::mcp_client_folder() / "session.mjs").string());
    // The loop tries the port up to 1500 times, 0.02 s apart, so for at least 30 s, because a
    // client call made before the server listens would fail.
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(),
                                                    {"Xvfb", "node", "xdotool"}, vq::test::program_start_prelude, R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
for i in $(seq 1 1500); do (exec 3<>/dev/tcp/127.0.0.1/$PORT) 2>/dev/null && break; sleep 0.02; done
assistant() { node "$CLIENT" http "http://127.0.0.1:$PORT/mcp" "$TOKEN" "$WORK/$1.json" > "$WORK/$1.reply.json"; }
wait_for_title 'Cuisine — Corvalinde Bêta'; echo "opened=$(xdotool getwindowname "$id")"
assistant edit; wait_for_title 'Cuisine* — Corvalinde Bêta'; echo "edited=$(xdotool getwindowname "$id")"
xdotool mousemove 700 400; xdotool key ctrl+z
wait_for_title 'Cuisine — Corvalinde Bêta'; echo "undone=$(xdotool getwindowname "$id")"
assistant edit; wait_for_title 'Cuisine* — Corvalinde Bêta'; echo "edited_again=$(xdotool getwindowname "$id")"
assistant save; wait_for_title 'Cuisine — Corvalinde Bêta'; echo "saved=$(xdotool getwindowname "$id")"
kill -KILL "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    // The script prints this key last, so its presence shows that every step before it was passed
    // through.
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(vq::test::value_of(values, "opened"), "Cuisine — Corvalinde Bêta");
    EXPECT_EQ(vq::test::value_of(values, "edited"), "Cuisine* — Corvalinde Bêta");
    EXPECT_EQ(vq::test::value_of(values, "undone"), "Cuisine — Corvalinde Bêta");
    EXPECT_EQ(vq::test::value_of(values, "edited_again"), "Cuisine* — Corvalinde Bêta");
    EXPECT_EQ(vq::test::value_of(values, "saved"), "Cuisine — Corvalinde Bêta");
    std::ifstream saved(work.path() / "save.reply.json");
    // With false as third argument, a missing or malformed reply gives a discarded value instead
    // of an exception. That value is no array, so the next assertion stops the test before
    // replies[1] is read.
    const json replies = json::parse(saved, nullptr, false);
    ASSERT_TRUE(replies.is_array() && replies.size() == 2) << replies;
    EXPECT_EQ(replies[1]["isError"], false) << replies[1];
}

}  // namespace unsaved_mark_window_test
