/*
 * Turns a finished sheet layout into the numbered sequence of saw cuts that frees its parts, for a
 * vertical saw or a table saw, and scores layouts by how awkward that sequence is. Both planners
 * work by recursion: find the straight lines that cross a region without touching a part, record a
 * cut for each, then go on with the pieces released. Each recursion carries the index of the cut
 * that released its region, so a part can be listed on the cut that frees it. The vertical plan
 * also feeds the rating at the end, which weighs a layout against its top-to-bottom mirror image.
 */
#include "nesting/saw_cut.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {
namespace {

// Slack for comparing coordinates, in layout units: edges such as x + length are computed sums, so
// edges meant to coincide may differ slightly.
constexpr double edge_tolerance = 0.01;
// Marks a region that no cut released, as when an untrimmed sheet is first entered; parts met
// there are listed on no cut.
constexpr std::size_t no_cut = std::numeric_limits<std::size_t>::max();

// Axis 0 is x and axis 1 is y, here and in all the functions that take an axis.
double low(const CutRect& r, int axis) { return axis == 0 ? r.x0 : r.y0; }
double high(const CutRect& r, int axis) { return axis == 0 ? r.x1 : r.y1; }

// The region limited to [from, to] on the axis.
CutRect span_of(const CutRect& r, int axis, double from, double to) {
    return axis == 0 ? CutRect{from, r.y0, to, r.y1} : CutRect{r.x0, from, r.x1, to};
}

// A region that one part fills needs no further cut, which is one of the points where the
// recursions stop.
bool fills(const CutRect& part, const CutRect& region) {
    return std::fabs(part.x0 - region.x0) < edge_tolerance && std::fabs(part.y0 - region.y0) < edge_tolerance &&
           std::fabs(part.x1 - region.x1) < edge_tolerance && std::fabs(part.y1 - region.y1) < edge_tolerance;
}

std::vector<CutRect> part_rects(std::span<const PlacedPart> parts) {
    std::vector<CutRect> rects;
    rects.reserve(parts.size());
    for (const PlacedPart& p : parts) rects.push_back({p.x, p.y, p.x + p.length, p.y + p.width});
    return rects;
}

bool some_part_ends_at(std::span<const CutRect> parts, std::span<const std::size_t> indices, int axis, double g) {
    return std::any_of(indices.begin(), indices.end(),
                       [&](std::size_t i) { return std::fabs(high(parts[i], axis) - g) < edge_tolerance; });
}

// Whether some part reaches into the open band (from, to) by more than the tolerance.
bool band_cuts_a_part(std::span<const CutRect> parts, std::span<const std::size_t> indices, int axis, double from,
                      double to) {
    return std::any_of(indices.begin(), indices.end(), [&](std::size_t j) {
        // With from equal to to, as in the straddle test, this asks whether a part extends more
        // than the tolerance on both sides of the line. A part that merely touches the band's edge
        // does not count.
        return low(parts[j], axis) < to - edge_tolerance && high(parts[j], axis) > from + edge_tolerance;
    });
}

// The candidate saw lines of a region: edges inside it that no part
// straddles, sorted, the two faces of one kerf merged into the first. An edge
// whose kerf band would run into a part (a part of another row that starts
// less than a kerf beyond it) is no through-cut either: sawing there would
// damage that part and leave it out of both pieces.
std::vector<double> through_lines(std::span<const CutRect> parts, std::span<const std::size_t> indices,
                                  const CutRect& region, int axis, double kerf) {
    const double lo = low(region, axis);
    const double hi = high(region, axis);
    std::vector<double> candidates;
    for (const std::size_t i : indices) {
        for (const double g : {low(parts[i], axis), high(parts[i], axis)}) {
            // Edges on the region's own border are no candidates: such a cut would release the
            // same region again and the recursion would not shrink.
            if (!(lo + edge_tolerance < g && g < hi - edge_tolerance)) continue;
            if (band_cuts_a_part(parts, indices, axis, g, g)) continue;  // straddled
            const bool kerf_after = some_part_ends_at(parts, indices, axis, g);
            // The blade must take its width from the side without the part. If a part ends at g
            // the kerf lies beyond it, otherwise a part begins at g and the kerf lies before it.
            // `cut_positions` and `TableSaw` choose the side by the same test and must keep
            // agreeing with this one.
            const double from = kerf_after ? g : g - kerf;
            const double to = kerf_after ? std::min(g + kerf, hi) : g;
            if (!band_cuts_a_part(parts, indices, axis, from, to)) candidates.push_back(g);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    std::vector<double> kept;
    for (const double g : candidates) {
        // With a kerf of 4, a part ending at 100 and the next starting at 104 give two candidates
        // for one cut; 104 - 100 is below 4.01, so only 100 stays. Duplicates of one edge go the
        // same way, even with no kerf.
        if (kept.empty() || g - kept.back() >= kerf + edge_tolerance) kept.push_back(g);
    }
    return kept;
}

struct Planner {
    // A kerf below zero (or not a number) counts as none: it would widen the
    // piece left of a line past the line itself, which would then be sawn again
    // and again.
    // Without `listing`, the cuts name no parts: enough to score the plan.
    Planner(const SheetLayout& layout, double kerf, bool listing = true)
        : parts(layout.parts), rects(part_rects(layout.parts)), kerf(kerf > 0 ? kerf : 0), listing(listing) {}

    std::span<const PlacedPart> parts;
    std::vector<CutRect> rects;
    double kerf = 0;
    bool listing = true;
    std::vector<SawCut> cuts;

    // Appends the part to the releasing cut; nothing without one.
    void attach_part_to_cut(std::size_t part, std::size_t cut) {
        if (cut == no_cut || !listing) return;
        cuts[cut].part_labels.push_back(parts[part].label);
        cuts[cut].part_indices.push_back(part);
    }

    // Callers keep the returned index, not a reference, because deeper recursion appends more cuts
    // and may reallocate the vector.
    std::size_t append(SawCut cut) {
        cuts.push_back(std::move(cut));
        return cuts.size() - 1;
    }

    // Parts of the region that the cuts could not separate: listed on the cut
    // that released the region, so that none is left out of the sequence.
    void attach_all(std::span<const std::size_t> inside, std::size_t cut) {
        for (const std::size_t i : inside) attach_part_to_cut(i, cut);
    }
};

// Trim cuts have level 0, which keeps them out of the depth count whatever the limit is.
SawCut trim_cut(std::array<double, 4> line, CutRect piece, double setting, SawEdge edge, bool table_saw) {
    SawCut cut;
    cut.line = line;
    cut.level = 0;
    cut.piece = piece;
    cut.setting = setting;
    cut.reference_edge = edge;
    cut.table_saw = table_saw;
    return cut;
}

// A strip lifted off by a horizontal cut and still to be sawn, with the level its cuts will have
// and the cut that released it.
struct SetAsidePiece {
    CutRect rect;
    std::uint32_t level = 0;
    std::size_t cut = no_cut;
};

struct VerticalSaw : Planner {
    using Planner::Planner;
    // First in, first out: strips are sawn in the order they were lifted, after the main sheet is
    // finished, and may add strips of their own.
    std::deque<SetAsidePiece> queue;

    // Saws one region: all its vertical lines if there are any, otherwise its horizontal ones,
    // with the released pieces one level deeper. `reference` is the x from which vertical settings
    // are measured; it stays that of the whole piece on the saw, even when the region starts
    // further right. `put_back` marks the first cut made here as needing the piece put back on the
    // saw, so the recursive calls pass false.
    void cut_region(const CutRect& r, std::uint32_t level, std::size_t released_by, double reference, bool put_back) {
        const std::vector<std::size_t> inside = parts_in_region(rects, r);
        if (inside.empty()) return;
        if (inside.size() == 1 && fills(rects[inside[0]], r)) {
            attach_part_to_cut(inside[0], released_by);
            return;
        }
        const std::vector<CutPosition> verticals = cut_positions(rects, inside, r, 0, kerf);
        if (!verticals.empty()) {
            double right = r.x1;
            std::size_t last = no_cut;
            // Right to left, so that what remains keeps its left edge. With reference 0, kerf 4
            // and parts ending at 600 and 1200, the first cut is set to 1200 and the piece right
            // of 1204 is finished before the cut at 600.
            for (auto it = verticals.rbegin(); it != verticals.rend(); ++it) {
                SawCut cut;
                cut.line = {it->line, r.y0, it->line, r.y1};
                cut.level = level;
                cut.piece = {r.x0, r.y0, right, r.y1};
                cut.setting = it->band_start - reference;
                cut.reference_edge = SawEdge::Left;
                cut.put_back = put_back && it == verticals.rbegin();
                last = append(std::move(cut));
                cut_region({it->band_end, r.y0, right, r.y1}, level + 1, last, reference, false);
                right = it->band_start;
            }
            cut_region({r.x0, r.y0, right, r.y1}, level + 1, last, reference, false);
            return;
        }
        const std::vector<CutPosition> horizontals = cut_positions(rects, inside, r, 1, kerf);
        if (horizontals.empty()) {
            attach_all(inside, released_by);
            return;
        }
        // Top to bottom: each cut takes a strip off the top and the rest keeps standing on its
        // bottom edge.
        double top = r.y0;
        std::size_t last = no_cut;
        for (std::size_t k = 0; k < horizontals.size(); ++k) {
            const CutPosition& h = horizontals[k];
            SawCut cut;
            cut.line = {r.x0, h.line, r.x1, h.line};
            cut.level = level;
            cut.piece = {r.x0, top, r.x1, r.y1};
            // The height left below the kerf: in a region from 0 to 1000, a part ending at 300
            // with a kerf of 4 gives 1000 - 304 = 696.
            cut.setting = r.y1 - h.band_end;
            cut.reference_edge = SawEdge::Bottom;
            // The kerf before a line can take all there is above it (a part
            // less than a kerf below the piece's edge): nothing is lifted.
            if (h.band_start > top) cut.upper_part = std::pair{r.x1 - r.x0, h.band_start - top};
            cut.put_back = put_back && k == 0;
            last = append(std::move(cut));
            const CutRect upper{r.x0, top, r.x1, h.band_start};
            // A strip that is exactly one part is finished and listed at once, one without parts
            // is waste, and anything else waits in the queue.
            const std::vector<std::size_t> above = parts_in_region(rects, upper);
            if (above.size() == 1 && fills(rects[above[0]], upper)) {
                attach_part_to_cut(above[0], last);
            } else if (!above.empty()) {
                queue.push_back({upper, level + 1, last});
            }
            top = h.band_end;
        }
        cut_region({r.x0, top, r.x1, r.y1}, level + 1, last, reference, false);
    }
};

struct TableSaw : Planner {
    using Planner::Planner;
    // Saws one region along the preferred axis, or along the other when the first has no
    // through-cut. Released pieces prefer the axis across the one just used, so the direction
    // tends to alternate with depth.
    void cut_region(const CutRect& r, std::uint32_t level, int preferred_axis, std::size_t released_by) {
        const std::vector<std::size_t> inside = parts_in_region(rects, r);
        if (inside.empty()) return;
        if (inside.size() == 1 && fills(rects[inside[0]], r)) {
            attach_part_to_cut(inside[0], released_by);
            return;
        }
        int axis = preferred_axis;
        std::vector<double> lines = through_lines(rects, inside, r, axis, kerf);
        if (lines.empty()) {
            axis = 1 - axis;
            lines = through_lines(rects, inside, r, axis, kerf);
        }
        // No straight through-cut: the region goes off the saw whole. Its parts
        // are listed on the cut that released it, so that the operator's
        // sequence still accounts for every placed part.
        if (lines.empty()) {
            attach_all(inside, released_by);
            return;
        }
        double lo = low(r, axis);
        const double hi = high(r, axis);
        std::size_t last = no_cut;
        for (const double g : lines) {
            SawCut cut;
            double released_end = 0;
            double next_lo = 0;
            // In a region from 0 to 1000 with kerf 4, a part ending at 300 gives a setting of 300
            // from the near edge, frees 0 to 300 and leaves the rest from 304. If a part only
            // begins at 300, the setting is 700 from the far edge, 0 to 296 is freed and the rest
            // starts at 300.
            if (some_part_ends_at(rects, inside, axis, g)) {
                released_end = g;
                cut.setting = g - lo;
                cut.reference_edge = axis == 0 ? SawEdge::Left : SawEdge::Top;
                next_lo = g + kerf;
            } else {
                released_end = g - kerf;
                cut.setting = hi - g;
                cut.reference_edge = axis == 0 ? SawEdge::Right : SawEdge::Bottom;
                next_lo = g;
            }
            cut.line = axis == 0 ? std::array{g, r.y0, g, r.y1} : std::array{r.x0, g, r.x1, g};
            cut.level = level;
            cut.piece = span_of(r, axis, lo, hi);
            cut.table_saw = true;
            last = append(std::move(cut));
            if (released_end - lo > edge_tolerance)
                cut_region(span_of(r, axis, lo, released_end), level + 1, 1 - axis, last);
            lo = next_lo;
        }
        // `lo` can have passed `hi` when the last kerf runs off the region, and then nothing is
        // left to saw.
        if (hi - lo > edge_tolerance) cut_region(span_of(r, axis, lo, hi), level + 1, 1 - axis, last);
    }
};

// Numbers follow the order of appending, which is the sawing order, so this runs once all the cuts
// exist.
void number_cuts(std::vector<SawCut>& cuts) {
    for (std::size_t i = 0; i < cuts.size(); ++i) cuts[i].number = static_cast<std::uint32_t>(i + 1);
}

// Trims the four sides first when t is positive, then saws the inner rectangle from level 1,
// trying lines across the length first.
std::vector<SawCut> plan_table_saw_cuts(const SheetLayout& layout, double L, double W, double t, double kerf) {
    TableSaw saw(layout, kerf);
    std::size_t released_by = no_cut;
    if (t > 0) {
        // Each setting is measured on the piece as already trimmed. For a sheet of 2000 by 1000
        // with a trim of 10 they are 10, 980, 10 and 1980.
        saw.append(trim_cut({0, t, L, t}, {0, 0, L, W}, t, SawEdge::Top, true));
        saw.append(trim_cut({0, W - t, L, W - t}, {0, t, L, W}, W - 2 * t, SawEdge::Top, true));
        saw.append(trim_cut({t, t, t, W - t}, {0, t, L, W - t}, t, SawEdge::Left, true));
        released_by = saw.append(trim_cut({L - t, t, L - t, W - t}, {t, t, L, W - t}, L - 2 * t, SawEdge::Left, true));
    }
    saw.cut_region({t, t, L - t, W - t}, 1, 0, released_by);
    number_cuts(saw.cuts);
    // A member is not moved implicitly on return; without the move the list would be copied.
    return std::move(saw.cuts);
}

// The number of cuts deeper than the limit whose piece holds two parts or more.
std::size_t cuts_beyond_level(std::span<const CutRect> rects, std::span<const SawCut> cuts, std::uint32_t niveaux_max) {
    std::size_t count = 0;
    for (const SawCut& cut : cuts) {
        if (cut.level > niveaux_max && parts_in_region(rects, cut.piece).size() >= 2) ++count;
    }
    return count;
}

// Reflects the layout top to bottom: with W 1000, a part at y 10 of width 300 moves to 690.
// Lengths and x stay as they are.
SheetLayout mirrored(const SheetLayout& layout, double W) {
    SheetLayout mirror = layout;
    for (PlacedPart& p : mirror.parts) p.y = W - p.y - p.width;
    for (OffcutRect& o : mirror.offcuts) o.y = W - o.y - o.width;
    return mirror;
}

}  // namespace

double largest_offcut_area(const SheetLayout& layout) {
    double largest = 0;
    for (const OffcutRect& o : layout.offcuts) largest = std::max(largest, o.length * o.width);
    return largest;
}

// Indices, ascending, of the parts lying wholly in the region, within the tolerance; a part that
// sticks out further is omitted.
std::vector<std::size_t> parts_in_region(std::span<const CutRect> parts, const CutRect& region) {
    std::vector<std::size_t> inside;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const CutRect& p = parts[i];
        if (p.x0 >= region.x0 - edge_tolerance && p.y0 >= region.y0 - edge_tolerance &&
            p.x1 <= region.x1 + edge_tolerance && p.y1 <= region.y1 + edge_tolerance)
            inside.push_back(i);
    }
    return inside;
}

// The through-cuts of a region in ascending order, each with the band its kerf removes. The band's
// end is capped at the region's far edge, but its start is not capped at the near one: a part
// beginning 2 past that edge with a kerf of 4 gives a band starting 2 before it.
std::vector<CutPosition> cut_positions(std::span<const CutRect> parts, std::span<const std::size_t> indices,
                                       const CutRect& region, int axis, double kerf) {
    const double hi = high(region, axis);
    std::vector<CutPosition> positions;
    for (const double g : through_lines(parts, indices, region, axis, kerf)) {
        if (some_part_ends_at(parts, indices, axis, g)) {
            positions.push_back({g, g, std::min(g + kerf, hi)});
        } else {
            positions.push_back({g, g - kerf, g});
        }
    }
    return positions;
}

namespace {

// The vertical saw's sequence; without `listing` its cuts name no parts.
std::vector<SawCut> vertical_saw_cuts(const SheetLayout& layout, double L, double W, double t, double kerf,
                                      bool listing) {
    VerticalSaw saw(layout, kerf, listing);
    std::size_t released_by = no_cut;
    if (t > 0) {
        // Only the left, right and top are trimmed. The right cut is set to L - t, not L - 2t,
        // because vertical settings count from the sheet's original left edge.
        saw.append(trim_cut({t, 0, t, W}, {0, 0, L, W}, t, SawEdge::Left, false));
        saw.append(trim_cut({L - t, 0, L - t, W}, {t, 0, L, W}, L - t, SawEdge::Left, false));
        released_by = saw.append(trim_cut({t, t, L - t, t}, {t, 0, L - t, W}, W - t, SawEdge::Bottom, false));
    }
    // The region reaches down to W, as the bottom edge has not been trimmed.
    saw.cut_region({t, t, L - t, W}, 1, released_by, 0, false);
    while (!saw.queue.empty()) {
        // Copied, because the pop destroys the front element.
        const SetAsidePiece entry = saw.queue.front();
        saw.queue.pop_front();
        // A strip put back on the saw is measured from its own left edge.
        saw.cut_region(entry.rect, entry.level, entry.cut, entry.rect.x0, true);
    }
    number_cuts(saw.cuts);
    return std::move(saw.cuts);
}

}  // namespace

std::vector<SawCut> plan_vertical_saw_cuts(const SheetLayout& layout, double L, double W, double t, double kerf) {
    return vertical_saw_cuts(layout, L, W, t, kerf, true);
}

std::vector<SawCut> plan_sheet_cuts(const SheetLayout& layout, double sheet_length, double sheet_width, double trim,
                                    double kerf, SawDirection scie) {
    if (scie == SawDirection::Verticale) return plan_vertical_saw_cuts(layout, sheet_length, sheet_width, trim, kerf);
    return plan_table_saw_cuts(layout, sheet_length, sheet_width, trim, kerf);
}

// Gives a message only for a saw other than the horizontal one and a limit above 0, since 0 means
// no limit, and only when at least one cut exceeds it.
std::optional<std::string> cut_level_warning(std::span<const PlacedPart> parts, std::span<const SawCut> cuts,
                                             std::uint32_t niveaux_max, SawDirection scie) {
    if (scie == SawDirection::Horizontale || niveaux_max == 0 || cuts.empty() || parts.empty()) return std::nullopt;
    const std::size_t count = cuts_beyond_level(part_rects(parts), cuts, niveaux_max);
    if (count == 0) return std::nullopt;
    const std::string count_text = std::to_string(count);
    const std::string limit_text = std::to_string(niveaux_max);
    return fill_placeholders(translate("{} coupe(s) au-delà du niveau {} : à recouper hors scie.", current_language()),
                             {std::string_view(count_text), std::string_view(limit_text)});
}

// Lower is better. Every cut, trims included, costs 0.05, and each piece put back costs 1.
double saw_plan_score(double sheet_length, double sheet_width, const NestingSettings& settings,
                      const SheetLayout& layout) {
    // The score reads the cuts' levels and pieces, not the parts they name.
    const std::vector<SawCut> cuts =
        vertical_saw_cuts(layout, sheet_length, sheet_width, settings.trim, settings.kerf, false);
    double score = 0;
    for (const SawCut& cut : cuts) {
        score += 0.05;
        if (cut.level >= 1 && cut.put_back) score += 1;
        if (cut.level >= 1 && cut.upper_part) {
            // Squaring makes one large lift dearer than several small ones: a strip of 2000 by 500
            // costs 1, two of 1000 by 500 cost 0.25 each.
            const double area = cut.upper_part->first * cut.upper_part->second / 1000000;
            score += area * area;
        }
    }
    // One cut beyond the limit weighs as much as 20,000 plain cuts, so depth nearly always decides
    // first.
    if (settings.niveaux_max != 0)
        score += 1000 * static_cast<double>(cuts_beyond_level(part_rects(layout.parts), cuts, settings.niveaux_max));
    return score;
}

// Returns the mirror image and the candidate itself, both scored, or nothing when the candidate's
// largest offcut falls short of the threshold. `context.settings` must not be null.
std::vector<RatedSawLayout> rate_saw_layout(const SawLayoutChoice& context, SheetLayout candidate) {
    std::vector<RatedSawLayout> rated;
    if (context.offcut_threshold > largest_offcut_area(candidate) + 1e-6) return rated;
    rated.reserve(2);
    // The mirror is built before the candidate is moved from. Being first, it also wins a tie in
    // `keep_better_rated`.
    rated.push_back({mirrored(candidate, context.sheet_width), 0});
    rated.push_back({std::move(candidate), 0});
    for (RatedSawLayout& offered : rated)
        offered.score = saw_plan_score(context.sheet_length, context.sheet_width, *context.settings, offered.layout);
    return rated;
}

// `best_score` must be the score of `best` on entry, and the two are replaced together. A gain of
// 1e-9 or less counts as a tie and keeps the earlier layout, so rounding noise cannot change the
// choice.
void keep_better_rated(std::vector<RatedSawLayout>&& rated, SheetLayout& best, double& best_score) {
    for (RatedSawLayout& offered : rated) {
        if (offered.score < best_score - 1e-9) {
            best_score = offered.score;
            best = std::move(offered.layout);
        }
    }
}

void keep_better_saw_layout(const SawLayoutChoice& context, SheetLayout candidate, SheetLayout& best,
                            double& best_score) {
    keep_better_rated(rate_saw_layout(context, std::move(candidate)), best, best_score);
}

}  // namespace vq
