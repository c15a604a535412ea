/*
 * Checks the JSON-RPC layer by posting request texts to a live endpoint with fake tools and
 * comparing the replies. The fixture's helpers give a reply as exact text or as parsed JSON, and a
 * counter tells whether a tool ran. Texts are expected in French unless a call's lang argument or
 * the interface language says otherwise. Whole replies can be compared as text because
 * nlohmann::json writes an object's keys in alphabetical order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "app/mcp/jsonrpc.h"
#include "app/mcp/mcp_test_support.h"
#include "app/mcp/running_server.h"
#include "app/mcp/server.h"
#include "format/language.h"

namespace jsonrpc_test {

using nlohmann::json;
using vq::test::parse_answer;

class JsonRpc : public ::testing::Test {
protected:
    // The body of the answer to one POST; its status in `status`.
    std::string answer(const std::string& body, int* status = nullptr) {
        const vq::test::HttpAnswer parsed = parse_answer(endpoint.post(body));
        if (status != nullptr) *status = parsed.status;
        return parsed.body;
    }
    // For calls that get a reply: the fixed id makes each one a request, and parsing an empty body
    // would throw.
    json call(const json& params) {
        return json::parse(answer(json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "tools/call"}, {"params", params}}.dump()));
    }
    // Atomic because a tool runs on another thread while the test's own is blocked reading the
    // answer.
    std::atomic<int> calls{0};
    vq::test::TestEndpoint endpoint{vq::test::fake_tools(calls)};
};

TEST_F(JsonRpc, RequestsAreAnsweredWithTheirIdAndFaultsWithTheirTexts) {
    const std::string invalid = R"({"error":{"code":-32600,"message":"requête invalide : )";
    struct Case {
        std::string request;
        std::string reply;
    };
    // An id of null is still an id, so that ping is answered, while an unusable id (true) is
    // answered with null. The row with id [1] has two faults and reports the one about jsonrpc:
    // the version is checked before the id. A request with a wrong version and no id is answered
    // too, rather than passed over as a notification. Version and method must match exactly, down
    // to a trailing space or letter case.
    const Case cases[] = {
        {R"({"jsonrpc":"2.0","id":7,"method":"ping"})", R"({"id":7,"jsonrpc":"2.0","result":{}})"},
        {R"({"jsonrpc":"2.0","id":null,"method":"ping"})", R"({"id":null,"jsonrpc":"2.0","result":{}})"},
        {R"({"jsonrpc":"2.0","id":1.5,"method":"ping"})", R"({"id":1.5,"jsonrpc":"2.0","result":{}})"},
        {R"({"jsonrpc":"2.0","id":"a","method":"ping"})", R"({"id":"a","jsonrpc":"2.0","result":{}})"},
        {R"({"jsonrpc":"2.0","id":true,"method":"ping"})", invalid + R"(« id » : texte, nombre ou null"},"id":null,"jsonrpc":"2.0"})"},
        {R"({"id":[1],"method":"ping"})", invalid + R"(« jsonrpc » doit valoir « 2.0 »"},"id":null,"jsonrpc":"2.0"})"},
        {R"("ping")", invalid + R"(objet JSON-RPC attendu"},"id":null,"jsonrpc":"2.0"})"},
        {R"({})", invalid + R"(« jsonrpc » doit valoir « 2.0 »"},"id":null,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":2,"id":3,"method":"ping"})", invalid + R"(« jsonrpc » doit valoir « 2.0 »"},"id":3,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.00","id":3,"method":"ping"})", invalid + R"(« jsonrpc » doit valoir « 2.0 »"},"id":3,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.0 ","id":3,"method":"ping"})", invalid + R"(« jsonrpc » doit valoir « 2.0 »"},"id":3,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.0","id":3})", invalid + R"(« method » (texte) manquant"},"id":3,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"1.0","method":"ping"})", invalid + R"(« jsonrpc » doit valoir « 2.0 »"},"id":null,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.0","id":4,"method":"PING"})",
         R"({"error":{"code":-32601,"message":"méthode inconnue : PING"},"id":4,"jsonrpc":"2.0"})"},
    };
    for (const Case& c : cases) {
        int status = 0;
        EXPECT_EQ(answer(c.request, &status), c.reply) << c.request;
        // Faults of the protocol travel in the body; the HTTP status stays 200.
        EXPECT_EQ(status, 200) << c.request;
    }
}

TEST_F(JsonRpc, NotificationsRunNothingAndGetNoReply) {
    int status = 0;
    EXPECT_EQ(answer(R"({"jsonrpc":"2.0","method":"tools/call","params":{"name":"echo"}})", &status), "");
    EXPECT_EQ(status, 202);
    // A batch holding nothing but notifications gets an empty body as well, not an empty array.
    EXPECT_EQ(answer(R"([{"jsonrpc":"2.0","method":"ping"},{"jsonrpc":"2.0","method":"notifications/initialized"}])",
                     &status),
              "");
    EXPECT_EQ(status, 202);
    EXPECT_EQ(calls.load(), 0);
}

TEST_F(JsonRpc, ABatchAnswersItsRequestsInOrder) {
    const std::string batch = R"([{"jsonrpc":"2.0","id":"b","method":"tools/call","params":{"name":"echo","arguments":{"n":2}}},)"
                              R"({"jsonrpc":"2.0","method":"ping"},{"jsonrpc":"2.0","id":"a","method":"ping"},7])";
    const json replies = json::parse(answer(batch));
    // Four entries give three replies: the ping without an id gets none, while the bare 7 is an
    // invalid request and gets an error. The assertion guards the indexing below, which is
    // undefined past the end of a const array.
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0]["id"], "b");
    EXPECT_EQ(replies[0]["result"]["content"][0]["text"], R"({"n":2})");
    EXPECT_EQ(replies[1]["id"], "a");
    EXPECT_EQ(replies[2]["error"]["code"], -32600);
}

// A batch is answered whole before anything is sent: past 100 requests it
// is refused without running any of them.
TEST_F(JsonRpc, ABatchOfMoreThanAHundredRequestsIsRefusedWhole) {
    const auto batch_of = [](int count) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            text += (i > 0 ? "," : "") + std::string(R"({"jsonrpc":"2.0","id":)") + std::to_string(i) +
                    R"(,"method":"tools/call","params":{"name":"echo"}})";
        }
        return text + "]";
    };
    // 100 is the last size accepted, and each of its calls runs the tool once.
    EXPECT_EQ(json::parse(answer(batch_of(100))).size(), 100u);
    EXPECT_EQ(calls.load(), 100);
    const json refused = json::parse(answer(batch_of(101)));
    EXPECT_EQ(refused["error"]["code"], -32600);
    EXPECT_EQ(refused["error"]["message"], "requête invalide : lot de plus de 100 requêtes");
    EXPECT_TRUE(refused["id"].is_null());
    // Still 100: the larger batch was refused before its first call, not cut after the hundredth.
    EXPECT_EQ(calls.load(), 100);
}

TEST_F(JsonRpc, InitializeAnswersASupportedVersionOrTheLatest) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"protocolVersion":"2024-11-05"})", "2024-11-05"},
        {R"({"protocolVersion":"2025-03-26"})", "2025-03-26"},
        {R"({"protocolVersion":"2099-01-01"})", "2025-06-18"},
        {R"({"protocolVersion":20241105})", "2025-06-18"},
        {R"({})", "2025-06-18"},
    };
    for (const auto& [params, version] : cases) {
        // `params` is pasted in as JSON text, which lets a row give the version as a number or
        // leave it out; both get the latest.
        const json reply = json::parse(answer(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":)" + params + "}"));
        EXPECT_EQ(reply["result"]["protocolVersion"], version) << params;
        EXPECT_EQ(reply["result"]["serverInfo"], (json{{"name", "corvalinde"}, {"version", "2.4.0-beta.2"}}));
        EXPECT_EQ(reply["result"]["capabilities"], (json{{"tools", {{"listChanged", false}}}}));
    }
    // Pins the length of the instructions: an edit that changes it must change this number too.
    // The check after it sends no params, which initialize accepts.
    EXPECT_EQ(vq::mcp::server_instructions().size(), 777u);
    EXPECT_EQ(json::parse(answer(R"({"jsonrpc":"2.0","id":1,"method":"initialize"})"))["result"]["instructions"],
              vq::mcp::server_instructions());
}

TEST_F(JsonRpc, ToolCallFaultsAndFailuresBecomeErrorsOrErrorResults) {
    const json english = {{"lang", " EN-gb"}};
    struct Case {
        json params;
        json expected;  // the "error" member, or the "result" member
        bool is_error_response;
    };
    // The row with name 3 gets its error in English: lang is read from the arguments even when the
    // name is unusable, and " EN-gb" counts as English despite its space, capitals and region. A
    // failure text that starts with "[-32602] " becomes a protocol error with that code and the
    // rest as message, even an empty rest; without the space, "[-32602]x" stays an ordinary failed
    // result with its text whole. An unknown tool is a failed result too, not a protocol error.
    const Case cases[] = {
        {json::object(), {{"code", -32602}, {"message", "« name » (texte) manquant"}}, true},
        {{{"name", "echo"}, {"arguments", nullptr}}, {{"code", -32602}, {"message", "arguments : objet attendu"}}, true},
        {{{"name", 3}, {"arguments", english}}, {{"code", -32602}, {"message", "“name” (text) missing"}}, true},
        {{{"name", "fail"}, {"arguments", {{"text", "[-32602] nombre attendu"}}}},
         {{"code", -32602}, {"message", "nombre attendu"}},
         true},
        {{{"name", "fail"}, {"arguments", {{"text", "[-32602] "}}}}, {{"code", -32602}, {"message", ""}}, true},
        {{{"name", "fail"}, {"arguments", {{"text", "[-32602]x"}}}},
         {{"content", {{{"text", "[-32602]x"}, {"type", "text"}}}}, {"isError", true}},
         false},
        {{{"name", "Undo"}, {"arguments", english}},
         {{"content", {{{"text", "Unknown tool “Undo”."}, {"type", "text"}}}}, {"isError", true}},
         false},
        {{{"name", "picture"}},
         {{"content", {{{"data", "iVBORw0K"}, {"mimeType", "image/png"}, {"type", "image"}}, {{"text", "légende"}, {"type", "text"}}}},
          {"isError", false}},
         false},
    };
    for (const Case& c : cases) {
        const json reply = call(c.params);
        EXPECT_EQ(reply[c.is_error_response ? "error" : "result"], c.expected) << c.params.dump();
    }
}

TEST_F(JsonRpc, RequestTextsFollowTheInterfaceLanguage) {
    vq::set_interface_language(vq::Language::English);
    const json reply = json::parse(answer(R"({"jsonrpc":"2.0","id":4,"method":"tools/lists"})"));
    // Set back before the check, since the other tests compare French texts and the setting is not
    // part of the fixture.
    vq::set_interface_language(vq::Language::French);
    EXPECT_EQ(reply["error"]["message"], "unknown method: tools/lists");
}

TEST_F(JsonRpc, AToolThatDoesNotAnswerInTimeIsAFailedResultInTheCallsLanguage) {
    // Changed on the interface thread, through which the test reaches the server's state. The tool
    // is asked for 400 ms against a wait of 50, so the wait runs out first.
    endpoint.on_interface([](vq::mcp::McpServerState& state) { state.server->shared->call_wait = std::chrono::milliseconds(50); });
    // The text comes from the server, not from the tool, yet follows the call's lang; it is a
    // result marked isError, not a protocol error.
    const json expected = {
        {"content", {{{"text", "The application is not responding (window blocked or closed)."}, {"type", "text"}}}},
        {"isError", true}};
    EXPECT_EQ(call({{"name", "slow"}, {"arguments", {{"ms", 400}, {"lang", "en"}}}})["result"], expected);
}

}  // namespace jsonrpc_test
