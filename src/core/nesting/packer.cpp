#include "nesting/packer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace vq {
namespace {

constexpr double fit_tolerance = 0.000001;

struct Turn {
    double width = 0;
    double height = 0;
    bool rotated = false;
};

// The allowed orientations of a piece, unrotated first.
int orientations_of(const NestPiece& piece, Turn (&out)[2]) {
    int count = 0;
    if (piece.allow_unrotated) out[count++] = {piece.width, piece.height, false};
    if (piece.allow_rotated) out[count++] = {piece.height, piece.width, true};
    return count;
}

struct Fit {
    std::size_t rect = 0;
    Turn orientation;
    double score = 0;
};

// An orientation with the room it takes in a free rectangle (its sizes plus
// one kerf), worked out once per piece.
struct Need {
    Turn turn;
    double width = 0;
    double height = 0;
};

int needs_of(const NestPiece& piece, double kerf, Need (&out)[2]) {
    Turn turns[2];
    const int count = orientations_of(piece, turns);
    for (int k = 0; k < count; ++k) out[k] = {turns[k], kerf + turns[k].width, kerf + turns[k].height};
    return count;
}

// Written as "fits" so that a size that is not a number fits nowhere.
bool fits_in(const Need& need, double reach_width, double reach_height) {
    return (need.width <= reach_width) & (need.height <= reach_height);
}

template <FitRule Rule>
double fit_score_of(const FreeRect& r, const Need& n) {
    const double dw = r.width - n.width;
    const double dh = r.height - n.height;
    const double short_side = std::min(dw, dh);
    const double long_side = std::max(dw, dh);
    if constexpr (Rule == FitRule::ShortSide) return short_side * 1000000 + long_side;
    if constexpr (Rule == FitRule::LongSide) return short_side + long_side * 1000000;
    return short_side + (r.width * r.height - n.width * n.height) * 1000;
}

// The best fit of the piece among the free rectangles: the first fit, replaced
// only by a strictly lower score. `Count` is the number of orientations (1 or
// 2), fixed so that the loop over them unrolls.
template <FitRule Rule, unsigned Count>
std::optional<Fit> best_fit_by(std::span<const FreeRect> rects, const Need* needs) {
    // Without a branch on whether a rectangle fits: it goes either way, and
    // a mispredicted branch per rectangle costs more than the score.
    bool found = false;
    double best_score = 0;
    std::uint64_t best_rect = 0;
    std::uint64_t best_need = 0;
    for (std::uint64_t r = 0; r < rects.size(); ++r) {
        const double reach_width = rects[r].width + fit_tolerance;
        const double reach_height = rects[r].height + fit_tolerance;
        for (unsigned k = 0; k < Count; ++k) {
            const bool fits = fits_in(needs[k], reach_width, reach_height);
            const double score = fit_score_of<Rule>(rects[r], needs[k]);
            const bool better = fits & (!found | (score < best_score));
            best_score = better ? score : best_score;
            best_rect = better ? r : best_rect;
            best_need = better ? k : best_need;
            found |= fits;
        }
    }
    if (!found) return std::nullopt;
    return Fit{best_rect, needs[best_need].turn, best_score};
}

template <unsigned Count>
std::optional<Fit> best_fit_of(std::span<const FreeRect> rects, const Need* needs, FitRule rule) {
    switch (rule) {
        case FitRule::ShortSide:
            return best_fit_by<FitRule::ShortSide, Count>(rects, needs);
        case FitRule::LongSide:
            return best_fit_by<FitRule::LongSide, Count>(rects, needs);
        default:
            return best_fit_by<FitRule::Area, Count>(rects, needs);
    }
}

std::optional<Fit> best_fit(std::span<const FreeRect> rects, std::span<const Need> needs, FitRule rule) {
    if (needs.size() == 2) return best_fit_of<2>(rects, needs.data(), rule);
    if (needs.size() == 1) return best_fit_of<1>(rects, needs.data(), rule);
    return std::nullopt;
}

bool split_vertically(SplitRule rule, double rw, double rh, double wu, double hu) {
    switch (rule) {
        case SplitRule::Horizontal:
            return false;
        case SplitRule::Vertical:
            return true;
        case SplitRule::EvenAreas:
            return (rw - wu) * hu <= (rh - hu) * wu;
        default:
            return (rh - hu) * wu < (rw - wu) * hu;
    }
}

// The reach of a free rectangle: its sizes plus the fit tolerance, which a
// piece's need must not pass.
struct Reach {
    double width = 0;
    double height = 0;
};

Reach reach_of(const FreeRect& r) { return {r.width + fit_tolerance, r.height + fit_tolerance}; }

// What a piece asks of a reach: with both orientations allowed, its shorter
// and longer sides against the reach's (it fits one way or the other exactly
// when these fit); with one, its sizes as placed against the reach's.
struct PieceDemand {
    double first = 0;
    double second = 0;
    bool turns = false;
    // The same as floats, for the frontier's quick test: rounding keeps the
    // order of numbers, so a demand that a reach takes still passes it.
    float quick_first = 0;
    float quick_second = 0;
};

PieceDemand demand_of(std::span<const Need> needs) {
    PieceDemand d{needs[0].width, needs[0].height, false};
    if (needs.size() == 2)
        d = {std::min(needs[0].width, needs[0].height), std::max(needs[0].width, needs[0].height), true};
    d.quick_first = static_cast<float>(d.first);
    d.quick_second = static_cast<float>(d.second);
    return d;
}

using ReachLanes = float __attribute__((vector_size(16)));
using ReachLaneMask = std::int32_t __attribute__((vector_size(16)));

// The least that some piece of a packing asks of a reach: the shortest
// shorter and longer sides of the pieces that may turn, and the least width
// and height of those that may not. A reach that passes neither can take no
// piece of the packing, whatever the order.
struct WantedReach {
    double turn_shorter = std::numeric_limits<double>::infinity();
    double turn_longer = std::numeric_limits<double>::infinity();
    double fixed_width = std::numeric_limits<double>::infinity();
    double fixed_height = std::numeric_limits<double>::infinity();

    WantedReach() = default;
    explicit WantedReach(const std::array<double, 4>& least)
        : turn_shorter(least[0]), turn_longer(least[1]), fixed_width(least[2]), fixed_height(least[3]) {}
    std::array<double, 4> least() const { return {turn_shorter, turn_longer, fixed_width, fixed_height}; }

    // Written so that a size that is not a number, which fits nothing, lowers nothing.
    void include(const PieceDemand& d) {
        double& first = d.turns ? turn_shorter : fixed_width;
        double& second = d.turns ? turn_longer : fixed_height;
        if (d.first < first) first = d.first;
        if (d.second < second) second = d.second;
    }
    bool by(Reach r) const {
        return (std::min(r.width, r.height) >= turn_shorter && std::max(r.width, r.height) >= turn_longer) ||
               (r.width >= fixed_width && r.height >= fixed_height);
    }
};

// The reaches of a sheet's rectangles that no other one covers in both sizes:
// a piece fits some rectangle of the sheet exactly when it fits one of these,
// so a sheet where it cannot fit is passed over without a look at its
// rectangles. That leaves every choice as it was and spares most of the work
// once the first sheets are full. Reaches that no piece of the packing can
// use are left out. The reaches are held side by side with their shorter and
// longer sides, so that a sheet is looked at without a branch per reach.
class Frontier {
public:
    Frontier() {
        for (std::size_t k = 0; k < capacity; ++k) unset(k);
    }

    // Kept inline, as `set` and `unset`: called out of line, a reach goes
    // through memory at every call, and the load waits on the two stores.
    [[gnu::always_inline]] void add(Reach reach, const WantedReach& wanted) {
        // A size that is not a number fits nothing.
        if (std::isnan(reach.width) || std::isnan(reach.height) || !wanted.by(reach)) return;
        for (std::size_t k = 0; k < count_; ++k) {
            if (width_[k] >= reach.width && height_[k] >= reach.height) return;
        }
        std::size_t kept = 0;
        for (std::size_t k = 0; k < count_; ++k) {
            if (reach.width >= width_[k] && reach.height >= height_[k]) continue;
            if (kept != k) set(kept, {width_[k], height_[k]});
            ++kept;
        }
        for (std::size_t k = kept; k < count_; ++k) unset(k);
        count_ = kept;
        if (count_ == capacity) {
            // Rarely so many: the sheet is then looked at whole until it is rebuilt.
            overflow_ = true;
            return;
        }
        set(count_++, reach);
    }
    // Whether it has given up keeping its reaches apart (too many of them).
    bool overflowed() const { return overflow_; }
    // Whether no piece of the packing fits any of the sheet's rectangles:
    // rectangles only shrink, so none ever will.
    bool closed() const { return count_ == 0 && !overflow_; }
    // Takes out the reach when it is one of these; tells whether it was.
    bool remove(Reach reach) {
        for (std::size_t k = 0; k < count_; ++k) {
            if (width_[k] == reach.width && height_[k] == reach.height) {
                --count_;
                if (k != count_) set(k, {width_[count_], height_[count_]});
                unset(count_);
                return true;
            }
        }
        return false;
    }
    void rebuild(std::span<const FreeRect> rects, const WantedReach& wanted) {
        for (std::size_t k = 0; k < count_; ++k) unset(k);
        count_ = 0;
        overflow_ = false;
        for (const FreeRect& r : rects) add(reach_of(r), wanted);
    }
    // Whether some reach may take the piece: never false when one does.
    // Sizes that are not numbers may pass here: `best_fit` refuses them.
    bool admits(const PieceDemand& d) const {
        const ReachLanes* firsts = lanes_[d.turns ? 2 : 0];
        const ReachLanes* seconds = lanes_[d.turns ? 3 : 1];
        const ReachLanes first = ReachLanes{} + d.quick_first;
        const ReachLanes second = ReachLanes{} + d.quick_second;
        // Places past the last reach refuse every piece: only the quads in use are looked at.
        ReachLaneMask any = (first <= firsts[0]) & (second <= seconds[0]);
        for (std::size_t q = 1; q * 4 < count_; ++q) any |= (first <= firsts[q]) & (second <= seconds[q]);
        const auto halves = std::bit_cast<std::array<std::uint64_t, 2>>(any);
        return overflow_ || (halves[0] | halves[1]) != 0;
    }

private:
    static constexpr std::size_t quads = 3;
    static constexpr std::size_t capacity = 4 * quads;

    // Lanes 0 to 3: width, height, shorter and longer side, as floats.
    [[gnu::always_inline]] void set(std::size_t k, Reach r) {
        width_[k] = r.width;
        height_[k] = r.height;
        const double values[] = {r.width, r.height, std::min(r.width, r.height), std::max(r.width, r.height)};
        for (std::size_t v = 0; v < 4; ++v) lanes_[v][k / 4][k % 4] = static_cast<float>(values[v]);
    }
    // An unused place refuses every piece.
    [[gnu::always_inline]] void unset(std::size_t k) {
        for (std::size_t v = 0; v < 4; ++v) lanes_[v][k / 4][k % 4] = -std::numeric_limits<float>::infinity();
    }

    ReachLanes lanes_[4][quads];
    double width_[capacity];
    double height_[capacity];
    std::size_t count_ = 0;
    bool overflow_ = false;
};

// Room for the placements and rectangles of a sheet of ordinary parts, so
// that they seldom move as the sheet fills.
constexpr std::size_t sheet_reserve = 32;

// A step of a trace: the sheet in the high half, the free rectangle's index
// shifted by one and the turn in the low half; all ones for a piece left
// unplaced.
constexpr std::uint64_t unplaced_trace_step = ~std::uint64_t{0};

std::uint64_t trace_step_of(std::size_t sheet, std::size_t rect, bool rotated) {
    return (std::uint64_t{sheet} << 32) | (std::uint64_t{rect} << 1) | std::uint64_t{rotated};
}

}  // namespace

// Hands out the lists a packing fills.
class PackingSparesTaker {
public:
    static PackedLayout layout(PackingSpares* spares) { return take(spares ? &spares->layouts_ : nullptr); }
    static std::vector<PlacedPiece> placements(PackingSpares* spares) {
        return take(spares ? &spares->placements_ : nullptr);
    }
    static std::vector<FreeRect> rects(PackingSpares* spares) { return take(spares ? &spares->rects_ : nullptr); }

private:
    template <class T>
    static T take(std::vector<T>* pool) {
        if (pool == nullptr || pool->empty()) return T{};
        T taken = std::move(pool->back());
        pool->pop_back();
        return taken;
    }
};

void PackingSpares::give_back(PackedLayout&& layout) {
    for (std::vector<PlacedPiece>& sheet : layout.sheets) {
        sheet.clear();
        placements_.push_back(std::move(sheet));
    }
    for (std::vector<FreeRect>& rects : layout.free_rects) {
        rects.clear();
        rects_.push_back(std::move(rects));
    }
    give_back(std::move(layout.order));
    layout.sheets.clear();
    layout.free_rects.clear();
    layout.unplaced.clear();
    layouts_.push_back(std::move(layout));
}

void PackingSpares::give_back(std::vector<std::uint64_t>&& list) {
    list.clear();
    lists_.push_back(std::move(list));
}

std::vector<std::uint64_t> PackingSpares::list() {
    if (lists_.empty()) return {};
    std::vector<std::uint64_t> taken = std::move(lists_.back());
    lists_.pop_back();
    taken.clear();
    return taken;
}

namespace {

// One packing under way: the layout so far with each sheet's frontier.
class SheetPacking {
public:
    SheetPacking(std::span<const NestPiece> pieces, const PieceDemands& demands, double sheet_width,
                 double sheet_height, double kerf, PackParams params, PackingSpares* spares)
        : layout(PackingSparesTaker::layout(spares)),
          pieces_(pieces),
          fresh_{0, 0, sheet_width + kerf, sheet_height + kerf},
          kerf_(kerf),
          spares_(spares),
          wanted_(demands.least),
          bounded_(demands.plain_sizes),
          needed_(demands.placed_area),
          placeable_left_(demands.placed_count),
          // A piece may pass its rectangle by the fit tolerance each way.
          piece_slack_(2 * fit_tolerance * (fresh_.width + fresh_.height)) {
        layout.params = params;
        layout.cut_count = 0;
        layout.time_limited = false;
    }

    // Places the pieces as the steps say, without a search; the frontiers
    // are built once at the end.
    void replay(std::span<const std::uint64_t> order, std::span<const std::uint64_t> steps) {
        for (std::size_t t = 0; t < steps.size(); ++t) {
            const std::uint64_t i = order[t];
            if (steps[t] == unplaced_trace_step) {
                layout.unplaced.push_back(i);
                continue;
            }
            const std::size_t sheet = steps[t] >> 32;
            const bool rotated = (steps[t] & 1) != 0;
            const NestPiece& p = pieces_[i];
            if (sheet == layout.sheets.size()) open_sheet();
            carve(sheet, (steps[t] & 0xFFFFFFFFu) >> 1,
                  rotated ? Turn{p.height, p.width, true} : Turn{p.width, p.height, false}, i);
        }
        frontiers_.resize(layout.sheets.size());
        for (std::size_t s = 0; s < layout.sheets.size(); ++s) {
            frontiers_[s].rebuild(layout.free_rects[s], wanted_);
            if (!frontiers_[s].closed()) open_sheets_.push_back(s);
        }
        // The last piece replayed was placed by the rules in this very state.
        if (!steps.empty()) {
            const std::uint64_t last = steps.back();
            remember(order[steps.size() - 1], last == unplaced_trace_step,
                     last == unplaced_trace_step ? 0 : last >> 32);
        }
    }

    // Places one piece by the rules; false, with nothing placed, when it
    // would open a sheet beyond `sheet_limit`.
    //
    // A piece the same as the last one placed (cut lists repeat parts) finds
    // every sheet as that piece left it but the one it went to: with the
    // first sheet that fits taken, the sheets before that one refuse it
    // again, and a piece that fit no fresh sheet fits none now; with the
    // best sheet taken, each other sheet's best fit is the one found then.
    bool place(std::uint64_t i, std::size_t sheet_limit, std::uint64_t& step) {
        if (beyond_reach(sheet_limit)) return false;
        const bool same = same_as_last(pieces_[i]);
        if (same && last_.unplaced) return unplaced(i, step);
        if (!same) ++generation_;
        Need options[2];
        const int count = needs_of(pieces_[i], kerf_, options);
        if (count == 0) return unplaced(i, step);
        const std::span<const Need> orientations(options, static_cast<std::size_t>(count));
        const PieceDemand demand = demand_of(orientations);
        const PackParams& params = layout.params;

        std::optional<Fit> chosen;
        std::size_t chosen_sheet = 0;
        double running_best = std::numeric_limits<double>::max();
        // Sheets that no piece of the packing fits any more are passed over.
        if (!params.best_sheet) {
            const auto from = same ? std::ranges::lower_bound(open_sheets_, last_.sheet) : open_sheets_.begin();
            for (auto at = from; at != open_sheets_.end(); ++at) {
                const std::size_t s = *at;
                if (!frontiers_[s].admits(demand)) continue;
                chosen = best_fit(layout.free_rects[s], orientations, params.fit_rule);
                if (!chosen) continue;
                chosen_sheet = s;
                break;
            }
        } else {
            for (const std::size_t s : open_sheets_) {
                Looked& looked = looked_[s];
                if (looked.generation != generation_) {
                    looked.generation = generation_;
                    looked.fit = frontiers_[s].admits(demand)
                                     ? best_fit(layout.free_rects[s], orientations, params.fit_rule)
                                     : std::nullopt;
                }
                if (looked.fit && looked.fit->score < running_best) {
                    running_best = looked.fit->score;
                    chosen = looked.fit;
                    chosen_sheet = s;
                }
            }
        }
        if (!chosen) {
            chosen = best_fit(std::span(&fresh_, 1), orientations, params.fit_rule);
            if (!chosen) {
                remember(i, true, 0);
                return unplaced(i, step);
            }
            if (layout.sheets.size() >= sheet_limit) return false;
            open_sheet();
            frontiers_.emplace_back().add(reach_of(fresh_), wanted_);
            open_sheets_.push_back(layout.sheets.size() - 1);
            chosen_sheet = layout.sheets.size() - 1;
        }
        const std::size_t kept = layout.free_rects[chosen_sheet].size() - 1;
        const FreeRect taken = carve(chosen_sheet, chosen->rect, chosen->orientation, i);
        const std::vector<FreeRect>& free = layout.free_rects[chosen_sheet];
        Frontier& frontier = frontiers_[chosen_sheet];
        const Reach gone = reach_of(taken);
        if (frontier.overflowed()) {
            frontier.rebuild(free, wanted_);
        } else if (frontier.remove(gone)) {
            // What the reach taken covered may now be uncovered: the two new
            // rectangles, cut from it, and the others within it.
            for (const FreeRect& r : free) {
                const Reach reach = reach_of(r);
                if (reach.width <= gone.width && reach.height <= gone.height) frontier.add(reach, wanted_);
            }
        } else {
            for (std::size_t k = kept; k < free.size(); ++k) frontier.add(reach_of(free[k]), wanted_);
        }
        if (frontier.closed()) open_sheets_.erase(std::ranges::find(open_sheets_, chosen_sheet));
        step = trace_step_of(chosen_sheet, chosen->rect, chosen->orientation.rotated);
        remember(i, false, chosen_sheet);
        return true;
    }

    PackedLayout layout;

private:
    bool unplaced(std::uint64_t i, std::uint64_t& step) {
        layout.unplaced.push_back(i);
        step = unplaced_trace_step;
        return true;
    }

    bool same_as_last(const NestPiece& p) const {
        const NestPiece& q = pieces_[last_.piece];
        return last_.known && p.width == q.width && p.height == q.height && p.allow_unrotated == q.allow_unrotated &&
               p.allow_rotated == q.allow_rotated;
    }

    void remember(std::uint64_t piece, bool was_unplaced, std::size_t sheet) {
        last_ = {true, piece, was_unplaced, sheet};
    }

    // Whether the pieces still to place, every one of which fits a fresh
    // sheet and so will be placed, cover more than the room left where some
    // piece of the packing could go plus the sheets still allowed: then the
    // packing will open a sheet beyond `sheet_limit`, and ends now rather
    // than there. With sizes of every kind the count is not made.
    bool beyond_reach(std::size_t sheet_limit) const {
        if (!bounded_ || sheet_limit < layout.sheets.size()) return false;
        const double room =
            useful_free_ + static_cast<double>(sheet_limit - layout.sheets.size()) * (fresh_.width * fresh_.height);
        const double margin = static_cast<double>(placeable_left_) * piece_slack_ + 1e-9 * (needed_ + room);
        return needed_ - room > margin;
    }

    // The area of a free rectangle that some piece of the packing may take.
    double useful_area(const FreeRect& r) const { return wanted_.by(reach_of(r)) ? r.width * r.height : 0; }

    void open_sheet() {
        useful_free_ += useful_area(fresh_);
        looked_.emplace_back();
        layout.sheets.push_back(PackingSparesTaker::placements(spares_));
        layout.sheets.back().reserve(sheet_reserve);
        layout.free_rects.push_back(PackingSparesTaker::rects(spares_));
        layout.free_rects.back().reserve(sheet_reserve);
        layout.free_rects.back().push_back(fresh_);
    }

    // Places the piece in the free rectangle and splits what is left of it;
    // gives the rectangle taken.
    FreeRect carve(std::size_t sheet, std::size_t rect, const Turn& turn, std::uint64_t piece) {
        looked_[sheet].generation = 0;
        std::vector<FreeRect>& free = layout.free_rects[sheet];
        const FreeRect r = free[rect];
        free[rect] = free.back();
        free.pop_back();
        const double pw = turn.width;
        const double ph = turn.height;
        layout.sheets[sheet].push_back({piece, r.x, r.y, pw, ph, turn.rotated});
        const double wu = kerf_ + pw;
        const double hu = kerf_ + ph;
        if (bounded_) {
            needed_ -= wu * hu;
            --placeable_left_;
            // A piece fits it, so some piece of the packing may go there.
            useful_free_ -= r.width * r.height;
        }
        const bool vertical = split_vertically(layout.params.split_rule, r.width, r.height, wu, hu);
        const double hr = vertical ? r.height : hu;
        const double wt = vertical ? wu : r.width;
        if (r.width - wu > fit_tolerance && hr > fit_tolerance) {
            free.push_back({r.x + wu, r.y, r.width - wu, hr});
            ++layout.cut_count;
            if (bounded_) useful_free_ += useful_area(free.back());
        }
        if (r.height - hu > fit_tolerance && wt > fit_tolerance) {
            free.push_back({r.x, r.y + hu, wt, r.height - hu});
            ++layout.cut_count;
            if (bounded_) useful_free_ += useful_area(free.back());
        }
        return r;
    }

    std::span<const NestPiece> pieces_;
    FreeRect fresh_;
    double kerf_ = 0;
    PackingSpares* spares_ = nullptr;
    WantedReach wanted_;
    std::vector<Frontier> frontiers_;
    std::vector<std::size_t> open_sheets_;  // those some piece of the packing may still go on, in order
    // The count of `beyond_reach`: kept only for plain sizes.
    bool bounded_ = false;
    double needed_ = 0;  // the kerfed areas of the pieces to place that fit a fresh sheet
    std::size_t placeable_left_ = 0;
    double piece_slack_ = 0;
    double useful_free_ = 0;  // the free area where some piece of the packing may go

    // The last piece placed or left unplaced, and where it went.
    struct Last {
        bool known = false;
        std::uint64_t piece = 0;
        bool unplaced = false;
        std::size_t sheet = 0;
    } last_;
    // Each sheet's best fit for the pieces of the current generation (a run
    // of the same piece), until the sheet changes; generation 0 is none.
    struct Looked {
        std::uint64_t generation = 0;
        std::optional<Fit> fit;
    };
    std::vector<Looked> looked_;
    std::uint64_t generation_ = 1;
};

}  // namespace

PieceDemands piece_demands(std::span<const NestPiece> pieces, std::span<const std::uint64_t> order, double sheet_width,
                           double sheet_height, double kerf) {
    PieceDemands demands;
    WantedReach wanted;
    const Reach fresh = reach_of({0, 0, sheet_width + kerf, sheet_height + kerf});
    const auto plain = [](double size) { return std::isfinite(size) && size > 0; };
    demands.plain_sizes = plain(sheet_width + kerf) && plain(sheet_height + kerf) && std::isfinite(kerf) && kerf >= 0;
    for (const std::uint64_t i : order) {
        const NestPiece& piece = pieces[i];
        demands.plain_sizes &= plain(piece.width) && plain(piece.height);
        Need options[2];
        const int count = needs_of(piece, kerf, options);
        if (count == 0) continue;
        wanted.include(demand_of(std::span<const Need>(options, static_cast<std::size_t>(count))));
        if (fits_in(options[0], fresh.width, fresh.height) ||
            (count == 2 && fits_in(options[1], fresh.width, fresh.height))) {
            demands.placed_area += options[0].width * options[0].height;
            ++demands.placed_count;
        }
    }
    demands.least = wanted.least();
    return demands;
}

namespace {

// Area in score_hundredths of mm², rounded half away from zero, saturated.
std::int64_t score_hundredths(double area) {
    const double v = std::round(area / 100);
    if (v >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    if (std::isnan(v)) return 0;
    return static_cast<std::int64_t>(v);
}

}  // namespace

PackedLayout pack_pieces(std::span<const NestPiece> pieces, std::vector<std::uint64_t> order, double sheet_width,
                         double sheet_height, double kerf, PackParams params) {
    PackingTrace trace;
    return *pack_pieces_traced(pieces, std::move(order), sheet_width, sheet_height, kerf, params, trace);
}

std::optional<PackedLayout> pack_pieces_traced(std::span<const NestPiece> pieces, std::vector<std::uint64_t> order,
                                               double sheet_width, double sheet_height, double kerf, PackParams params,
                                               PackingTrace& trace, PackingReuse reuse, std::size_t sheet_limit,
                                               PackingSpares* spares, const std::atomic<bool>* unwanted) {
    const PieceDemands demands =
        reuse.demands != nullptr ? *reuse.demands : piece_demands(pieces, order, sheet_width, sheet_height, kerf);
    SheetPacking packing(pieces, demands, sheet_width, sheet_height, kerf, params, spares);
    // A packing past the sheet limit is dropped: its lists go back for the next.
    const auto dropped = [&]() -> std::optional<PackedLayout> {
        if (spares != nullptr) {
            spares->give_back(std::move(packing.layout));
            spares->give_back(std::move(order));
        }
        return std::nullopt;
    };
    std::size_t shared = 0;
    if (reuse.trace != nullptr) {
        shared = std::min({reuse.shared, reuse.trace->steps.size(), order.size()});
        const std::span<const std::uint64_t> steps(reuse.trace->steps.data(), shared);
        packing.replay(order, steps);
        if (packing.layout.sheets.size() > sheet_limit) return dropped();
        trace.steps.assign(steps.begin(), steps.end());
    } else {
        trace.steps.clear();
    }
    trace.steps.resize(order.size());
    for (std::size_t t = shared; t < order.size(); ++t) {
        if (unwanted != nullptr && unwanted->load(std::memory_order_relaxed)) return dropped();
        if (!packing.place(order[t], sheet_limit, trace.steps[t])) return dropped();
    }
    packing.layout.order = std::move(order);
    return std::move(packing.layout);
}

double placed_area(std::span<const PlacedPiece> sheet) {
    double area = 0;
    for (const PlacedPiece& p : sheet) area += p.width * p.height;
    return area;
}

LayoutScore score_layout(const PackedLayout& layout, double kerf) {
    LayoutScore score;
    score.unplaced_count = layout.unplaced.size();
    score.sheet_count = layout.sheets.size();
    if (!layout.sheets.empty()) {
        double lightest = std::numeric_limits<double>::infinity();
        for (const auto& sheet : layout.sheets) lightest = std::min(lightest, placed_area(sheet));
        score.lightest_sheet_area = score_hundredths(lightest);
    }
    bool any_free = false;
    double largest = 0;
    for (const auto& rects : layout.free_rects) {
        for (const FreeRect& r : rects) {
            any_free = true;
            largest = std::max(largest, std::max(r.width - kerf, 0.0) * std::max(r.height - kerf, 0.0));
        }
    }
    if (any_free) score.largest_offcut_neg = -score_hundredths(largest);
    score.cut_count = layout.cut_count;
    return score;
}

}  // namespace vq
