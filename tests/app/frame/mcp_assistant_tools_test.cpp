/*
 * Drives the application's MCP server from a Node client process and checks both what the client
 * receives and what the application holds afterwards. Each test builds a JSON list of steps,
 * session() plays it over one connection, and the results come back in step order behind an entry
 * for the connection itself. Application state such as the history, the recent files and the
 * project name is reached through interface->run, because the interface thread is serving calls
 * meanwhile. The tests cover undo history, a rendered picture, the limits on project paths and
 * arguments of the wrong type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "app/frame/frame_update.h"
#include "app/mcp/mcp_test_support.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "format/language.h"
#include "model/texture_base64.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

// The cabinet, picture and project-file tools as an assistant reaches them:
// the official MCP TypeScript client over HTTP, the frame loop running the
// calls on its interface thread.

namespace mcp_assistant_tools_test {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path client_script = fs::path(VQ_SOURCE_DIR) / "tests" / "mcp-client" / "session.mjs";

class AssistantTools : public ::testing::Test {
protected:
    // Folders and port are settled before the server starts. If an ASSERT fails on the way,
    // TearDown still runs, possibly with no interface thread.
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        ASSERT_TRUE(fs::exists(client_script.parent_path() / "node_modules" / "@modelcontextprotocol" / "sdk"))
            << "the MCP test client is missing: run scripts/install-deps";
        ASSERT_TRUE(vq::find_program("node")) << "node is missing: run scripts/install-deps";
        vq::init_app_shell(app, {}, 0.0);
        vq::set_interface_language(vq::Language::French);
        // Done while no other thread uses app yet. The tests count on starting from a project
        // without cabinets and with nothing to undo.
        vq::new_project(app);
        app.mcp.port = vq::test::free_port();
        app.mcp.enabled = true;
        vq::mcp::save_mcp_settings(app.mcp);
        // The captured this lets the wake find interface later; it is empty until the next
        // statement, so no background work may finish before then.
        app.work.set_wake([this] { interface->wake(); });
        interface.emplace([this] { vq::run_mcp_server(app); });
        bool up = false;
        // The server pointer is polled on the interface thread, every 5 ms for at most 400 tries,
        // about two seconds.
        for (int attempt = 0; attempt < 400 && !up; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            interface->run([&] { up = app.mcp.server != nullptr; });
        }
        ASSERT_TRUE(up) << app.mcp.last_error;
    }
    void TearDown() override {
        // Stopping needs the interface thread alive to run the call, hence before the reset.
        if (interface) interface->run([this] { vq::mcp::stop_mcp_server(app.mcp); });
        interface.reset();
        vq::set_documents_root(std::nullopt);
    }
    // The client's results of `steps` (the connection first), or null.
    json session(const json& steps) {
        const fs::path file = scratch.path() / "steps.json";
        // The temporary stream closes at the end of the statement, so the steps are complete on
        // disk before node reads them.
        std::ofstream(file) << steps.dump();
        const auto run = vq::run_program({"node", client_script.string(), "http",
                                          "http://127.0.0.1:" + std::to_string(app.mcp.port) + "/mcp", app.mcp.token,
                                          file.string()});
        // Both null and the discarded value that unreadable output parses to fail is_array(),
        // which is what the tests check first.
        if (!run || run->exit_code != 0) return nullptr;
        return json::parse(run->output, nullptr, false);
    }
    static json call(std::string name, json arguments = json::object()) {
        return {{"do", "callTool"}, {"name", std::move(name)}, {"arguments", std::move(arguments)}};
    }
    // For tools that answer with JSON as text. The result must have a first content entry, as
    // these lookups do not check for a missing key.
    static json reply(const json& result) {
        return json::parse(result["content"][0]["text"].get<std::string>(), nullptr, false);
    }

    // Members are destroyed in reverse order, so the interface thread goes before the app it works
    // on, and the scratch folder last.
    vq::test::ScratchFolder scratch{"assistant-tools"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
    std::optional<vq::test::InterfaceThread> interface;
};

TEST_F(AssistantTools, ACreationIsUndoneAndRedoneInTheSessionsOwnHistory) {
    const json results = session({call("create_cabinet", {{"template", "base_doors"}}), call("get_project"),
                                  call("undo"), call("get_project"), call("redo"), call("get_project")});
    // Six calls plus the connection: the creation is result 1, and the project is read at 2, 4 and
    // 6, after the creation, the undo and the redo.
    ASSERT_TRUE(results.is_array() && results.size() == 7) << results;
    // The default of true makes a reply without isError, such as a protocol error, count as a
    // failure.
    for (std::size_t i = 1; i < results.size(); ++i) EXPECT_EQ(results[i].value("isError", true), false) << results[i];
    EXPECT_EQ(reply(results[1])["created"]["id"], 1);
    EXPECT_EQ(reply(results[2])["cabinets"].size(), 1u);
    EXPECT_EQ(reply(results[4])["cabinets"].size(), 0u);
    EXPECT_EQ(reply(results[6])["cabinets"].size(), 1u);

    std::vector<std::string> undo_labels, redo_labels;
    interface->run([&] {
        for (const vq::HistoryStep& step : app.history.undo_steps()) undo_labels.push_back(step.label);
        for (const vq::HistoryStep& step : app.history.redo_steps()) redo_labels.push_back(step.label);
    });
    // Creation, undo and redo leave a single step, since undo and redo move it between the stacks
    // instead of recording steps of their own.
    ASSERT_EQ(undo_labels.size(), 1u);
    EXPECT_FALSE(undo_labels[0].empty());
    EXPECT_TRUE(redo_labels.empty());
    // The same step went to the redo stack and back, under the same label.
    const json undone = session(json::array({call("undo")}));
    ASSERT_TRUE(undone.is_array() && undone.size() == 2) << undone;
    EXPECT_EQ(undone[1].value("isError", true), false) << undone;
    // This undo came from a second client process, yet it reaches the step made by the first: the
    // history lives in the application, not in the connection.
    interface->run([&] {
        // ASSERT_EQ leaves only the lambda, which is enough to keep back() from being called on an
        // empty list.
        ASSERT_EQ(app.history.redo_steps().size(), 1u);
        EXPECT_EQ(app.history.redo_steps().back().label, undo_labels[0]);
        EXPECT_TRUE(app.history.undo_steps().empty());
    });
}

TEST_F(AssistantTools, TheFrontViewComesBackAsAPngOfTheAskedSize) {
    const json results = session({call("create_cabinet", {{"template", "base_doors"}}),
                                  call("render_view", {{"width", 1600}, {"height", 1200}, {"view", "Vue de face"}})});
    ASSERT_TRUE(results.is_array() && results.size() == 3) << results;
    const json& picture = results[2];
    ASSERT_EQ(picture["isError"], false) << picture;
    ASSERT_EQ(picture["content"].size(), 2u);
    EXPECT_EQ(picture["content"][0]["type"], "image");
    EXPECT_EQ(picture["content"][0]["mimeType"], "image/png");
    // The caption puts "Vue" before the view's name, which itself begins with that word.
    EXPECT_EQ(picture["content"][1], json({{"type", "text"}, {"text", "Vue Vue de face \u2014 1600\u00d71200 px"}}));
    const auto png = vq::materials::base64_decode(picture["content"][0]["data"].get<std::string>());
    ASSERT_TRUE(png);
    const fs::path file = scratch.path() / "vue.png";
    // Binary mode keeps the bytes as decoded, and the stream is closed before pngcheck opens the
    // file.
    std::ofstream(file, std::ios::binary) << *png;
    // pngcheck decodes every row: the image must be exactly 1600 × 1200 RGB.
    const auto check = vq::run_program({"pngcheck", "-v", file.string()});
    ASSERT_TRUE(check) << "pngcheck is missing";
    EXPECT_EQ(check->exit_code, 0) << check->output;
    EXPECT_NE(check->output.find("1600 x 1200 image, 24-bit RGB, non-interlaced"), std::string::npos) << check->output;
}

TEST_F(AssistantTools, OpenProjectStaysInsideTheDocumentsRoot) {
    // Canonical paths have their links resolved, so a scratch folder reached through a link does
    // not blur what is inside the root and what is outside.
    const fs::path root = fs::weakly_canonical(vq::documents_root());
    const fs::path outside = fs::weakly_canonical(scratch.path()) / "ailleurs";
    fs::create_directories(root / "Projets");
    fs::create_directories(outside);
    vq::Project project;
    project.name = "Ailleurs";
    ASSERT_TRUE(vq::write_project(project, outside / "Recent.quorde"));
    // Secret is a valid project, so neither its contents nor its absence can explain a refusal.
    ASSERT_TRUE(vq::write_project(project, outside / "Secret.quorde"));
    // A path through this link reads as inside the root and shows where it leads only once
    // resolved.
    fs::create_symlink(outside, root / "Projets" / "lien");
    // One file outside the root becomes a recent project; Secret beside it does not.
    interface->run([&] { app.settings.recent = {(outside / "Recent.quorde").string()}; });

    const json results = session({
        call("open_project", {{"path", "../../../ailleurs/Secret.quorde"}}),
        call("open_project", {{"path", "lien/Secret.quorde"}}),
        call("open_project", {{"path", (outside / "RECENT.quorde").string()}}),
        call("open_project", {{"path", (outside / "Recent.quorde").string()}}),
    });
    ASSERT_TRUE(results.is_array() && results.size() == 5) << results;
    // Refused in turn: climbing with "..", passing through the link, and naming the recent file
    // with different capitals. The prefix shows that the path was turned down, not that a file
    // failed to load.
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(results[i]["isError"], true) << results[i];
        EXPECT_TRUE(results[i]["content"][0]["text"].get<std::string>().starts_with("Chemin refusé : ")) << results[i];
    }
    // The recent project itself, by its exact path, opens.
    EXPECT_EQ(results[4]["isError"], false) << results[4];
    std::string name;
    interface->run([&] { name = app.project.name; });
    EXPECT_EQ(name, "Ailleurs");
}

TEST_F(AssistantTools, MistypedArgumentsAreAnsweredAndTheProgramGoesOn) {
    // Each entry is a plausible call whose arguments are spoiled one at a time. Cabinet 1 comes
    // from the first step below, and delete_cabinet is never sent the number 1, so it does not
    // target the cabinet the other calls name.
    const std::vector<std::pair<std::string, json>> calls = {
        {"create_cabinet", {{"template", "base_doors"}, {"width", 600}, {"x", 0}, {"z", 0}, {"auto_place", false}}},
        {"update_cabinet", {{"id", 1}, {"height", 700}}},
        {"get_cabinet", {{"id", 1}, {"include_json", true}}},
        {"set_cabinet_json", {{"id", 1}, {"cabinet", json::object()}}},
        {"delete_cabinet", {{"id", 99}}},
        {"render_view", {{"width", 200}, {"height", 200}, {"view", "top"}, {"cabinet_ids", {1}}}},
        {"add_simple_panel", {{"length", 500}, {"width", 300}, {"orientation", "side_y"}}},
        {"delete_simple_panel", {{"id", 99}}},
        {"update_simple_panel", {{"id", 99}, {"edges", {{"all", nullptr}}}}},
        {"set_panel_shape", {{"id", 99}, {"corners", json::array()}}},
        {"open_project", {{"path", "Absent"}, {"discard_changes", true}}},
        {"save_project", {{"path", "Essai"}, {"overwrite", true}}},
    };
    // One value or more of each JSON type, so some fit the argument they replace: 7 is a fine
    // width and "texte" a fine path. A success is therefore accepted too.
    const json values[] = {nullptr, false, 7, -2, 0.5, "texte", json::array({1}), json{{"a", 1}}};
    // json::array is spelled out because a single element in bare braces may be taken as a copy of
    // that element.
    json steps = json::array({call("create_cabinet")});
    for (const auto& [tool, arguments] : calls) {
        for (const auto& [key, original] : arguments.items()) {
            for (const json& value : values) {
                // A fresh copy for each value keeps the other arguments intact: update_cabinet
                // with height null still has id 1. The 28 arguments times 8 values make 224 calls.
                json changed = arguments;
                changed[key] = value;
                steps.push_back(call(tool, changed));
            }
        }
    }
    steps.push_back({{"do", "ping"}});
    const json results = session(steps);
    ASSERT_TRUE(results.is_array() && results.size() == steps.size() + 1) << results.dump().substr(0, 400);
    // Leaves out the connection at the front and the ping at the back; result i answers steps[i -
    // 1].
    for (std::size_t i = 1; i + 1 < results.size(); ++i) {
        const json& result = results[i];
        const bool answered = result.contains("content") && result["isError"].is_boolean();
        // -32602 is JSON-RPC's code for invalid parameters, given as a protocol error without
        // content.
        const bool invalid_params = result.contains("code") && result["code"] == -32602;
        EXPECT_TRUE(answered || invalid_params) << steps[i - 1] << " gave " << result;
        if (answered && result["isError"] == true) {
            // The JSON library's own exception texts contain "json.exception"; finding it would
            // mean a raw exception reached the assistant as the tool's answer.
            EXPECT_EQ(result["content"][0]["text"].get<std::string>().find("json.exception"), std::string::npos)
                << result;
        }
    }
    EXPECT_EQ(results.back(), json::object());  // still there
}

}  // namespace mcp_assistant_tools_test
