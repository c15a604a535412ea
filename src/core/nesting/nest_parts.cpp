/*
 * Plans how the rows of a cut list are sawn from panels, one plan per material. Rows are grouped
 * by material and expanded into single pieces; these go first to matching stock offcuts, if the
 * settings allow it, and the rest to full sheets through `search_layout`. For a vertical saw
 * direction the sheets are then refined, and identical sheets are merged into one with a count.
 * Materials are nested independently, side by side when that pays, and each writes only to its own
 * slot, so the plans come out in the order of the material names either way.
 */
#include "nesting/nest_parts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "format/plain_digits.h"
#include "i18n/placeholders.h"
#include "nesting/sheet_layout.h"
#include "nesting/sheet_refinement.h"
#include "parallel.h"

namespace vq {
namespace {

constexpr std::string_view trim_reason = "le rognage dépasse la taille du panneau";
// The placeholders take the usable length and width, in that order.
constexpr std::string_view too_large_reason = "plus grande que le panneau utile ({} × {} mm)";
constexpr std::string_view grain_reason = "ne tient pas dans le panneau utile ({} × {} mm) avec son sens de fil";

// Materials of fewer parts are nested on the thread that nests the others:
// their searches take about as long as waking a helper for them.
constexpr std::size_t pieces_worth_a_helper = 40;

struct Group {
    std::vector<std::pair<std::size_t, std::uint32_t>> rows;  // row index, quantity
};

UnplacedPart unplaced_part(const CutListRow& row, std::string reason) {
    return {row.cabinet, row.name, std::move(reason), row.cut_length, row.cut_width, row.mark};
}

double placed_length_area(const SheetLayout& layout) {
    double area = 0;
    for (const PlacedPart& p : layout.parts) area += p.length * p.width;
    return area;
}

std::int64_t signature_hundredths(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::round(v * 100);
    if (r >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (r <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

using Signature = std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::uint64_t>>;

// Sorted, so two sheets with the same parts in the same places are equal whatever order the parts
// were placed in. The row index keeps apart parts of equal size that belong to different rows.
Signature signature_of(const SheetLayout& layout) {
    Signature signature;
    signature.reserve(layout.parts.size());
    for (const PlacedPart& p : layout.parts)
        signature.emplace_back(signature_hundredths(p.x), signature_hundredths(p.y), signature_hundredths(p.length),
                               signature_hundredths(p.width), p.row);
    std::sort(signature.begin(), signature.end());
    return signature;
}

// The remaining pieces keep their order but get new indices, so a `PlacedPiece` made for the old
// list must not be used with the new one.
std::vector<NestPiece> without_placed(const std::vector<NestPiece>& pieces, std::span<const PlacedPiece> placed) {
    std::vector<bool> taken(pieces.size(), false);
    for (const PlacedPiece& p : placed) taken[p.piece] = true;
    std::vector<NestPiece> rest;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!taken[i]) rest.push_back(pieces[i]);
    return rest;
}

// Cuts what it can from the matching stock offcuts, largest first; returns the pieces left.
std::vector<NestPiece> cut_from_stock(NestingResult& plan, std::vector<NestPiece> pieces,
                                      std::span<const CutListRow> rows, const NestingSettings& settings,
                                      SearchContext context) {
    std::vector<const Offcut*> offcuts;
    for (const Offcut& o : settings.stock) {
        // The material name must match exactly; offcuts without a positive size are ignored.
        if (o.material == plan.material && o.length > 0 && o.width > 0) offcuts.push_back(&o);
    }
    std::stable_sort(offcuts.begin(), offcuts.end(), [](const Offcut* a, const Offcut* b) {
        const double area_a = a->length * a->width;
        const double area_b = b->length * b->width;
        if (area_a != area_b) return area_a > area_b;
        // Equal areas are ordered by id, so the plan does not depend on the order of the stock
        // list.
        return a->id < b->id;
    });
    for (const Offcut* offcut : offcuts) {
        if (pieces.empty()) break;
        // Searched at the lowest effort, with the offcut's full size as the sheet.
        const std::optional<PackedLayout> layout =
            search_layout(pieces, offcut->length, offcut->width, settings.kerf, 1, context);
        if (!layout) continue;
        // The search may spread the pieces over several sheets of this size, but the offcut exists
        // once. Only the sheet with the largest placed area is kept, the later one on a tie;
        // pieces of the other sheets stay in the list for the next offcuts or for full sheets.
        std::optional<std::size_t> chosen;
        double chosen_area = 0;
        for (std::size_t s = 0; s < layout->sheets.size(); ++s) {
            if (layout->sheets[s].empty()) continue;
            const double area = placed_area(layout->sheets[s]);
            if (!chosen || area >= chosen_area) {
                chosen = s;
                chosen_area = area;
            }
        }
        if (!chosen) continue;
        const std::vector<PlacedPiece>& placed = layout->sheets[*chosen];
        // Must come before the placed pieces are removed, since `placed` refers to positions in
        // the list as it was searched. The 0 is the trim: an offcut is used up to its edges.
        SheetLayout sheet = build_sheet_layout(placed, layout->free_rects[*chosen], pieces, rows, 0, offcut->length,
                                               offcut->width, settings.kerf);
        pieces = without_placed(pieces, placed);
        plan.offcut_uses.push_back({offcut->location, std::move(sheet), offcut->length, offcut->width, offcut->id});
    }
    return pieces;
}

// Fullest sheets come first. `kept` and `plan.sheets` grow together, so the position of a
// signature is that of its sheet; this needs `plan.sheets` to be empty on entry. A repeated sheet
// only raises the count, and the layout met first is the one kept.
void merge_identical_sheets(NestingResult& plan, std::vector<SheetLayout> sheets) {
    std::stable_sort(sheets.begin(), sheets.end(), [](const SheetLayout& a, const SheetLayout& b) {
        return placed_length_area(a) > placed_length_area(b);
    });
    std::vector<Signature> kept;
    for (SheetLayout& sheet : sheets) {
        Signature signature = signature_of(sheet);
        const auto same = std::find(kept.begin(), kept.end(), signature);
        if (same != kept.end()) {
            ++plan.sheets[static_cast<std::size_t>(same - kept.begin())].count;
            continue;
        }
        kept.push_back(std::move(signature));
        plan.sheets.push_back({std::move(sheet), 1});
    }
}

// One piece of a row: a grained part always runs its grain along the sheet length.
NestPiece nest_piece_of(const CutListRow& row, std::uint64_t row_index, bool allow_rotation) {
    // Without grain the piece may lie unrotated, and rotated if the settings allow it. Grain along
    // the width forces the rotation even where the settings forbid it: a part of 600 × 400 with
    // grain 2 lies with its 400 along the sheet.
    NestPiece piece{row.cut_length, row.cut_width, row_index, true, allow_rotation};
    if (row.grain == 1) piece.allow_rotated = false;
    if (row.grain == 2) {
        piece.allow_unrotated = false;
        piece.allow_rotated = true;
    }
    return piece;
}

NestingResult nest_group(const std::string& material_name, const Group& group, std::span<const CutListRow> rows,
                         std::span<const PanelMaterial> materials, const NestingSettings& settings,
                         SearchContext context) {
    NestingResult plan;
    plan.material = material_name;
    // These sizes hold when the material is not found in the list; the price and mass then keep
    // their initial values.
    plan.sheet_length = 2800;
    plan.sheet_width = 2070;
    plan.thickness = 19;
    const auto material = std::find_if(materials.begin(), materials.end(),
                                       [&](const PanelMaterial& m) { return m.name == material_name; });
    if (material != materials.end()) {
        plan.sheet_length = material->sheet[0];
        plan.sheet_width = material->sheet[1];
        plan.thickness = material->thickness;
        plan.price_per_m2 = material->price_per_m2;
        // Dividing by 1000 turns the thickness from millimetres into metres: a density of 750 at
        // 19 mm gives 14.25 per square metre.
        plan.mass_per_m2 = static_cast<double>(material->density) * material->thickness / 1000;
    }
    const double trim = settings.trim;
    // The trim is taken off both ends: 2800 with a trim of 10 leaves 2780. These values stay
    // unclamped for the test further down, while the plan shows 0 at the least.
    const double usable_length = plan.sheet_length - 2 * trim;
    const double usable_width = plan.sheet_width - 2 * trim;
    plan.usable_length = std::max(usable_length, 0.0);
    plan.usable_width = std::max(usable_width, 0.0);

    std::vector<NestPiece> pieces;
    // One piece per unit, each pointing back to its row through `source`: a row of quantity 3
    // gives three equal pieces.
    for (const auto& [row_index, quantity] : group.rows) {
        for (std::uint32_t k = 0; k < quantity; ++k)
            pieces.push_back(nest_piece_of(rows[row_index], row_index, settings.allow_rotation));
    }
    // When the trim leaves no usable panel, the whole group is reported as unplaced, before stock
    // is even considered.
    if (usable_length <= 0 || usable_width <= 0) {
        for (const NestPiece& p : pieces)
            plan.unplaced.push_back(unplaced_part(rows[p.source], std::string(trim_reason)));
        return plan;
    }
    // Replaces the list by what the offcuts could not take. From here on, piece indices refer to
    // this shorter list, the one handed to the search.
    if (settings.use_stock) pieces = cut_from_stock(plan, std::move(pieces), rows, settings, context);
    if (pieces.empty()) return plan;

    // Efforts outside 1 to 5 are brought to the nearest bound, so 0 searches like 1 and 9 like 5.
    const std::uint32_t effort = std::clamp<std::uint32_t>(settings.effort, 1, 5);
    const std::optional<PackedLayout> layout =
        search_layout(pieces, usable_length, usable_width, settings.kerf, effort, context);
    if (!layout) return plan;
    plan.time_limited = layout->time_limited;

    const std::string length_text = shortest_plain_text(usable_length);
    const std::string width_text = shortest_plain_text(usable_width);
    for (const std::uint64_t i : layout->unplaced) {
        const NestPiece& p = pieces[i];
        const std::string_view reason = p.allow_unrotated && p.allow_rotated ? too_large_reason : grain_reason;
        plan.unplaced.push_back(unplaced_part(
            rows[p.source], fill_placeholders(reason, {std::string_view(length_text), std::string_view(width_text)})));
    }

    const std::size_t count = std::min(layout->sheets.size(), layout->free_rects.size());
    // Given its full size at once: `to_refine` keeps pointers to its elements, which growing the
    // vector would invalidate.
    std::vector<SheetLayout> sheets(count);
    // The sheets refined before come from the cache; the others are refined.
    std::vector<std::size_t> refined;
    // Runs parallel to `refined`: entry i of one belongs to entry i of the other, and to result i
    // of the refinement.
    std::vector<SheetToRefine> to_refine;
    for (std::size_t s = 0; s < count; ++s) {
        sheets[s] = build_sheet_layout(layout->sheets[s], layout->free_rects[s], pieces, rows, trim, usable_length,
                                       usable_width, settings.kerf);
        // Other saw directions keep the layout as the search left it, and the list to refine stays
        // empty.
        if (settings.scie != SawDirection::Verticale) continue;
        RefinementLookup lookup =
            look_up_refinement(sheets[s], layout->sheets[s], pieces, rows, plan.sheet_length, plan.sheet_width, trim,
                               usable_length, usable_width, settings.kerf, settings);
        if (lookup.known) {
            sheets[s] = std::move(*lookup.known);
        } else {
            refined.push_back(s);
            to_refine.push_back({std::move(lookup), &sheets[s], layout->sheets[s]});
        }
    }
    // A refinement packs and rates its sheet some seventy ways and reads
    // nothing of the other sheets: the ways of all the sheets are tried side
    // by side, in one pass.
    std::vector<SheetLayout> kept =
        refine_sheets_anew(to_refine, pieces, rows, plan.sheet_length, plan.sheet_width, trim, usable_length,
                           usable_width, settings.kerf, settings, true);
    // The results go back to the sheets they came from. This has to precede the merge, which
    // compares the final positions.
    for (std::size_t i = 0; i < refined.size(); ++i) sheets[refined[i]] = std::move(kept[i]);
    merge_identical_sheets(plan, std::move(sheets));
    return plan;
}

}  // namespace

std::vector<NestingResult> nest_parts(std::span<const CutListRow> rows, std::span<const PanelMaterial> materials,
                                      const NestingSettings& settings, SearchContext context) {
    // The map sorts by material name, which fixes the order of the returned plans.
    std::map<std::string, Group> groups;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].excluded || rows[i].quantity == 0) continue;
        groups[rows[i].material].rows.emplace_back(i, rows[i].quantity);
    }
    // Pointers into the map's nodes, valid because `groups` is not changed any more; they give
    // each material an index for the loops below.
    std::vector<std::pair<const std::string*, const Group*>> in_order;
    std::vector<std::size_t> piece_counts;
    for (const auto& [name, group] : groups) {
        in_order.emplace_back(&name, &group);
        std::size_t pieces = 0;
        // Counts single pieces, not rows: two rows of quantities 30 and 15 make 45, enough to
        // count as a large material.
        for (const auto& member : group.rows) pieces += member.second;
        piece_counts.push_back(pieces);
    }
    // One slot per material, so threads never write to the same element. A slot left empty marks a
    // material that was not begun.
    std::vector<std::optional<NestingResult>> nested(in_order.size());
    // Each search counts into its own record, and the records are added up once all are done, so
    // threads do not share the caller's counters.
    std::vector<SearchCounts> counts(context.counts != nullptr ? in_order.size() : 0);
    const auto nest = [&](std::size_t i) {
        // A stopped nesting is thrown away by its caller: the materials not begun are left out.
        if (context.stop != nullptr && context.stop->load(std::memory_order_relaxed)) return;
        SearchContext own = context;
        if (context.counts != nullptr) own.counts = &counts[i];
        nested[i] = nest_group(*in_order[i].first, *in_order[i].second, rows, materials, settings, own);
    };
    // A material's plan reads nothing of the others', so materials of many
    // parts are nested side by side, the one with most on this thread. The
    // results are the ones nested in turn give: a search's outcome depends on
    // its clock only through its deadlines. A clock of the caller's own, whose
    // readings depend on their order, is read in the materials' turn.
    const auto large = std::ranges::count_if(piece_counts, [](std::size_t n) { return n >= pieces_worth_a_helper; });
    // Compares addresses: only the very object that `wall_clock()` returns allows the parallel
    // way. Fewer than two large materials or a single hardware thread also lead to nesting in
    // turn.
    if (large < 2 || &context.clock != &wall_clock() || machine_threads() < 2) {
        for (std::size_t i = 0; i < in_order.size(); ++i) nest(i);
    } else {
        const std::size_t largest =
            static_cast<std::size_t>(std::ranges::max_element(piece_counts) - piece_counts.begin());
        // The range covers all the materials, so the largest has to be skipped there, or it would
        // be nested twice and two threads would write its slot.
        for_each_index_beside_within_deadline([&] { nest(largest); }, in_order.size(), 1, [&](std::size_t i) {
            if (i != largest) nest(i);
        });
    }
    std::vector<NestingResult> plans;
    plans.reserve(groups.size());
    for (std::size_t i = 0; i < nested.size(); ++i) {
        if (!nested[i]) continue;
        plans.push_back(std::move(*nested[i]));
        if (context.counts == nullptr) continue;
        // Adds to the caller's totals rather than replacing them, so one record can gather several
        // calls.
        for (std::size_t level = 0; level < counts[i].packings.size(); ++level) {
            context.counts->packings[level] += counts[i].packings[level];
            context.counts->local_steps[level] += counts[i].local_steps[level];
            context.counts->own_time[level] += counts[i].own_time[level];
        }
    }
    return plans;
}

std::vector<NestingResult> nest_parts(std::span<const CutListRow> rows, std::span<const PanelMaterial> materials,
                                      const NestingSettings& settings) {
    // Uses the wall clock itself, which leaves the parallel way open, and the common layout cache.
    return nest_parts(rows, materials, settings, {wall_clock(), layout_cache()});
}

}  // namespace vq
