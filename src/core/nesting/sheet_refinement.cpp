/*
 * Looks for an arrangement of a packed sheet's pieces that scores better on the saw than the sheet
 * as packed. A lookup by the exact inputs comes first; on a miss, arrangements are made by the
 * general packer and by a strip packer, repeats are dropped, the rest are rated, and the ratings
 * are offered to the best in a fixed order. Making and rating write to separate slots and may run
 * on several threads, while dropping repeats and choosing the best stay on the calling thread.
 * Results are kept in a process-wide cache under its own lock.
 */
#include "nesting/sheet_refinement.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "nesting/piece_order.h"
#include "nesting/saw_cut.h"
#include "nesting/sheet_layout.h"
#include "parallel.h"

namespace vq {
namespace {

// Slack for sums of sizes and kerfs that rounding leaves a hair past an edge. It also serves as
// the margin by which a score must win and as the least side of a free rectangle.
constexpr double strip_tolerance = 1e-6;

// One possible place for a piece. The sides w and h are as turned and without kerf; `strip` has no
// meaning for a new strip, and `stack` has one only for an existing stack.
struct StripCandidate {
    enum Kind { ExistingStack, NewStack, NewStrip } kind = NewStrip;
    std::size_t strip = 0;
    std::size_t stack = 0;
    double w = 0;
    double h = 0;
    bool rotated = false;
    double score = 0;
};

// Strips follow one another along x, stacks lie one above the other along y inside a strip, and
// pieces sit side by side along x inside a stack. A new strip also opens its first stack. The
// caller has already checked the fit; nothing is checked here.
void place_in_strips(StripLayout& layout, const StripCandidate& c, std::uint64_t piece, double kerf) {
    const double dx = c.w + kerf;
    const double dy = c.h + kerf;
    std::size_t strip = c.strip;
    std::size_t stack = c.stack;
    if (c.kind == StripCandidate::NewStrip) {
        double start = 0;
        for (const Strip& s : layout.strips) start += s.size;
        layout.strips.push_back({start, dx, 0, {}});
        strip = layout.strips.size() - 1;
    }
    // Taken only after a new strip has been appended, because the append may move the strips in
    // memory. The same holds for the stack reference below.
    Strip& s = layout.strips[strip];
    if (c.kind != StripCandidate::ExistingStack) {
        s.stacks.push_back({s.used, dy, 0});
        s.used += dy;
        stack = s.stacks.size() - 1;
    }
    StripStack& k = s.stacks[stack];
    layout.placements.push_back({piece, s.start + k.used, k.y, c.w, c.h, c.rotated});
    // Kept in step with the placements, one height per piece, so that strip_free_rects can find
    // the room above piece i without looking for its stack. A stack's height is fixed by its first
    // piece, so the copy stays right.
    layout.stack_heights.push_back(k.height);
    k.used += dx;
}

}  // namespace

// Places the pieces greedily in the given order and never moves one again. It gives nothing as
// soon as one piece has no place or no permitted turn, since there is no second sheet to fall back
// on.
std::optional<StripLayout> pack_sheet_in_strips(std::span<const NestPiece> pieces, std::span<const std::uint64_t> order,
                                                double usable_length, double usable_width, double kerf,
                                                bool rotated_first) {
    // Each piece is counted with a trailing kerf, and the one after the last piece may fall off
    // the sheet. With a usable length of 1000 and a kerf of 4, two pieces of 498 take 2 × 502 =
    // 1004, which just fits.
    const double full_length = usable_length + kerf;
    const double full_width = usable_width + kerf;
    StripLayout layout;
    for (const std::uint64_t index : order) {
        const NestPiece& piece = pieces[index];
        struct Turn {
            double w, h;
            bool rotated;
        };
        std::vector<Turn> turns;
        if (piece.allow_unrotated) turns.push_back({piece.width, piece.height, false});
        if (piece.allow_rotated) turns.push_back({piece.height, piece.width, true});
        if (turns.empty()) return std::nullopt;
        // The order of the turns matters on equal scores, where the turn considered first wins; a
        // square place or a square piece is enough to cause such a tie.
        if (rotated_first && turns.size() == 2) std::swap(turns[0], turns[1]);

        std::optional<StripCandidate> taken;
        auto consider = [&](StripCandidate c) {
            // The lowest score wins, and a near tie keeps the earlier candidate, so the result
            // depends on the order of the loops below: turns, then strips, then stacks.
            if (!taken || c.score < taken->score - strip_tolerance) taken = c;
        };
        double total = 0;
        for (const Strip& s : layout.strips) total += s.size;
        for (const Turn& t : turns) {
            const double dx = t.w + kerf;
            const double dy = t.h + kerf;
            for (std::size_t si = 0; si < layout.strips.size(); ++si) {
                const Strip& s = layout.strips[si];
                for (std::size_t ki = 0; ki < s.stacks.size(); ++ki) {
                    const StripStack& k = s.stacks[ki];
                    // The score is the area lost above the piece in its stack. A piece 200 × 296
                    // with a kerf of 4 in a stack 304 high scores (304 − 300) × 204 = 816.
                    if (k.used + dx <= s.size + strip_tolerance && dy <= k.height + strip_tolerance)
                        consider({StripCandidate::ExistingStack, si, ki, t.w, t.h, t.rotated, (k.height - dy) * dx});
                }
                // The added 1e12, and 2e12 for a new strip, rank the kinds ahead of the waste: an
                // existing stack beats a new stack, which beats a new strip, as long as the areas
                // stay well below 1e12.
                if (dx <= s.size + strip_tolerance && s.used + dy <= full_width + strip_tolerance)
                    consider({StripCandidate::NewStack, si, 0, t.w, t.h, t.rotated, (s.size - dx) * dy + 1e12});
            }
            if (total + dx <= full_length + strip_tolerance && dy <= full_width + strip_tolerance)
                consider({StripCandidate::NewStrip, 0, 0, t.w, t.h, t.rotated, (full_width - dy) * dx + 2e12});
        }
        if (!taken) return std::nullopt;
        place_in_strips(layout, *taken, index, kerf);
    }
    return layout;
}

// Splits the unused room into rectangles that do not overlap: above each piece in its stack, at
// the end of each stack, past the last stack of each strip, and past the last strip. They still
// include a trailing kerf, which build_sheet_layout takes off. Note that the width comes before
// the length in the parameters.
std::vector<FreeRect> strip_free_rects(const StripLayout& layout, double full_width, double full_length, double kerf) {
    std::vector<FreeRect> rects;
    for (std::size_t i = 0; i < layout.placements.size(); ++i) {
        const PlacedPiece& p = layout.placements[i];
        // In a stack 304 high, a piece 200 high with a kerf of 4 leaves 100; the piece that set
        // the stack's height leaves 0 and adds no rectangle.
        const double room = layout.stack_heights[i] - p.height - kerf;
        if (room > strip_tolerance && p.width + kerf > strip_tolerance)
            rects.push_back({p.x, p.y + p.height + kerf, p.width + kerf, room});
    }
    double total = 0;
    for (const Strip& s : layout.strips) {
        for (const StripStack& k : s.stacks) {
            if (s.size - k.used > strip_tolerance && k.height > strip_tolerance)
                rects.push_back({s.start + k.used, k.y, s.size - k.used, k.height});
        }
        if (s.size > strip_tolerance && full_width - s.used > strip_tolerance)
            rects.push_back({s.start, s.used, s.size, full_width - s.used});
        total += s.size;
    }
    if (full_width > strip_tolerance && full_length - total > strip_tolerance)
        rects.push_back({total, 0, full_length - total, full_width});
    return rects;
}

// The returned layout is copied while the lock is still held, so an eviction on another thread
// cannot take the entry away halfway. A hit does not make the entry any younger.
std::optional<SheetLayout> RefinedSheetCache::find(const std::string& key) const {
    const std::lock_guard lock(mutex_);
    if (const auto found = layouts_.find(key); found != layouts_.end()) return found->second;
    return std::nullopt;
}

void RefinedSheetCache::insert(std::string key, const SheetLayout& layout) {
    const std::lock_guard lock(mutex_);
    // Counts every call, also one whose key is already present, so it can exceed the number of
    // entries.
    ++kept_;
    // Two threads may refine the same sheet at once: they keep the same layout.
    const auto [entry, added] = layouts_.try_emplace(std::move(key), layout);
    if (!added) return;
    // The new entry is already in the map but not yet in the queue, so it cannot evict itself. The
    // queue points at keys stored in the map: the front pointer must be used before its entry is
    // erased, and dropped right after.
    if (oldest_first_.size() >= capacity) {
        layouts_.erase(layouts_.find(*oldest_first_.front()));
        oldest_first_.pop_front();
    }
    oldest_first_.push_back(&entry->first);
}

std::size_t RefinedSheetCache::size() const {
    const std::lock_guard lock(mutex_);
    return layouts_.size();
}

std::uint64_t RefinedSheetCache::kept() const {
    const std::lock_guard lock(mutex_);
    return kept_;
}

// Both containers must be emptied under the same lock, as the queue's pointers would otherwise
// refer to keys that are gone.
void RefinedSheetCache::clear() {
    const std::lock_guard lock(mutex_);
    layouts_.clear();
    oldest_first_.clear();
    kept_ = 0;
}

RefinedSheetCache& refined_sheet_cache() {
    static RefinedSheetCache cache;
    return cache;
}

namespace sheet_refinement_detail {

// The candidates already offered, by their placements and free rectangles:
// the same arrangement offered again could not replace the best, which only
// ever falls below the scores it was offered at, so it is not built again.
class OfferedArrangements {
public:
    // Compares element by element and exactly, so the same rectangles listed in another order
    // count as a new arrangement. The lists are copied, which leaves the caller free to move its
    // own later.
    bool first_time(std::span<const PlacedPiece> placements, std::span<const FreeRect> free) {
        for (const Arrangement& a : seen_) {
            if (std::ranges::equal(a.placements, placements) && std::ranges::equal(a.free, free)) return false;
        }
        seen_.push_back({{placements.begin(), placements.end()}, {free.begin(), free.end()}});
        return true;
    }

private:
    struct Arrangement {
        std::vector<PlacedPiece> placements;
        std::vector<FreeRect> free;
    };
    std::vector<Arrangement> seen_;
};

// The arrangements a refinement tries, per order of the sheet's pieces: the
// packings of the three fit rules with each of the four split rules, then
// strips with each piece unturned first and turned first.
constexpr std::size_t refinement_orders = 5;
// Variant v below 12 means fit rule v / 4 and split rule v % 4: variant 7 is fit rule 1 with split
// rule 3. Variants 12 and 13 are the strips, unturned first and turned first.
constexpr std::size_t packings_per_order = 12;
constexpr std::size_t arrangements_per_order = packings_per_order + 2;

// One arrangement: its placements and free room, when every piece found a
// place on the one sheet; and what it offers once rated.
struct Arrangement {
    bool made = false;
    std::vector<PlacedPiece> placements;
    std::vector<FreeRect> free;
    std::vector<RatedSawLayout> rated;
};

// Depends on nothing but its arguments, so calls can run side by side. An arrangement that needs a
// second sheet or leaves a piece out comes back with `made` false and is never offered.
Arrangement arrange(std::size_t variant, std::span<const std::uint64_t> order, std::span<const NestPiece> pieces,
                    double usable_length, double usable_width, double kerf) {
    Arrangement arranged;
    if (variant < packings_per_order) {
        PackedLayout packed = pack_pieces(pieces, {order.begin(), order.end()}, usable_length, usable_width, kerf,
                                          {false, static_cast<FitRule>(variant / 4), static_cast<SplitRule>(variant % 4)});
        if (packed.sheets.size() != 1 || !packed.unplaced.empty()) return arranged;
        arranged.placements = std::move(packed.sheets[0]);
        arranged.free = std::move(packed.free_rects[0]);
    } else {
        std::optional<StripLayout> strips =
            pack_sheet_in_strips(pieces, order, usable_length, usable_width, kerf, variant == packings_per_order + 1);
        if (!strips) return arranged;
        // The free rectangles are worked out from the placements, so this must come before the
        // placements are moved out.
        arranged.free = strip_free_rects(*strips, usable_width + kerf, usable_length + kerf, kerf);
        arranged.placements = std::move(strips->placements);
    }
    arranged.made = true;
    return arranged;
}

// What the refinements of a material's sheets share.
struct RefinementInputs {
    std::span<const NestPiece> pieces;
    std::span<const CutListRow> rows;
    double sheet_length, sheet_width, trim, usable_length, usable_width, kerf;
    const NestingSettings& settings;
};

// One sheet's refinement under way.
struct SheetRefining {
    SheetRefining(const SheetLayout& packed, std::span<const PlacedPiece> placed, const RefinementInputs& in)
        : layout(packed),
          placements(placed),
          best(packed),
          context{0.8 * largest_offcut_area(packed), in.sheet_length, in.sheet_width, &in.settings},
          arranged(refinement_orders * arrangements_per_order) {
        std::vector<std::uint64_t> indices;
        indices.reserve(placements.size());
        for (const PlacedPiece& p : placements) indices.push_back(p.piece);
        for (std::uint8_t key = 0; key < refinement_orders; ++key) {
            sorted[key] = indices;
            sort_sheet_piece_order(sorted[key], in.pieces, key);
        }
    }

    // Work `w` of the first stage: an arrangement made, or the sheet as
    // packed rated (the last).
    static constexpr std::size_t first_stage = refinement_orders * arrangements_per_order + 1;
    // Work 29 is order 29 / 14 = 2 with variant 29 % 14 = 1, and work 70 rates the sheet as
    // packed. That last one alone writes `best` and `best_score`, so the 71 works never touch the
    // same data.
    void first_stage_work(std::size_t w, const RefinementInputs& in) {
        if (w + 1 == first_stage) {
            best_score = saw_plan_score(in.sheet_length, in.sheet_width, in.settings, layout);
            keep_better_saw_layout(context, layout, best, best_score);
            return;
        }
        arranged[w] = arrange(w % arrangements_per_order, sorted[w / arrangements_per_order], in.pieces,
                              in.usable_length, in.usable_width, in.kerf);
    }

    // The arrangements made and offered for the first time, in their order.
    void choose_first_offers() {
        // Needs every arrangement finished. Walking the slots in order decides which of several
        // equal arrangements stays, independently of which thread finished first.
        OfferedArrangements offered;
        for (Arrangement& a : arranged) {
            if (a.made && offered.first_time(a.placements, a.free)) first_offers.push_back(&a);
        }
    }

    // Writes to the given arrangement and reads neither `best` nor `best_score`, so the offers of
    // a sheet can be rated at the same time.
    void rate(Arrangement& a, const RefinementInputs& in) const {
        a.rated = rate_saw_layout(context, build_sheet_layout(a.placements, a.free, in.pieces, in.rows, in.trim,
                                                              in.usable_length, in.usable_width, in.kerf));
    }

    // The offers, in turn: they read the best, the making and the rating do not.
    SheetLayout keep_best() {
        for (Arrangement* a : first_offers) keep_better_rated(std::move(a->rated), best, best_score);
        return std::move(best);
    }

    const SheetLayout& layout;
    std::span<const PlacedPiece> placements;
    SheetLayout best;
    double best_score = 0;
    SawLayoutChoice context;
    std::array<std::vector<std::uint64_t>, refinement_orders> sorted;
    std::vector<Arrangement> arranged;
    std::vector<Arrangement*> first_offers;
};

// The refinements of the sheets, each the one it would be alone. With
// `side_by_side`, the work of all of them that reads no best is shared out
// to the machine's threads in two passes: the arrangements made, then those
// offered for the first time rated.
std::vector<SheetLayout> refine_anew(std::span<const SheetToRefine> sheets, const RefinementInputs& in,
                                     bool side_by_side) {
    const auto each = [&](std::size_t count, std::size_t per_helper, const auto& work) {
        if (side_by_side) {
            for_each_index_in_parallel(count, per_helper, work);
        } else {
            for (std::size_t i = 0; i < count; ++i) work(i);
        }
    };
    std::vector<SheetRefining> refining;
    // Room for all sheets at once, so that the refinements are not moved while the list is built;
    // `offers` later points at them.
    refining.reserve(sheets.size());
    for (const SheetToRefine& sheet : sheets) refining.emplace_back(*sheet.layout, sheet.placements, in);
    constexpr std::size_t stage = SheetRefining::first_stage;
    // The works of all sheets are numbered in one row: with 71 per sheet, work 100 is work 29 of
    // the second sheet. The first stage must be complete before the offers are chosen.
    each(refining.size() * stage, 10, [&](std::size_t w) { refining[w / stage].first_stage_work(w % stage, in); });
    std::vector<std::pair<const SheetRefining*, Arrangement*>> offers;
    for (SheetRefining& sheet : refining) {
        sheet.choose_first_offers();
        for (Arrangement* a : sheet.first_offers) offers.emplace_back(&sheet, a);
    }
    // One list across the sheets, so the ratings are shared out by arrangement however unevenly
    // the sheets contribute to it.
    each(offers.size(), 4, [&](std::size_t i) { offers[i].first->rate(*offers[i].second, in); });
    std::vector<SheetLayout> kept;
    kept.reserve(refining.size());
    for (SheetRefining& sheet : refining) kept.push_back(sheet.keep_best());
    return kept;
}

// The bytes of every input of a refinement: numbers by their bit patterns
// (so that -0 and 0 stay apart), texts by their length and bytes.
struct RefinementKey {
    std::string bytes;

    template <class T>
    void add(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.append(raw, sizeof(T));
    }
    // The length in front keeps neighbouring texts apart: "ab", "c" and "a", "bc" have the same
    // bytes but different keys. A std::string has to be passed as a view, since it would otherwise
    // pick the template above and fail its assertion.
    void add(std::string_view text) {
        add(text.size());
        bytes.append(text);
    }
    // Every field that can differ between two parts has to be added here; otherwise sheets
    // differing in that field alone would share one cached layout.
    void add(const PlacedPart& part) {
        add(std::string_view(part.label));
        add(std::string_view(part.cabinet));
        add(std::string_view(part.name));
        for (const double v : {part.x, part.y, part.length, part.width}) add(v);
        add(part.row);
        add(part.mark);
        add(part.rotated);
    }
};

// The key of a refinement's inputs in the cache; none when a placement names
// a piece or row out of range, the refinement's own fault to report.
std::optional<std::string> refinement_key(const SheetLayout& layout, std::span<const PlacedPiece> placements,
                                          std::span<const NestPiece> pieces, std::span<const CutListRow> rows,
                                          double sheet_length, double sheet_width, double trim, double usable_length,
                                          double usable_width, double kerf, const NestingSettings& settings) {
    // The refinement reads the layout, the placed pieces only, of their rows
    // what build_sheet_layout copies into the parts, and of the settings what
    // the saw-plan score reads.
    RefinementKey key;
    for (const double v :
         {sheet_length, sheet_width, trim, usable_length, usable_width, kerf, settings.trim, settings.kerf})
        key.add(v);
    key.add(settings.niveaux_max);
    // Counts go in front of the lists, so the end of one list cannot be read as the start of the
    // next. `side_by_side` is not part of the key, because it does not change the result.
    key.add(layout.parts.size());
    for (const PlacedPart& part : layout.parts) key.add(part);
    key.add(layout.offcuts.size());
    for (const OffcutRect& r : layout.offcuts) {
        for (const double v : {r.x, r.y, r.length, r.width}) key.add(v);
    }
    key.add(placements.size());
    for (const PlacedPiece& p : placements) {
        // The piece index is tested first, as the second test already reads that piece.
        if (p.piece >= pieces.size() || pieces[p.piece].source >= rows.size()) return std::nullopt;
        const NestPiece& piece = pieces[p.piece];
        const CutListRow& row = rows[piece.source];
        key.add(p.piece);
        for (const double v : {p.x, p.y, p.width, p.height, piece.width, piece.height}) key.add(v);
        key.add(p.rotated);
        key.add(piece.source);
        key.add(piece.allow_unrotated);
        key.add(piece.allow_rotated);
        key.add(std::string_view(row.cabinet));
        key.add(std::string_view(row.name));
        key.add(row.mark);
    }
    return std::move(key.bytes);
}

}  // namespace sheet_refinement_detail

// The key is returned along with the answer, so that after a miss it can be handed on for the
// insertion without being built again. Without a key the cache is not asked, and `known` stays
// empty.
RefinementLookup look_up_refinement(const SheetLayout& layout, std::span<const PlacedPiece> placements,
                                    std::span<const NestPiece> pieces, std::span<const CutListRow> rows,
                                    double sheet_length, double sheet_width, double trim, double usable_length,
                                    double usable_width, double kerf, const NestingSettings& settings) {
    RefinementLookup lookup;
    lookup.key = sheet_refinement_detail::refinement_key(layout, placements, pieces, rows, sheet_length, sheet_width,
                                                         trim, usable_length, usable_width, kerf, settings);
    if (lookup.key) lookup.known = refined_sheet_cache().find(*lookup.key);
    return lookup;
}

// Does not look in the cache itself. The layouts come back in the order of the sheets, and the
// keys are moved out of `sheets`, which is therefore used up; a sheet without a key is refined but
// not stored.
std::vector<SheetLayout> refine_sheets_anew(std::span<SheetToRefine> sheets, std::span<const NestPiece> pieces,
                                            std::span<const CutListRow> rows, double sheet_length, double sheet_width,
                                            double trim, double usable_length, double usable_width, double kerf,
                                            const NestingSettings& settings, bool side_by_side) {
    const sheet_refinement_detail::RefinementInputs inputs{
        pieces, rows, sheet_length, sheet_width, trim, usable_length, usable_width, kerf, settings};
    std::vector<SheetLayout> kept = sheet_refinement_detail::refine_anew(sheets, inputs, side_by_side);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        if (sheets[s].missed.key) refined_sheet_cache().insert(std::move(*sheets[s].missed.key), kept[s]);
    }
    return kept;
}

SheetLayout refine_sheet_for_vertical_saw(const SheetLayout& layout, std::span<const PlacedPiece> placements,
                                          std::span<const NestPiece> pieces, std::span<const CutListRow> rows,
                                          double sheet_length, double sheet_width, double trim, double usable_length,
                                          double usable_width, double kerf, const NestingSettings& settings,
                                          bool side_by_side) {
    RefinementLookup lookup = look_up_refinement(layout, placements, pieces, rows, sheet_length, sheet_width, trim,
                                                 usable_length, usable_width, kerf, settings);
    if (lookup.known) return std::move(*lookup.known);
    SheetToRefine sheet{std::move(lookup), &layout, placements};
    // One sheet in gives exactly one layout out, so front() exists. It is moved into the return
    // value before the temporary list is destroyed.
    return std::move(refine_sheets_anew({&sheet, 1}, pieces, rows, sheet_length, sheet_width, trim, usable_length,
                                        usable_width, kerf, settings, side_by_side)
                         .front());
}

}  // namespace vq
