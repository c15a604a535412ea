#include "nesting/search.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "kept_for_reuse.h"
#include "nesting/piece_order.h"
#include "nesting/tried_packings.h"
#include "parallel.h"

namespace vq {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The deadline of this thread's `NestingDeadline`, when one lives.
thread_local std::optional<nanoseconds> search_thread_deadline;
thread_local std::int64_t search_thread_jumps = 0;

class SteadyClock final : public NestClock {
public:
    nanoseconds now() override {
        const nanoseconds time = std::chrono::steady_clock::now().time_since_epoch();
        if (!search_thread_deadline || time < *search_thread_deadline) return time;
        return time + std::chrono::hours(++search_thread_jumps);
    }
};

struct LevelPlan {
    milliseconds budget;
    std::uint32_t local_steps;
};

// Own budget and local-search cap of levels 1 to 5.
constexpr LevelPlan level_plans[] = {
    {milliseconds(200), 0},     {milliseconds(300), 150},    {milliseconds(500), 800},
    {milliseconds(2000), 4000}, {milliseconds(5000), 20000},
};

constexpr std::size_t unlimited_sheets = std::numeric_limits<std::size_t>::max();

// The lists and trace of a packing done beside the search's own thread,
// taken for one packing and given back after it.
struct PackingLane {
    PackingSpares spares;
    PackingTrace trace;
};

struct SearchState {
    std::optional<ScoredLayout> best;
    nanoseconds deadline{0};
    std::span<const NestPiece> pieces;
    double sheet_width = 0;
    double sheet_height = 0;
    double kerf = 0;
    std::uint64_t lower_bound = 0;
    NestClock* clock = nullptr;
    SearchCounts* counts = nullptr;
    const std::atomic<bool>* stop = nullptr;
    std::uint32_t level = 0;
    PackingSpares spares;  // the lists of the layouts this level drops
    PieceDemands demands;  // of every piece once, as each order of the search holds them
    TriedPackings* tried = nullptr;
    StepsAhead steps_ahead = StepsAhead::WhenWorthIt;
    PackingTrace trace;  // of the packings on this thread, which nothing reads
    // Never more than the threads that pack at once; none is let go, as a
    // batch's layouts give their lists back to the lane they came from.
    KeptForReuse<std::unique_ptr<PackingLane>> lanes{std::numeric_limits<std::size_t>::max()};
    nanoseconds budget{0};        // the level's own time
    nanoseconds packing_time{0};  // one packing on one thread, as the last batch took it (steady clock)

    bool stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
    // A search asked to stop finds itself past every deadline.
    bool past_deadline() const { return stopped() || clock->now() >= deadline; }
    bool at_lower_bound() const {
        return best && best->score.unplaced_count == 0 && best->score.sheet_count <= lower_bound;
    }
};

// The keys of a noisy area order: each piece's area scaled by its draw, with
// its index.
using NoisyKeys = std::vector<std::pair<double, std::uint64_t>>;

// A packing of a batch: its order and rules, and what it gave. A random
// restart's order is drawn in the search's turn as its keys, and sorted
// where it is packed: the draws take little, the sort most of the order's time.
struct BatchPacking {
    std::vector<std::uint64_t> order;
    PackParams params;
    std::optional<ScoredLayout> scored;
    PackingSpares* spares = nullptr;  // of the lane that packed it beside this thread
    NoisyKeys keys = {};              // when given, the order is made of them
};

NoisyKeys noisy_area_keys(std::span<const NestPiece> pieces, NestRandom& random, double noise) {
    NoisyKeys keys(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const double factor = 1 - noise / 2 + static_cast<double>(random.draw() % 1000000) / 1000000 * noise;
        keys[i] = {factor * pieces[i].width * pieces[i].height, i};
    }
    return keys;
}

// The order the keys give, largest first, ties by lower index, in `order`'s
// storage; the keys are sorted on the way.
std::vector<std::uint64_t> order_of_keys(NoisyKeys& keys, std::vector<std::uint64_t> order) {
    order.resize(keys.size());
    if (std::ranges::any_of(keys, [](const auto& key) { return std::isnan(key.first); })) {
        // A key that is not a number leaves the order to the stable sort's own steps.
        std::iota(order.begin(), order.end(), std::uint64_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint64_t a, std::uint64_t b) { return keys[a].first > keys[b].first; });
        return order;
    }
    // Keys and indices together order the pieces wholly: any sort gives the
    // one order of a stable sort by key.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    for (std::size_t k = 0; k < keys.size(); ++k) order[k] = keys[k].second;
    return order;
}

// A batch's packings shared out to the helpers end sooner than packed here
// once they take a millisecond on this thread: shared, a batch took some
// 250 to 300 µs more than its share of the packings (the helpers woken and
// the last of them waited for), and level 2's thirty random restarts of a
// kitchen's 330 parts, 1.2 to 1.7 ms here, 0.4 ms side by side.
constexpr std::chrono::microseconds batch_worth_helpers{1000};

// The most packings of a batch. The deadline is read for each before the
// batch starts, so a batch should end well within the level's time: as many
// as the machine's threads pack in a twentieth of it, at the time a packing
// has taken so far; one alone before any was timed.
std::size_t batch_limit(const SearchState& state) {
    const std::size_t threads = machine_threads();
    if (state.packing_time.count() <= 0) return 1;
    const std::int64_t rounds = (state.budget / 20) / state.packing_time;
    return threads * static_cast<std::size_t>(std::clamp<std::int64_t>(rounds, 1, 8));
}

// Every piece that fits a sheet at all is placed whatever the order, so a
// packing that opens more sheets than the best layout scores worse: it is
// given up as soon as it would, with nothing to compare. Packed here, each
// packing of the batch is bound to the best of its turn. Side by side, each
// is bound to the best as it stood before the batch, and all are then
// compared in the batch's order: the best ends the same, since a packing
// that the best of its own turn would have bounded more tightly opens more
// sheets than that best and is never taken.
void try_orders(SearchState& state, std::vector<BatchPacking>& batch) {
    if (batch.empty()) return;
    if (state.counts != nullptr) state.counts->packings[state.level] += batch.size();
    const auto limit = [&] { return state.best ? state.best->score.sheet_count : unlimited_sheets; };
    const auto pack = [&](BatchPacking& packing, PackingSpares& spares, PackingTrace& trace, std::size_t sheets) {
        if (!packing.keys.empty()) packing.order = order_of_keys(packing.keys, spares.list());
        std::optional<PackedLayout> layout =
            pack_pieces_traced(state.pieces, std::move(packing.order), state.sheet_width, state.sheet_height,
                               state.kerf, packing.params, trace, {nullptr, 0, &state.demands}, sheets, &spares);
        if (layout) {
            const LayoutScore score = score_layout(*layout, state.kerf);
            packing.scored = ScoredLayout{std::move(*layout), score};
        }
    };
    // The lists of a layout not taken, for the packings to come.
    const auto take_or_drop = [&](BatchPacking& packing, PackingSpares& spares) {
        if (!packing.scored) return;
        if (!state.best) {
            state.best = std::move(packing.scored);
            return;
        }
        if (packing.scored->score < state.best->score) std::swap(*state.best, *packing.scored);
        PackedLayout& dropped = packing.scored->layout;
        // Orders are copied on this thread from its own spares.
        if (&spares != &state.spares) state.spares.give_back(std::move(dropped.order));
        spares.give_back(std::move(dropped));
    };
    // Until a batch was timed, it is packed here, and so is one too short to share.
    const bool side_by_side = state.packing_time.count() > 0 &&
                              state.packing_time * static_cast<std::int64_t>(batch.size()) >= batch_worth_helpers;
    // Timed on the steady clock, not the search's: only the batches' size
    // and where they are packed depend on it, never what is packed.
    const auto started = std::chrono::steady_clock::now();
    if (side_by_side) {
        const std::size_t sheets = limit();
        for_each_index_in_parallel(batch.size(), 4, [&](std::size_t i) {
            // A search asked to stop is thrown away: what is left of the round is not packed.
            if (state.stopped()) return;
            std::unique_ptr<PackingLane> lane = state.lanes.take([] { return std::make_unique<PackingLane>(); });
            pack(batch[i], lane->spares, lane->trace, sheets);
            batch[i].spares = &lane->spares;
            state.lanes.give_back(std::move(lane));
        });
        for (BatchPacking& packing : batch) take_or_drop(packing, packing.spares ? *packing.spares : state.spares);
    } else {
        for (BatchPacking& packing : batch) {
            pack(packing, state.spares, state.trace, limit());
            take_or_drop(packing, state.spares);
        }
    }
    const std::size_t rounds = side_by_side ? (batch.size() + machine_threads() - 1) / machine_threads() : batch.size();
    state.packing_time = (std::chrono::steady_clock::now() - started) / static_cast<std::int64_t>(rounds);
    batch.clear();
}

std::vector<std::uint64_t> identity_order(std::size_t n) {
    std::vector<std::uint64_t> order(n);
    std::iota(order.begin(), order.end(), std::uint64_t{0});
    return order;
}

// A copy of an order in a list the search gave back.
std::vector<std::uint64_t> order_copy(SearchState& state, const std::vector<std::uint64_t>& order) {
    std::vector<std::uint64_t> copy = state.spares.list();
    copy.assign(order.begin(), order.end());
    return copy;
}

PackParams random_params(std::uint32_t r1, std::uint32_t r2, std::uint32_t r3) {
    return {r2 % 2 == 0, static_cast<FitRule>(r3 % 3), static_cast<SplitRule>(r1 % 4)};
}

void random_restarts(SearchState& state, NestRandom& random, int count, double noise) {
    std::vector<BatchPacking> batch;
    for (int k = 0; k < count; ++k) {
        if (batch.size() >= batch_limit(state)) try_orders(state, batch);
        if (state.past_deadline()) break;
        NoisyKeys keys = noisy_area_keys(state.pieces, random, noise);
        const std::uint32_t r1 = random.draw();
        const std::uint32_t r2 = random.draw();
        const std::uint32_t r3 = random.draw();
        batch.push_back({{}, random_params(r1, r2, r3), {}, nullptr, std::move(keys)});
    }
    try_orders(state, batch);
}

// The piece orders of the sorted packings, one per selector, each marked
// when an earlier selector gave the same order: a packing of an order and
// parameters already tried gives the same layout, which cannot improve on a
// best that already took it into account, so it is not packed again.
struct SortedOrders {
    std::vector<std::vector<std::uint64_t>> orders;
    std::vector<bool> repeated;

    SortedOrders(const SearchState& state, std::uint8_t selectors) {
        for (std::uint8_t selector = 0; selector < selectors; ++selector) {
            orders.push_back(identity_order(state.pieces.size()));
            sort_piece_order(orders.back(), state.pieces, selector);
            repeated.push_back(std::find(orders.begin(), orders.end() - 1, orders.back()) != orders.end() - 1);
        }
    }
};

void level_one(SearchState& state, NestRandom& random) {
    const SortedOrders sorted(state, 2);
    std::vector<BatchPacking> batch;
    // The first packing alone: it gives the best that bounds the others.
    const auto add = [&](BatchPacking packing) {
        batch.push_back(std::move(packing));
        if (!state.best || batch.size() >= batch_limit(state)) try_orders(state, batch);
    };
    for (std::uint8_t selector = 0; selector < 2; ++selector) {
        for (std::uint8_t split = 0; split < 4; ++split) {
            for (const bool best_sheet : {false, true}) {
                if (sorted.repeated[selector]) continue;
                add({order_copy(state, sorted.orders[selector]),
                     {best_sheet, FitRule::ShortSide, static_cast<SplitRule>(split)},
                     {}});
            }
        }
    }
    for (int k = 0; k < 10; ++k) {
        if (state.past_deadline()) break;
        NoisyKeys keys = noisy_area_keys(state.pieces, random, 0.5);
        const std::uint32_t r1 = random.draw();
        const std::uint32_t r2 = random.draw();
        random.draw();
        add({{}, {r2 % 2 == 0, FitRule::ShortSide, static_cast<SplitRule>(r1 % 4)}, {}, nullptr, std::move(keys)});
    }
    try_orders(state, batch);
}

// Level 2's sorted packings. Those of selectors 0 and 1 with the short-side
// rule are level 1's own, whose best this level starts from; they, and the
// orders repeated by another selector, are passed over, each still after its
// deadline check, so that the clock is read as often as ever.
void sorted_packings_of_level_two(SearchState& state) {
    const SortedOrders sorted(state, 6);
    std::vector<BatchPacking> batch;
    for (std::uint8_t selector = 0; selector < 6; ++selector) {
        for (std::uint8_t fit = 0; fit < 3; ++fit) {
            for (std::uint8_t split = 0; split < 4; ++split) {
                for (const bool best_sheet : {false, true}) {
                    // Without a best, the first packing makes it, and it
                    // decides which of level 1's own are passed over.
                    if (!state.best || batch.size() >= batch_limit(state)) try_orders(state, batch);
                    if (state.past_deadline()) return try_orders(state, batch);
                    const bool level_one_did = selector < 2 && static_cast<FitRule>(fit) == FitRule::ShortSide;
                    if (sorted.repeated[selector] || (level_one_did && state.best)) continue;
                    batch.push_back({order_copy(state, sorted.orders[selector]),
                                     {best_sheet, static_cast<FitRule>(fit), static_cast<SplitRule>(split)},
                                     {}});
                }
            }
        }
    }
    try_orders(state, batch);
}

// The least-filled sheet's pieces, in placing order; the earliest on ties.
std::vector<std::uint64_t> lightest_sheet_group(const PackedLayout& layout) {
    std::vector<std::uint64_t> group;
    if (layout.sheets.empty()) return group;
    std::size_t lightest = 0;
    double lightest_area = placed_area(layout.sheets[0]);
    for (std::size_t s = 1; s < layout.sheets.size(); ++s) {
        const double area = placed_area(layout.sheets[s]);
        if (area < lightest_area) {
            lightest_area = area;
            lightest = s;
        }
    }
    for (const PlacedPiece& p : layout.sheets[lightest]) group.push_back(p.piece);
    return group;
}

// Whether the current layout takes the outcome of a packing tried before:
// one given up at no more sheets than it holds would be given up again.
bool would_take(const TriedPackings::Outcome& outcome, const ScoredLayout& current) {
    if (outcome.over_limit) return current.score.sheet_count > outcome.limit;
    return outcome.score <= current.score;
}

void swap_entries(std::vector<std::uint64_t>& order, NestRandom& random) {
    const std::size_t n = order.size();
    const std::uint32_t r1 = random.draw();
    const std::uint32_t r2 = random.draw();
    std::swap(order[r1 % n], order[r2 % n]);
}

// A local-search step as the current layout gives it: the move's order and
// rules, the leading entries it shares with the current layout's order, and
// the generator as the step leaves it; when it was packed ahead beside this
// thread, what that gave and the lane that packed it.
struct PlannedStep {
    std::vector<std::uint64_t> order;
    PackParams params;
    std::size_t shared = 0;
    bool repeats_current = false;  // the current layout's own order and rules
    bool to_pack = false;          // packed ahead, when a round shares its packings
    NestRandom after;
    std::unique_ptr<PackingLane> lane;
    std::optional<PackedLayout> packed;
    LayoutScore score;  // of `packed`
    // How the tried packings look the step up, worked out at its first look.
    std::optional<TriedPackings::Probe> probe;
};

PlannedStep plan_step(SearchState& state, NestRandom& random, const ScoredLayout& current,
                      const std::vector<std::uint64_t>& group) {
    PlannedStep step;
    step.order = order_copy(state, current.layout.order);
    step.params = current.layout.params;
    std::vector<std::uint64_t>& order = step.order;
    const std::size_t n = order.size();
    std::uint32_t move = random.draw() % 4;
    if ((move == 0 || move == 1) && group.empty()) move = 2;
    if (move == 0) {
        // The group's pieces first, then the others, each in their order.
        std::vector<bool> in_group(state.pieces.size(), false);
        for (const std::uint64_t i : group) in_group[i] = true;
        std::stable_partition(order.begin(), order.end(), [&](std::uint64_t i) { return in_group[i]; });
    } else if (move == 1) {
        const std::uint64_t p = group[random.draw() % group.size()];
        const std::size_t j = random.draw() % n;
        const auto holder = std::find(order.begin(), order.end(), p);
        std::swap(*holder, order[j]);
    } else if (move == 2) {
        swap_entries(order, random);
    } else {
        const std::uint32_t r1 = random.draw();
        const std::uint32_t r2 = random.draw();
        const std::uint32_t r3 = random.draw();
        step.params = random_params(r1, r2, r3);
    }
    if (step.params == current.layout.params) {
        while (step.shared < n && order[step.shared] == current.layout.order[step.shared]) ++step.shared;
        step.repeats_current = step.shared == n;
    }
    step.after = random;
    return step;
}

// A step whose order and rules were packed before with an outcome that the
// current layout would not take is not packed again.
bool known_refusal(const SearchState& state, PlannedStep& step, const ScoredLayout& current,
                   std::vector<std::vector<std::uint32_t>>& spare_kinds) {
    if (!step.probe) {
        std::vector<std::uint32_t> room;
        if (!spare_kinds.empty()) {
            room = std::move(spare_kinds.back());
            spare_kinds.pop_back();
        }
        step.probe = state.tried->probe(step.order, step.params, std::move(room));
    }
    const TriedPackings::Outcome* before = state.tried->find(*step.probe);
    return before != nullptr && !would_take(*before, current);
}

// The most helpers that pack a local search's steps ahead: most steps leave
// the current layout as it is, but about one packing in eight changes it,
// and the steps packed ahead after it are thrown away.
constexpr std::size_t most_step_packers = 5;

// Whether packing the steps ahead pays: each packing long enough to share,
// and what is left of the search long enough to keep helpers awake for.
bool steps_worth_sharing(nanoseconds packing_time, std::size_t packings, std::uint32_t steps_left) {
    if (packings < 4) return false;
    const nanoseconds each = packing_time / static_cast<std::int64_t>(packings);
    return each >= std::chrono::microseconds(15) && each * static_cast<std::int64_t>(steps_left) / 2 >= work_worth_helpers;
}

// A move whose order and parameters are the current layout's gives that
// layout again: it is kept, and no better than the best, so it is not packed.
// Otherwise the packing takes over the current one's placements of the
// leading entries the two orders share, and gives up once it opens more
// sheets than the current layout holds: every piece that fits a sheet at all
// is placed in any order, so such a layout scores worse and is dropped.
//
// Packing is most of the search, and a step depends on the steps before it
// only through the current layout, which most of them leave as it was. So
// once the packings prove long enough to share, the steps that follow are
// worked out ahead from the current layout, until as many need packing as a
// crew of helpers has threads, and those are packed side by side. The steps
// are then taken in turn as one after the other would take them; the ones
// after a step that changes the current layout are thrown away and worked
// out again from the new one. The clock, the tried packings and the counts
// are read and written here in the steps' turn alone, so the search takes
// the same steps to the same layouts however many were packed ahead.
void local_search(SearchState& state, NestRandom& random, std::uint32_t cap, StepsAhead steps_ahead) {
    ScoredLayout current = *state.best;
    std::optional<PackingTrace> current_trace;
    PackingTrace trace;
    // The current layout's lightest sheet, found again when the layout changes.
    std::vector<std::uint64_t> group = lightest_sheet_group(current.layout);
    const auto trace_current = [&] {
        if (current_trace) return;
        current_trace.emplace();
        state.spares.give_back(*pack_pieces_traced(state.pieces, order_copy(state, current.layout.order),
                                                   state.sheet_width, state.sheet_height, state.kerf,
                                                   current.layout.params, *current_trace,
                                                   {nullptr, 0, &state.demands}, SIZE_MAX, &state.spares));
    };
    std::optional<RoundCrew> crew;
    if (steps_ahead == StepsAhead::Always) crew.emplace(most_step_packers);
    nanoseconds packing_time{0};  // of the packings on this thread, on the steady clock
    std::size_t packings_here = 0;
    std::vector<PlannedStep> planned;
    std::vector<PlannedStep*> ahead;
    std::vector<std::vector<std::uint32_t>> spare_kinds;  // the probes' lists, for the steps to come
    const auto give_back = [&](PlannedStep& p) {
        if (p.order.capacity() > 0) state.spares.give_back(std::move(p.order));  // not when packed here
        if (p.packed) p.lane->spares.give_back(std::move(*p.packed));
        if (p.lane) state.lanes.give_back(std::move(p.lane));
        if (p.probe && p.probe->kinds.capacity() > 0) spare_kinds.push_back(std::move(p.probe->kinds));
    };
    std::uint32_t step = 0;
    while (step < cap) {
        if (!crew && steps_ahead == StepsAhead::WhenWorthIt && machine_threads() > 1 &&
            steps_worth_sharing(packing_time, packings_here, cap - step)) {
            crew.emplace(most_step_packers);
        }
        const std::size_t width = crew ? crew->helpers() + 1 : 1;
        NestRandom planning = random;
        std::size_t to_pack = 0;
        do {
            planned.push_back(plan_step(state, planning, current, group));
            PlannedStep& p = planned.back();
            p.to_pack = width > 1 && !p.repeats_current && !known_refusal(state, p, current, spare_kinds);
            to_pack += p.to_pack;
        } while (width > 1 && to_pack < width && step + planned.size() < cap);
        if (to_pack >= 2) {
            trace_current();
            ahead.clear();
            for (PlannedStep& p : planned) {
                if (p.to_pack) ahead.push_back(&p);
            }
            // Those after one that the current layout takes are thrown away,
            // their packings given up where they stand.
            std::vector<std::atomic<bool>> unwanted(ahead.size());
            crew->run_round(ahead.size(), [&](std::size_t i) {
                if (unwanted[i].load(std::memory_order_relaxed)) return;
                PlannedStep& p = *ahead[i];
                p.lane = state.lanes.take([] { return std::make_unique<PackingLane>(); });
                std::vector<std::uint64_t> order = p.lane->spares.list();
                order.assign(p.order.begin(), p.order.end());
                p.packed = pack_pieces_traced(state.pieces, std::move(order), state.sheet_width,
                                              state.sheet_height, state.kerf, p.params, p.lane->trace,
                                              {&*current_trace, p.shared, &state.demands},
                                              current.score.sheet_count, &p.lane->spares, &unwanted[i]);
                if (unwanted[i].load(std::memory_order_relaxed)) {
                    // Given up or not, its outcome is not the packing's: it is packed
                    // again should its turn come.
                    if (p.packed) p.lane->spares.give_back(std::move(*p.packed));
                    p.packed.reset();
                    state.lanes.give_back(std::move(p.lane));
                    return;
                }
                if (p.packed) p.score = score_layout(*p.packed, state.kerf);
                if (p.packed && p.score <= current.score) {
                    for (std::size_t later = i + 1; later < ahead.size(); ++later)
                        unwanted[later].store(true, std::memory_order_relaxed);
                }
            });
        }
        bool changed = false;
        std::size_t k = 0;
        for (; k < planned.size() && !changed; ++k) {
            PlannedStep& p = planned[k];
            if (state.past_deadline() || state.at_lower_bound() || current.layout.order.size() < 2) break;
            random = p.after;
            ++step;
            if (state.counts != nullptr) ++state.counts->local_steps[state.level];
            if (p.repeats_current) continue;
            if (known_refusal(state, p, current, spare_kinds)) {
                if (state.counts != nullptr) ++state.counts->packings[state.level];
                continue;
            }
            trace_current();
            if (state.counts != nullptr) ++state.counts->packings[state.level];
            TriedPackings::Outcome& outcome = state.tried->record(std::move(*p.probe));
            std::optional<PackedLayout> packed;
            LayoutScore score;
            PackingTrace* packed_trace = &trace;
            PackingSpares* spares = &state.spares;
            if (p.lane) {
                packed = std::move(p.packed);
                p.packed.reset();
                score = p.score;
                packed_trace = &p.lane->trace;
                spares = &p.lane->spares;
            } else {
                const auto started = std::chrono::steady_clock::now();
                packed = pack_pieces_traced(state.pieces, std::move(p.order), state.sheet_width, state.sheet_height,
                                            state.kerf, p.params, trace, {&*current_trace, p.shared, &state.demands},
                                            current.score.sheet_count, &state.spares);
                p.order = {};
                packing_time += std::chrono::steady_clock::now() - started;
                ++packings_here;
                if (packed) score = score_layout(*packed, state.kerf);
            }
            if (!packed) {
                outcome = {true, current.score.sheet_count, {}};
                continue;
            }
            outcome = {false, 0, score};
            if (score <= current.score) {
                if (score < state.best->score) state.best = ScoredLayout{*packed, score};
                std::swap(current.layout, *packed);
                current.score = score;
                std::swap(*current_trace, *packed_trace);
                group = lightest_sheet_group(current.layout);
                changed = true;
            }
            spares->give_back(std::move(*packed));
        }
        const bool stopped = k < planned.size() && !changed;
        for (PlannedStep& p : planned) give_back(p);
        planned.clear();
        if (stopped) return;
    }
}

void own_work(SearchState& state, NestRandom& random, std::uint32_t level) {
    switch (level) {
        case 1:
            level_one(state, random);
            return;
        case 2:
            sorted_packings_of_level_two(state);
            random_restarts(state, random, 30, 0.5);
            break;
        case 3:
            random_restarts(state, random, 110, 0.8);
            break;
        default:
            break;
    }
    if (state.best) local_search(state, random, level_plans[level - 1].local_steps, state.steps_ahead);
}

}  // namespace

std::chrono::nanoseconds per_material_time_limit(std::uint32_t effort) {
    nanoseconds total{0};
    for (std::uint32_t level = 1; level <= std::clamp<std::uint32_t>(effort, 1, 5); ++level)
        total += level_plans[level - 1].budget;
    return total;
}

std::uint32_t local_step_cap(std::uint32_t level) {
    if (level == 0) return 0;
    return level_plans[std::min<std::uint32_t>(level, 5) - 1].local_steps;
}

NestingDeadline::NestingDeadline(nanoseconds limit) : outer_(search_thread_deadline) {
    const nanoseconds end = std::chrono::steady_clock::now().time_since_epoch() + limit;
    search_thread_deadline = outer_ ? std::min(*outer_, end) : end;
}

NestingDeadline::NestingDeadline(Shared shared) : outer_(search_thread_deadline) {
    if (shared.end) search_thread_deadline = outer_ ? std::min(*outer_, *shared.end) : *shared.end;
}

NestingDeadline::Shared NestingDeadline::of_this_thread() { return {search_thread_deadline}; }

NestingDeadline::~NestingDeadline() { search_thread_deadline = outer_; }

NestClock& wall_clock() {
    static SteadyClock clock;
    return clock;
}

namespace {

std::uint64_t layout_key_hash(const std::vector<std::uint64_t>& key) {
    std::uint64_t hash = key.size();
    for (const std::uint64_t word : key) hash = (hash ^ word) * 0x9E3779B97F4A7C15u + (hash >> 29);
    return hash;
}

}  // namespace

std::optional<PackedLayout> LayoutCache::find(const std::vector<std::uint64_t>& key) const {
    const std::uint64_t hash = layout_key_hash(key);
    const std::lock_guard lock(mutex_);
    for (const Entry& entry : entries_) {
        if (entry.hash == hash && entry.key == key) return entry.layout;
    }
    return std::nullopt;
}

void LayoutCache::insert(std::vector<std::uint64_t> key, const PackedLayout& layout) {
    const std::uint64_t hash = layout_key_hash(key);
    const std::lock_guard lock(mutex_);
    if (entries_.size() >= limit_) entries_.pop_front();
    entries_.push_back({hash, std::move(key), layout});
}

std::size_t LayoutCache::size() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

LayoutCache& layout_cache() {
    static LayoutCache cache;
    return cache;
}

LayoutCache& item_layout_cache() {
    // Some ten searches per item: one per level and offcut of each of its materials.
    static LayoutCache cache(2048);
    return cache;
}

std::vector<std::uint64_t> layout_cache_key(std::span<const NestPiece> pieces, double sheet_width, double sheet_height,
                                            double kerf, std::uint32_t level) {
    std::vector<std::uint64_t> key;
    key.reserve(4 + 3 * pieces.size());
    key.push_back(level);
    key.push_back(std::bit_cast<std::uint64_t>(sheet_width));
    key.push_back(std::bit_cast<std::uint64_t>(sheet_height));
    key.push_back(std::bit_cast<std::uint64_t>(kerf));
    for (const NestPiece& p : pieces) {
        key.push_back(std::bit_cast<std::uint64_t>(p.width));
        key.push_back(std::bit_cast<std::uint64_t>(p.height));
        key.push_back(std::uint64_t{p.allow_unrotated} + 2 * std::uint64_t{p.allow_rotated});
    }
    return key;
}

std::uint64_t sheet_lower_bound(std::span<const NestPiece> pieces, double sheet_width, double sheet_height) {
    const double sheet_area = sheet_width * sheet_height;
    if (!(sheet_area > 0)) return 0;
    double total = 0;
    for (const NestPiece& p : pieces) total += p.width * p.height;
    const double bound = std::ceil(total / sheet_area - 1e-9);
    if (!(bound > 0)) return 0;
    // An absurd total (infinite, or beyond 2^64 sheets) would not convert.
    if (bound >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(bound);
}

std::vector<std::uint64_t> noisy_area_order(std::span<const NestPiece> pieces, NestRandom& random, double noise) {
    NoisyKeys keys = noisy_area_keys(pieces, random, noise);
    return order_of_keys(keys, {});
}

namespace {

// A level and the levels below it, each from the cache when it holds it.
std::optional<PackedLayout> search_levels(std::span<const NestPiece> pieces, double sheet_width, double sheet_height,
                                          double kerf, std::uint32_t level, SearchContext context,
                                          TriedPackings& tried) {
    if (level == 0) return std::nullopt;
    level = std::min<std::uint32_t>(level, 5);
    std::vector<std::uint64_t> key = layout_cache_key(pieces, sheet_width, sheet_height, kerf, level);
    if (std::optional<PackedLayout> hit = context.cache.find(key)) return hit;

    SearchState state;
    state.pieces = pieces;
    state.sheet_width = sheet_width;
    state.sheet_height = sheet_height;
    state.kerf = kerf;
    state.clock = &context.clock;
    state.counts = context.counts;
    state.stop = context.stop;
    state.level = level;
    state.tried = &tried;
    state.steps_ahead = context.steps_ahead;
    state.demands = piece_demands(pieces, identity_order(pieces.size()), sheet_width, sheet_height, kerf);
    const std::optional<PackedLayout> below =
        search_levels(pieces, sheet_width, sheet_height, kerf, level - 1, context, tried);
    if (below) state.best = ScoredLayout{*below, score_layout(*below, kerf)};
    state.budget = level_plans[level - 1].budget;
    state.deadline = context.clock.now() + state.budget;
    state.lower_bound = sheet_lower_bound(pieces, sheet_width, sheet_height);

    if (!state.at_lower_bound()) {
        NestRandom random{((std::uint64_t{pieces.size()} << 8) | level) ^ 11400714819323198485ULL};
        const auto started = std::chrono::steady_clock::now();
        own_work(state, random, level);
        if (context.counts != nullptr) context.counts->own_time[level] += std::chrono::steady_clock::now() - started;
    }
    if (!state.best) return std::nullopt;
    PackedLayout result = std::move(state.best->layout);
    result.time_limited = state.past_deadline() || (below && below->time_limited);
    // A layout cut short by a stop is no answer to keep for the next search.
    if (!state.stopped()) context.cache.insert(std::move(key), result);
    return result;
}

}  // namespace

std::optional<PackedLayout> search_layout(std::span<const NestPiece> pieces, double sheet_width, double sheet_height,
                                          double kerf, std::uint32_t level, SearchContext context) {
    TriedPackings tried(pieces);
    return search_levels(pieces, sheet_width, sheet_height, kerf, level, context, tried);
}

std::optional<PackedLayout> search_layout(std::span<const NestPiece> pieces, double sheet_width, double sheet_height,
                                          double kerf, std::uint32_t level) {
    return search_layout(pieces, sheet_width, sheet_height, kerf, level, {wall_clock(), layout_cache()});
}

}  // namespace vq
