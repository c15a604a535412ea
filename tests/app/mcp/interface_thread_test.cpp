#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/mcp/mcp_test_support.h"

// The interface thread the MCP tests play. The server wakes it for every
// call, and a test reads what its work wrote as soon as `run` returns: `run`
// must not return before the work has run, however often the thread is woken.

namespace interface_thread_test {

TEST(InterfaceThread, RunReturnsOnlyOnceItsWorkHasRunThoughWokenMeanwhile) {
    vq::test::InterfaceThread interface([] {});
    std::atomic<bool> waking{true};
    std::thread waker([&] {
        while (waking) interface.wake();
    });
    for (int round = 0; round < 20; ++round) {
        bool done = false;
        interface.run([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            done = true;
        });
        EXPECT_TRUE(done) << "round " << round;
    }
    waking = false;
    waker.join();
}

}  // namespace interface_thread_test
