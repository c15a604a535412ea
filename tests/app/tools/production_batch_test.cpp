/*
 * Sends raw JSON-RPC bodies to a test endpoint whose handler passes each tool call to the
 * dispatcher, then checks both the replies and the state of the application. The first test covers
 * a batch that mixes requests with a notification. The second covers keys written twice, which a
 * parsed tree can no longer show, so its bodies are put together as text. While an endpoint lives,
 * the application belongs to its interface thread, and the test looks at it through that thread or
 * after the endpoint is gone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/tools/cabinet_tools.h"
#include "app/tools/dispatcher.h"
#include "app/tools/tool_fixture.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

// The production tools behind the real endpoint, reached by raw HTTP.

namespace production_batch_test {

using nlohmann::json;

TEST(ProductionBatch, ARequestANotificationAndARequestGiveTwoRepliesInOrder) {
    vq::test::ScratchFolder scratch{"production-batch"};
    vq::test::ScopedEnvironment environment;
    // Both folders are moved into the scratch folder before the application is made, so that
    // settings and exports stay out of the user's own.
    environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
    environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
    const vq::LanguageOverride french(vq::Language::French);
    vq::App app;
    vq::load_example(app, 2);
    // Declared outside the endpoint's scope, so that it can be read once the endpoint has been
    // destroyed and no handler can still change it.
    int calls = 0;
    {
        // The endpoint's interface thread is the only one that touches `app` while it runs.
        vq::test::TestEndpoint endpoint([&](std::string_view name, json arguments) {
            ++calls;
            return vq::mcp::dispatch_tool_call(app, name, std::move(arguments));
        });
        // The second entry has no id, which in JSON-RPC makes it a notification: it gets no reply.
        // That is why three entries give two replies.
        const json batch = json::array({
            {{"jsonrpc", "2.0"}, {"id", 7}, {"method", "tools/call"},
             {"params", {{"name", "optimize_cutting"}, {"arguments", {{"effort", 1}}}}}},
            {{"jsonrpc", "2.0"}, {"method", "tools/call"},
             {"params", {{"name", "export_documents"}, {"arguments", {{"formats", {"csv"}}}}}}},
            {{"jsonrpc", "2.0"}, {"id", "ordre"}, {"method", "tools/call"},
             {"params", {{"name", "get_cutting_order"}, {"arguments", json::object()}}}},
        });
        const vq::test::HttpAnswer answer = vq::test::parse_answer(endpoint.post(batch.dump()));
        EXPECT_EQ(answer.status, 200);
        // Parsed without exceptions: a malformed body gives a discarded value, which fails the
        // array check below with the body in the message.
        const json replies = json::parse(answer.body, nullptr, false);
        ASSERT_TRUE(replies.is_array()) << answer.body;
        ASSERT_EQ(replies.size(), 2u) << answer.body;
        // Each id comes back with its own type, the number 7 and the string "ordre", and in the
        // order of the requests.
        EXPECT_EQ(replies[0]["id"], 7);
        EXPECT_EQ(replies[1]["id"], "ordre");
        for (const json& reply : replies) {
            ASSERT_EQ(reply["result"]["isError"], false) << reply;
        }
        // A tool's answer is JSON carried as a string inside the JSON-RPC reply, hence the second
        // parse.
        const json optimised = json::parse(replies[0]["result"]["content"][0]["text"].get<std::string>());
        const json order = json::parse(replies[1]["result"]["content"][0]["text"].get<std::string>());
        EXPECT_EQ(optimised["settings"]["effort"], 1);
        // The cutting order has one entry for each distinct layout, summed over the materials: two
        // materials with 3 and 2 layouts would give a total of 5.
        EXPECT_EQ(order["page"]["total"].get<int>(), [&] {
            int layouts = 0;
            for (const json& material : optimised["materials"]) layouts += material["distinct_layouts"].get<int>();
            return layouts;
        }());
    }
    // The notification ran nothing: no file was exported.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(std::filesystem::exists(vq::documents_root() / "Exports"));
}

// A key written twice in a cabinet's description is refused whole, as its
// reader refuses one in a file, though the request's tree kept only one of
// the two values; elsewhere in the arguments the later value is taken.
class CabinetDescriptionBody : public vq::test::ToolTest {};

TEST_F(CabinetDescriptionBody, AKeyWrittenTwiceInTheDescriptionIsRefused) {
    ASSERT_TRUE(vq::mcp::dispatch_tool_call(app, "create_cabinet", {{"name", "Meuble"}}).ok());
    const std::uint32_t id = app.project.cabinets.front().id;
    // Starts from the description the application itself gives for this cabinet, so that apart
    // from the keys under test it is one the reader accepts.
    json description =
        json::parse(json::parse(vq::mcp::dispatch_tool_call(app, "get_cabinet", {{"id", id}, {"include_json", true}})
                                    .contents.front()
                                    .text)["cabinet_json"]
                        .dump());
    // Both keys are taken out so that the ones written by hand in the cases are the only ones in
    // the text.
    description.erase("name");
    description.erase("width");
    // The description's text with `name` and `width` put in by hand, as a client may write them.
    const std::string rest = description.dump().substr(1);
    // Left open after the tool's name; the body below adds the arguments, then closes params and
    // the request with two braces.
    const std::string call_head =
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"set_cabinet_json",)";
    // An empty `refused` means the call must succeed.
    struct Case {
        const char* what;
        std::string arguments;
        std::optional<std::string> refused;
    };
    // The accepted case has to stay last: the refused ones before it expect the cabinet still
    // named "Meuble" and 600 wide.
    const Case cases[] = {
        {"name twice",
         R"({"id":)" + std::to_string(id) + R"(,"cabinet":{"name":"A","width":650,"name":"B",)" + rest + "}",
         "Description de meuble invalide : duplicate field `name`"},
        {"width twice, in English",
         R"({"lang":"en","id":)" + std::to_string(id) + R"(,"cabinet":{"name":"A","width":700,"width":650,)" + rest +
             "}",
         "Invalid cabinet description: duplicate field `width`"},
        {"outside the description",
         R"({"id":0,"id":)" + std::to_string(id) + R"(,"cabinet":{"name":"C","width":650,)" + rest + "}", std::nullopt},
    };
    // The last argument gives the endpoint the check for repeated keys, the source of the refusals
    // expected here.
    vq::test::TestEndpoint endpoint(
        [&](std::string_view name, json arguments) {
            return vq::mcp::dispatch_tool_call(app, name, std::move(arguments));
        },
        std::string(64, 'a'), &vq::mcp::repeated_keys_refusal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t steps = 0;
        // Read on the interface thread, and anew for each case, as the history grows with the
        // accepted one.
        endpoint.on_interface([&](vq::mcp::McpServerState&) { steps = app.history.undo_steps().size(); });
        const std::string body = call_head + R"("arguments":)" + c.arguments + "}}";
        // Each body is sent alone, then as a batch of one, so that both forms meet the same check.
        for (const std::string& sent : {body, "[" + body + "]"}) {
            const vq::test::HttpAnswer answer = vq::test::parse_answer(endpoint.post(sent));
            json reply = json::parse(answer.body, nullptr, false);
            if (reply.is_array()) reply = reply[0];
            ASSERT_TRUE(reply.contains("result")) << answer.body;
            EXPECT_EQ(reply["result"]["isError"], c.refused.has_value()) << answer.body;
            if (c.refused) {
                EXPECT_EQ(reply["result"]["content"][0]["text"], *c.refused);
            }
        }
        endpoint.on_interface([&](vq::mcp::McpServerState&) {
            // The accepted body is sent twice yet adds one step: the second sending finds the
            // cabinet already as described.
            EXPECT_EQ(app.history.undo_steps().size(), steps + (c.refused ? 0 : 1));
            EXPECT_EQ(app.project.cabinets.front().name, c.refused ? "Meuble" : "C");
            EXPECT_EQ(app.project.cabinets.front().width, c.refused ? 600 : 650);
        });
    }
}

}  // namespace production_batch_test
