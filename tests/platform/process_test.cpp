#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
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

// A stop asked while the program runs ends it, even one that ignores
// SIGTERM and leaves a program of its own holding the output; one that
// ends first is read whole.
TEST(RunProgram, AStopAskedMeanwhileEndsTheProgram) {
    const std::vector<std::vector<std::string>> endless{{"sleep", "30"},
                                                        {"sh", "-c", "trap '' TERM; sleep 30 & sleep 30; wait"}};
    for (const std::vector<std::string>& arguments : endless) {
        std::atomic<bool> stop{false};
        std::jthread asker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            stop = true;
        });
        const auto start = std::chrono::steady_clock::now();
        const auto run = vq::run_program(arguments, &stop);
        const auto waited = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(run.has_value()) << arguments.back();
        EXPECT_EQ(run->exit_code, -1) << arguments.back();
        EXPECT_LT(waited, std::chrono::seconds(5)) << arguments.back();
    }
    std::atomic<bool> never{false};
    const auto run = vq::run_program({"printf", "choisi.quorde"}, &never);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->exit_code, 0);
    EXPECT_EQ(run->output, "choisi.quorde");
}

// A program still running after the limit is ended, even one that ignores
// SIGTERM or has closed its output, and so are the programs it started; one
// that ends within it is read whole, with its exit code.
TEST(RunProgram, AProgramPastItsLimitIsEnded) {
    using std::chrono::milliseconds;
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"sleep", "30"},
                                                      {"sh", "-c", "trap '' TERM; sleep 30 & sleep 30; wait"},
                                                      {"sh", "-c", "exec >/dev/null; sleep 30"}}) {
        const auto start = std::chrono::steady_clock::now();
        const auto run = vq::run_program(arguments, nullptr, milliseconds(200));
        const auto waited = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(run.has_value()) << arguments.back();
        EXPECT_EQ(run->exit_code, -1) << arguments.back();
        EXPECT_GE(waited, milliseconds(200)) << arguments.back();
        EXPECT_LT(waited, std::chrono::seconds(5)) << arguments.back();
    }
    // What it started is ended with it, not left running on its own.
    const auto starter = vq::run_program({"sh", "-c", "sleep 30 & echo $!; sleep 30"}, nullptr, milliseconds(300));
    ASSERT_TRUE(starter.has_value());
    const pid_t started = static_cast<pid_t>(std::stol(starter->output));
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        std::ifstream status("/proc/" + std::to_string(started) + "/status");
        std::string line;
        gone = true;
        while (std::getline(status, line)) {
            if (line.starts_with("State:")) gone = line.find('Z') != std::string::npos;  // ended, not yet reaped
        }
        if (!gone) std::this_thread::sleep_for(milliseconds(10));
    }
    EXPECT_TRUE(gone) << "the program it started still runs";
    const auto run = vq::run_program({"sh", "-c", "printf choisi; exit 3"}, nullptr, milliseconds(5000));
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->exit_code, 3);
    EXPECT_EQ(run->output, "choisi");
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
