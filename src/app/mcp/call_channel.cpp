/*
 * Passes tool calls from one thread to another and brings each result back. The two ends of a
 * channel share one slot or queue through a shared_ptr, guarded by its own mutex, and flags in it
 * tell one side that the other has gone. A call carries its reply sender inside it, so destroying
 * the call, wherever that happens, also wakes the thread waiting for its answer. An end that was
 * closed, moved from or default-constructed holds nothing, and its operations do nothing or report
 * failure.
 */
#include "app/mcp/call_channel.h"

namespace vq::mcp {

namespace call_channel_detail {

struct ReplySlot {
    std::mutex lock;
    std::condition_variable changed;
    std::optional<ToolResult> reply;
    bool sender_gone = false;
    bool receiver_gone = false;
};

struct CallQueue {
    std::mutex lock;
    std::deque<McpCall> calls;
    bool receiver_gone = false;
};

}  // namespace call_channel_detail

using call_channel_detail::CallQueue;
using call_channel_detail::ReplySlot;

// The replaced sender is closed first: a defaulted move would only drop its pointer and leave that
// receiver waiting until its deadline.
ReplySender& ReplySender::operator=(ReplySender&& other) noexcept {
    if (this != &other) {
        close();
        slot_ = std::move(other.slot_);
    }
    return *this;
}

ReplySender::~ReplySender() { close(); }

void ReplySender::close() {
    if (!slot_) return;
    {
        std::lock_guard guard(slot_->lock);
        // Set under the lock, so a receiver between testing its condition and going to sleep
        // cannot miss the notification.
        slot_->sender_gone = true;
    }
    slot_->changed.notify_all();
    slot_.reset();
}

bool ReplySender::send(ToolResult result) {
    if (!slot_) return false;
    bool delivered = false;
    {
        std::lock_guard guard(slot_->lock);
        if (!slot_->receiver_gone && !slot_->reply) {
            slot_->reply = std::move(result);
            delivered = true;
        }
    }
    close();
    return delivered;
}

ReplyReceiver::~ReplyReceiver() {
    if (!slot_) return;
    std::lock_guard guard(slot_->lock);
    slot_->receiver_gone = true;
    slot_->reply.reset();
}

ReplyReceiver::Wait ReplyReceiver::wait_until(std::chrono::steady_clock::time_point deadline, ToolResult& result) {
    if (!slot_) return Wait::Closed;
    std::unique_lock guard(slot_->lock);
    const bool settled =
        slot_->changed.wait_until(guard, deadline, [&] { return slot_->reply.has_value() || slot_->sender_gone; });
    // The reply is looked at first, because a successful send also sets sender_gone when it
    // closes.
    if (slot_->reply) {
        result = std::move(*slot_->reply);
        slot_->reply.reset();
        return Wait::Reply;
    }
    return settled ? Wait::Closed : Wait::TimedOut;
}

ReplyChannel make_reply_channel() {
    auto slot = std::make_shared<ReplySlot>();
    return {ReplySender(slot), ReplyReceiver(slot)};
}

bool CallSender::send(McpCall call) const {
    if (!queue_) return false;
    // One lock covers the test and the push, so no call can enter the queue after close has
    // emptied it.
    std::lock_guard guard(queue_->lock);
    if (queue_->receiver_gone) return false;
    queue_->calls.push_back(std::move(call));
    return true;
}

CallReceiver& CallReceiver::operator=(CallReceiver&& other) noexcept {
    if (this != &other) {
        close();
        queue_ = std::move(other.queue_);
    }
    return *this;
}

CallReceiver::~CallReceiver() { close(); }

void CallReceiver::close() {
    if (!queue_) return;
    std::deque<McpCall> dropped;
    {
        std::lock_guard guard(queue_->lock);
        queue_->receiver_gone = true;
        dropped.swap(queue_->calls);
    }
    // The dropped calls close their reply channels as they go, outside the lock.
    dropped.clear();
    queue_.reset();
}

std::vector<McpCall> CallReceiver::take_all() {
    std::vector<McpCall> taken;
    if (!queue_) return taken;
    std::lock_guard guard(queue_->lock);
    taken.reserve(queue_->calls.size());
    for (McpCall& call : queue_->calls) taken.push_back(std::move(call));
    queue_->calls.clear();
    return taken;
}

CallChannel make_call_channel() {
    auto queue = std::make_shared<CallQueue>();
    return {CallSender(queue), CallReceiver(queue)};
}

}  // namespace vq::mcp
