#pragma once
// The threads of the test process that its own work started and has not yet
// ended: every thread of the process but the helpers it keeps for parallel
// work, which live until it ends.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "parallel.h"

namespace vq::test {

// Every thread of the process, the helpers among them.
inline std::size_t threads_of_the_process() {
    std::size_t threads = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
    return threads;
}

// The folders in /proc of the process's threads named `name`.
inline std::vector<std::filesystem::path> threads_named(const std::string& name) {
    std::vector<std::filesystem::path> named;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string shown;
        if (std::getline(comm, shown) && shown == name) named.push_back(task.path());
    }
    return named;
}

// A thread start that fails is seen only where a helper has to be started:
// in a process that has kept none yet (each test runs in its own).
inline bool no_helper_kept_yet() { return helper_thread_count() == 0; }

inline std::size_t threads_besides_helpers() {
    for (;;) {
        // A helper started between the two readings is read again.
        const std::size_t helpers = helper_thread_count();
        const std::size_t threads = threads_of_the_process();
        if (helper_thread_count() == helpers) return threads - helpers;
    }
}

// A count of threads read again until it is down to `expected`, given at the
// latest when twenty seconds have passed: a thread that ended, or was waited
// for, takes its last steps in the system a moment later, and until then it is
// still listed, the longer the busier the machine (and longer still for a
// render's threads, which leave the processors to everything else).
template <typename Count>
std::size_t count_down_to(std::size_t expected, Count count_now) {
    std::size_t count = count_now();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (count > expected && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        count = count_now();
    }
    return count;
}

// The count of the threads besides the helpers once those just joined are gone.
inline std::size_t threads_besides_helpers_down_to(std::size_t expected) {
    return count_down_to(expected, threads_besides_helpers);
}

// The count of the threads named `name` once those just ended are gone.
inline std::size_t threads_named_down_to(const std::string& name, std::size_t expected) {
    return count_down_to(expected, [&] { return threads_named(name).size(); });
}

}  // namespace vq::test
