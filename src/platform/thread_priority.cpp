#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vq {

// On Linux the nice value is each thread's own, set by its thread id.
int thread_nice() {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return errno == 0 ? nice : 0;
}

bool yield_to_interface() {
    return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), std::min(thread_nice() + 10, 19)) == 0;
}

}  // namespace vq
