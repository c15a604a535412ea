#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/mcp/handover.h"
#include "app/mcp/mcp_test_support.h"
#include "app/mcp/running_server.h"
#include "app/mcp/server.h"

namespace handover_test {

using nlohmann::json;
using vq::mcp::CallOutcome;
using vq::mcp::McpServerState;
using vq::mcp::ToolResult;

// A server started on the test's own thread, which plays the interface thread.
class Handover : public ::testing::Test {
protected:
    void SetUp() override {
        for (int attempt = 0; attempt < 5 && !state.server; ++attempt) {
            state.port = vq::test::free_port();
            state.token = std::string(64, 'c');
            vq::mcp::start_mcp_server(state, {});
        }
        ASSERT_TRUE(state.server);
        shared = state.server->shared;
    }
    // Sends a call from a connection thread of its own.
    std::future<CallOutcome> send(std::string name, json arguments = json::object()) {
        auto outcome = std::async(std::launch::async, [this, name = std::move(name), arguments = std::move(arguments)] {
            return vq::mcp::call_on_interface_thread(*shared, name, arguments);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return outcome;
    }
    McpServerState state;
    std::shared_ptr<vq::mcp::ServerShared> shared;
};

TEST_F(Handover, WaitingCallsRunInOnePassInTheirOrderEachWithItsOwnResult) {
    std::vector<std::string> ran;
    auto first = send("one");
    auto second = send("two");
    vq::mcp::run_pending_mcp_calls(state, [&](std::string_view name, json) {
        ran.emplace_back(name);
        return vq::mcp::tool_result_json(json(name));
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
    const CallOutcome one = first.get();
    const CallOutcome two = second.get();
    ASSERT_EQ(one.kind, CallOutcome::Kind::Result);
    EXPECT_EQ(one.result.contents.front().text, "\"one\"");
    EXPECT_EQ(two.result.contents.front().text, "\"two\"");
    EXPECT_EQ(state.log.back(), "✔ two");
}

TEST_F(Handover, ACallRunsInItsLanguageAndItsFailureIsTranslatedAndLogged) {
    vq::set_interface_language(vq::Language::French);
    std::optional<vq::Language> during;
    const auto failing = [&](std::string text) {
        return [&during, text](std::string_view, json) {
            during = vq::current_language();
            return ToolResult::fail(text);
        };
    };
    auto marked = send("set_room", {{"lang", "en"}});
    vq::mcp::run_pending_mcp_calls(state, failing("[-32602] Outil « x » inconnu."));
    EXPECT_EQ(during, vq::Language::English);
    EXPECT_EQ(vq::language_override(), vq::no_language_override);
    EXPECT_EQ(marked.get().result.failure, "[-32602] Unknown tool “x”.");
    EXPECT_EQ(state.log.back(), "✖ set_room : [-32602] Unknown tool “x”.");

    auto multi_line = send("build", {{"lang", 3}});
    vq::mcp::run_pending_mcp_calls(state, failing("Le meuble est impossible à fabriquer :\r\n- a\n- b"));
    EXPECT_EQ(during, vq::Language::French);
    EXPECT_EQ(multi_line.get().result.failure, "Le meuble est impossible à fabriquer :\r\n- a\n- b");
    EXPECT_EQ(state.log.back(), "✖ build : Le meuble est impossible à fabriquer :");

    // A name holding line breaks stays on the call's one line of the log,
    // where it could otherwise show successes that never were.
    const std::size_t lines = state.log.size();
    auto forged = send("get_project\n✔ delete_cabinet\r\n✔ save_project");
    vq::mcp::run_pending_mcp_calls(state, failing("Outil inconnu."));
    forged.get();
    ASSERT_EQ(state.log.size(), lines + 1);
    EXPECT_EQ(state.log.back(), "✖ get_project ✔ delete_cabinet  ✔ save_project : Outil inconnu.");
}

TEST_F(Handover, ATooLongToolIsAnsweredAsNoResponseAndStillDoesItsWork) {
    shared->call_wait = std::chrono::milliseconds(100);
    auto waiting = send("slow");
    bool done = false;
    // Under load the call may reach the queue late: take calls until it ran.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        vq::mcp::run_pending_mcp_calls(state, [&](std::string_view, json) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            done = true;
            return vq::mcp::tool_result_json(json::object());
        });
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(waiting.get().kind, CallOutcome::Kind::NoResponse);
    EXPECT_TRUE(done);
    EXPECT_EQ(state.log.back(), "✔ slow");
}

// A call whose outcome the test gives when it likes, and which says when it
// is asked and in which language.
class LaterCall : public vq::mcp::PendingCall {
public:
    std::optional<ToolResult> outcome;
    std::vector<vq::Language> asked_in;
    std::optional<ToolResult> poll() override {
        asked_in.push_back(vq::current_language());
        return outcome;
    }
};

TEST_F(Handover, ACallThatAnswersLaterLetsTheNextCallsThroughAndIsAnsweredInItsLanguage) {
    vq::set_interface_language(vq::Language::French);
    const auto later = std::make_shared<LaterCall>();
    const auto dispatch = [&](std::string_view name, json) {
        if (name == "render") return ToolResult::later(later);
        return vq::mcp::tool_result_json(json(name));
    };
    auto render = send("render", {{"lang", "en"}});
    vq::mcp::run_pending_mcp_calls(state, dispatch);
    EXPECT_TRUE(vq::mcp::has_waiting_mcp_calls(state));
    EXPECT_EQ(render.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

    // Frames go on: the pending call is asked at each, the others are served.
    auto folders = send("get_folders");
    vq::mcp::run_pending_mcp_calls(state, dispatch);
    const CallOutcome served = folders.get();
    ASSERT_EQ(served.kind, CallOutcome::Kind::Result);
    EXPECT_EQ(served.result.contents.front().text, "\"get_folders\"");
    EXPECT_EQ(render.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

    later->outcome = ToolResult::fail("Outil « x » inconnu.");
    vq::mcp::run_pending_mcp_calls(state, dispatch);
    EXPECT_FALSE(vq::mcp::has_waiting_mcp_calls(state));
    const CallOutcome rendered = render.get();
    ASSERT_EQ(rendered.kind, CallOutcome::Kind::Result);
    EXPECT_EQ(rendered.result.failure, "Unknown tool “x”.");
    EXPECT_EQ(state.log.back(), "✖ render : Unknown tool “x”.");
    EXPECT_EQ(later->asked_in, std::vector<vq::Language>(2, vq::Language::English));
    EXPECT_EQ(vq::language_override(), vq::no_language_override);
}

// A call already begun (a photo render) is the interface thread's: a stop of
// the server (disabled, its token made anew) lets its connection wait for
// it, and its result reaches the assistant.
TEST_F(Handover, ACallThatAnswersLaterOutlivesAStopOfTheServer) {
    const auto later = std::make_shared<LaterCall>();
    auto render = send("render");
    vq::mcp::run_pending_mcp_calls(state, [&](std::string_view, json) { return ToolResult::later(later); });
    vq::mcp::stop_mcp_server(state);
    EXPECT_TRUE(vq::mcp::has_waiting_mcp_calls(state));
    EXPECT_EQ(render.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    later->outcome = vq::mcp::tool_result_json(json("rendu"));
    vq::mcp::run_pending_mcp_calls(state, [](std::string_view, json) { return ToolResult::fail("not called"); });
    const CallOutcome rendered = render.get();
    ASSERT_EQ(rendered.kind, CallOutcome::Kind::Result);
    EXPECT_EQ(rendered.result.contents.front().text, "\"rendu\"");
    EXPECT_EQ(state.log.back(), "✔ render");
    EXPECT_FALSE(vq::mcp::has_waiting_mcp_calls(state));
}

TEST_F(Handover, StoppingDropsTheQueuedCallsAndLaterCallsFindTheServerStopped) {
    auto queued = send("queued");
    const auto start = std::chrono::steady_clock::now();
    vq::mcp::stop_mcp_server(state);
    EXPECT_EQ(queued.get().kind, CallOutcome::Kind::NoResponse);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(vq::mcp::call_on_interface_thread(*shared, "later", json::object()).kind, CallOutcome::Kind::ServerStopped);
    EXPECT_EQ(state.log.back(), "Serveur arrêté");
    const std::size_t lines = state.log.size();
    vq::mcp::stop_mcp_server(state);
    EXPECT_EQ(state.log.size(), lines);
}

// Waits until `count` connections of the server are being served.
void wait_for_connections(const vq::mcp::ServerShared& shared, unsigned count) {
    for (int i = 0; i < 200 && shared.active_connections.load() < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(shared.active_connections.load(), count);
}

// A request accepted before the stop is read to its end and answered: its
// tool call finds the server stopped, and the stop does not wait for it.
TEST_F(Handover, StoppingLetsARequestAcceptedBeforeItFinish) {
    const std::string request = vq::test::mcp_post(
        state.port, state.token, R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"x"}})");
    const int late = vq::test::connect_to(state.port);
    ASSERT_GE(late, 0);
    vq::test::send_text(late, request.substr(0, request.size() - 5));
    wait_for_connections(*shared, 1);
    const auto start = std::chrono::steady_clock::now();
    vq::mcp::stop_mcp_server(state);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    vq::test::send_text(late, request.substr(request.size() - 5));
    const std::string answer = vq::test::read_to_end(late);
    EXPECT_NE(answer.find("HTTP/1.1 200 OK"), std::string::npos) << answer;
    EXPECT_NE(answer.find(R"({"error":{"code":-32603,"message":"serveur arrêté"},"id":1)"), std::string::npos)
        << answer;
    ::close(late);
}

// The program may be on its way out: ending the state ends every connection
// still served, of the running server and of one stopped before, whether its
// peer sends nothing or its tool call waits for the interface thread.
TEST_F(Handover, EndingTheStateEndsEveryConnectionOfEveryServer) {
    const int idle = vq::test::connect_to(state.port);
    ASSERT_GE(idle, 0);
    vq::test::send_text(idle, "POST /mcp HTTP/1.1\r\n");
    wait_for_connections(*shared, 1);
    const auto stopped = shared;
    vq::mcp::stop_mcp_server(state);  // as a new token does: stop, then start again
    vq::mcp::start_mcp_server(state, {});
    ASSERT_TRUE(state.server);
    shared = state.server->shared;
    ASSERT_NE(shared, stopped);
    const int calling = vq::test::connect_to(state.port);
    ASSERT_GE(calling, 0);
    vq::test::send_text(calling, vq::test::mcp_post(state.port, state.token,
                                                    R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"x"}})"));
    wait_for_connections(*shared, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the call reaches its queue
    const auto start = std::chrono::steady_clock::now();
    { [[maybe_unused]] const McpServerState ending = std::move(state); }
    EXPECT_EQ(stopped->active_connections.load(), 0u);
    EXPECT_EQ(shared->active_connections.load(), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The call still gets its answer.
    EXPECT_NE(vq::test::read_to_end(calling).find("\"id\":1"), std::string::npos);
    ::close(idle);
    ::close(calling);
}

TEST_F(Handover, ABusyPortFailsTheStartAndARestartAfterServingSucceeds) {
    const std::uint16_t port = state.port;
    // Serve a request, so that its closed connection lingers on the port.
    EXPECT_EQ(vq::test::parse_answer(vq::test::raw_exchange(port, vq::test::mcp_post(port, state.token, "{}"))).status, 200);

    McpServerState other;
    other.port = port;
    other.token = state.token;
    vq::mcp::start_mcp_server(other, {});
    EXPECT_FALSE(other.server);
    EXPECT_TRUE(other.start_failed);
    EXPECT_EQ(other.last_error, "Port " + std::to_string(port) +
                                    " déjà utilisé par une autre fenêtre de Corvalinde ou un autre programme. Fermez-la "
                                    "puis cliquez sur « Réessayer », ou choisissez « Changer de port ». (AddrInUse)");
    EXPECT_TRUE(other.log.empty());

    vq::mcp::stop_mcp_server(state);
    EXPECT_EQ(vq::test::connect_to(port), -1);
    vq::mcp::start_mcp_server(state, {});
    ASSERT_TRUE(state.server);
    EXPECT_EQ(state.log.back(), "Serveur démarré sur 127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(vq::mcp::running_port(state), port);
}

}  // namespace handover_test
