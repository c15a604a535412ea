/*
 * Keeps a pool of threads that take jobs from one queue in order of arrival. run queues a job and
 * adds a thread when too few are waiting; serve is the loop of each thread. The mutex guards the
 * queue, the idle count and the stop flag.
 */
#include "render/raster/helper_threads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace vq {

namespace helper_threads_detail {

class HelperThreads {
public:
    void run(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            // A woken thread counts as idle until it takes its job, hence the comparison with the
            // whole queue: with one idle thread and one job still queued, a second job starts a
            // new thread.
            if (idle_ < jobs_.size()) threads_.emplace_back([this] { serve(); });
        }
        wake_.notify_one();
    }

    ~HelperThreads() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // Joins the threads, with the mutex released so that they can finish.
        threads_.clear();
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            --idle_;
            // Reached with an empty queue only when stopping, so jobs already queued still run
            // first.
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

}  // namespace helper_threads_detail

void run_on_helper_thread(std::function<void()> job) {
    static helper_threads_detail::HelperThreads helpers;
    helpers.run(std::move(job));
}

}  // namespace vq
