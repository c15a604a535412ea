#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/mcp/mcp_test_support.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "format/language.h"
#include "platform/folders.h"
#include "platform/test_environment.h"

// The production tools behind the real endpoint, reached by raw HTTP.

namespace production_batch_test {

using nlohmann::json;

TEST(ProductionBatch, ARequestANotificationAndARequestGiveTwoRepliesInOrder) {
    vq::test::ScratchFolder scratch{"production-batch"};
    vq::test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
    environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
    const vq::LanguageOverride french(vq::Language::French);
    vq::App app;
    vq::load_example(app, 2);
    int calls = 0;
    {
        // The endpoint's interface thread is the only one that touches `app` while it runs.
        vq::test::TestEndpoint endpoint([&](std::string_view name, json arguments) {
            ++calls;
            return vq::mcp::dispatch_tool_call(app, name, std::move(arguments));
        });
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
        const json replies = json::parse(answer.body, nullptr, false);
        ASSERT_TRUE(replies.is_array()) << answer.body;
        ASSERT_EQ(replies.size(), 2u) << answer.body;
        EXPECT_EQ(replies[0]["id"], 7);
        EXPECT_EQ(replies[1]["id"], "ordre");
        for (const json& reply : replies) {
            ASSERT_EQ(reply["result"]["isError"], false) << reply;
        }
        const json optimised = json::parse(replies[0]["result"]["content"][0]["text"].get<std::string>());
        const json order = json::parse(replies[1]["result"]["content"][0]["text"].get<std::string>());
        EXPECT_EQ(optimised["settings"]["effort"], 1);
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

}  // namespace production_batch_test
