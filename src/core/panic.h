#pragma once
// Internal invariant failures. The program installs a hook that writes a crash
// report; without one the message goes to standard error. Either way the
// process then stops.

#include <string_view>

namespace vq {

using PanicHook = void (*)(std::string_view message);

[[noreturn]] void panic(std::string_view message);

// Replaces the hook; returns the previous one.
PanicHook set_panic_hook(PanicHook hook);

}  // namespace vq
