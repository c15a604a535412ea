/*
 * Runs the application's MCP server inside the test process, sends it batches of tool calls
 * through a Node script, and compares the replies with the project they worked on. A batch is
 * written to steps.json, played by one client process over one connection, and comes back as one
 * answer per call, in the same order. The project belongs to the interface thread while the server
 * is up, so the test copies it or computes from it inside interface->run, between batches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "app/frame/frame_update.h"
#include "app/mcp/mcp_test_support.h"
#include "app/state/app.h"
#include "costing/compute_quote.h"
#include "costing/quote_totals.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/test_environment.h"

// The room, layout and quote tools as an assistant reaches them: the
// official MCP TypeScript client over HTTP, the calls run by the frame loop.

namespace layout_clients_test {

using nlohmann::json;

const std::filesystem::path client_folder = std::filesystem::path(VQ_SOURCE_DIR) / "tests" / "mcp-client";

class LayoutClients : public ::testing::Test {
protected:
    // The environment is set before the application starts, so its folder lookups meet the scratch
    // paths. A failed ASSERT here skips the test body but not TearDown, which must therefore cope
    // with an empty interface.
    void SetUp() override {
        environment.set("HOME", scratch.path().string());
        environment.unset("LOCALAPPDATA");
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        ASSERT_TRUE(std::filesystem::exists(client_folder / "node_modules" / "@modelcontextprotocol" / "sdk"))
            << "the MCP test client is missing: run scripts/install-deps";
        ASSERT_TRUE(vq::find_program("node")) << "node is missing: run scripts/install-deps";
        vq::init_app_shell(app, {}, 0.0);
        vq::set_interface_language(vq::Language::French);
        app.mcp.port = vq::test::free_port();
        app.mcp.enabled = true;
        vq::mcp::save_mcp_settings(app.mcp);
        // The lambda looks interface up when called, so it can be installed before the thread
        // exists; nothing may wake it before the emplace below.
        app.work.set_wake([this] { interface->wake(); });
        interface.emplace([this] { vq::run_mcp_server(app); });
        bool up = false;
        // Up to 400 tries 5 ms apart, so about two seconds for the server to appear.
        for (int attempt = 0; attempt < 400 && !up; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            interface->run([&] { up = app.mcp.server != nullptr; });
        }
        ASSERT_TRUE(up) << app.mcp.last_error;
    }
    void TearDown() override {
        // The server is stopped on its own thread, which has to be still running; the reset comes
        // after.
        if (interface) interface->run([this] { vq::mcp::stop_mcp_server(app.mcp); });
        interface.reset();
        vq::set_documents_root(std::nullopt);
    }
    // The answers of the tool calls, in order; each the parsed reply or the error text.
    std::vector<json> calls(const json& steps) {
        json session_steps = json::array();
        for (const json& step : steps) {
            session_steps.push_back({{"do", "callTool"}, {"name", step[0]}, {"arguments", step[1]}});
        }
        const std::filesystem::path file = scratch.path() / "steps.json";
        std::ofstream(file) << session_steps.dump();
        const auto run = vq::run_program({"node", (client_folder / "session.mjs").string(), "http",
                                          "http://127.0.0.1:" + std::to_string(app.mcp.port) + "/mcp", app.mcp.token,
                                          file.string()});
        std::vector<json> answers;
        // A client that fails yields no answers, so callers check the count before indexing.
        if (!run || run->exit_code != 0) return answers;
        const json results = json::parse(run->output, nullptr, false);
        // Result 0 describes the connection; skipping it makes answers[k] the reply to steps[k].
        for (std::size_t i = 1; i < results.size(); ++i) {
            const json& result = results[i];
            const std::string text = result.contains("content") ? result["content"][0]["text"].get<std::string>() : "";
            // A tool's refusal carries its message in content, while a protocol error has no
            // content and is kept whole under "error".
            if (result.value("isError", false) || !result.contains("content")) {
                answers.push_back({{"error", result.contains("content") ? json(text) : result}});
            } else {
                answers.push_back(json::parse(text));
            }
        }
        return answers;
    }

    vq::test::ScratchFolder scratch{"layout-clients"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
    std::optional<vq::test::InterfaceThread> interface;
};

// The wall is raw JSON so that numbers and texts reach the server exactly as given.
json door_on(json wall) {
    return {{"kind", "Door"}, {"wall", std::move(wall)}, {"offset", 100}, {"width", 800},
            {"height", 2000}, {"sill", 0},                {"color", {1, 1, 1}}};
}

TEST_F(LayoutClients, RoomWallsUndoQuoteAndLayoutCheckThroughTheClient) {
    // json::array keeps the steps a list of [name, arguments] pairs; bare braces would turn
    // string-keyed pairs into an object.
    json steps = json::array({{"set_room", json::object()}});
    // The first five forms are accepted, the last five refused: "South" is wall 2 here, but
    // "south" is unknown.
    const json walls[] = {2, "2", "+2", "0003", "South", "south", "-1", "", " 2", "65536"};
    for (const json& wall : walls) steps.push_back({"set_room", {{"room", {{"openings", {door_on(wall)}}}}}});
    steps.push_back({"set_room", {{"room", {{"openings", json::array()}}}}});
    steps.push_back({"add_room_item", {{"kind", "radiator"}, {"wall", "north"}, {"offset", 1000}}});
    steps.push_back({"add_appliance", {{"type", "fridge"}, {"x", 1100}, {"z", 50}}});
    steps.push_back({"check_layout", {{"lang", "de"}}});
    steps.push_back({"get_quote", {{"margin_pct", 33.335}}});
    const std::vector<json> answers = calls(steps);
    ASSERT_EQ(answers.size(), steps.size());

    const int accepted[] = {2, 2, 2, 3, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(answers[1 + i]["openings"][0]["wall"], accepted[i]) << answers[1 + i];
    for (int i = 5; i < 10; ++i) {
        EXPECT_EQ(answers[1 + i]["error"], "Pièce invalide : mur inconnu : " + walls[i].get<std::string>())
            << answers[1 + i];
    }

    // Steps 0 to 10 set rooms, 11 clears the openings, 12 and 13 place the radiator and the
    // fridge, so 14 is the layout check. The sentence follows the call's lang, while the fridge
    // keeps its French name.
    const json& layout = answers[14];
    bool german = false;
    for (const json& item : layout["appliances"]) {
        german = german || item["message"] == "„Réfrigérateur posable“ überschneidet sich mit: Heizkörper.";
    }
    EXPECT_TRUE(german) << layout;

    // The quote's totals against the costing called directly, in cents.
    const json& totals = answers[15]["totals"];
    vq::QuoteCosting costing;
    // No margin is passed here, so the selling price can match only through what the project holds
    // after the call.
    interface->run([&] { costing = vq::compute_quote(app.project, app.builds); });
    // Rounding matters: 0.29 * 100 is just under 29 in a double and would truncate to 28.
    const auto cents = [](const json& amount) { return std::llround(amount.get<double>() * 100); };
    EXPECT_EQ(cents(totals["total"]), vq::quote_cost_total(costing));
    EXPECT_EQ(cents(totals["selling_ht"]), vq::quote_price_total(costing));
    EXPECT_EQ(cents(totals["purchase_cost"]), vq::quote_purchase_total(costing));

    // A redrawn room taken back by the assistant's undo.
    vq::Project before;
    interface->run([&] { before = app.project; });
    // Five outline points give five walls, and the undo in the same batch must take back that one
    // edit.
    const std::vector<json> redraw = calls(json::array(
        {{"set_room", {{"outline", {{-300, 0}, {3300, 0}, {3300, 3000}, {1500, 3600}, {-300, 3000}}}}}, {"undo", json::object()}}));
    ASSERT_EQ(redraw.size(), 2u);
    EXPECT_EQ(redraw[0]["walls"].size(), 5u) << redraw[0];
    bool same = false;
    interface->run([&] { same = vq::eq_project(app.project, before); });
    EXPECT_TRUE(same);
}

}  // namespace layout_clients_test
