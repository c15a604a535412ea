/*
 * Turns the built parts of each item into rows of identical parts. Within an item the parts are
 * sorted by kind, then each one joins the first row that matches it or opens a new row; a map
 * keyed on the exactly comparable properties narrows the rows to try. Repeated row names are
 * numbered once the item is complete, because matching compares the original labels. Marks come
 * last, over the rows of all items together.
 */
#include "nesting/cut_list.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "construction/panel.h"
#include "format/language.h"
#include "geom/poly.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {
namespace {

constexpr double size_tolerance = 0.005;

bool is_side(PartRole role) { return role == PartRole::LeftSide || role == PartRole::RightSide; }

// Right sides come before left sides; every other kind keeps its place.
int kind_rank(PartRole role) {
    // The two sides trade their numbers, so they stay where the enumeration puts sides while the
    // right one comes first.
    if (role == PartRole::RightSide) return static_cast<int>(PartRole::LeftSide);
    if (role == PartRole::LeftSide) return static_cast<int>(PartRole::RightSide);
    return static_cast<int>(role);
}

bool within_size_tolerance(double a, double b) { return std::fabs(a - b) < size_tolerance; }

using Outline = std::vector<std::pair<double, double>>;

// Equal up to the starting point, travelled in the same direction.
bool same_outline(const Outline& a, const Outline& b) {
    // Tries each point of `b` as the start. The square (0,0) (1,0) (1,1) (0,1) equals the one
    // listed from (1,0), found at shift 3; listed in the opposite direction it would differ. Empty
    // outlines never match, not even each other.
    const std::size_t n = a.size();
    if (n == 0 || b.size() != n) return false;
    for (std::size_t shift = 0; shift < n; ++shift) {
        bool all = true;
        for (std::size_t i = 0; i < n && all; ++i) {
            const auto& p = a[i];
            const auto& q = b[(i + shift) % n];
            all = within_size_tolerance(p.first, q.first) && within_size_tolerance(p.second, q.second);
        }
        if (all) return true;
    }
    return false;
}

// A row in the making, with the kind of the part that opened it.
struct OpenRow {
    CutListRow row;
    PartRole first_kind = PartRole::Top;
};

// A part is compared with the one that opened the row, not with the last to join, so small
// differences cannot add up along a row. Sides of either hand may share a row whatever their
// labels; other parts need the same label.
bool row_matches(const OpenRow& open, const BuiltPart& part) {
    const CutListRow& row = open.row;
    const bool sides = is_side(open.first_kind) && is_side(part.role);
    if (open.first_kind != part.role && !sides) return false;
    if (row.excluded != part.excluded) return false;
    if (!within_size_tolerance(row.length, part.length) || !within_size_tolerance(row.width, part.width) ||
        !within_size_tolerance(row.thickness, part.thickness))
        return false;
    if (row.material != part.material || row.grain != part.grain) return false;
    if (row.edges != part.edges) return false;
    if (row.outline.has_value() != part.outline.has_value()) return false;
    if (row.outline && !same_outline(*part.outline, *row.outline)) return false;
    return is_side(part.role) || row.name == part.label;
}

// What a part shares with every row it may join (`row_matches`): its kind,
// the sides counting as one, its exclusion, material and grain, and its
// label unless it is a side.
using RowKey = std::tuple<int, bool, std::string, std::uint8_t, std::string>;

// Holds only what must be exactly equal. Sizes are compared within a tolerance and so cannot be
// part of the key; they are left to `row_matches`. Whatever that function lets differ must not
// enter the key, or parts that belong together would never meet.
RowKey row_key(const BuiltPart& part) {
    const bool side = is_side(part.role);
    return {side ? -1 : static_cast<int>(part.role), part.excluded, part.material, part.grain,
            side ? std::string() : part.label};
}

// The finished area, without oversizes. An outline's area is signed by its direction of travel,
// hence the absolute value.
double part_area(const BuiltPart& part) {
    if (!part.outline) return part.length * part.width;
    if (part.outline->size() < 2) return 0;
    std::vector<Point2> points;
    points.reserve(part.outline->size());
    for (const auto& [x, y] : *part.outline) points.push_back({x, y});
    return std::fabs(signed_area(points));
}

CutListRow new_row(std::string_view item_name, const BuiltPart& part) {
    CutListRow row;
    row.cabinet = std::string(item_name);
    row.name = part.label;
    row.material = part.material;
    row.part_ids = {part.id};
    row.edges = part.edges;
    row.outline = part.outline;
    row.length = part.length;
    row.width = part.width;
    row.thickness = part.thickness;
    // A shaped part is cut from its bounding rectangle. `cut_oversize` is added once per
    // dimension, `recut_oversize` once per edge: 600 with oversizes of 10 and 5 is cut at 600 + 10
    // + 2 × 5 = 620.
    const auto [bound_length, bound_width] = panel_bounding_size(part);
    row.cut_length = bound_length + part.cut_oversize + 2 * part.recut_oversize;
    row.cut_width = bound_width + part.cut_oversize + 2 * part.recut_oversize;
    row.recut_oversize = part.recut_oversize;
    row.area = part_area(part);
    row.excluded = part.excluded;
    row.grain = part.grain;
    return row;
}

// Counts first and renames after, so that the first of several equal names gets its number too: A,
// B, A become A [1], B, A [2]. A name that occurs once stays as it is.
void number_repeated_names(std::vector<OpenRow>& rows) {
    std::map<std::string, std::uint32_t> totals;
    for (const OpenRow& open : rows) ++totals[open.row.name];
    std::map<std::string, std::uint32_t> seen;
    const std::string_view pattern = translate("{} [{}]", current_language());
    for (OpenRow& open : rows) {
        const std::string old_name = open.row.name;
        if (totals[old_name] < 2) continue;
        const std::string number = std::to_string(++seen[old_name]);
        open.row.name = fill_placeholders(pattern, {std::string_view(old_name), std::string_view(number)});
    }
}

}  // namespace

std::vector<CutListRow> build_cut_list(std::span<const CutListItem> items) {
    std::vector<CutListRow> result;
    const std::string side_label(translate("Joue [droite, gauche]", current_language()));
    for (const CutListItem& item : items) {
        std::vector<const BuiltPart*> parts;
        parts.reserve(item.parts.size());
        for (const BuiltPart& part : item.parts) parts.push_back(&part);
        // The sort has to be stable: parts of one kind keep their construction order, which
        // decides the order of rows and of `part_ids`.
        std::stable_sort(parts.begin(), parts.end(), [](const BuiltPart* a, const BuiltPart* b) {
            return kind_rank(a->role) < kind_rank(b->role);
        });

        // Started afresh for each item, so equal parts of two cabinets never share a row.
        std::vector<OpenRow> rows;
        // The rows a part may join, by what must be equal to join: an item
        // of thousands of parts of their own names (a plinth of many
        // pieces) would otherwise compare each part with every row.
        std::map<RowKey, std::vector<std::size_t>> rows_by_key;
        for (const BuiltPart* part : parts) {
            std::vector<std::size_t>& candidates = rows_by_key[row_key(*part)];
            const auto found =
                std::ranges::find_if(candidates, [&](std::size_t index) { return row_matches(rows[index], *part); });
            if (found == candidates.end()) {
                // The index is taken before the row is added, when the size is still the position
                // the new row will get.
                candidates.push_back(rows.size());
                rows.push_back({new_row(item.name, *part), part->role});
                continue;
            }
            CutListRow& row = rows[*found].row;
            ++row.quantity;
            row.part_ids.push_back(part->id);
            // The joint label appears only once labels really differ: two right sides alike keep
            // their own name, a right and a left one get the common name.
            if (is_side(part->role) && row.name != side_label && row.name != part->label) row.name = side_label;
        }
        number_repeated_names(rows);
        for (OpenRow& open : rows) result.push_back(std::move(open.row));
    }
    // Excluded rows use up no number: a row, an excluded one and another row get 1, 0 and 2.
    std::uint32_t next_mark = 1;
    for (CutListRow& row : result) {
        if (!row.excluded) row.mark = next_mark++;
    }
    return result;
}

std::string_view corner_shape_label(const CornerTreatment& corner) {
    static constexpr std::string_view labels[] = {"Droit", "Pan coupé", "Arrondi", "Angle rentrant (L)"};
    // The index is the position of the alternative that the corner holds, so the labels must
    // follow the order of that variant.
    return translate(labels[corner.value.index()], current_language());
}

std::vector<CutListRow> cut_list_of_builds(std::span<const CabinetBuild> builds) {
    std::vector<CutListItem> items;
    items.reserve(builds.size());
    // The items only view the names and parts of `builds`, which outlive the call below.
    for (const CabinetBuild& build : builds) items.push_back({build.name, build.parts});
    return build_cut_list(items);
}

}  // namespace vq
