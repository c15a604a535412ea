#pragma once
// Threads of their own for work that must not wait for the caller. The
// system may have none left to start (or memory run out): the standard
// thread then throws, where the caller expects the failure and answers it,
// doing the work itself or refusing it.

#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace vq {

// `body` running on a new thread, or none when the system could not start
// one: `body` then never runs, and the caller still has it as it was.
template <typename Thread = std::thread, typename Body>
std::optional<Thread> start_thread(const Body& body) {
    try {
        return std::optional<Thread>(std::in_place, body);
    } catch (const std::system_error&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// The same on a thread left to end on its own: false when none was started.
template <typename Body>
bool start_detached_thread(const Body& body) {
    std::optional<std::thread> thread = start_thread(body);
    if (!thread) return false;
    thread->detach();
    return true;
}

}  // namespace vq
