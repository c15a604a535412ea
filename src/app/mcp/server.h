#pragma once
// The MCP server of the design program: its settings and token, its state on
// the interface thread, and its life. While it runs, a thread "mcp-accept"
// takes the connections of its listener on 127.0.0.1 and gives each one a
// thread "mcp-conn" of its own (at most 16 alive at once), which reads one
// request, writes one response and closes (http_connection.h). Tool calls
// reach the interface thread over the server's call channel (handover.h).
//
// Everything here but the accept loop runs on the interface thread, which
// alone owns `McpServerState`; the threads of a running server share only
// `ServerShared`.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/text_reader.h"

namespace vq::mcp {

class CallSender;
struct RunningServer;
struct WaitingCall;

// What the threads of a server may ask of the rest of the program, from any thread.
struct ServerHooks {
    // Asks the interface for a frame soon, so that waiting calls run.
    std::function<void()> repaint;
    // The tool definitions of "tools/list".
    std::function<nlohmann::json()> tools_list;
    // The refusal (French) of a call of the named tool whose arguments held
    // these keys written twice; none when the tool takes the later values.
    std::function<std::optional<std::string>(std::string_view tool, std::span<const JsonPath> repeated_keys)>
        repeated_keys_refusal;
};

inline constexpr unsigned max_mcp_connections = 16;
// The most requests one batch may hold.
inline constexpr std::size_t max_batch_requests = 100;
inline constexpr std::size_t max_mcp_log_lines = 60;

// What the accept thread and the connection threads of one running server
// share. Read-only once built, but for the two atomics; it lives as long as
// any of those threads holds it, which may be after the server was stopped.
struct ServerShared {
    std::unique_ptr<CallSender> calls;
    std::string token;  // the token at start: a new token applies from the next start
    ServerHooks hooks;
    std::atomic<bool> stop = false;
    std::atomic<unsigned> active_connections = 0;
    // The sockets of the connections being served, so that a stop can cut
    // them short; a connection's end takes its socket out, frees its slot,
    // closes the socket and tells `connections_ended`, all under
    // `connections_lock`.
    std::mutex connections_lock;
    std::vector<int> open_sockets;
    std::condition_variable connections_ended;
    std::uint16_t port = 0;
    // How long a connection waits for the interface thread to run a tool call.
    std::chrono::milliseconds call_wait{60'000};

    ServerShared();
    ~ServerShared();
};

// The MCP part of the application state.
struct McpServerState {
    std::string token;
    std::uint16_t port = 38901;
    bool enabled = false;
    std::deque<std::string> log;  // newest last, at most 60 lines
    std::string last_error;       // the last start failure, empty when none
    std::unique_ptr<RunningServer> server;  // present exactly while the server runs
    // Calls begun that answer later (a photo render), interface thread only:
    // a server stopped meanwhile lets its connections wait for them to their
    // end, so they outlive it; the program's end drops them, which closes
    // their replies.
    std::vector<WaitingCall> waiting;
    // Servers stopped earlier whose connections may still be finishing; they
    // are cut short when the program ends.
    std::vector<std::shared_ptr<ServerShared>> stopped_servers;
    bool start_failed = false;              // holds back the automatic start
    // A window opened beside the first one, which alone serves assistants.
    bool secondary_window = false;

    McpServerState();
    ~McpServerState();
    McpServerState(McpServerState&&) noexcept;
    McpServerState& operator=(McpServerState&&) noexcept;
};

// Fills enabled, port and token from `mcp.json` in the application folder;
// writes the file when it has no usable token (a missing or unreadable file
// included), keeping the enabled and port just read.
void load_mcp_settings(McpServerState& state);
// Writes enabled, port and token to `mcp.json`; a failure is ignored.
void save_mcp_settings(const McpServerState& state);

// Starts a server on 127.0.0.1 and the state's port. On success a server
// that was running is stopped and replaced, and the start is logged; on
// failure `last_error` holds the busy-port message, `start_failed` is set and
// a running server stays.
void start_mcp_server(McpServerState& state, ServerHooks hooks);

// Stops the running server, if any: its listener is closed before this
// returns, the calls still queued are dropped (their connections answer at
// once that the application did not respond), later calls of its connections
// find the server stopped. Logged.
void stop_mcp_server(McpServerState& state);

// Appends a line to the log, its line breaks made spaces, keeping the newest 60.
void push_mcp_log(McpServerState& state, std::string line);

// The port the running server listens on; 0 when none runs.
std::uint16_t running_port(const McpServerState& state);

}  // namespace vq::mcp
