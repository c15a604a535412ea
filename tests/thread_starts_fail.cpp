// The test program's own pthread_create, found before the system's by every
// thread start of the process (the standard library's among them).
#include "thread_starts_fail.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>

namespace vq::test {
std::atomic<int> thread_starts_left{-1};
}  // namespace vq::test

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
    using Start = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto system_start = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "pthread_create"));
    std::atomic<int>& left = vq::test::thread_starts_left;
    for (int seen = left.load(); seen >= 0;) {
        if (seen == 0) return EAGAIN;
        if (left.compare_exchange_weak(seen, seen - 1)) break;
    }
    return system_start(thread, attributes, start, argument);
}
