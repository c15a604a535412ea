/*
 * Reads CLOCK_MONOTONIC once per call and returns it as fractional seconds or whole milliseconds.
 */
#include "platform/clock.h"

#include <ctime>

namespace vq {

namespace clock_detail {

timespec monotonic_now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

}  // namespace clock_detail

double monotonic_seconds() {
    const timespec now = clock_detail::monotonic_now();
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::uint64_t monotonic_milliseconds() {
    const timespec now = clock_detail::monotonic_now();
    // The nanoseconds are cut, not rounded: 2 s and 1999999 ns give 2001.
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

}  // namespace vq
