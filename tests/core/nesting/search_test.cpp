#include "nesting/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vq {
namespace search_test {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

std::vector<NestPiece> mixed_pieces(std::size_t count) {
    std::vector<NestPiece> pieces;
    for (std::size_t i = 0; i < count; ++i) {
        const double w = 200 + static_cast<double>((i * 373) % 900);
        const double h = 100 + static_cast<double>((i * 151) % 500);
        pieces.push_back({w, h, i, true, i % 3 != 0});
    }
    return pieces;
}

// Parts from a fixed sequence of numbers: a length and a width drawn from
// their spans, some with grain, each repeated 1 to `longest_run` times.
struct PartRuns {
    std::uint64_t seed;
    double shortest_length;
    std::uint32_t length_span;
    double narrowest;
    std::uint32_t width_span;
    std::uint32_t grain_draw;  // grain when a draw modulo this is below `grain_below`
    std::uint32_t grain_below;
    std::uint32_t longest_run;

    std::vector<NestPiece> parts(std::size_t count) const {
        std::vector<NestPiece> pieces;
        NestRandom random{seed};
        while (pieces.size() < count) {
            const double length = shortest_length + static_cast<double>(random.draw() % length_span);
            const double width = narrowest + static_cast<double>(random.draw() % width_span);
            const bool grain = random.draw() % grain_draw < grain_below;
            for (std::uint32_t q = 1 + random.draw() % longest_run; q > 0 && pieces.size() < count; --q)
                pieces.push_back({length, width, pieces.size(), true, !grain});
        }
        return pieces;
    }
};

// Cabinet-like parts, two in five with grain.
std::vector<NestPiece> cabinet_parts(std::size_t count) {
    return PartRuns{12345, 300, 1900, 80, 600, 5, 2, 3}.parts(count);
}

// Parts as a kitchen's carcass material holds them: runs of up to eight the
// same (sides, shelves, rails), a quarter with grain.
std::vector<NestPiece> kitchen_parts(std::size_t count) {
    return PartRuns{777, 250, 2000, 60, 640, 4, 1, 8}.parts(count);
}

// Everything a layout holds, bit for bit, folded into one number.
std::uint64_t fingerprint(const PackedLayout& layout) {
    std::uint64_t hash = 14695981039346656037u;
    const auto mix = [&](std::uint64_t v) {
        for (int b = 0; b < 8; ++b) {
            hash ^= (v >> (8 * b)) & 0xFF;
            hash *= 1099511628211u;
        }
    };
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (std::size_t s = 0; s < layout.sheets.size(); ++s) {
        mix(s);
        for (const PlacedPiece& p : layout.sheets[s]) {
            mix(p.piece);
            mix(bits(p.x));
            mix(bits(p.y));
            mix(p.rotated);
        }
        for (const FreeRect& r : layout.free_rects[s]) {
            for (const double v : {r.x, r.y, r.width, r.height}) mix(bits(v));
        }
    }
    for (const std::uint64_t u : layout.unplaced) mix(u);
    for (const std::uint64_t o : layout.order) mix(o);
    mix(layout.cut_count);
    mix(layout.params.best_sheet);
    mix(static_cast<std::uint64_t>(layout.params.fit_rule));
    mix(static_cast<std::uint64_t>(layout.params.split_rule));
    mix(layout.time_limited);
    return hash;
}

// The layouts of every level for 60 parts, on a clock that never reaches a
// deadline and on one that reaches them after a few hundred readings: a
// faster search must still find exactly these.
TEST(NestingSearch, LayoutsStayAsTheyWere) {
    struct Expected {
        std::int64_t clock_step_ns;
        std::uint32_t level;
        std::size_t sheets;
        bool time_limited;
        std::uint64_t fingerprint;
    };
    const Expected cases[] = {
        {1, 1, 7, false, 0xbf6c0cde58e6698fu},      {1, 2, 7, false, 0xbf6c0cde58e6698fu},
        {1, 3, 7, false, 0xc35dc05b6c4a77e9u},      {1, 4, 7, false, 0xcfd87f692ad3efa0u},
        {1, 5, 7, false, 0xc2c08ded41763840u},      {1000000, 1, 7, false, 0xbf6c0cde58e6698fu},
        {1000000, 2, 7, true, 0xa07145d54df71f6eu}, {1000000, 3, 7, true, 0xa462f952615b2dc8u},
        {1000000, 4, 7, true, 0x77e35f9a78271584u}, {1000000, 5, 7, true, 0x0bfed671e5748676u},
    };
    const std::vector<NestPiece> pieces = cabinet_parts(60);
    for (const std::int64_t step : {1, 1000000}) {
        // One cache per clock, as the program keeps: each level starts from the stored level below.
        LayoutCache cache;
        StepClock clock{nanoseconds(step)};
        for (const Expected& e : cases) {
            if (e.clock_step_ns != step) continue;
            const std::optional<PackedLayout> layout = search_layout(pieces, 2800, 2070, 4, e.level, {clock, cache});
            ASSERT_TRUE(layout);
            EXPECT_EQ(layout->sheets.size(), e.sheets) << "level " << e.level << ", step " << step;
            EXPECT_EQ(layout->time_limited, e.time_limited) << "level " << e.level << ", step " << step;
            EXPECT_EQ(fingerprint(*layout), e.fingerprint) << "level " << e.level << ", step " << step;
        }
    }
}

// Lists as long as a kitchen's carcass material, searched to level 3 on a
// clock that never reaches a deadline: each level works through its
// packings and local-search steps, and a faster search must still find
// exactly these layouts after exactly this work.
TEST(NestingSearch, LongListLayoutsAndWorkStayAsTheyWere) {
    struct Expected {
        std::vector<NestPiece> pieces;
        std::size_t sheets;
        std::uint64_t level_three;
        std::uint64_t level_two;
        std::array<std::uint64_t, 6> packings;
    };
    const Expected cases[] = {
        {cabinet_parts(240), 22, 0x8d0a1e4123851fb3u, 0xc63526e3ac5c1076u, {0, 26, 305, 903, 0, 0}},
        {kitchen_parts(330), 31, 0x9703ce2e17362428u, 0xeefa90113715ecebu, {0, 26, 305, 898, 0, 0}},
    };
    for (const Expected& e : cases) {
        LayoutCache cache;
        StepClock clock{nanoseconds(1)};
        SearchCounts counts;
        const std::optional<PackedLayout> layout = search_layout(e.pieces, 2800, 2070, 4, 3, {clock, cache, &counts});
        ASSERT_TRUE(layout);
        const std::optional<PackedLayout> level_two = search_layout(e.pieces, 2800, 2070, 4, 2, {clock, cache});
        ASSERT_TRUE(level_two);
        EXPECT_EQ(layout->sheets.size(), e.sheets) << e.pieces.size();
        EXPECT_FALSE(layout->time_limited);
        EXPECT_EQ(fingerprint(*layout), e.level_three) << std::hex << fingerprint(*layout);
        EXPECT_EQ(fingerprint(*level_two), e.level_two) << std::hex << fingerprint(*level_two);
        const std::array<std::uint64_t, 6> local_steps{0, 0, 150, 800, 0, 0};
        EXPECT_EQ(counts.packings, e.packings) << e.pieces.size();
        EXPECT_EQ(counts.local_steps, local_steps) << e.pieces.size();
    }
}

// Local-search steps packed ahead on helper threads are taken in their turn
// as one after the other would take them: the same layouts after the same
// work, with and without deadlines reached, as with every step packed on the
// search's own thread.
TEST(NestingSearch, StepsPackedAheadTakeTheSameStepsToTheSameLayouts) {
    struct Case {
        std::vector<NestPiece> pieces;
        std::uint32_t level;
        std::int64_t clock_step_ns;
    };
    const Case cases[] = {
        {kitchen_parts(330), 3, 1},
        {cabinet_parts(240), 2, 1},
        {cabinet_parts(60), 4, 1},
        {cabinet_parts(60), 5, 1000000},
        {mixed_pieces(45), 4, 50000},
        {std::vector<NestPiece>(10, NestPiece{1500, 1100, 0, true, false}), 3, 1},
    };
    for (const Case& c : cases) {
        const auto search = [&](StepsAhead steps_ahead) {
            LayoutCache cache;
            StepClock clock{nanoseconds(c.clock_step_ns)};
            SearchCounts counts;
            SearchContext context{clock, cache, &counts};
            context.steps_ahead = steps_ahead;
            std::optional<PackedLayout> layout = search_layout(c.pieces, 2800, 2070, 4, c.level, context);
            return std::pair{std::move(layout), counts};
        };
        const auto [alone, alone_counts] = search(StepsAhead::Never);
        const auto [ahead, ahead_counts] = search(StepsAhead::Always);
        ASSERT_TRUE(alone && ahead);
        const std::string name = std::to_string(c.pieces.size()) + " pieces, level " + std::to_string(c.level);
        EXPECT_EQ(fingerprint(*ahead), fingerprint(*alone)) << name;
        EXPECT_EQ(ahead->time_limited, alone->time_limited) << name;
        EXPECT_EQ(ahead_counts.packings, alone_counts.packings) << name;
        EXPECT_EQ(ahead_counts.local_steps, alone_counts.local_steps) << name;
    }
}

// The order by noisy area is the stable sort by key: ties keep the lower
// index first, and a key that is not a number still gives a permutation.
TEST(NestingSearch, NoisyAreaOrder) {
    std::vector<NestPiece> pieces;
    for (std::uint64_t i = 0; i < 40; ++i)
        pieces.push_back({100.0 + static_cast<double>(i % 4) * 50, 100, i, true, true});
    const auto keys_of = [&](std::uint64_t seed, double noise) {
        NestRandom random{seed};
        std::vector<double> keys;
        for (const NestPiece& p : pieces) {
            const double factor = 1 - noise / 2 + static_cast<double>(random.draw() % 1000000) / 1000000 * noise;
            keys.push_back(factor * p.width * p.height);
        }
        return keys;
    };
    for (const double noise : {0.0, 0.5}) {
        const std::vector<double> keys = keys_of(7, noise);
        std::vector<std::uint64_t> expected(pieces.size());
        for (std::uint64_t i = 0; i < expected.size(); ++i) expected[i] = i;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](std::uint64_t a, std::uint64_t b) { return keys[a] > keys[b]; });
        NestRandom random{7};
        EXPECT_EQ(noisy_area_order(pieces, random, noise), expected) << noise;
        NestRandom reference{7};
        for (std::size_t k = 0; k < pieces.size(); ++k) reference.draw();
        EXPECT_EQ(random.state, reference.state) << "one draw per piece";
    }
    pieces[3].width = std::numeric_limits<double>::quiet_NaN();
    NestRandom random{7};
    std::vector<std::uint64_t> order = noisy_area_order(pieces, random, 0.5);
    std::sort(order.begin(), order.end());
    for (std::uint64_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
}

TEST(NestingSearch, LevelZeroGivesNothing) {
    LayoutCache cache;
    StepClock clock(milliseconds(1));
    EXPECT_FALSE(search_layout(mixed_pieces(3), 2000, 1000, 4, 0, {clock, cache}).has_value());
    EXPECT_EQ(cache.size(), 0u);
}

TEST(NestingSearch, LowerBound) {
    const std::vector<NestPiece> four(4, NestPiece{1000, 500, 0, true, true});
    const std::vector<NestPiece> five(5, NestPiece{1000, 500, 0, true, true});
    EXPECT_EQ(sheet_lower_bound(four, 2000, 1000), 1u);  // exactly 1: the 1e-9 keeps it from 2
    EXPECT_EQ(sheet_lower_bound(five, 2000, 1000), 2u);
    EXPECT_EQ(sheet_lower_bound(five, 0, 1000), 0u);
    // Absurd pieces: an infinite or NaN total area gives a bound that still converts.
    const std::vector<NestPiece> huge(2, NestPiece{1e300, 1e300, 0, true, true});
    const std::vector<NestPiece> nan(1, NestPiece{std::nan(""), 500, 0, true, true});
    EXPECT_EQ(sheet_lower_bound(huge, 2000, 1000), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(sheet_lower_bound(nan, 2000, 1000), 0u);
}

TEST(NestingSearch, AtTheLowerBoundHigherLevelsAddNothing) {
    // Four unturned quarters of the sheet (with their kerf): level 1 places them on one sheet.
    const std::vector<NestPiece> four(4, NestPiece{998, 498, 0, true, false});
    LayoutCache cache;
    StepClock clock(milliseconds(1));
    const std::optional<PackedLayout> one = search_layout(four, 2000, 1000, 4, 1, {clock, cache});
    ASSERT_TRUE(one);
    ASSERT_EQ(one->sheets.size(), 1u);
    const std::optional<PackedLayout> five = search_layout(four, 2000, 1000, 4, 5, {clock, cache});
    ASSERT_TRUE(five);
    EXPECT_EQ(five->sheets, one->sheets);
    EXPECT_FALSE(five->time_limited);
    EXPECT_EQ(cache.size(), 5u);  // levels 2 to 5 each inserted their own entry
}

TEST(NestingSearch, CacheKeysHitsAndEviction) {
    LayoutCache cache;
    StepClock clock(milliseconds(1));
    std::vector<NestPiece> pieces = mixed_pieces(6);
    const auto first = search_layout(pieces, 2000, 1000, 4, 2, {clock, cache});
    EXPECT_EQ(cache.size(), 2u);
    for (NestPiece& p : pieces) p.source += 100;  // the source is not part of the key
    const auto again = search_layout(pieces, 2000, 1000, 4, 2, {clock, cache});
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(again, first);

    const auto key = layout_cache_key(pieces, 2000, 1000, 4, 2);
    struct Change {
        const char* what;
        std::vector<std::uint64_t> key;
    };
    std::vector<NestPiece> turned = pieces;
    turned[0].allow_rotated = !turned[0].allow_rotated;
    std::vector<NestPiece> swapped = pieces;
    std::swap(swapped[0], swapped[1]);
    const Change changes[] = {
        {"level", layout_cache_key(pieces, 2000, 1000, 4, 3)},
        {"sheet", layout_cache_key(pieces, 2000, 1001, 4, 2)},
        {"kerf", layout_cache_key(pieces, 2000, 1000, 3, 2)},
        {"permission", layout_cache_key(turned, 2000, 1000, 4, 2)},
        {"order", layout_cache_key(swapped, 2000, 1000, 4, 2)},
    };
    for (const Change& c : changes) EXPECT_NE(c.key, key) << c.what;

    // Forty-nine insertions: the first is gone and the cache holds 48.
    LayoutCache small;
    for (std::uint64_t i = 0; i < 49; ++i) small.insert({i}, PackedLayout{});
    EXPECT_EQ(small.size(), LayoutCache::capacity);
    EXPECT_FALSE(small.find({0}).has_value());
    EXPECT_TRUE(small.find({1}).has_value());
}

TEST(NestingSearch, DeadlinesAndStepCaps) {
    // Ten pieces that go one to a sheet, although their area asks for three
    // sheets: the lower bound is never reached and the search works to its limits.
    const std::vector<NestPiece> pieces(10, NestPiece{1500, 1100, 0, true, false});
    {
        // A clock step of 100 ms exhausts level 2's 300 ms after a few packings.
        LayoutCache cache;
        StepClock clock(milliseconds(100));
        const auto layout = search_layout(pieces, 2800, 2070, 4, 2, {clock, cache});
        ASSERT_TRUE(layout);
        EXPECT_TRUE(layout->time_limited);
    }
    {
        // A 1 ns step never reaches a deadline: the work ends at the step caps.
        LayoutCache cache;
        StepClock clock(nanoseconds(1));
        const auto layout = search_layout(pieces, 2800, 2070, 4, 3, {clock, cache});
        ASSERT_TRUE(layout);
        EXPECT_FALSE(layout->time_limited);
    }
}

TEST(NestingSearch, AStoppedSearchEndsAtOnceAndKeepsNothing) {
    // The pieces of the deadline test: level 5 would run its full 8 s budget
    // on a 1 ns clock; stopped, it ends with a time-limited layout.
    const std::vector<NestPiece> pieces(10, NestPiece{1500, 1100, 0, true, false});
    std::atomic<bool> stop{true};
    LayoutCache cache;
    StepClock clock(nanoseconds(1));
    const auto started = std::chrono::steady_clock::now();
    const auto layout = search_layout(pieces, 2800, 2070, 4, 5, {clock, cache, nullptr, &stop});
    EXPECT_LT(std::chrono::steady_clock::now() - started, milliseconds(500));
    if (layout) {
        EXPECT_TRUE(layout->time_limited);
    }
    EXPECT_EQ(cache.size(), 0u);

    // Not set, the flag changes nothing.
    stop = false;
    const auto full = search_layout(pieces, 2800, 2070, 4, 2, {clock, cache, nullptr, &stop});
    ASSERT_TRUE(full);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(NestingSearch, TimeLimitPerMaterialByEffort) {
    const std::pair<std::uint32_t, milliseconds> cases[] = {
        {0, milliseconds(200)},  {1, milliseconds(200)},  {2, milliseconds(500)},  {3, milliseconds(1000)},
        {4, milliseconds(3000)}, {5, milliseconds(8000)}, {6, milliseconds(8000)},
    };
    for (const auto& [effort, limit] : cases) EXPECT_EQ(per_material_time_limit(effort), limit) << effort;
}

TEST(NestingSearch, HigherLevelsNeverScoreWorse) {
    const std::vector<NestPiece> pieces = mixed_pieces(30);
    LayoutCache cache;
    StepClock clock(milliseconds(20));
    std::optional<LayoutScore> previous;
    for (std::uint32_t level = 1; level <= 5; ++level) {
        const auto layout = search_layout(pieces, 2800, 2070, 4, level, {clock, cache});
        ASSERT_TRUE(layout);
        const LayoutScore score = score_layout(*layout, 4);
        if (previous) {
            EXPECT_LE(score, *previous) << level;
        }
        previous = score;
    }
}

// A thread's deadline ends its searches on the wall clock, and only its own.
TEST(NestingSearch, AThreadsDeadlineEndsItsWallClockSearches) {
    const auto real_now = [] { return std::chrono::steady_clock::now().time_since_epoch(); };
    {
        const NestingDeadline spent(nanoseconds(0));
        const nanoseconds first = wall_clock().now();
        EXPECT_GE(wall_clock().now() - first, std::chrono::hours(1));
        // Another thread reads the true time meanwhile.
        nanoseconds other{0};
        std::thread([&] { other = wall_clock().now(); }).join();
        EXPECT_LE(other, real_now());

        // A level-5 search that would take seconds ends at once, marked as limited.
        LayoutCache cache;
        const auto started = std::chrono::steady_clock::now();
        const std::optional<PackedLayout> layout =
            search_layout(mixed_pieces(40), 2000, 1000, 4, 5, {wall_clock(), cache});
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        ASSERT_TRUE(layout);
        EXPECT_TRUE(layout->time_limited);
        EXPECT_TRUE(layout->unplaced.empty());
        {
            // A later, longer deadline inside keeps the earlier one.
            const NestingDeadline ample(std::chrono::hours(1));
            const nanoseconds before = real_now();
            EXPECT_GE(wall_clock().now() - before, std::chrono::hours(1));
        }
    }
    const nanoseconds before = real_now();
    const nanoseconds reading = wall_clock().now();
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, real_now());
}

}  // namespace search_test
}  // namespace vq
