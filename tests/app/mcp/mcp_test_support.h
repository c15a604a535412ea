#pragma once
// What the tests of the MCP endpoint share: a free port, raw HTTP exchanges
// over loopback, and a thread that plays the interface thread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

namespace vq::test {

// A port of 127.0.0.1 that nothing listens on now.
inline std::uint16_t free_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Switches the assistant's server on with `token`, at a free port (returned),
// for the program started on the test folder `work` (its application folder
// made already).
inline std::uint16_t serve_assistant(const std::filesystem::path& work, const std::string& token) {
    const std::uint16_t port = free_port();
    std::ofstream(work / "app" / "Corvalinde" / "mcp.json")
        << R"({"enabled": true, "port": )" << port << R"(, "token": ")" << token << R"("})";
    return port;
}

// A connection to 127.0.0.1:port, -1 when refused.
inline int connect_to(std::uint16_t port, const char* host = "127.0.0.1") {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, host, &address.sin_addr);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    timeval limit{20, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return socket;
}

inline void send_text(int socket, std::string_view text) {
    while (!text.empty()) {
        const ssize_t sent = ::send(socket, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// Everything the peer sends until it closes.
inline std::string read_to_end(int socket) {
    std::string answer;
    char bytes[16384];
    for (;;) {
        const ssize_t got = ::recv(socket, bytes, sizeof bytes, 0);
        if (got <= 0) return answer;
        answer.append(bytes, static_cast<std::size_t>(got));
    }
}

// Sends the whole request and reads the whole answer.
inline std::string raw_exchange(std::uint16_t port, std::string_view request) {
    const int socket = connect_to(port);
    if (socket < 0) return {};
    send_text(socket, request);
    std::string answer = read_to_end(socket);
    ::close(socket);
    return answer;
}

struct HttpAnswer {
    int status = 0;
    std::string status_line;
    std::map<std::string, std::string> headers;  // as sent
    std::string body;
};

inline HttpAnswer parse_answer(const std::string& answer) {
    HttpAnswer parsed;
    const std::size_t end = answer.find("\r\n\r\n");
    if (end == std::string::npos) return parsed;
    std::string head = answer.substr(0, end);
    parsed.body = answer.substr(end + 4);
    std::size_t line_end = head.find("\r\n");
    parsed.status_line = head.substr(0, line_end);
    if (parsed.status_line.size() > 12) parsed.status = std::stoi(parsed.status_line.substr(9, 3));
    while (line_end != std::string::npos) {
        const std::size_t start = line_end + 2;
        line_end = head.find("\r\n", start);
        const std::string line = head.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos) parsed.headers[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return parsed;
}

// A POST of `body` to /mcp with the usual host and token, and `extra` header lines.
inline std::string mcp_post(std::uint16_t port, const std::string& token, const std::string& body,
                            const std::string& extra = "") {
    return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
           "\r\n" + body;
}

// A thread that plays the interface thread: it runs `frame` at once when
// woken, else every few milliseconds, until it is destroyed. `run` hands it
// work and waits for the work to be done.
class InterfaceThread {
public:
    explicit InterfaceThread(std::function<void()> frame) : frame_(std::move(frame)) {
        thread_ = std::thread([this] { loop(); });
    }
    ~InterfaceThread() {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    InterfaceThread(const InterfaceThread&) = delete;
    InterfaceThread& operator=(const InterfaceThread&) = delete;

    void wake() {
        {
            std::lock_guard guard(lock_);
            woken_ = true;
        }
        changed_.notify_all();
    }

    // Waits until `work` has run: the moment the thread takes it is not
    // enough, since a wake in between would let the caller read what the work
    // has not written yet.
    void run(std::function<void()> work) {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [&] { return !work_; });
        work_ = std::move(work);
        const std::uint64_t ticket = ++handed_;
        changed_.notify_all();
        changed_.wait(guard, [&] { return done_ >= ticket; });
    }

private:
    void loop() {
        std::unique_lock guard(lock_);
        while (!stopping_) {
            if (work_) {
                std::function<void()> work = std::exchange(work_, nullptr);
                guard.unlock();
                work();
                guard.lock();
                ++done_;
                changed_.notify_all();
                continue;
            }
            guard.unlock();
            frame_();
            guard.lock();
            changed_.wait_for(guard, std::chrono::milliseconds(5), [&] { return woken_ || stopping_ || work_; });
            woken_ = false;
        }
    }

    std::function<void()> frame_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::function<void()> work_;
    std::uint64_t handed_ = 0;  // works given to `run`
    std::uint64_t done_ = 0;    // works that have run
    bool woken_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace vq::test

#include <nlohmann/json.hpp>

#include "app/mcp/handover.h"
#include "app/mcp/server.h"

namespace vq::test {

// The folder of the official MCP client the tests drive the program with.
inline std::filesystem::path mcp_client_folder() {
    return std::filesystem::path(VQ_SOURCE_DIR) / "tests" / "mcp-client";
}

// Whether that client's SDK is installed (scripts/install-deps installs it).
inline bool mcp_client_installed() {
    return std::filesystem::exists(mcp_client_folder() / "node_modules" / "@modelcontextprotocol" / "sdk");
}

// The steps of that client's session.mjs that call one tool.
inline nlohmann::json client_call(std::string_view name, nlohmann::json arguments) {
    return nlohmann::json::array({{{"do", "callTool"}, {"name", name}, {"arguments", std::move(arguments)}}});
}

// A running MCP server whose calls run through `dispatch` on an interface
// thread of the test's own.
class TestEndpoint {
public:
    explicit TestEndpoint(mcp::ToolDispatch dispatch, std::string token = std::string(64, 'a'),
                          decltype(mcp::ServerHooks::repeated_keys_refusal) refusal = {})
        : token(std::move(token)),
          dispatch_(std::move(dispatch)),
          interface_([this] { mcp::run_pending_mcp_calls(state_, dispatch_); }) {
        for (int attempt = 0; attempt < 5 && port == 0; ++attempt) {
            interface_.run([&] {
                state_.token = this->token;
                state_.port = free_port();
                mcp::start_mcp_server(state_, {[this] { interface_.wake(); }, {}, refusal});
                if (state_.server) port = state_.port;
            });
        }
        EXPECT_NE(port, 0) << "the test server did not start";
    }
    ~TestEndpoint() {
        interface_.run([&] { mcp::stop_mcp_server(state_); });
    }

    // Runs `work` on the interface thread, with the server's state.
    void on_interface(const std::function<void(mcp::McpServerState&)>& work) {
        interface_.run([&] { work(state_); });
    }

    std::string post(const std::string& body, const std::string& extra = "") const {
        return raw_exchange(port, mcp_post(port, token, body, extra));
    }

    std::string token;
    std::uint16_t port = 0;

private:
    mcp::McpServerState state_;
    mcp::ToolDispatch dispatch_;
    InterfaceThread interface_;
};

}  // namespace vq::test

namespace vq::test {

// Tools that answer what the tests need: "echo" gives its arguments back,
// "fail" fails with its "text", "picture" answers an image then a text,
// "slow" sleeps "ms" milliseconds then counts its run; every call is counted.
inline mcp::ToolDispatch fake_tools(std::atomic<int>& calls) {
    return [&calls](std::string_view name, nlohmann::json arguments) {
        ++calls;
        if (name == "echo") return mcp::tool_result_json(arguments);
        if (name == "fail") return mcp::ToolResult::fail(arguments.value("text", std::string()));
        if (name == "picture") {
            return mcp::ToolResult::success(
                {mcp::ToolContent::image_item("iVBORw0K", "image/png"), mcp::ToolContent::text_item("légende")});
        }
        if (name == "slow") {
            std::this_thread::sleep_for(std::chrono::milliseconds(arguments.value("ms", 0)));
            return mcp::tool_result_json({{"slept", true}});
        }
        return mcp::ToolResult::fail("Outil « " + std::string(name) + " » inconnu.");
    };
}

}  // namespace vq::test
