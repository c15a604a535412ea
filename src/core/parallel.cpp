#include "parallel.h"

#include <sched.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace vq {

namespace parallel_detail {

std::size_t count_machine_threads() {
    const std::size_t machine = std::max(std::thread::hardware_concurrency(), 1u);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return machine;
    const auto bound = static_cast<std::size_t>(CPU_COUNT(&allowed));
    return bound == 0 ? machine : std::min(machine, bound);
}

// How long a helper that has nothing to do looks for work in a loop before
// it sleeps (a kept thread between jobs, a crew's helper between rounds):
// longer than its callers take between two pieces of one stretch of work (a
// crew's rounds, a refinement's two passes, the sheets refined after a
// search), which then find it awake instead of paying for its wake.
constexpr std::chrono::microseconds look_before_sleeping{150};

class HelperThreads {
public:
    void run(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            if (!lookers_.empty()) {
                // A helper looking for work takes it without being woken.
                Looker& looker = *lookers_.back();
                lookers_.pop_back();
                looker.job = std::move(job);
                ++busy_;
                looker.handed.store(true, std::memory_order_release);
                return;
            }
            jobs_.push_back(std::move(job));
            // A helper not running a job (asleep, or between two) takes the
            // queued ones first. Beyond the machine's threads a new helper
            // would only wait for the others: the job waits for a free one,
            // as no job waits for another.
            if (threads_.size() - busy_ < jobs_.size() && threads_.size() < machine_threads()) {
                try {
                    start_helper();
                } catch (...) {
                    // No thread for it: the caller learns so and does without, so it never runs.
                    jobs_.pop_back();
                    throw;
                }
            }
        }
        wake_.notify_one();
    }

    std::size_t count() {
        const std::lock_guard lock(mutex_);
        return threads_.size();
    }

    void start_every_one() {
        const std::lock_guard lock(mutex_);
        while (threads_.size() < machine_threads()) {
            try {
                start_helper();
            } catch (...) {
                // The system has no thread left: jobs find the helpers there are.
                return;
            }
        }
    }

    ~HelperThreads() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        threads_.clear();
    }

private:
    // A helper looking for work in a loop, and the job handed to it.
    struct Looker {
        std::function<void()> job;
        std::atomic<bool> handed{false};
    };

    // One more helper, the lock held; throws when the system has no thread
    // or no memory for it.
    void start_helper() {
        // Room for every helper among the lookers, made here: a helper adding
        // itself then never allocates, where running out of memory would end
        // the program.
        lookers_.reserve(threads_.size() + 1);
        threads_.emplace_back([this] { serve(); });
    }

    static void run_job(std::function<void()>& job) {
        job();
        job = nullptr;  // what it holds goes before the thread waits again
    }

    void serve() {
        Looker me;
        std::unique_lock lock(mutex_);
        for (;;) {
            if (jobs_.empty() && !stopping_) {
                // Work often comes in bursts: look for a while before sleeping.
                lookers_.push_back(&me);
                lock.unlock();
                spin_while([&] { return !me.handed.load(std::memory_order_acquire); }, look_before_sleeping);
                // Handed a job while looking, or as the look ended.
                bool handed = me.handed.load(std::memory_order_acquire);
                if (!handed) {
                    lock.lock();
                    handed = me.handed.load(std::memory_order_relaxed);
                    if (handed) {
                        lock.unlock();
                    } else {
                        std::erase(lookers_, &me);
                        ++idle_;
                        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                        --idle_;
                    }
                }
                if (handed) {
                    me.handed.store(false, std::memory_order_relaxed);
                    run_job(me.job);
                    lock.lock();
                    --busy_;
                    continue;
                }
            }
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
            lock.unlock();
            run_job(job);
            lock.lock();
            --busy_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;  // only while no helper looks for work
    std::vector<Looker*> lookers_;
    std::size_t idle_ = 0;  // asleep
    std::size_t busy_ = 0;  // running a job
    bool stopping_ = false;
    std::vector<std::jthread> threads_;
};

}  // namespace parallel_detail

std::size_t machine_threads() {
    static const std::size_t threads = parallel_detail::count_machine_threads();
    return threads;
}

namespace {

parallel_detail::HelperThreads& helpers() {
    static parallel_detail::HelperThreads kept;
    return kept;
}

}  // namespace

void run_on_helper_thread(std::function<void()> job) { helpers().run(std::move(job)); }

std::size_t helper_thread_count() { return helpers().count(); }

void start_every_helper_thread() { helpers().start_every_one(); }

namespace {

// The helpers that crews of the process hold at this moment.
std::atomic<std::size_t> crew_helpers_awake{0};

}  // namespace

// A round's indices are taken from one number that holds the round in its
// upper half and the next index in its lower half: a helper that read an
// earlier round's number can never take an index of the round after it.
// Two rounds in turn keep their count and work in two places, so that a
// helper still looking at the round that ended reads that round's count,
// not the next one's, which the caller sets before the next round's number
// (else it would take, under the ended round's number, an index that the
// next round then hands out again).
struct RoundCrew::Shared {
    struct Round {
        std::atomic<std::uint32_t> count{0};
        std::atomic<const std::function<void(std::size_t)>*> work{nullptr};
    };
    std::atomic<std::uint64_t> ticket{0};
    std::array<Round, 2> rounds;  // by the round's number, even or odd
    std::atomic<std::size_t> done{0};
    std::atomic<bool> ending{false};
    std::uint8_t language = no_language_override;  // of the crew's caller
    parallel_detail::FirstFailure failure;          // of the round under way

    Round& round_numbered(std::uint64_t number) { return rounds[number & 1]; }

    // Takes the round's indices until none is left.
    void take(std::uint64_t seen) {
        const Round& round = round_numbered(seen);
        for (std::uint64_t t = ticket.load(std::memory_order_acquire); (t >> 32) == seen;) {
            const std::uint32_t index = static_cast<std::uint32_t>(t);
            if (index >= round.count.load(std::memory_order_acquire)) break;
            if (!ticket.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel)) continue;
            // The index is this thread's: the round waits for it, and its work stays.
            failure.run([&] { (*round.work.load(std::memory_order_acquire))(index); });
            done.fetch_add(1, std::memory_order_acq_rel);
            t = ticket.load(std::memory_order_acquire);
        }
    }

    void serve() {
        const std::uint8_t own_language = language_override();
        set_language_override(language);
        std::uint64_t seen = ticket.load(std::memory_order_acquire) >> 32;
        while (!ending.load(std::memory_order_acquire)) {
            const std::uint64_t now = ticket.load(std::memory_order_acquire);
            if ((now >> 32) != seen) {
                seen = now >> 32;
                take(seen);
                continue;
            }
            const auto unchanged = [&] {
                return ticket.load(std::memory_order_acquire) == now && !ending.load(std::memory_order_acquire);
            };
            parallel_detail::spin_while(unchanged, parallel_detail::look_before_sleeping);
            if (unchanged()) ticket.wait(now, std::memory_order_acquire);
        }
        set_language_override(own_language);
    }
};

RoundCrew::RoundCrew(std::size_t most_helpers) : shared_(std::make_shared<Shared>()) {
    shared_->language = language_override();
    const std::size_t cores = machine_threads() - 1;
    std::size_t awake = crew_helpers_awake.load();
    do {
        helpers_ = std::min(most_helpers, cores - std::min(awake, cores));
    } while (!crew_helpers_awake.compare_exchange_weak(awake, awake + helpers_));
    // The cores of helpers that could not be started are the other crews' again.
    const std::size_t asked = helpers_;
    helpers_ = run_on_helper_threads(asked, [shared = shared_] { shared->serve(); });
    crew_helpers_awake.fetch_sub(asked - helpers_);
}

RoundCrew::~RoundCrew() {
    // Every index of every round is done: a helper that comes late, or still
    // holds an earlier round's number, finds nothing to take.
    const std::uint64_t last = (shared_->ticket.load(std::memory_order_acquire) >> 32) + 1;
    shared_->round_numbered(last).count.store(0, std::memory_order_release);
    shared_->ending.store(true, std::memory_order_release);
    shared_->ticket.fetch_add(std::uint64_t{1} << 32, std::memory_order_acq_rel);
    shared_->ticket.notify_all();
    crew_helpers_awake.fetch_sub(helpers_);
}

void RoundCrew::run_round(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (helpers_ == 0 || count <= 1) {
        parallel_detail::run_each_in_turn([] {}, count, work);
        return;
    }
    Shared& s = *shared_;
    const std::uint64_t round = (s.ticket.load(std::memory_order_acquire) >> 32) + 1;
    Shared::Round& next = s.round_numbered(round);
    next.work.store(&work, std::memory_order_release);
    next.count.store(static_cast<std::uint32_t>(count), std::memory_order_release);
    s.done.store(0, std::memory_order_release);
    s.ticket.store(round << 32, std::memory_order_release);
    s.ticket.notify_all();
    s.take(round);
    // The last indices are under way on helpers that are awake; one that
    // the system took off its core is given this thread's turn.
    const auto unfinished = [&] { return s.done.load(std::memory_order_acquire) < count; };
    parallel_detail::spin_while(unfinished, parallel_detail::look_before_sleeping);
    while (unfinished()) std::this_thread::yield();
    s.failure.rethrow();
}

}  // namespace vq
