/*
 * Turns the stored machining of a part into marked records that a sheet can draw and list, and
 * builds a few drawing items for it. A part keeps its operations in one mixed list; drillings,
 * milled areas and angled joints are each picked out by variant type, in stored order. Marks are
 * numbered per kind from an index the caller supplies, so the three series stay distinct only if
 * each starts where the previous one ended. Stored u runs along the length and becomes Y, while v
 * becomes X.
 */
#include "export/documents/sheet_marks.h"
#include "export/pdf/flow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "export/documents/document_text.h"
#include "format/number.h"

namespace vq {

namespace sheet_marks {

// Ascending order with every NaN after the numbers, so that sorting stays well defined.
bool number_before(double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

}  // namespace sheet_marks

// The letter turns fastest and the number counts completed alphabets: 25 gives "Z", 26 gives "A1",
// and 53 gives "B2" (53 % 26 = 1, 53 / 26 = 2).
std::string machining_mark(std::size_t index) {
    std::string mark(1, static_cast<char>('A' + index % 26));
    if (index >= 26) mark += std::to_string(index / 26);
    return mark;
}

// The ninth group takes the first colour again, so beyond eight groups the mark, not the colour,
// tells them apart.
Rgb drill_group_colour(std::size_t index) {
    constexpr Rgb colours[8] = {{0.10f, 0.35f, 0.80f}, {0.80f, 0.20f, 0.15f}, {0.10f, 0.55f, 0.25f},
                                {0.60f, 0.25f, 0.70f}, {0.85f, 0.50f, 0.05f}, {0.05f, 0.55f, 0.60f},
                                {0.55f, 0.35f, 0.15f}, {0.75f, 0.15f, 0.50f}};
    return colours[index % 8];
}

std::string_view area_kind_word(std::uint8_t kind) {
    switch (kind) {
        case 1: return "feuillure";
        case 2: return "poche";
        case 3: return "découpe";
        default: return "rainure";
    }
}

bool is_dog_bone_notch(const MachiningArea& area) {
    return area.label.starts_with(document_text("Entaille en os de chien (boulon de serrage)"));
}

// Mirroring changes X alone. On a part 600 wide, an area at x 100 and 50 wide gives 600 − 150 =
// 450, its right side having become the left one; a notch there is taken at its centre 125 and
// gives 475.
AreaReference area_reference(const MachiningArea& area, double part_width, bool mirrored) {
    const bool notch = is_dog_bone_notch(area);
    AreaReference ref{notch ? area.x + area.width * 0.5 : area.x, notch ? area.y + area.height * 0.5 : area.y, notch};
    if (mirrored) ref.x = notch ? part_width - ref.x : part_width - (area.x + area.width);
    return ref;
}

// Both lists hold edges as the numeric value of `PartSide`, so renumbering that enum would break
// the match.
bool on_slanted_edge(const BuiltPart& part, PartSide side) {
    const auto edge = static_cast<std::uint8_t>(side);
    return std::find(part.mitred_edges.begin(), part.mitred_edges.end(), edge) != part.mitred_edges.end() ||
           std::any_of(part.bevels.begin(), part.bevels.end(), [&](const auto& b) { return b.first == edge; });
}

Rgb lightened(const Rgb& c) { return {0.7f + 0.3f * c.r, 0.7f + 0.3f * c.g, 0.7f + 0.3f * c.b}; }

// Positions are collected first and sorted at the end, while marks and colours follow the order in
// which groups first appear in the part.
std::vector<DrillGroup> drilling_groups(const BuiltPart& part) {
    std::vector<DrillGroup> groups;
    for (const Machining& op : part.machining) {
        const auto* d = std::get_if<Drilling>(&op);
        if (d == nullptr) continue;
        const PartSide side = drilling_side(d->face);
        // `level` is measured from the face opposite face 1, hence the subtraction: with a
        // thickness of 19, level 19 lies on face 1 at depth 0.
        const std::array<double, 3> position{d->v, d->u, part.thickness - d->level};
        // Diameters and depths are compared with a tiny tolerance so that rounding noise doesn't
        // split identical holes. A NaN matches nothing and so starts a group of its own.
        const auto match = std::find_if(groups.begin(), groups.end(), [&](const DrillGroup& g) {
            return g.side == side && std::fabs(g.diameter - d->diameter) < 1e-6 &&
                   std::fabs(g.depth - d->depth) < 1e-6 && g.label == d->label;
        });
        if (match != groups.end()) {
            match->positions.push_back(position);
            continue;
        }
        // Taken before the insertion, so the first group gets index 0, mark "A" and the first
        // colour.
        const std::size_t index = groups.size();
        groups.push_back({machining_mark(index), d->label, {position}, d->diameter, d->depth,
                          drill_group_colour(index), side});
    }
    for (DrillGroup& g : groups) {
        std::stable_sort(g.positions.begin(), g.positions.end(), [](const auto& a, const auto& b) {
            using sheet_marks::number_before;
            // X decides only when neither Y comes before the other.
            return number_before(a[1], b[1]) || (!number_before(b[1], a[1]) && number_before(a[0], b[0]));
        });
    }
    return groups;
}

// `position` moves past every operation but `produced` counts areas alone, so marks have no gaps
// where other kinds lie between. With `first_mark` 3, the first area is "D" wherever it stands in
// the list. The cursor must be kept between calls and used with the same part.
std::optional<MachiningArea> next_machining_area(const BuiltPart& part, MachiningAreaCursor& cursor) {
    while (cursor.position < part.machining.size()) {
        const auto* m = std::get_if<AreaMachining>(&part.machining[cursor.position++]);
        if (m == nullptr) continue;
        const double x0 = m->start_v;
        const double y0 = m->start_u;
        const double x1 = x0 + m->extent_v;
        const double y1 = y0 + m->extent_u;
        MachiningArea area;
        area.mark = machining_mark(cursor.produced++ + cursor.first_mark);
        area.label = m->label;
        // An extent may be negative, the area then running back from its start: start 100 with
        // extent −40 gives corner 60 and width 40. If the far end is NaN, the start is kept as the
        // corner.
        area.x = std::isnan(x1) ? x0 : std::min(x0, x1);
        area.y = std::isnan(y1) ? y0 : std::min(y0, y1);
        area.width = std::fabs(m->extent_v);
        area.height = std::fabs(m->extent_u);
        area.depth = m->depth;
        area.kind = m->kind;
        area.side = area_side(m->face);
        return area;
    }
    return std::nullopt;
}

std::vector<MachiningArea> machining_areas(const BuiltPart& part, std::size_t first_mark) {
    std::vector<MachiningArea> areas;
    MachiningAreaCursor cursor{0, 0, first_mark};
    while (auto area = next_machining_area(part, cursor)) areas.push_back(std::move(*area));
    return areas;
}

// Advances its cursor in the same way as `next_machining_area`, but stops at angled operations.
std::optional<InclinedOperation> next_inclined_operation(const BuiltPart& part, InclinedOperationCursor& cursor) {
    while (cursor.position < part.machining.size()) {
        const auto* j = std::get_if<AngledMachining>(&part.machining[cursor.position++]);
        if (j == nullptr) continue;
        InclinedOperation op;
        op.mark = machining_mark(cursor.produced++ + cursor.first_mark);
        op.name = document_text(j->label);
        op.x = j->v;
        op.y = j->u;
        op.in_thickness = part.thickness - j->level;
        op.axis_length = j->dir_u;
        op.axis_width = j->dir_v;
        op.axis_normal = j->dir_n;
        // A slot cutter makes a slot as long as its diameter and as wide as the tool.
        const bool slot = j->cutter_diameter > 0;
        // A positive cutter diameter is what marks a slot; without one the tool size is the hole's
        // diameter.
        op.size1 = slot ? j->cutter_diameter : j->tool_size;
        op.size2 = slot ? j->tool_size : 0;
        op.depth = j->depth;
        op.spindle_angle = j->angle;
        op.is_drilling = !slot;
        op.manual = j->inclined;
        // A normal component of practically zero means the axis lies in the plane of the faces.
        op.on_joint_edge = part.role == PartRole::StructurePiece && std::fabs(j->dir_n) < 1e-6;
        const double al = std::fabs(j->dir_u);
        const double aw = std::fabs(j->dir_v);
        // The larger in-plane component picks the edge, and its sign tells which end the tool
        // enters by: (0.8, −0.3) along length and width enters at `Bas`. A tie goes to the length,
        // and an axis square to the face, with both at 0, ends up as `Haut`.
        if (al >= aw)
            op.entry_edge = j->dir_u > 0 ? PartSide::Bas : PartSide::Haut;
        else
            op.entry_edge = j->dir_v > 0 ? PartSide::Gauche : PartSide::Droite;
        return op;
    }
    return std::nullopt;
}

double joint_plane_angle(const InclinedOperation& op) {
    // Rounding can leave a unit component slightly above 1, for which `acos` would return NaN,
    // hence the cap. The sign is dropped: a normal component of 1 or −1 gives 0°, and 0 gives 90°.
    return std::round(std::acos(std::min(1.0, std::fabs(op.axis_normal))) * 57.29577951308232 * 10) / 10;
}

std::vector<InclinedOperation> inclined_operations(const BuiltPart& part, std::size_t first_mark) {
    std::vector<InclinedOperation> ops;
    InclinedOperationCursor cursor{0, 0, first_mark};
    while (auto op = next_inclined_operation(part, cursor)) ops.push_back(std::move(*op));
    return ops;
}

std::vector<double> sorted_distinct_positions(std::vector<double> positions) {
    std::sort(positions.begin(), positions.end(), sheet_marks::number_before);
    std::vector<double> kept;
    kept.reserve(positions.size());
    for (const double p : positions) {
        // The comparison is with the last value kept, not the last one seen: 10, 10.04 and 10.08
        // keep 10 and 10.08. The negated test also keeps each NaN.
        if (kept.empty() || !(std::fabs(p - kept.back()) < 0.05)) kept.push_back(p);
    }
    return kept;
}

std::string scale_label(double denominator) {
    if (denominator < 1) return format_number(1 / denominator) + ":1";
    std::string label = "1:";
    label += format_number(denominator);
    return label;
}

pdf::DrawItem sheet_text(std::string text, double x, double y, double size, pdf::PdfFont font, const Rgb& colour,
                         pdf::TextAlign align, bool vertical) {
    pdf::DrawItem::Text t;
    t.text = std::move(text);
    t.x = x;
    t.y = y;
    t.size = size;
    t.font = font;
    t.colour = colour;
    t.align = align;
    t.vertical = vertical;
    return {std::move(t)};
}

pdf::DrawItem fitted_sheet_text(std::string_view text, double room, double x, double y, double size, pdf::PdfFont font,
                                const Rgb& colour) {
    pdf::DrawItem item = sheet_text(pdf::wrap_text(font, size, text, room), x, y, size, font, colour);
    // `sheet_text` fills the shape with a `Text`, so this `get` can't throw.
    std::get<pdf::DrawItem::Text>(item.shape).room = room;
    return item;
}

void push_break_line(std::vector<pdf::DrawItem>& items, double x, double y, double h) {
    // With y 0 and h 20 the line runs from −3 to 23, and the zigzag lies between 7 and 13,
    // reaching 2.5 to either side.
    const double m = y + h / 2;
    pdf::DrawItem::Polyline line;
    line.points = {{x, y - 3}, {x, m - 3}, {x + 2.5, m - 1}, {x - 2.5, m + 1}, {x, m + 3}, {x, y + h + 3}};
    line.colour = sheet_black;
    line.closed = false;
    line.style = pdf::style_byte(pdf::LineStyle::Thin);
    items.push_back({std::move(line)});
}

}  // namespace vq
