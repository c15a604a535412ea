/*
 * Drives the application's MCP server from outside, as a real client would. The fixture builds an
 * app in scratch folders and starts the server on a separate interface thread. It then hands a
 * JSON list of tool calls to a Node script, whose printed results come back as one JSON array. The
 * order matters: environment first, then app state, then the thread. After that, the server
 * pointer is read and the server stopped through the interface thread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "app/frame/frame_update.h"
#include "app/mcp/mcp_test_support.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "export/pdf/pdf_readers.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/test_environment.h"

// The production tools driven by the official MCP TypeScript client over HTTP,
// against the design program's endpoint as the frame loop runs it.

namespace production_clients_test {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path client_folder = fs::path(VQ_SOURCE_DIR) / "tests" / "mcp-client";

class ProductionClients : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders are redirected before the shell is initialised, so what it looks up from
        // these variables lands in the scratch folder.
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        ASSERT_TRUE(fs::exists(client_folder / "node_modules" / "@modelcontextprotocol" / "sdk"))
            << "the MCP test client is missing: run scripts/install-deps";
        ASSERT_TRUE(vq::find_program("node")) << "node is missing: run scripts/install-deps";
        vq::init_app_shell(app, {}, 0.0);
        // The refusal and the file counts are compared as French text further down.
        vq::set_interface_language(vq::Language::French);
        vq::load_example(app, 2);
        app.settings.niveau = vq::UserLevel::Pro;
        app.mcp.port = vq::test::free_port();
        app.mcp.enabled = true;
        // The callback dereferences interface, which is still empty here, so it must not fire
        // before the emplace on the next line.
        app.work.set_wake([this] { interface->wake(); });
        interface.emplace([this] { vq::run_mcp_server(app); });
        // The server comes up on the other thread, so it is polled: 400 attempts with 5 ms sleeps
        // give it at least two seconds.
        for (int attempt = 0; attempt < 400 && !running(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(running()) << app.mcp.last_error;
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when an assertion stopped SetUp, and the thread may then
        // not exist yet. When it does, the server is stopped on that thread before the thread
        // itself goes.
        if (interface) interface->run([this] { vq::mcp::stop_mcp_server(app.mcp); });
        interface.reset();
        vq::set_documents_root(std::nullopt);
    }
    // The pointer is looked at on the interface thread. The lambda writes to a local by reference,
    // so run has to finish it before returning.
    bool running() {
        bool up = false;
        interface->run([&] { up = app.mcp.server != nullptr; });
        return up;
    }
    // The client's results of `steps` over HTTP, the connection first.
    json session(const json& steps) {
        const fs::path file = scratch.path() / "steps.json";
        // The temporary stream closes at the end of this statement, so the steps are complete on
        // disk before Node starts.
        std::ofstream(file) << steps.dump();
        const std::string url = "http://127.0.0.1:" + std::to_string(app.mcp.port) + "/mcp";
        const auto run = vq::run_program({"node", (client_folder / "session.mjs").string(), "http", url, app.mcp.token,
                                          file.string()});
        // A failed run gives null and unparsable output gives a discarded value. Neither is an
        // array, so the caller's one check catches both.
        if (!run || run->exit_code != 0) return nullptr;
        return json::parse(run->output, nullptr, false);
    }

    vq::test::ScratchFolder scratch{"production-clients"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
    // Declared after app so that it is destroyed first, and optional so that the thread starts
    // once app is configured.
    std::optional<vq::test::InterfaceThread> interface;
};

json call(std::string_view name, json arguments) {
    return {{"do", "callTool"}, {"name", name}, {"arguments", std::move(arguments)}};
}

// A tool answers with JSON written as text inside its first content item, hence the second parse.
json reply_of(const json& result) { return json::parse(result["content"][0]["text"].get<std::string>()); }

TEST_F(ProductionClients, ExportsStayInTheExportsFolderAndCuttingIsRepeatable) {
    ASSERT_TRUE(vq::pdf_readers::reader_available("qpdf"));
    const json steps = {
        call("export_documents", {{"folder", "../x"}, {"formats", {"csv"}}}),
        call("export_documents", {{"folder", "Client A"},
                                  {"formats", {"csv", "pdf_nesting", "pdf_labels", "dxf", "dxf3d"}},
                                  {"label_kind", "qr"}}),
        call("optimize_cutting", {{"effort", 1}}),
        call("optimize_cutting", {{"effort", 1}}),
        call("optimize_cutting", {{"effort", 5}}),
    };
    const json results = session(steps);
    // Result 0 is the connection, so step i is answered at i + 1: five steps give six results, and
    // the refused export is results[1].
    ASSERT_TRUE(results.is_array() && results.size() == steps.size() + 1) << results;

    EXPECT_EQ(results[1]["isError"], true);
    const std::string refusal = results[1]["content"][0]["text"];
    EXPECT_TRUE(refusal.starts_with("Dossier d'export refusé : ")) << refusal;
    EXPECT_FALSE(fs::exists(scratch.path() / "documents" / "Corvalinde" / "x"));

    ASSERT_EQ(results[2]["isError"], false) << results[2];
    const json exported = reply_of(results[2]);
    EXPECT_EQ(exported["failed"], json::array());
    ASSERT_EQ(exported["written"].size(), 5u);
    const fs::path folder = vq::documents_root() / "Exports" / "Client A";
    for (const json& entry : exported["written"]) {
        std::string text = entry;
        // An entry standing for several files ends in a count: "/a/dxf (3 fichier(s))" is cut at
        // its last " (" to "/a/dxf". The inner "(s)" has no space before it and does not match.
        if (const std::size_t files = text.rfind(" ("); text.ends_with("fichier(s))")) text.resize(files);
        const fs::path path = text;
        EXPECT_TRUE(fs::exists(path)) << path;
        EXPECT_TRUE(path.string().starts_with(folder.string())) << path;
        if (path.extension() == ".pdf") {
            const fs::path copy = scratch.path() / "checked.pdf";
            // Both PDFs are copied to the same name, so the second must overwrite the first.
            fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
            EXPECT_EQ(vq::pdf_readers::qpdf_check(copy).status, 0) << path;
        }
    }

    const json first = reply_of(results[3]);
    const json again = reply_of(results[4]);
    const json thorough = reply_of(results[5]);
    ASSERT_FALSE(first["materials"].empty());
    EXPECT_EQ(first["materials"], again["materials"]);
    // More effort may find no better layout, so an equal number of sheets passes.
    EXPECT_LE(thorough["total_sheets"].get<int>(), first["total_sheets"].get<int>());
}

}  // namespace production_clients_test
