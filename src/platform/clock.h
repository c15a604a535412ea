#pragma once
// The monotonic clock: it never jumps when the system time is changed, so
// durations such as the delay between automatic backups stay right.

#include <cstdint>

namespace vq {

// Seconds since an arbitrary moment fixed at boot.
double monotonic_seconds();
std::uint64_t monotonic_milliseconds();

}  // namespace vq
