#pragma once
// Independent pieces of work shared between the calling thread and helper
// threads: each index from 0 to `count` − 1 is handed to `work` exactly once,
// in no fixed order, and the call returns when every index is done. One
// helper is asked for each `per_helper` indices, up to one fewer than the
// machine's cores, so that small jobs stay on the calling thread.
//
// The helpers are threads of the process, kept between calls: a thread
// started and joined for each call costs more than a small job gains, most of
// all on a busy machine. The calling thread takes indices too, and waits only
// for those a helper has begun: a helper that comes late, every index already
// taken, finds nothing to do and touches nothing of the call. Each index runs
// in the calling thread's language.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "format/language.h"

namespace vq {

// Runs the job on an idle helper thread, else on a new one while the helpers
// are fewer than the machine's threads (`machine_threads`), without waiting
// for it; beyond, the job waits in turn for the first helper free. A job
// never waits for another job, nor for a job it queued to begin: what it
// works on must outlive it.
// What it throws (the system had no thread left to start, or memory ran
// out) leaves the job not given: it never runs.
void run_on_helper_thread(std::function<void()> job);

// Runs `job` on `count` helper threads as above, while they can be given it:
// returns how many were, fewer when a thread could not be started. The
// caller then does without them, as on a machine with fewer cores; none of
// them is left working on what it shares with the caller once it is gone.
template <typename Job>
std::size_t run_on_helper_threads(std::size_t count, const Job& job) {
    for (std::size_t given = 0; given < count; ++given) {
        try {
            run_on_helper_thread(job);
        } catch (const std::system_error&) {
            return given;
        } catch (const std::bad_alloc&) {
            return given;
        }
    }
    return count;
}

// The helper threads the process keeps: as many as jobs ever ran at once,
// at most the machine's threads.
std::size_t helper_thread_count();

// Starts now every helper the process may keep and has not started yet, as
// far as the system lets it; they take the calling thread's scheduling
// priority and name, as every new thread does. A thread about to lower its
// own priority calls it first: the helpers it would start afterwards would
// keep its lower priority and serve all the process's later work at it.
void start_every_helper_thread();

// Work shorter than this, done on the calling thread alone, ends sooner
// than when shared: waking helpers and waiting for the last of them takes
// some hundreds of microseconds on a busy or virtual machine.
inline constexpr std::chrono::microseconds work_worth_helpers{2000};

// The processor threads this process may run on, at least one: those of
// the machine, fewer when the process is bound to some of them (a
// container's or a `taskset`'s cores), where more threads than those would
// only wait for one another. Read once: each asking is a call to the system.
std::size_t machine_threads();

namespace parallel_detail {

// The same, counted now for the calling thread.
std::size_t count_machine_threads();

}  // namespace parallel_detail

// A hint to the processor that the thread is waiting in a loop.
inline void pause_a_moment() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

namespace parallel_detail {

// Waits in a loop while `holds`, for at most `most`, the clock read once in
// a while: reading it costs more than a look at a shared number. For a wait
// whose end is most often nearer than the time a sleeping thread takes to
// be woken.
template <typename Holds>
void spin_while(const Holds& holds, std::chrono::microseconds most) {
    const auto until = std::chrono::steady_clock::now() + most;
    for (unsigned looks = 1; holds(); ++looks) {
        if (looks % 32 == 0 && std::chrono::steady_clock::now() >= until) return;
        pause_a_moment();
    }
}

// The first exception that work shared with helpers threw (running out of
// memory), held for the calling thread until the work is all done.
class FirstFailure {
public:
    template <typename Work>
    void run(const Work& work) {
        try {
            work();
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
    }
    // Throws the one held, if any, and holds none after.
    void rethrow() {
        std::exception_ptr held;
        {
            const std::lock_guard lock(mutex_);
            held = std::exchange(failure_, nullptr);
        }
        if (held) std::rethrow_exception(held);
    }

private:
    std::mutex mutex_;
    std::exception_ptr failure_;
};

// What the calling thread and its helpers share: it outlives the call for a
// helper that starts after the last index was taken.
struct SharedIndices {
    explicit SharedIndices(std::size_t total, std::uint8_t language) : count(total), language(language) {}

    template <typename Work>
    void take(const Work& work) {
        for (std::size_t i = next++; i < count; i = next++) {
            failure.run([&] { work(i); });
            if (done.fetch_add(1) + 1 == count) done.notify_all();
        }
    }

    void wait_until_done() {
        // The last indices are under way.
        spin_while([&] { return done.load() != count; }, std::chrono::microseconds(200));
        for (std::size_t seen = done.load(); seen != count; seen = done.load()) done.wait(seen);
    }

    const std::size_t count;
    const std::uint8_t language;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    FirstFailure failure;  // thrown once every index is done
};

// `own`, then every index in turn on the calling thread, as when shared:
// every index runs, and the first failure is thrown after them all.
template <typename Own, typename Work>
void run_each_in_turn(const Own& own, std::size_t count, const Work& work) {
    FirstFailure failure;
    failure.run(own);
    for (std::size_t i = 0; i < count; ++i) failure.run([&] { work(i); });
    failure.rethrow();
}

}  // namespace parallel_detail

// Each index handed out as above, the calling thread doing `own` first while
// the helpers begin on the indices: work of its own, longer than any one
// index, kept on the thread that waits for the rest. What `own` or an index
// throws (running out of memory) is thrown on the calling thread once every
// index is done, as the indices work on the caller's data.
template <typename Own, typename Work>
void for_each_index_in_parallel_beside(const Own& own, std::size_t count, std::size_t per_helper, const Work& work) {
    const std::size_t helpers = std::min(machine_threads() - 1, per_helper == 0 ? count : count / per_helper);
    if (helpers == 0) {
        parallel_detail::run_each_in_turn(own, count, work);
        return;
    }
    const auto shared = std::make_shared<parallel_detail::SharedIndices>(count, language_override());
    const Work* const caller_work = &work;
    // Helpers that could not be started leave their indices to the others.
    run_on_helper_threads(helpers, [shared, caller_work] {
        const std::uint8_t own_language = language_override();
        set_language_override(shared->language);
        // `caller_work` is only read for an index taken, while the caller waits for it.
        shared->take([shared, caller_work](std::size_t i) { (*caller_work)(i); });
        set_language_override(own_language);
    });
    shared->failure.run(own);
    shared->take(work);
    shared->wait_until_done();
    shared->failure.rethrow();
}

template <typename Work>
void for_each_index_in_parallel(std::size_t count, std::size_t per_helper, const Work& work) {
    for_each_index_in_parallel_beside([] {}, count, per_helper, work);
}

// Helpers kept awake through a stretch of rounds of short work, each round
// too short to wake sleeping helpers for (a wake takes some tens to hundreds
// of microseconds here): between rounds they wait in a loop for a while,
// then sleep until the next round or the end. The helpers are the process's
// kept threads; how many a crew gets is taken from a count the whole process
// shares, so that crews side by side never keep more threads awake than the
// machine has cores besides their callers. One thread uses a crew, and takes
// part in each of its rounds.
class RoundCrew {
public:
    // Up to `most_helpers`, fewer when other crews hold the machine's cores
    // or the system has no thread left to start.
    explicit RoundCrew(std::size_t most_helpers);
    ~RoundCrew();  // lets the helpers go; a round is never under way then
    RoundCrew(const RoundCrew&) = delete;
    RoundCrew& operator=(const RoundCrew&) = delete;

    std::size_t helpers() const { return helpers_; }

    // Hands each index from 0 to `count` − 1 to `work` exactly once, on this
    // thread and the crew's, and returns when all are done; what an index
    // throws is thrown here then.
    void run_round(std::size_t count, const std::function<void(std::size_t)>& work);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::size_t helpers_ = 0;
};

}  // namespace vq
