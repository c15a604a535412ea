#pragma once
// An unbounded first-in first-out channel between threads, with one
// receiving end and any number of sending ends. A send fails once the
// receiver is gone; a receiver sees the channel closed once every sender is
// gone and the queue is empty. The script thread and the interface thread
// talk through such channels only.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace vq {

template <typename T>
class ChannelReceiver;

namespace channel_detail {

template <typename T>
struct Shared {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<T> queue;
    std::size_t senders = 0;
    bool receiver_alive = true;
};

}  // namespace channel_detail

template <typename T>
class ChannelSender {
public:
    ChannelSender() = default;
    explicit ChannelSender(std::shared_ptr<channel_detail::Shared<T>> shared) : shared_(std::move(shared)) {
        if (shared_) {
            std::lock_guard lock(shared_->mutex);
            ++shared_->senders;
        }
    }
    ChannelSender(const ChannelSender& other) : ChannelSender(other.shared_) {}
    ChannelSender(ChannelSender&& other) noexcept : shared_(std::move(other.shared_)) {}
    ChannelSender& operator=(ChannelSender other) noexcept {
        std::swap(shared_, other.shared_);
        return *this;
    }
    ~ChannelSender() { reset(); }

    // Queues the value; false (the value dropped) when the receiver is gone.
    bool send(T value) const {
        if (!shared_) return false;
        {
            std::lock_guard lock(shared_->mutex);
            if (!shared_->receiver_alive) return false;
            shared_->queue.push_back(std::move(value));
        }
        shared_->ready.notify_one();
        return true;
    }

    void reset() {
        if (!shared_) return;
        {
            std::lock_guard lock(shared_->mutex);
            --shared_->senders;
        }
        shared_->ready.notify_all();
        shared_.reset();
    }

    explicit operator bool() const { return static_cast<bool>(shared_); }

private:
    std::shared_ptr<channel_detail::Shared<T>> shared_;
};

// What a receive found.
enum class ChannelStatus { Value, Empty, Closed };

template <typename T>
class ChannelReceiver {
public:
    ChannelReceiver() = default;
    explicit ChannelReceiver(std::shared_ptr<channel_detail::Shared<T>> shared) : shared_(std::move(shared)) {}
    ChannelReceiver(const ChannelReceiver&) = delete;
    ChannelReceiver& operator=(const ChannelReceiver&) = delete;
    ChannelReceiver(ChannelReceiver&& other) noexcept : shared_(std::move(other.shared_)) {}
    ChannelReceiver& operator=(ChannelReceiver&& other) noexcept {
        if (this != &other) {
            close();
            shared_ = std::move(other.shared_);
        }
        return *this;
    }
    ~ChannelReceiver() { close(); }

    // Takes the oldest value, waiting up to `timeout` for one: Value (in
    // `out`), Empty when none came in time, Closed when none will ever come.
    ChannelStatus receive_for(std::optional<T>& out, std::chrono::steady_clock::duration timeout) {
        out.reset();
        if (!shared_) return ChannelStatus::Closed;
        std::unique_lock lock(shared_->mutex);
        shared_->ready.wait_for(lock, timeout,
                                [&] { return !shared_->queue.empty() || shared_->senders == 0; });
        return take(out);
    }
    ChannelStatus try_receive(std::optional<T>& out) {
        out.reset();
        if (!shared_) return ChannelStatus::Closed;
        std::lock_guard lock(shared_->mutex);
        return take(out);
    }
    // Waits without a time limit for a value or the closing.
    ChannelStatus receive(std::optional<T>& out) {
        out.reset();
        if (!shared_) return ChannelStatus::Closed;
        std::unique_lock lock(shared_->mutex);
        shared_->ready.wait(lock, [&] { return !shared_->queue.empty() || shared_->senders == 0; });
        return take(out);
    }

    // Drops the receiving end and every queued value: later sends fail.
    void close() {
        if (!shared_) return;
        std::deque<T> dropped;
        {
            std::lock_guard lock(shared_->mutex);
            shared_->receiver_alive = false;
            dropped.swap(shared_->queue);
        }
        shared_.reset();
    }

private:
    ChannelStatus take(std::optional<T>& out) {
        if (!shared_->queue.empty()) {
            out.emplace(std::move(shared_->queue.front()));
            shared_->queue.pop_front();
            return ChannelStatus::Value;
        }
        return shared_->senders == 0 ? ChannelStatus::Closed : ChannelStatus::Empty;
    }

    std::shared_ptr<channel_detail::Shared<T>> shared_;
};

// A new channel: its sending end and its receiving end.
template <typename T>
std::pair<ChannelSender<T>, ChannelReceiver<T>> make_channel() {
    auto shared = std::make_shared<channel_detail::Shared<T>>();
    return {ChannelSender<T>(shared), ChannelReceiver<T>(shared)};
}

}  // namespace vq
