#include "platform/thread_priority.h"

#include <gtest/gtest.h>

#include <thread>

namespace thread_priority_test {

// The thread that yields goes ten steps lower and the threads it starts
// after follow it; the thread that started it keeps its own.
TEST(ThreadPriority, AThreadThatYieldsAndTheThreadsItStartsRunLowerThanTheInterface) {
    const int interface = vq::thread_nice();
    int yielded = 0, started_after = 0;
    bool accepted = false;
    std::thread([&] {
        accepted = vq::yield_to_interface();
        yielded = vq::thread_nice();
        std::thread([&] { started_after = vq::thread_nice(); }).join();
    }).join();
    ASSERT_TRUE(accepted);
    EXPECT_EQ(yielded, std::min(interface + 10, 19));
    EXPECT_EQ(started_after, yielded);
    EXPECT_EQ(vq::thread_nice(), interface);
}

}  // namespace thread_priority_test
