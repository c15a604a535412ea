// The test program's own pthread_create, found before the system's by every
// thread start of the process (the standard library's among them). Built as
// a library of its own too, preloaded into the real program: run with
// VQ_STD_THREADS_REFUSED set, the program gets no thread started through the
// standard library, as when the system has none left, while the threads its
// other libraries start (the display's drivers) still start.
#include "thread_starts_fail.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vq::test {
std::atomic<int> thread_starts_left{-1};
}  // namespace vq::test

namespace {

// Whether the start, asked for at `caller`, is one of the standard library's
// that the environment refuses.
bool refused_by_environment(void* caller) {
    static const bool refusing = std::getenv("VQ_STD_THREADS_REFUSED") != nullptr;
    if (!refusing) return false;
    Dl_info found{};
    return dladdr(caller, &found) != 0 && found.dli_fname != nullptr &&
           std::strstr(found.dli_fname, "libstdc++") != nullptr;
}

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
    using Start = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto system_start = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "pthread_create"));
    if (refused_by_environment(__builtin_return_address(0))) return EAGAIN;
    std::atomic<int>& left = vq::test::thread_starts_left;
    for (int seen = left.load(); seen >= 0;) {
        if (seen == 0) return EAGAIN;
        if (left.compare_exchange_weak(seen, seen - 1)) break;
    }
    return system_start(thread, attributes, start, argument);
}
