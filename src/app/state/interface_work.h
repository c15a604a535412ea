#pragma once
// Work handed to the interface thread. Threads that must not touch the
// application state (background jobs with their results, servers with their
// requests) post a task; the frame update runs the tasks in posting order on
// the interface thread, which alone owns `App`. Posting wakes the window so
// that the task runs even while the window is idle.

#include <functional>
#include <mutex>
#include <vector>

namespace vq {

struct App;

class InterfaceWork {
public:
    using Task = std::function<void(App&)>;

    // From any thread.
    void post(Task task);
    // How the window is woken; set by the window before other threads post.
    void set_wake(std::function<void()> wake);
    // A copy of it, for a thread that only needs the window to run a frame
    // (empty without a window).
    std::function<void()> wake_function();
    // The tasks posted so far, in order, taken out of the queue.
    std::vector<Task> take();

private:
    std::mutex lock_;
    std::vector<Task> tasks_;
    std::function<void()> wake_;
};

}  // namespace vq
