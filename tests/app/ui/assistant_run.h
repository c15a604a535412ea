#pragma once
// The real program on a project under a virtual display, with an assistant
// beside it that calls the running program's MCP server through the official
// MCP client.

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "app/mcp/mcp_test_support.h"
#include "app/ui/display_run.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace vq::test {

// The file where the assistant may save the project `name` of a run in `work`.
inline std::filesystem::path assistant_project_file(const std::filesystem::path& work, const std::string& name) {
    return work / "documents" / "Corvalinde" / (name + ".quorde");
}

// `project` saved in its `assistant_project_file`, with the official MCP
// client's steps of `calls` (file name: steps) and "save" (`save_project`)
// beside it; the program is started on it in French at 1500×900 and given
// the keyboard once its title shows the project, then `script` runs after
// `prelude`, with `assistant NAME` calling the steps of NAME (the reply in
// NAME.reply.json). The script starts once the window rests: its first frame
// lays the panels out before the ribbon has measured its height, and on a
// busy machine that frame stays on show for longer than `settle` waits, its
// texts 14 points above where the next frame draws them.
inline std::map<std::string, std::string> run_with_assistant(ScopedEnvironment& environment,
                                                             const std::filesystem::path& work, const Project& project,
                                                             const std::map<std::string, nlohmann::json>& calls,
                                                             const std::string& prelude, const std::string& script) {
    write_settled_user(work, false);
    const std::string token(64, 'a');
    const std::uint16_t port = serve_assistant(work, token);
    const std::filesystem::path file = assistant_project_file(work, project.name);
    std::filesystem::create_directories(file.parent_path());
    {
        const LanguageOverride french(Language::French);
        if (!write_project(project, file)) return {};
    }
    for (const auto& [name, steps] : calls) std::ofstream(work / (name + ".json")) << steps;
    std::ofstream(work / "save.json") << client_call("save_project", nlohmann::json::object());
    use_project_file(environment, work, file);
    environment.set("VQ_LANG", "fr");
    environment.set("VQ_TAILLE", "1500x900");
    environment.set("PORT", std::to_string(port));
    environment.set("TOKEN", token);
    environment.set("CLIENT", (mcp_client_folder() / "session.mjs").string());
    environment.set("TITLE", project.name + " — Corvalinde Bêta");
    static constexpr const char* start_with_assistant = R"sh(
"$PROGRAM" "$PROJECT" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
for i in $(seq 1 1500); do (exec 3<>/dev/tcp/127.0.0.1/$PORT) 2>/dev/null && break; sleep 0.02; done
wait_for_title "$TITLE"
xdotool windowfocus --sync "$id"; rest
assistant() { node "$CLIENT" http "http://127.0.0.1:$PORT/mcp" "$TOKEN" "$WORK/$1.json" > "$WORK/$1.reply.json"; }
)sh";
    return run_under_display(work, design_program(), {"Xvfb", "node", "xdotool", "python3"},
                             std::string(program_start_prelude) + drawn_texts_prelude + start_with_assistant + prelude,
                             script);
}

// A run with the assistant on the demonstration kitchen in its room, named
// "Cuisine", kept in the folder `work`.
class AssistantOnKitchen : public ::testing::Test {
protected:
    explicit AssistantOnKitchen(const std::string& folder) : work(folder) {}

    std::map<std::string, std::string> run_on_kitchen(const std::map<std::string, nlohmann::json>& calls,
                                                      const std::string& prelude, const std::string& script) {
        EXPECT_TRUE(mcp_client_installed()) << "the MCP test client is missing: run scripts/install-deps";
        return run_with_assistant(environment, work.path(), project, calls, prelude, script);
    }

    ScratchFolder work;
    ScopedEnvironment environment;
    Project project = [] {
        Project kitchen = demo_kitchen_in_room();
        kitchen.name = "Cuisine";
        return kitchen;
    }();
};

}  // namespace vq::test
