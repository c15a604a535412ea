#pragma once
// The nesting search: a good packed layout of one material's pieces on sheets
// of one usable size, within the time budget of an effort level (1 to 5), with
// a process-wide cache of results.
//
// Safe to call from several threads at once: the only shared state is the
// cache, whose lock is held for a lookup or an insertion, never while packing.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "nesting/packer.h"
#include "parallel.h"

namespace vq {

// The monotonic clock the search reads its deadlines from.
class NestClock {
public:
    virtual ~NestClock() = default;
    virtual std::chrono::nanoseconds now() = 0;
};

// The steady clock of the machine, shared by every thread. On a thread that
// holds a `NestingDeadline`, it jumps an hour ahead at every reading once
// that deadline has passed.
NestClock& wall_clock();

// While it lives, every search on this thread that reads `wall_clock` ends by
// `limit` from now, keeping the best layout found (marked as limited by
// time): a tool call's documents nest deep inside the costing, each search
// with its own budget, and the call must still answer in time. Nested
// deadlines keep the earlier one.
class NestingDeadline {
public:
    // The end of this thread's deadline, when one lives, for the work it
    // hands to helper threads: each share of it ends when the caller's does.
    struct Shared {
        std::optional<std::chrono::nanoseconds> end;  // on the steady clock
    };
    static Shared of_this_thread();

    explicit NestingDeadline(std::chrono::nanoseconds limit);
    // The caller's deadline on a helper thread; none when it had none.
    explicit NestingDeadline(Shared shared);
    ~NestingDeadline();
    NestingDeadline(const NestingDeadline&) = delete;
    NestingDeadline& operator=(const NestingDeadline&) = delete;

private:
    std::optional<std::chrono::nanoseconds> outer_;
};

// `for_each_index_in_parallel_beside`, each index kept to the calling
// thread's nesting deadline wherever it runs, as `own` is on the caller.
template <typename Own, typename Work>
void for_each_index_beside_within_deadline(const Own& own, std::size_t count, std::size_t per_helper,
                                           const Work& work) {
    const NestingDeadline::Shared deadline = NestingDeadline::of_this_thread();
    for_each_index_in_parallel_beside(own, count, per_helper, [&](std::size_t i) {
        const NestingDeadline callers(deadline);
        work(i);
    });
}

// A clock that moves on by a fixed step at every reading, so that a search
// does the same work on every machine. One per search: it is not guarded.
class StepClock final : public NestClock {
public:
    explicit StepClock(std::chrono::nanoseconds step) : step_(step) {}
    std::chrono::nanoseconds now() override { return now_ += step_; }

private:
    std::chrono::nanoseconds step_;
    std::chrono::nanoseconds now_{0};
};

// Results of earlier searches, oldest first, at most `limit` (48 unless
// given); a hit does not refresh an entry. Entries leave only by eviction.
class LayoutCache {
public:
    static constexpr std::size_t capacity = 48;

    explicit LayoutCache(std::size_t limit = capacity) : limit_(limit) {}

    std::optional<PackedLayout> find(const std::vector<std::uint64_t>& key) const;
    void insert(std::vector<std::uint64_t> key, const PackedLayout& layout);
    std::size_t size() const;

private:
    struct Entry {
        std::uint64_t hash = 0;  // of the key: most entries are passed over by it alone
        std::vector<std::uint64_t> key;
        PackedLayout layout;
    };
    std::size_t limit_;
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
};

// The process-wide cache that the program's searches share.
LayoutCache& layout_cache();
// The process-wide cache of the searches of one built item costed alone (the
// offer's per-item costing): kept apart, so that the many small searches of an
// offer never push the whole project's plans out of `layout_cache`, and large
// enough for every item of a large kitchen, so that an offer after an edit
// searches again only for the items the edit changed.
LayoutCache& item_layout_cache();

// What searches did, level by level (index 1 to 5), for measurements: the
// packings tried, the local-search steps taken, and the time of the level's
// own work on the steady clock.
struct SearchCounts {
    std::array<std::uint64_t, 6> packings{};
    std::array<std::uint64_t, 6> local_steps{};
    std::array<std::chrono::nanoseconds, 6> own_time{};
};

// How a local search packs its steps: ahead on helper threads once its
// packings prove long enough to share (the program's way), always ahead, or
// one after the other. Each gives the same layouts after the same work.
enum class StepsAhead : std::uint8_t { WhenWorthIt, Always, Never };

struct SearchContext {
    NestClock& clock;
    LayoutCache& cache;
    SearchCounts* counts = nullptr;  // added to when given; never read by the search
    // When given and set, the search ends at its next check as if its time
    // were up, and keeps nothing in the cache: its caller throws it away.
    const std::atomic<bool>* stop = nullptr;
    StepsAhead steps_ahead = StepsAhead::WhenWorthIt;
};

// The longest a search of this effort takes per material: the budgets of
// its levels 1 to effort together (0.2 s, 0.5 s, 1 s, 3 s, 8 s; effort
// below 1 as 1, above 5 as 5).
std::chrono::nanoseconds per_material_time_limit(std::uint32_t effort);

// The most local-search steps a level takes (0 for levels 1 and below 1).
std::uint32_t local_step_cap(std::uint32_t level);

// The cache key of a search: the level, the sheet size and kerf as bit
// patterns, then per piece its sizes and permissions (never its source).
std::vector<std::uint64_t> layout_cache_key(std::span<const NestPiece> pieces, double sheet_width, double sheet_height,
                                            double kerf, std::uint32_t level);

// Level 0 gives nothing; every level from 1 on gives a layout, never worse by
// its score than the level below. `time_limited` tells whether a deadline of
// this or a lower level was reached. Levels above 5 work as level 5.
std::optional<PackedLayout> search_layout(std::span<const NestPiece> pieces, double sheet_width, double sheet_height,
                                          double kerf, std::uint32_t level, SearchContext context);

// The same on the wall clock and the process-wide cache.
std::optional<PackedLayout> search_layout(std::span<const NestPiece> pieces, double sheet_width, double sheet_height,
                                          double kerf, std::uint32_t level);

// The theoretical minimum number of sheets: the pieces' area over the sheet's,
// less 1e-9, rounded up; 0 for an empty sheet.
std::uint64_t sheet_lower_bound(std::span<const NestPiece> pieces, double sheet_width, double sheet_height);

// The search's random generator: a 64-bit linear congruential state whose
// draws are the top 31 bits of the next state.
struct NestRandom {
    std::uint64_t state = 0;
    std::uint32_t draw() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
};

// The indices ordered by area scaled by a random factor in [1 − noise/2,
// 1 + noise/2), largest first, ties by lower index; one draw per piece.
std::vector<std::uint64_t> noisy_area_order(std::span<const NestPiece> pieces, NestRandom& random, double noise);

}  // namespace vq
