#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>

#include "app/frame/frame_update.h"
#include "app/mcp/client_config.h"
#include "app/mcp/mcp_test_support.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/tools/tool_list.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/test_environment.h"

// The design program's endpoint as the frame loop runs it, driven by the
// official MCP TypeScript client (over HTTP with the token, and over stdio
// through the bridge it starts with its default environment), and the bridge
// program itself fed raw lines.

namespace mcp_clients_test {

using nlohmann::json;

const std::filesystem::path client_folder = std::filesystem::path(VQ_SOURCE_DIR) / "tests" / "mcp-client";
// The two programs, built into one folder.
const std::filesystem::path design_program = std::filesystem::path(VQ_BINARY_DIR) / "src" / "app" / "corvalinde";
const std::filesystem::path bridge_program = std::filesystem::path(VQ_BINARY_DIR) / "src" / "app" / "corvalinde-mcp";

struct BridgeRun {
    int exit_code = -1;  // -1: ended by a signal or not started
    std::string output;
};

// Runs the bridge with `input` on its standard input, in this process's
// environment; with `output_closed` its standard output is a pipe whose
// reading end is already closed.
BridgeRun run_bridge(const std::string& input, bool output_closed = false) {
    BridgeRun run;
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        const char* arguments[] = {bridge_program.c_str(), nullptr};
        ::execv(bridge_program.c_str(), const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (output_closed) ::close(out[0]);
    std::thread feeder([&] {
        std::string_view rest = input;
        while (!rest.empty()) {
            const ssize_t written = ::write(in[1], rest.data(), rest.size());
            if (written <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        ::close(in[1]);
    });
    if (!output_closed) {
        char bytes[4096];
        for (ssize_t got; (got = ::read(out[0], bytes, sizeof bytes)) > 0;) {
            run.output.append(bytes, static_cast<std::size_t>(got));
        }
        ::close(out[0]);
    }
    feeder.join();
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    return run;
}

// The design program's application folder found from HOME alone, as a
// client that starts the bridge with a scrubbed environment leaves it; the
// server runs in this process, its frames played by a thread of the test.
class McpClients : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("HOME", scratch.path().string());
        environment.unset("LOCALAPPDATA");
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        ASSERT_TRUE(std::filesystem::exists(client_folder / "node_modules" / "@modelcontextprotocol" / "sdk"))
            << "the MCP test client is missing: run scripts/install-deps";
        ASSERT_TRUE(vq::find_program("node")) << "node is missing: run scripts/install-deps";
        ASSERT_TRUE(std::filesystem::exists(bridge_program)) << bridge_program << " is not built";

        vq::init_app_shell(app, {}, 0.0);
        vq::set_interface_language(vq::Language::French);
        app.mcp.port = vq::test::free_port();
        app.mcp.enabled = true;
        vq::mcp::save_mcp_settings(app.mcp);
        app.work.set_wake([this] { interface->wake(); });
        interface.emplace([this] { vq::run_mcp_server(app); });
        for (int attempt = 0; attempt < 400 && !running(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(running()) << app.mcp.last_error;
    }
    void TearDown() override {
        if (interface) interface->run([this] { vq::mcp::stop_mcp_server(app.mcp); });
        interface.reset();
        vq::set_interface_language(vq::Language::French);
        vq::set_documents_root(std::nullopt);
    }
    bool running() {
        bool up = false;
        interface->run([&] { up = app.mcp.server != nullptr; });
        return up;
    }
    // The client's results of `steps`, the connection first.
    json session(const std::vector<std::string>& transport, const json& steps) {
        const std::filesystem::path file = scratch.path() / "steps.json";
        std::ofstream(file) << steps.dump();
        std::vector<std::string> arguments{"node", (client_folder / "session.mjs").string()};
        arguments.insert(arguments.end(), transport.begin(), transport.end());
        arguments.push_back(file.string());
        const auto run = vq::run_program(arguments);
        if (!run || run->exit_code != 0) return nullptr;
        return json::parse(run->output, nullptr, false);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(app.mcp.port) + "/mcp"; }

    vq::test::ScratchFolder scratch{"mcp-clients"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
    std::optional<vq::test::InterfaceThread> interface;
};

TEST_F(McpClients, TheOfficialClientWorksOverHttpAndThroughTheBridge) {
    const json steps = {
        {{"do", "ping"}},
        {{"do", "listTools"}},
        {{"do", "callTool"}, {"name", "get_folders"}, {"arguments", {{"lang", "en"}}}},
        {{"do", "callTool"}, {"name", "Undo"}, {"arguments", {{"lang", "en"}}}},
        {{"do", "callTool"}, {"name", "get_folders"}, {"arguments", {{"lang", true}}}},
        {{"do", "callTool"}, {"name", "undo"}},
        {{"do", "callTool"}, {"name", "redo"}, {"arguments", {{"lang", "de"}}}},
        {{"do", "callTool"}, {"name", "redo"}},
        {{"do", "callTool"}, {"name", "redo"}, {"arguments", {{"lang", "en"}}}},
    };
    const std::vector<std::string> transports[] = {{"http", url(), app.mcp.token}, {"stdio", bridge_program.string()}};
    for (const auto& transport : transports) {
        SCOPED_TRACE(transport.front());
        // An edit of the user's, not recorded yet: the assistant's undo takes it back.
        interface->run([this] { app.project.info.notes += "+"; });
        const json results = session(transport, steps);
        ASSERT_TRUE(results.is_array() && results.size() == steps.size() + 1) << results;

        EXPECT_EQ(results[0]["connected"], true) << results[0];
        EXPECT_EQ(results[0]["server"], json({{"name", "corvalinde"}, {"version", "2.4.0-beta.2"}}));
        EXPECT_TRUE(results[0]["instructions"].get<std::string>().starts_with("Corvalinde : logiciel de conception"));

        EXPECT_EQ(results[1], json::object());

        std::vector<std::string> names;
        for (const json& tool : results[2]["tools"]) {
            names.push_back(tool["name"]);
            EXPECT_EQ(tool["inputSchema"]["properties"]["lang"]["enum"], json({"fr", "en", "es", "de", "it", "pt"}));
        }
        for (const char* wired : {"get_folders", "undo", "redo"}) {
            EXPECT_NE(std::ranges::find(names, wired), names.end()) << wired;
        }

        const json& folders = results[3];
        EXPECT_EQ(folders["isError"], false);
        ASSERT_EQ(folders["content"].size(), 1u);
        EXPECT_EQ(json::parse(folders["content"][0]["text"].get<std::string>()), vq::user_folders_json());

        EXPECT_EQ(results[4]["isError"], true);
        EXPECT_EQ(results[4]["content"], json::parse(R"([{"type":"text","text":"Unknown tool “Undo”."}])"))
            << results[4];

        EXPECT_EQ(results[5]["code"], -32602) << results[5];

        const auto answer = [](const json& result) { return result["content"][0]["text"]; };
        EXPECT_EQ(answer(results[6]), R"({"cabinets":0,"done":"annulé"})") << results[6];
        EXPECT_EQ(answer(results[7]), R"({"cabinets":0,"done":"rétabli"})") << results[7];
        EXPECT_EQ(results[8]["isError"], true);
        EXPECT_EQ(answer(results[8]), "Rien à rétablir.");
        EXPECT_EQ(results[9]["isError"], true);
        // The history's refusals have no translation for the assistant.
        EXPECT_EQ(answer(results[9]), "Rien à rétablir.");
    }
    std::string notes;
    interface->run([&] { notes = app.project.info.notes; });
    EXPECT_EQ(notes, "++");
    std::deque<std::string> log;
    interface->run([&] { log = app.mcp.log; });
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[log.size() - 5], "✖ get_folders : [-32602] « lang » : booléen true reçu, texte attendu. Valeurs "
                                   "possibles : fr, en, es, de, it, pt.");
    EXPECT_EQ(log.back(), "✖ redo : Rien à rétablir.");
}

TEST_F(McpClients, TheBridgeAnswersWhatNeedsAnAnswerAndEndsWithItsInput) {
    std::string input = "{\"jsonrpc\":\"2.0\",\"id\":\"a\",\"method\":\"ping\"}\r\n{\n";
    for (int i = 0; i < 1000; ++i) input += "{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}\n";
    const BridgeRun run = run_bridge(input);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "{\"id\":\"a\",\"jsonrpc\":\"2.0\",\"result\":{}}\n"
                          "{\"error\":{\"code\":-32700,\"message\":\"JSON invalide : une requête JSON-RPC par ligne.\"},"
                          "\"id\":null,\"jsonrpc\":\"2.0\"}\n");

    // An output that nobody reads any more ends the bridge quietly.
    EXPECT_EQ(run_bridge("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}\n", true).exit_code, 0);

    // With the design program gone, a request is told to start it.
    interface->run([this] {
        app.mcp.enabled = false;
        vq::mcp::stop_mcp_server(app.mcp);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const BridgeRun closed = run_bridge("{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"ping\"}\n");
    EXPECT_EQ(closed.exit_code, 0);
    EXPECT_EQ(closed.output, "{\"error\":{\"code\":-32000,\"message\":\"Corvalinde n'est pas lancé : ouvrez Corvalinde, "
                             "puis relancez la demande.\"},\"id\":7,\"jsonrpc\":\"2.0\"}\n");
}

// The command the design program writes into a client's file starts a
// bridge that the official client reaches over stdio.
TEST_F(McpClients, TheCommandWrittenForAClientStartsTheBridge) {
    environment.set("XDG_CONFIG_HOME", (scratch.path() / "config").string());
    const std::filesystem::path bridge = vq::mcp::bridge_program_path(design_program);
    EXPECT_EQ(bridge, bridge_program);
    const auto written = vq::mcp::install_client_config(vq::mcp::AiClient::ClaudeDesktop, bridge.string());
    ASSERT_TRUE(written) << written.error();
    std::ifstream file(*written);
    const json config = json::parse(file, nullptr, false);
    const std::string command = config["mcpServers"]["corvalinde"]["command"];

    const json results = session({"stdio", command}, json::array({{{"do", "listTools"}}}));
    ASSERT_TRUE(results.is_array() && results.size() == 2) << results;
    EXPECT_EQ(results[0]["connected"], true) << results[0];
    EXPECT_EQ(results[1]["tools"].size(), 70u) << results[1];
}

// A message larger than the endpoint reads is sent whole and refused by the
// endpoint, which the bridge reports as its HTTP status, and the bridge
// carries on with the next one: several megabytes and one just over the limit.
TEST_F(McpClients, AMessageTooLargeIsSentWholeAndRefusedByTheEndpoint) {
    for (const std::size_t padding : {std::size_t{10'000'000}, std::size_t{1'048'577}}) {
        std::string big =
            R"({"jsonrpc":"2.0","id":"gros","method":"tools/call","params":{"name":"get_folders","arguments":{"x":")";
        big += std::string(padding, 'a') + "\"}}}\n";
        const BridgeRun run = run_bridge(big + "{\"jsonrpc\":\"2.0\",\"id\":2,\"method\":\"ping\"}\n");
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.output,
                  "{\"error\":{\"code\":-32000,\"message\":\"Erreur HTTP 413\"},\"id\":\"gros\","
                  "\"jsonrpc\":\"2.0\"}\n"
                  "{\"id\":2,\"jsonrpc\":\"2.0\",\"result\":{}}\n")
            << padding;
    }
}

TEST_F(McpClients, TheOfficialClientListsSeventyClosedToolsTheGeneralOnesFirst) {
    const json results = session({"http", url(), app.mcp.token}, json::array({{{"do", "listTools"}}}));
    ASSERT_TRUE(results.is_array() && results.size() == 2) << results;
    const json& tools = results[1]["tools"];
    ASSERT_TRUE(tools.is_array()) << results[1];
    std::vector<std::string> names;
    for (const json& tool : tools) {
        names.push_back(tool["name"]);
        SCOPED_TRACE(names.back());
        const json& schema = tool["inputSchema"];
        EXPECT_EQ(schema["type"], "object");
        EXPECT_EQ(schema["additionalProperties"], false);
        EXPECT_TRUE(schema["required"].is_array());
        EXPECT_EQ(schema["properties"]["lang"]["enum"], json({"fr", "en", "es", "de", "it", "pt"}));
    }
    EXPECT_EQ(names.size(), 70u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    std::vector<std::string> general;
    for (const json& definition : vq::mcp::general_tool_definitions()) general.push_back(definition["name"]);
    ASSERT_EQ(general.size(), 29u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 29), general);

    // What every assistant pays in context for the catalogue: the whole HTTP
    // body of a tools/list answer.
    const vq::test::HttpAnswer answer = vq::test::parse_answer(vq::test::raw_exchange(
        app.mcp.port, vq::test::mcp_post(app.mcp.port, app.mcp.token,
                                         R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})")));
    EXPECT_EQ(answer.status, 200);
    EXPECT_GT(answer.body.size(), 50'000u);
    RecordProperty("tools_list_bytes", static_cast<int>(answer.body.size()));
    std::cout << "tools/list body: " << answer.body.size() << " bytes\n";
}

}  // namespace mcp_clients_test
