// 3-D model files read off the interface thread, one at a time, those asked
// for meanwhile in their turn.

#include "app/state/model_reading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "thread_starts_fail.h"
#include "platform/test_environment.h"

namespace vq {
namespace model_reading_test {

// The system has no thread left for the file that waits its turn: it is
// read all the same, on the thread that asks for the readings, and both
// files are delivered in the order asked.
TEST(ModelReadings, AWaitingFileWithNoThreadForItIsReadAllTheSame) {
    const test::ScratchFolder scratch{"model_reading"};
    const std::filesystem::path first = scratch.path() / "chaise.obj", second = scratch.path() / "table.obj";
    for (const auto& path : {first, second}) std::ofstream(path) << "v 0 0 0\nv 100 0 0\nv 0 100 0\nf 1 2 3\n";
    ModelReadings readings;
    ASSERT_TRUE(readings.request(first));
    ASSERT_TRUE(readings.request(second));
    std::vector<std::filesystem::path> delivered;
    {
        const test::ThreadStartsFail no_threads(0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (readings.busy() && std::chrono::steady_clock::now() < deadline) {
            if (std::optional<ModelReadings::Delivery> delivery = readings.poll()) {
                EXPECT_TRUE(delivery->model) << delivery->model.error().text;
                delivered.push_back(delivery->path);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_FALSE(readings.busy());
    EXPECT_EQ(delivered, (std::vector<std::filesystem::path>{first, second}));
}

}  // namespace model_reading_test
}  // namespace vq
