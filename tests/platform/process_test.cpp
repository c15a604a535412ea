#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/process.h"
#include "platform/test_environment.h"
#include "thread_starts_fail.h"

namespace process_test {

TEST(RunProgram, PassesEachArgumentAsItIsWithoutAShell) {
    // Quotes, semicolons and substitutions reach the program untouched.
    const std::string tricky = "a b;c $(echo x) `id` \"q\" 'r' > /dev/null";
    auto run = vq::run_program({"printf", "%s|%s", tricky, "-n"});
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->exit_code, 0);
    EXPECT_EQ(run->output, tricky + "|-n");
}

TEST(RunProgram, GivesTheExitCodeAndFailsForAMissingProgram) {
    auto failed = vq::run_program({"false"});
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->exit_code, 1);
    EXPECT_FALSE(vq::run_program({"corvalinde-no-such-program"}).has_value());
    EXPECT_FALSE(vq::run_program({}).has_value());
    EXPECT_FALSE(vq::start_program({"corvalinde-no-such-program"}));
}

// The system has no thread left to wait for the program started: it runs
// all the same, and the caller is told so without waiting for its end.
TEST(StartProgram, AProgramWithNoThreadToWaitForItStartsAllTheSame) {
    const vq::test::ScratchFolder scratch("start_program");
    const std::filesystem::path written = scratch.path() / "lance";
    {
        const vq::test::ThreadStartsFail no_threads(0);
        bool started = false;
        EXPECT_NO_THROW(started = vq::start_program({"sh", "-c", "echo oui > \"$0\"", written.string()}));
        EXPECT_TRUE(started);
    }
    for (int wait = 0; wait < 500 && !std::filesystem::exists(written); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(written));
}

TEST(FindProgram, SearchesThePathOnly) {
    const auto found = vq::find_program("sh");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->is_absolute());
    EXPECT_FALSE(vq::find_program("corvalinde-no-such-program").has_value());
    EXPECT_FALSE(vq::find_program("").has_value());
    EXPECT_EQ(vq::find_program("/bin/sh"), std::filesystem::path("/bin/sh"));
}

}  // namespace process_test
