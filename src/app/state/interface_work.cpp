/*
 * A mutex-guarded queue: `post` appends and wakes, `take` empties it in one step.
 */
#include "app/state/interface_work.h"

namespace vq {

void InterfaceWork::post(Task task) {
    std::function<void()> wake;
    {
        std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
        wake = wake_;
    }
    // Called after the lock is released, so a wake that comes back into this object cannot
    // deadlock.
    if (wake) wake();
}

void InterfaceWork::set_wake(std::function<void()> wake) {
    std::lock_guard guard(lock_);
    wake_ = std::move(wake);
}

std::function<void()> InterfaceWork::wake_function() {
    std::lock_guard guard(lock_);
    return wake_;
}

std::vector<InterfaceWork::Task> InterfaceWork::take() {
    std::lock_guard guard(lock_);
    std::vector<Task> tasks = std::move(tasks_);
    // A moved-from vector has no guaranteed content; clearing makes it surely empty.
    tasks_.clear();
    return tasks;
}

}  // namespace vq
