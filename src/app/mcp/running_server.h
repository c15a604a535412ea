#pragma once
// The handle of a running server, held by `McpServerState::server`: the
// receiving end of its call channel (behind a lock: the interface thread
// takes the waiting calls out of it) and the accept thread, which it stops
// and waits for when it is dropped.

#include <pthread.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/mcp/call_channel.h"
#include "app/mcp/server.h"
#include "format/language.h"

namespace vq::mcp {

// A call that has started and answers later, with what its reply needs.
struct WaitingCall {
    std::string name;
    Language language = Language::French;
    ReplySender reply;
    std::shared_ptr<PendingCall> pending;
};

struct RunningServer {
    std::shared_ptr<ServerShared> shared;  // its stop flag and port
    std::mutex calls_lock;
    CallReceiver calls;
    pthread_t accept_thread{};
    bool accept_started = false;
    int wake = -1;  // an eventfd that wakes the accept loop at once
    // Set when the server is stopped while the program goes on: the requests
    // already accepted then run to their end instead of being cut short.
    bool let_connections_finish = false;

    RunningServer() = default;
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;
    // Sets the stop flag, wakes the accept loop and waits until it has closed
    // the listener; the calls still queued are dropped.
    ~RunningServer();
};

}  // namespace vq::mcp
