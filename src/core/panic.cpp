/*
 * Keeps one process-wide atomic hook; a panic calls it if set and, should it return, still prints
 * the message and aborts.
 */
#include "panic.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace vq {

namespace {
std::atomic<PanicHook> g_hook{nullptr};
}

[[noreturn]] void panic(std::string_view message) {
    if (PanicHook hook = g_hook.load()) hook(message);
    std::fprintf(stderr, "internal error: %.*s\n", static_cast<int>(message.size()), message.data());
    std::abort();
}

PanicHook set_panic_hook(PanicHook hook) { return g_hook.exchange(hook); }

}  // namespace vq
