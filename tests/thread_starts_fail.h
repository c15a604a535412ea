#pragma once
// The system running out of threads, as a test asks: while a
// `ThreadStartsFail` lives, the thread starts past the first `allowed` fail
// as they would then (pthread_create answers EAGAIN), whoever starts them.

#include <atomic>

namespace vq::test {

extern std::atomic<int> thread_starts_left;  // -1: none armed

// Thread starts fail past the first `allowed` while it lives.
struct ThreadStartsFail {
    explicit ThreadStartsFail(int allowed) { thread_starts_left = allowed; }
    ~ThreadStartsFail() { thread_starts_left = -1; }
    ThreadStartsFail(const ThreadStartsFail&) = delete;
    ThreadStartsFail& operator=(const ThreadStartsFail&) = delete;
};

}  // namespace vq::test
