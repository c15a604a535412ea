// Work shared out to the process's helper threads: every index once, the
// call back only when all are done, the caller's own work beside them, the
// helpers kept from call to call, and each index in the calling thread's
// language.

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <optional>
#include <semaphore>
#include <system_error>
#include <thread>
#include <vector>

#include "thread_starts_fail.h"
#include "format/language.h"
#include "parallel.h"
#include "thread_census.h"

namespace vq {
namespace parallel_test {

using test::no_helper_kept_yet;
using test::ThreadStartsFail;

// A process bound to some of the machine's cores (a container's, a
// `taskset`'s) counts those, not the machine's: the count is taken on a
// thread bound to one core, then to two.
TEST(MachineThreads, AThreadBoundToSomeCoresCountsThoseCores) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) cores.push_back(cpu);
    }
    for (std::size_t bound = 1; bound <= cores.size(); ++bound) {
        std::size_t counted = 0;
        std::thread([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (std::size_t k = 0; k < bound; ++k) CPU_SET(cores[k], &some);
            ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
            counted = parallel_detail::count_machine_threads();
        }).join();
        EXPECT_EQ(counted, bound);
    }
    EXPECT_EQ(machine_threads(), static_cast<std::size_t>(CPU_COUNT(&allowed)));
}

TEST(ForEachIndexInParallel, EveryIndexOnceAndAllDoneOnReturn) {
    struct Case {
        std::size_t count;
        std::size_t per_helper;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {5, 0}, {7, 100}, {1000, 1}, {1000, 8}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> runs(c.count);
        for_each_index_in_parallel(c.count, c.per_helper, [&](std::size_t i) {
            if (i % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
            ++runs[i];
        });
        for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i].load(), 1) << c.count << " index " << i;
    }
}

// The caller's own work runs once, on the calling thread, while helpers
// take indices: with enough indices to ask for helpers, some are done before
// the own work ends.
TEST(ForEachIndexInParallel, OwnWorkOnTheCallingThreadBesideTheIndices) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{3}, std::size_t{64}}) {
        std::vector<std::atomic<int>> runs(count);
        std::atomic<std::size_t> done{0};
        std::size_t done_before_own_ended = 0;
        int own_runs = 0;
        std::thread::id own_thread;
        for_each_index_in_parallel_beside(
            [&] {
                ++own_runs;
                own_thread = std::this_thread::get_id();
                // Long enough for a helper to wake and take indices.
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                while (count == 64 && done.load() == 0 && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                done_before_own_ended = done.load();
            },
            count, 8, [&](std::size_t i) {
                ++runs[i];
                ++done;
            });
        EXPECT_EQ(own_runs, 1) << count;
        EXPECT_EQ(own_thread, std::this_thread::get_id()) << count;
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << count << " index " << i;
        if (count == 64 && machine_threads() > 1) {
            EXPECT_GT(done_before_own_ended, 0u);
        } else {
            EXPECT_EQ(done_before_own_ended, 0u);  // too few for a helper, or one core: the own work first
        }
    }
}

TEST(ForEachIndexInParallel, CallsInsideCallsEachFinishTheirOwn) {
    std::atomic<int> inner{0};
    for_each_index_in_parallel(8, 1, [&](std::size_t) {
        std::atomic<int> mine{0};
        for_each_index_in_parallel(16, 1, [&](std::size_t) { ++mine; });
        EXPECT_EQ(mine.load(), 16);
        inner += mine.load();
    });
    EXPECT_EQ(inner.load(), 8 * 16);
}

// A call that finds its helpers waiting starts no thread: while it runs, the
// process has no more threads than before it.
TEST(ForEachIndexInParallel, HelpersAreKeptFromCallToCall) {
    if (machine_threads() < 2) GTEST_SKIP() << "one core: no helper is ever asked for";
    const auto call = [] {
        std::mutex mutex;
        std::size_t most = 0;
        for_each_index_in_parallel(64, 1, [&](std::size_t) {
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            const std::size_t now = test::threads_of_the_process();
            const std::lock_guard lock(mutex);
            most = std::max(most, now);
        });
        return most;
    };
    call();  // the helpers it needs are there afterwards
    // Time for them to finish their part and wait for the next.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::size_t before = test::threads_of_the_process();
    EXPECT_LE(call(), before);
}

// Running out of memory on a helper or on the calling thread ends the call
// with that exception on the calling thread, and only once every index is
// done: the indices work on the caller's data.
TEST(ForEachIndexInParallel, WhatOwnWorkOrAnIndexThrowsReachesTheCallerOnceAllAreDone) {
    struct Case {
        const char* what;
        bool own_throws;
        std::size_t throwing_index;  // none past the count
    };
    const Case cases[] = {{"an index", false, 37}, {"the caller's own work", true, 1000}, {"both", true, 5}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> runs(200);
        bool thrown = false;
        try {
            for_each_index_in_parallel_beside(
                [&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    if (c.own_throws) throw std::bad_alloc();
                },
                runs.size(), 1, [&](std::size_t i) {
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                    ++runs[i];
                    if (i == c.throwing_index) throw std::bad_alloc();
                });
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown) << c.what;
        for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << c.what << ", index " << i;
    }
}

// The number of helper threads a test lets start before the system has none
// left: one where two or more are asked for, so that one runs while the next
// fails; none on two cores, where the one asked for fails.
int helpers_started_before_none_left() { return machine_threads() >= 3 ? 1 : 0; }

// The system has no thread left for the second helper (on two cores, the
// first): the helpers started and the caller do every index, all before the
// call returns, and nothing of it runs after.
TEST(ForEachIndexInParallel, AHelperThatCannotBeStartedLeavesItsPartToTheOthers) {
    if (machine_threads() < 2) GTEST_SKIP() << "one core: no helper is ever asked for";
    if (!no_helper_kept_yet()) GTEST_SKIP() << "helpers kept by an earlier test: no thread is started";
    std::vector<std::atomic<int>> runs(64);
    std::atomic<bool> returned{false};
    std::atomic<int> after_return{0};
    const auto work = [&](std::size_t i) {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        ++runs[i];
        if (returned.load()) ++after_return;
    };
    bool thrown = false;
    {
        const ThreadStartsFail no_threads(helpers_started_before_none_left());
        try {
            for_each_index_in_parallel(runs.size(), 1, work);
        } catch (const std::system_error&) {
            thrown = true;
        }
    }
    returned = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(thrown);
    EXPECT_EQ(after_return.load(), 0);
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "index " << i;
}

// A job that could not be given, its thread not started, is not run later.
TEST(RunOnHelperThread, AJobWhoseThreadCannotBeStartedNeverRuns) {
    if (!no_helper_kept_yet()) GTEST_SKIP() << "helpers kept by an earlier test: no thread is started";
    std::atomic<bool> go{false};
    std::atomic<bool> first_began{false};
    run_on_helper_thread([&] {
        first_began = true;
        go.wait(false);
    });
    while (!first_began.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::atomic<int> second_runs{0};
    bool thrown = false;
    {
        const ThreadStartsFail no_threads(0);
        try {
            run_on_helper_thread([&] { ++second_runs; });
        } catch (const std::system_error&) {
            thrown = true;
        }
    }
    go = true;
    go.notify_all();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(thrown);
    EXPECT_EQ(second_runs.load(), 0);
}

TEST(ForEachIndexInParallel, EachIndexInTheCallersLanguageAndTheHelpersOwnAfterwards) {
    if (machine_threads() < 2) GTEST_SKIP() << "one core: every index on the calling thread";
    const LanguageOverride german(Language::German);
    std::atomic<int> other{0};
    for_each_index_in_parallel(256, 1, [&](std::size_t) {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        if (current_language() != Language::German) ++other;
    });
    EXPECT_EQ(other.load(), 0);
    // A later job on a helper finds no language of the call left behind.
    std::atomic<int> left_behind{0};
    std::atomic<int> ran{0};
    for (int k = 0; k < 8; ++k) {
        run_on_helper_thread([&] {
            if (language_override() != no_language_override) ++left_behind;
            ++ran;
        });
    }
    while (ran.load() < 8) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(left_behind.load(), 0);
}

// Jobs given one after another, from several threads at once, each while
// the helper that ended the one before still looks for work, or once the
// helpers sleep: every job runs, once.
TEST(RunOnHelperThread, JobsGivenWhileHelpersLookForWorkOrSleepAllRun) {
    constexpr int givers = 4;
    constexpr int jobs_each = 300;
    std::vector<std::atomic<int>> runs(givers * jobs_each);
    std::atomic<int> never_ran{0};
    std::vector<std::thread> threads;
    for (int g = 0; g < givers; ++g) {
        threads.emplace_back([&, g] {
            for (int j = 0; j < jobs_each; ++j) {
                auto done = std::make_shared<std::binary_semaphore>(0);
                run_on_helper_thread([&runs, done, k = g * jobs_each + j] {
                    ++runs[k];
                    done->release();
                });
                if (!done->try_acquire_for(std::chrono::seconds(10))) ++never_ran;
                // Now at once, now after a helper's look for work has ended.
                if (j % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    ASSERT_EQ(never_ran.load(), 0);
    for (std::size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(runs[k].load(), 1) << "job " << k;
}

// More jobs at once than the machine has threads, each held until all are
// given: the helpers stay within the machine's threads, the jobs beyond
// wait in turn for a free one, and every job runs.
TEST(RunOnHelperThread, JobsBeyondTheMachinesThreadsWaitForAFreeHelper) {
    const std::size_t jobs = 4 * machine_threads() + 8;
    std::atomic<bool> go{false};
    std::atomic<std::size_t> ran{0};
    for (std::size_t j = 0; j < jobs; ++j) {
        run_on_helper_thread([&] {
            go.wait(false);
            ++ran;
        });
    }
    EXPECT_LE(helper_thread_count(), machine_threads());
    go = true;
    go.notify_all();
    for (int wait = 0; wait < 1000 && ran < jobs; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ran.load(), jobs);
    EXPECT_LE(helper_thread_count(), machine_threads());
}

// A crew's rounds: every index of each once, all done when the round returns,
// helpers taking part, and the caller's language on them.
TEST(RoundCrew, EachRoundRunsEveryIndexOnceAndEndsWithItsLastIndex) {
    const LanguageOverride german(Language::German);
    RoundCrew crew(3);
    EXPECT_EQ(crew.helpers(), std::min<std::size_t>(3, machine_threads() - 1));
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> on_helpers{0};
    std::atomic<int> other_language{0};
    const std::size_t counts[] = {0, 1, 2, 3, 4, 7, 64, 1, 0, 33};
    for (int repeat = 0; repeat < 20; ++repeat) {
        for (const std::size_t count : counts) {
            std::vector<std::atomic<int>> runs(count);
            crew.run_round(count, [&](std::size_t i) {
                if (i % 4 == 0) std::this_thread::sleep_for(std::chrono::microseconds(30));
                if (std::this_thread::get_id() != caller) ++on_helpers;
                if (current_language() != Language::German) ++other_language;
                ++runs[i];
            });
            for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << count << " " << i;
        }
    }
    EXPECT_EQ(other_language.load(), 0);
    if (crew.helpers() > 0) {
        EXPECT_GT(on_helpers.load(), 0);
    }
}

// A helper still in a round as it ends must not take an index of the next:
// rounds of quick work, each with more indices than the one before it.
TEST(RoundCrew, AHelperLateFromARoundTakesNothingOfTheNext) {
    RoundCrew crew(machine_threads() - 1);
    const std::size_t counts[] = {1, 3, 2, 5, 4, 9};
    std::vector<std::atomic<int>> runs(9);
    for (int round = 0; round < 300000; ++round) {
        const std::size_t count = counts[round % std::size(counts)];
        for (std::size_t i = 0; i < count; ++i) runs[i].store(0, std::memory_order_relaxed);
        crew.run_round(count, [&](std::size_t i) { runs[i].fetch_add(1, std::memory_order_relaxed); });
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "round " << round << " index " << i;
    }
}

// What an index of a round throws reaches the caller once the round is
// done, wherever it ran, and the rounds after it run as before.
TEST(RoundCrew, WhatAnIndexThrowsReachesTheCallerOnceTheRoundIsDone) {
    RoundCrew crew(3);
    for (const std::size_t throwing : {0u, 5u, 11u}) {
        std::vector<std::atomic<int>> runs(12);
        bool thrown = false;
        try {
            crew.run_round(runs.size(), [&](std::size_t i) {
                std::this_thread::sleep_for(std::chrono::microseconds(30));
                ++runs[i];
                if (i == throwing) throw std::bad_alloc();
            });
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown) << throwing;
        for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << throwing << " " << i;
        std::atomic<int> after{0};
        EXPECT_NO_THROW(crew.run_round(8, [&](std::size_t) { ++after; }));
        EXPECT_EQ(after.load(), 8);
    }
}

// The system has no thread left for a crew's second helper (on two cores,
// its only one): the crew works with those it got, and gives back every core
// when it ends.
TEST(RoundCrew, ACrewWhoseHelperCannotBeStartedWorksWithFewerAndGivesAllBack) {
    if (machine_threads() < 2) GTEST_SKIP() << "one core: a crew has no helper";
    if (!no_helper_kept_yet()) GTEST_SKIP() << "helpers kept by an earlier test: no thread is started";
    const int started = helpers_started_before_none_left();
    const std::size_t asked = static_cast<std::size_t>(started) + 1;
    {
        std::optional<RoundCrew> crew;
        {
            const ThreadStartsFail no_threads(started);
            EXPECT_NO_THROW(crew.emplace(asked));
        }
        ASSERT_TRUE(crew.has_value());
        EXPECT_EQ(crew->helpers(), static_cast<std::size_t>(started));
        std::vector<std::atomic<int>> runs(32);
        crew->run_round(runs.size(), [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "index " << i;
    }
    const RoundCrew next(asked);
    EXPECT_EQ(next.helpers(), asked);
}

// Crews side by side keep no more helpers awake than the cores beside their
// callers, and a crew that ends gives its helpers back for the next.
TEST(RoundCrew, CrewsSideBySideShareTheMachinesCores) {
    const std::size_t cores = machine_threads() - 1;
    std::optional<RoundCrew> first(std::in_place, cores + 4);
    EXPECT_EQ(first->helpers(), cores);
    {
        RoundCrew second(3);
        EXPECT_EQ(second.helpers(), 0u);
        std::size_t ran = 0;
        second.run_round(5, [&](std::size_t) { ++ran; });  // on this thread alone
        EXPECT_EQ(ran, 5u);
    }
    first.reset();
    const RoundCrew third(3);
    EXPECT_EQ(third.helpers(), std::min<std::size_t>(3, cores));
}

}  // namespace parallel_test
}  // namespace vq
