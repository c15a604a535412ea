#pragma once
// Threads of the process that pictures are drawn and compressed on, started
// as work asks for them and kept waiting between pictures: threads started
// for each picture, their stacks taken afresh from the system a page at a
// time, cost more than they gain on a busy machine.

#include <functional>

namespace vq {

// Runs the job on an idle helper thread, else on a new one, without waiting
// for it. A job never waits for another job; what it works on must outlive it.
void run_on_helper_thread(std::function<void()> job);

}  // namespace vq
