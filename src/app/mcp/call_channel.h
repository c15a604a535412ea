#pragma once
// The channels between the connection threads and the interface thread: one
// call channel per running server (any number of senders, one receiver), and
// one reply channel per call (one sender, one receiver).
//
// Each end can tell when the other is gone: a send on a call channel whose
// receiver was dropped fails, and a reply channel whose sender was dropped
// without a reply reads as closed. Dropping the receiver drops the calls it
// still holds, which closes their reply channels.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/mcp/tool_result.h"

namespace vq::mcp {

namespace call_channel_detail {
struct ReplySlot;
struct CallQueue;
}  // namespace call_channel_detail

// The sending end of a reply channel: one reply at most.
class ReplySender {
public:
    ReplySender() = default;
    explicit ReplySender(std::shared_ptr<call_channel_detail::ReplySlot> slot) : slot_(std::move(slot)) {}
    ReplySender(ReplySender&&) noexcept = default;
    ReplySender& operator=(ReplySender&& other) noexcept;
    ReplySender(const ReplySender&) = delete;
    ReplySender& operator=(const ReplySender&) = delete;
    // Dropping the sender without a reply closes the channel.
    ~ReplySender();

    // False when the receiver has stopped waiting: the result is then dropped.
    bool send(ToolResult result);

private:
    void close();
    std::shared_ptr<call_channel_detail::ReplySlot> slot_;
};

// The receiving end of a reply channel.
class ReplyReceiver {
public:
    enum class Wait : std::uint8_t { Reply, Closed, TimedOut };

    ReplyReceiver() = default;
    explicit ReplyReceiver(std::shared_ptr<call_channel_detail::ReplySlot> slot) : slot_(std::move(slot)) {}
    ReplyReceiver(ReplyReceiver&&) noexcept = default;
    ReplyReceiver(const ReplyReceiver&) = delete;
    ReplyReceiver& operator=(const ReplyReceiver&) = delete;
    // A reply sent after the receiver is gone is thrown away.
    ~ReplyReceiver();

    // Waits until `deadline` (monotonic clock) for the reply, put in `result`.
    Wait wait_until(std::chrono::steady_clock::time_point deadline, ToolResult& result);

private:
    std::shared_ptr<call_channel_detail::ReplySlot> slot_;
};

struct ReplyChannel {
    ReplySender sender;
    ReplyReceiver receiver;
};
ReplyChannel make_reply_channel();

// One tool call in transit to the interface thread.
struct McpCall {
    std::string name;
    nlohmann::json arguments;  // the call's arguments as received, `lang` included
    ReplySender reply;
};

class CallSender {
public:
    CallSender() = default;
    explicit CallSender(std::shared_ptr<call_channel_detail::CallQueue> queue) : queue_(std::move(queue)) {}

    // Queues the call; false, dropping it, when the receiver is gone.
    bool send(McpCall call) const;

private:
    std::shared_ptr<call_channel_detail::CallQueue> queue_;
};

class CallReceiver {
public:
    CallReceiver() = default;
    explicit CallReceiver(std::shared_ptr<call_channel_detail::CallQueue> queue) : queue_(std::move(queue)) {}
    CallReceiver(CallReceiver&&) noexcept = default;
    CallReceiver& operator=(CallReceiver&& other) noexcept;
    CallReceiver(const CallReceiver&) = delete;
    CallReceiver& operator=(const CallReceiver&) = delete;
    // Later sends fail, and the calls still queued are dropped.
    ~CallReceiver();

    // Every call waiting now, in arrival order, without blocking.
    std::vector<McpCall> take_all();

private:
    void close();
    std::shared_ptr<call_channel_detail::CallQueue> queue_;
};

struct CallChannel {
    CallSender sender;
    CallReceiver receiver;
};
CallChannel make_call_channel();

}  // namespace vq::mcp
