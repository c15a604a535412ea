#include "nesting/sheet_refinement.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "nesting/piece_order.h"
#include "nesting/saw_cut.h"
#include "nesting/sheet_layout.h"

namespace vq {
namespace {

constexpr double strip_tolerance = 1e-6;

struct StripCandidate {
    enum Kind { ExistingStack, NewStack, NewStrip } kind = NewStrip;
    std::size_t strip = 0;
    std::size_t stack = 0;
    double w = 0;
    double h = 0;
    bool rotated = false;
    double score = 0;
};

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
    Strip& s = layout.strips[strip];
    if (c.kind != StripCandidate::ExistingStack) {
        s.stacks.push_back({s.used, dy, 0});
        s.used += dy;
        stack = s.stacks.size() - 1;
    }
    StripStack& k = s.stacks[stack];
    layout.placements.push_back({piece, s.start + k.used, k.y, c.w, c.h, c.rotated});
    layout.stack_heights.push_back(k.height);
    k.used += dx;
}

}  // namespace

std::optional<StripLayout> pack_sheet_in_strips(std::span<const NestPiece> pieces, std::span<const std::uint64_t> order,
                                                double usable_length, double usable_width, double kerf,
                                                bool rotated_first) {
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
        if (rotated_first && turns.size() == 2) std::swap(turns[0], turns[1]);

        std::optional<StripCandidate> taken;
        auto consider = [&](StripCandidate c) {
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
                    if (k.used + dx <= s.size + strip_tolerance && dy <= k.height + strip_tolerance)
                        consider({StripCandidate::ExistingStack, si, ki, t.w, t.h, t.rotated, (k.height - dy) * dx});
                }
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

std::vector<FreeRect> strip_free_rects(const StripLayout& layout, double full_width, double full_length, double kerf) {
    std::vector<FreeRect> rects;
    for (std::size_t i = 0; i < layout.placements.size(); ++i) {
        const PlacedPiece& p = layout.placements[i];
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

std::optional<SheetLayout> RefinedSheetCache::find(const std::string& key) const {
    const std::lock_guard lock(mutex_);
    for (const Entry& entry : entries_) {
        if (entry.key == key) return entry.layout;
    }
    return std::nullopt;
}

void RefinedSheetCache::insert(std::string key, const SheetLayout& layout) {
    const std::lock_guard lock(mutex_);
    if (entries_.size() >= capacity) entries_.pop_front();
    entries_.push_back({std::move(key), layout});
}

void RefinedSheetCache::clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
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

SheetLayout refine_anew(const SheetLayout& layout, std::span<const PlacedPiece> placements,
                        std::span<const NestPiece> pieces, std::span<const CutListRow> rows, double sheet_length,
                        double sheet_width, double trim, double usable_length, double usable_width, double kerf,
                        const NestingSettings& settings) {
    SheetLayout best = layout;
    double best_score = saw_plan_score(sheet_length, sheet_width, settings, layout);
    const SawLayoutChoice context{0.8 * largest_offcut_area(layout), sheet_length, sheet_width, &settings};
    keep_better_saw_layout(context, layout, best, best_score);
    OfferedArrangements offered;
    const auto offer = [&](std::span<const PlacedPiece> arranged, std::span<const FreeRect> free) {
        if (!offered.first_time(arranged, free)) return;
        keep_better_saw_layout(
            context, build_sheet_layout(arranged, free, pieces, rows, trim, usable_length, usable_width, kerf), best,
            best_score);
    };

    std::vector<std::uint64_t> indices;
    indices.reserve(placements.size());
    for (const PlacedPiece& p : placements) indices.push_back(p.piece);

    for (std::uint8_t key = 0; key < 5; ++key) {
        std::vector<std::uint64_t> sorted = indices;
        sort_sheet_piece_order(sorted, pieces, key);
        for (std::uint8_t fit = 0; fit < 3; ++fit) {
            for (std::uint8_t split = 0; split < 4; ++split) {
                const PackedLayout packed =
                    pack_pieces(pieces, sorted, usable_length, usable_width, kerf,
                                {false, static_cast<FitRule>(fit), static_cast<SplitRule>(split)});
                if (packed.sheets.size() != 1 || !packed.unplaced.empty()) continue;
                offer(packed.sheets[0], packed.free_rects[0]);
            }
        }
        for (const bool rotated_first : {false, true}) {
            const std::optional<StripLayout> strips =
                pack_sheet_in_strips(pieces, sorted, usable_length, usable_width, kerf, rotated_first);
            if (!strips) continue;
            offer(strips->placements, strip_free_rects(*strips, usable_width + kerf, usable_length + kerf, kerf));
        }
    }
    return best;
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
    void add(std::string_view text) {
        add(text.size());
        bytes.append(text);
    }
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

}  // namespace sheet_refinement_detail

SheetLayout refine_sheet_for_vertical_saw(const SheetLayout& layout, std::span<const PlacedPiece> placements,
                                          std::span<const NestPiece> pieces, std::span<const CutListRow> rows,
                                          double sheet_length, double sheet_width, double trim, double usable_length,
                                          double usable_width, double kerf, const NestingSettings& settings) {
    namespace d = sheet_refinement_detail;
    // The refinement reads the layout, the placed pieces only, of their rows
    // what build_sheet_layout copies into the parts, and of the settings what
    // the saw-plan score reads.
    d::RefinementKey key;
    for (const double v :
         {sheet_length, sheet_width, trim, usable_length, usable_width, kerf, settings.trim, settings.kerf})
        key.add(v);
    key.add(settings.niveaux_max);
    key.add(layout.parts.size());
    for (const PlacedPart& part : layout.parts) key.add(part);
    key.add(layout.offcuts.size());
    for (const OffcutRect& r : layout.offcuts) {
        for (const double v : {r.x, r.y, r.length, r.width}) key.add(v);
    }
    key.add(placements.size());
    for (const PlacedPiece& p : placements) {
        // An index out of range is the refinement's own fault to report.
        if (p.piece >= pieces.size() || pieces[p.piece].source >= rows.size()) {
            return d::refine_anew(layout, placements, pieces, rows, sheet_length, sheet_width, trim, usable_length,
                                  usable_width, kerf, settings);
        }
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
    RefinedSheetCache& cache = refined_sheet_cache();
    if (std::optional<SheetLayout> known = cache.find(key.bytes)) return std::move(*known);
    SheetLayout best = d::refine_anew(layout, placements, pieces, rows, sheet_length, sheet_width, trim, usable_length,
                                      usable_width, kerf, settings);
    cache.insert(std::move(key.bytes), best);
    return best;
}

}  // namespace vq
