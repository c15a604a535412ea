#include "parallel.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace vq {

namespace parallel_detail {

class HelperThreads {
public:
    void run(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (idle_ < jobs_.size()) threads_.emplace_back([this] { serve(); });
        }
        wake_.notify_one();
    }

    std::size_t count() {
        const std::lock_guard lock(mutex_);
        return threads_.size();
    }

    ~HelperThreads() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        threads_.clear();
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // what it holds goes before the thread waits again
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;
};

}  // namespace parallel_detail

namespace {

parallel_detail::HelperThreads& helpers() {
    static parallel_detail::HelperThreads kept;
    return kept;
}

}  // namespace

void run_on_helper_thread(std::function<void()> job) { helpers().run(std::move(job)); }

std::size_t helper_thread_count() { return helpers().count(); }

}  // namespace vq
