/*
 * Draws the enlarged details of a sheet: a row of boxes with cross-sections of edge drillings and
 * grooves, and a section through an inclined joint. `sheet_details` picks the distinct sections,
 * and `push_details_row` gives each a box and hands it to the groove or the edge drilling drawing;
 * `push_joint_section` stands apart and draws one inclined operation per call. Drawing means
 * appending items to the layout's list, where later items cover earlier ones, so the order of the
 * pushes matters. Coordinates are in points with y growing downward, and both row functions take
 * the top y and return where the next block starts.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <utility>
#include <variant>

#include "export/documents/document_text.h"
#include "export/documents/part_orientation.h"
#include "export/documents/part_sheet_sections.h"
#include "export/pdf/flow.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"

namespace vq {

namespace part_sheet_details {

using pdf::DrawItem;
using pdf::LineStyle;
using pdf::PdfFont;
using pdf::TextAlign;

// Truncated toward zero, saturating at the ends of the range, NaN giving 0.
std::int64_t truncated(double v) {
    if (std::isnan(v)) return 0;
    // The literal has no exact double and rounds to 2^63, one past the largest int64, so `>=` also
    // stops the first value the cast could not hold. Casting NaN or an out-of-range double is
    // undefined behaviour, hence the three tests before it.
    if (v >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

DrawItem line_item(double x1, double y1, double x2, double y2, const Rgb& colour, LineStyle style) {
    return {DrawItem::Line{x1, y1, x2, y2, colour, style}};
}

// The style is a raw byte rather than a `LineStyle` so that `pdf::no_outline` can be passed for a
// fill alone.
DrawItem shape(std::vector<Point2> points, std::optional<Rgb> fill, const Rgb& colour, std::uint8_t style,
               bool closed = true) {
    DrawItem::Polyline p;
    p.points = std::move(points);
    p.fill = fill;
    p.colour = colour;
    p.closed = closed;
    p.style = style;
    return {std::move(p)};
}

// A section's frame in points: left, right, top and bottom sides.
struct Section {
    double xl = 0;
    double xr = 0;
    // Smaller than `yb`, as y grows downward; the drawing code takes `yb - yt` as the panel's
    // thickness on paper.
    double yt = 0;
    double yb = 0;
};

// Fills the frame with 45° strokes rising to the right, 4 points apart along x. Each runs from the
// bottom side to the top side, `ts` further right; starting at `-ts` brings in the strokes that
// enter through the left side.
void push_hatching(std::vector<DrawItem>& items, const Section& sec) {
    const double ts = sec.yb - sec.yt;
    const double width = sec.xr - sec.xl;
    for (double o = -ts; o < width; o += 4) {
        double x0 = sec.xl + o;
        double y0 = sec.yb;
        double x1 = x0 + ts;
        double y1 = sec.yt;
        // At 45° a shift in x equals the shift in y, so clipping needs no slope. With `ts` = 20
        // and `o` = -8 the stroke would begin 8 points left of the frame; it begins on the left
        // side instead, 8 points above the bottom.
        if (x0 < sec.xl) {
            y0 -= sec.xl - x0;
            x0 = sec.xl;
        }
        if (x1 > sec.xr) {
            y1 += x1 - sec.xr;
            x1 = sec.xr;
        }
        // The stroke at `o` = `-ts` shrinks to a point in the top left corner and is dropped.
        if (x0 < x1) items.push_back(line_item(x0, y0, x1, y1, sheet_grey45, LineStyle::Thin));
    }
}

// The outline is left to the caller, which draws it once its groove or hole is cut and keeps the
// right side free for the break line.
void push_panel(std::vector<DrawItem>& items, const Section& sec) {
    items.push_back(shape({{sec.xl, sec.yt}, {sec.xr, sec.yt}, {sec.xr, sec.yb}, {sec.xl, sec.yb}}, sheet_wood,
                          sheet_black, pdf::no_outline));
    push_hatching(items, sec);
}

// Whether the text meets one of the texts of the items from `first` on.
bool meets_a_text(std::span<const DrawItem> items, std::size_t first, const DrawItem& label) {
    // `label` has to hold a text, since `std::get` throws on another shape; the items are probed
    // with `get_if`, so lines and fills are passed over.
    const LabelBox box = text_item_box(std::get<DrawItem::Text>(label.shape));
    for (std::size_t i = first; i < items.size(); ++i) {
        const auto* text = std::get_if<DrawItem::Text>(&items[i].shape);
        if (text != nullptr && boxes_meet(box, text_item_box(*text))) return true;
    }
    return false;
}

// "F1" and "F2" beside the right ends of the top and bottom sides of the
// section whose items start at `first`. The value of a short dimension under
// the bottom side (a narrow groove in face 2) is set beside its line, where
// "F2" stands: the name then goes just above the bottom side, unless a text
// is there too.
void push_face_names(std::vector<DrawItem>& items, const Section& sec, std::size_t first) {
    // Pushed before F2 is tested, so on a very thin section F2 also avoids F1.
    items.push_back(sheet_text(document_text("F1"), sec.xr + 2, sec.yt + 3, 5.5, PdfFont::Regular, sheet_grey35));
    DrawItem f2 = sheet_text(document_text("F2"), sec.xr + 2, sec.yb + 1, 5.5, PdfFont::Regular, sheet_grey35);
    if (meets_a_text(items, first, f2)) {
        DrawItem raised = sheet_text(document_text("F2"), sec.xr + 2, sec.yb - 2, 5.5, PdfFont::Regular, sheet_grey35);
        if (!meets_a_text(items, first, raised)) f2 = std::move(raised);
    }
    items.push_back(std::move(f2));
}

void push_scale_text(std::vector<DrawItem>& items, double s, double bx, double dt) {
    items.push_back(
        sheet_text(scale_label(s), bx + 124, dt + 100, 6, PdfFont::Regular, sheet_grey35, TextAlign::Right));
}

// The section runs from the nearer edge of the part, at the left, to 8 mm past the groove: a
// groove 10 mm wide lying 20 mm from the edge takes 38 mm. Face 1 is the top side. `detail.area`
// must be set.
void push_groove_section(std::vector<DrawItem>& items, const BuiltPart& part, const SheetDetail& detail, double bx,
                         double dt) {
    const MachiningArea& area = *detail.area;
    const double t = part.thickness;
    const double a = detail.across + detail.dist + 8;
    const double s = detail_scale(a, t, 40);
    const double k = paper_points_per_mm(s);
    const double ts = t * k;
    const bool face2 = area.side == PartSide::Face2;
    Section sec;
    sec.xl = bx + 30;
    sec.xr = sec.xl + a * k;
    // Centres the section in a band 40 points high. The width and distance of a face 1 groove are
    // written above it, so the band moves down 24 points to make room for their offsets of 8 and
    // 17; in face 2 they hang below.
    sec.yt = dt + 22 + (40 - ts) / 2 + (face2 ? 0 : 24);
    sec.yb = sec.yt + ts;
    // A groove deeper than the panel is drawn through its whole thickness, while the dimension
    // still gives `area.depth`.
    const double dk = std::min(area.depth, t) * k;
    const double g0 = sec.xl + detail.dist * k;
    const double g1 = g0 + detail.across * k;

    const std::size_t first = items.size();
    push_panel(items, sec);
    const double gt = face2 ? sec.yb - dk : sec.yt;
    // The white block hides the hatching inside the groove, so it has to follow the panel and
    // precede the profile.
    items.push_back(shape({{g0, gt}, {g1, gt}, {g1, gt + dk}, {g0, gt + dk}}, sheet_white, sheet_black,
                          pdf::no_outline));
    push_break_line(items, sec.xr, sec.yt, ts);
    // An open line from the right end round to the right end again. It follows the walls and
    // bottom of the groove, leaving its mouth and the broken right side without a stroke.
    if (!face2) {
        items.push_back(shape({{sec.xr, sec.yt}, {g1, sec.yt}, {g1, sec.yt + dk}, {g0, sec.yt + dk}, {g0, sec.yt},
                               {sec.xl, sec.yt}, {sec.xl, sec.yb}, {sec.xr, sec.yb}},
                              std::nullopt, sheet_black, pdf::style_byte(LineStyle::Solid), false));
    } else {
        items.push_back(shape({{sec.xr, sec.yt}, {sec.xl, sec.yt}, {sec.xl, sec.yb}, {g0, sec.yb}, {g0, sec.yb - dk},
                               {g1, sec.yb - dk}, {g1, sec.yb}, {sec.xr, sec.yb}},
                              std::nullopt, sheet_black, pdf::style_byte(LineStyle::Solid), false));
    }
    const double yf = face2 ? sec.yb : sec.yt;
    // Mirrors the offsets so that the dimensions lie outside the grooved face, the width nearer
    // and the distance beyond it.
    const double sigma = face2 ? -1 : 1;
    pdf::push_dimension(items, g0, yf, g1, yf, 8 * sigma, format_rounded_length(detail.across), 6.5,
                        PdfFont::Regular);
    if (detail.dist > 0.05)
        pdf::push_dimension(items, sec.xl, yf, g0, yf, 17 * sigma, format_rounded_length(detail.dist), 6.5,
                            PdfFont::Regular);
    // Both lines run upward, so the same offset of -11 puts them on the same side of the groove's
    // wall.
    if (!face2)
        pdf::push_dimension(items, g1, sec.yt + dk, g1, sec.yt, -11, format_number(area.depth), 6.5, PdfFont::Regular);
    else
        pdf::push_dimension(items, g1, sec.yb, g1, sec.yb - dk, -11, format_number(area.depth), 6.5, PdfFont::Regular);
    pdf::push_dimension(items, sec.xl, sec.yb, sec.xl, sec.yt, 12, format_number(t), 6.5, PdfFont::Regular);
    // Comes after the dimensions, whose values F2 has to avoid.
    push_face_names(items, sec, first);
    push_scale_text(items, s, bx, dt);
}

// The drilled edge is the left side, and 12 mm of panel is kept past the bottom of the hole. The
// 64 points of height equal the groove section's 40 plus its 24 of shift.
void push_edge_drilling_section(std::vector<DrawItem>& items, const BuiltPart& part, const DrillGroup& group,
                                double bx, double dt) {
    const double t = part.thickness;
    const double a = group.depth + 12;
    const double s = detail_scale(a, t, 64);
    const double k = paper_points_per_mm(s);
    const double ts = t * k;
    Section sec;
    sec.xl = bx + 30;
    sec.xr = sec.xl + a * k;
    sec.yt = dt + 22 + (64 - ts) / 2;
    sec.yb = sec.yt + ts;
    // Distance of the hole's axis from the top side, read from the first hole for the whole group;
    // a group without positions is drawn at mid-thickness.
    const double z = group.positions.empty() ? t / 2 : group.positions.front()[2];
    const double dk = group.diameter * k;
    const double ya = sec.yt + z * k;
    const double hole_end = sec.xl + group.depth * k;

    const std::size_t first = items.size();
    push_panel(items, sec);
    // After the panel, so that the white covers the hatching, and before the axis, which it would
    // otherwise hide.
    items.push_back(shape({{sec.xl, ya - dk / 2}, {hole_end, ya - dk / 2}, {hole_end, ya + dk / 2}, {sec.xl, ya + dk / 2}},
                          sheet_white, sheet_black, pdf::style_byte(LineStyle::Solid)));
    items.push_back(line_item(sec.xl - 3, ya, hole_end + 4, ya, group.colour, LineStyle::DashDot));
    // Three sides only: the right one belongs to the break line.
    items.push_back(line_item(sec.xl, sec.yt, sec.xr, sec.yt, sheet_black, LineStyle::Solid));
    items.push_back(line_item(sec.xl, sec.yb, sec.xr, sec.yb, sheet_black, LineStyle::Solid));
    items.push_back(line_item(sec.xl, sec.yt, sec.xl, sec.yb, sheet_black, LineStyle::Solid));
    push_break_line(items, sec.xr, sec.yt, ts);
    pdf::push_dimension(items, sec.xl, sec.yb, hole_end, sec.yb, -10, format_number(group.depth), 6.5,
                        PdfFont::Regular);
    pdf::push_dimension(items, hole_end, ya + dk / 2, hole_end, ya - dk / 2, -8,
                        fill_placeholders("Ø{}", {format_number(group.diameter)}), 6.5, PdfFont::Regular);
    pdf::push_dimension(items, sec.xl, ya, sec.xl, sec.yt, 12, format_rounded_length(z), 6.5, PdfFont::Regular);
    push_face_names(items, sec, first);
    push_scale_text(items, s, bx, dt);
}

// Anything but the first three sides gives "droit", faces included, so callers must pass an edge.
std::string_view edge_word(PartSide side) {
    switch (side) {
        case PartSide::Haut: return "haut";
        case PartSide::Bas: return "bas";
        case PartSide::Gauche: return "gauche";
        default: return "droit";
    }
}

// The part of the polygon on the side a·u + b·(v − c) ≥ 0, its edges walked in order.
std::vector<Point2> clipped(std::span<const Point2> polygon, double a, double b, double c) {
    const auto side = [&](Point2 p) { return a * p.x + b * (p.y - c); };
    std::vector<Point2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point2 p = polygon[i];
        const Point2 q = polygon[(i + 1) % polygon.size()];
        const double sp = side(p);
        const double sq = side(q);
        if (sp >= 0) out.push_back(p);
        // An edge that changes side is cut where the measure reaches 0: with `sp` = 3 and `sq` =
        // -1, `r` = 0.75. One value is negative and the other is not, so `sp - sq` cannot be 0.
        if ((sp >= 0) != (sq >= 0)) {
            const double r = sp / (sp - sq);
            out.push_back({p.x + r * (q.x - p.x), p.y + r * (q.y - p.y)});
        }
    }
    return out;
}

}  // namespace part_sheet_details

// The details point into `groups` and `areas`, which must therefore outlive them and stay in
// place. Edge drillings come first, so they also get the first boxes of the row.
std::vector<SheetDetail> sheet_details(const BuiltPart& part, std::span<const DrillGroup> groups,
                                       std::span<const MachiningArea> areas) {
    using part_sheet_details::truncated;
    std::vector<SheetDetail> details;
    for (const DrillGroup& g : groups) {
        // Sides 0 to 3 are the edges; holes in a face get no section.
        if (static_cast<std::uint8_t>(g.side) < 4) details.push_back({&g, nullptr, 0, 0});
    }
    std::vector<std::array<std::int64_t, 4>> keys;
    for (const MachiningArea& area : areas) {
        if (area.kind != 0 && area.kind != 1) continue;
        // The shorter side of the rectangle is the groove's width, and its position is read along
        // that same direction.
        const bool along_length = area.width <= area.height;
        const double across = along_length ? area.width : area.height;
        const double extent = along_length ? part.width : part.length;
        const double p = along_length ? area.x : area.y;
        // Distance to the nearer edge: for a groove 8 wide at x = 280 on a part 300 wide, min(280,
        // 12) = 12. An area reaching past the edge gives 0.
        const double dist = std::max(0.0, std::min(p, extent - p - across));
        // Measures are compared in whole tenths of a millimetre: depths of 8.02 and 8.07 both
        // become 80. The first area with a key stands for the later ones, and the box bears its
        // mark.
        const std::array<std::int64_t, 4> key{area.kind, truncated(10 * across), truncated(10 * area.depth),
                                              truncated(10 * dist)};
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(key);
        details.push_back({nullptr, &area, across, dist});
    }
    return details;
}

// Takes the first candidate at which the section fits 94 points by `height_limit`, so the
// candidates' order is an order of preference. The tiny margins let an exact fit pass despite
// rounding.
double detail_scale(double length, double thickness, double height_limit) {
    for (const double s : sheet_scale_candidates) {
        const double k = paper_points_per_mm(s);
        if (length * k <= 94.000001 && thickness * k <= height_limit + 0.000001) return s;
    }
    // The most points per millimetre that fit both ways, then turned back into a scale: 470 by 19
    // mm under a limit of 40 gives min(0.2, 2.1) = 0.2. The floors of 1 mm prevent a division by
    // zero.
    const double k = std::min(94 / std::max(length, 1.0), height_limit / std::max(thickness, 1.0));
    return paper_points_per_mm(1) / k;
}

double push_details_row(PieceSheetLayout& layout, const BuiltPart& part, std::span<const SheetDetail> details,
                        double y) {
    using namespace part_sheet_details;
    if (details.empty()) return y;
    // Boxes are 128 points wide with gaps of 8, and the last needs no gap, hence the added 8: a
    // width of 536 gives 544 / 136 = 4. A narrow layout still gets one box; details beyond the row
    // are not drawn.
    const auto boxes = static_cast<std::size_t>(std::max(std::floor((layout.width + 8) / 136), 1.0));
    auto& items = layout.items;
    for (std::size_t i = 0; i < details.size() && i < boxes; ++i) {
        const SheetDetail& detail = details[i];
        const double bx = 136 * static_cast<double>(i);
        items.push_back(shape({{bx, y}, {bx + 128, y}, {bx + 128, y + 104}, {bx, y + 104}}, std::nullopt,
                              sheet_grey45, pdf::style_byte(LineStyle::Thin)));
        std::string kind;
        std::string mark;
        // `sheet_details` sets either `area` or `group`, so without an area the group can be
        // dereferenced.
        if (detail.area != nullptr) {
            push_groove_section(items, part, detail, bx, y);
            kind = document_text(detail.area->kind == 1 ? "feuillure" : "rainure");
            mark = detail.area->mark;
        } else {
            push_edge_drilling_section(items, part, *detail.group, bx, y);
            kind = translate_and_fill("Perçage de chant {}", {document_text(edge_word(detail.group->side))});
            mark = detail.group->mark;
        }
        pdf::push_bubble(items, bx + 9, y + 10, mark, sheet_black);
        items.push_back(fitted_sheet_text(translate_and_fill("Détail {} — {}", {mark, kind}), 106, bx + 18, y + 12.5, 6.5,
                                          PdfFont::Bold, sheet_black));
    }
    return y + 112;
}

double push_joint_section(PieceSheetLayout& layout, const BuiltPart& part, const InclinedOperation& op, double y) {
    using namespace part_sheet_details;
    auto& items = layout.items;
    const double tp = std::max(part.thickness, 1.0);
    // Makes the section 36 points high whatever the thickness; at 18 mm, `q` is 2.
    const double q = 36 / tp;
    const auto at = [&](double u, double v) { return Point2{80 + q * u, y + 14 + q * (tp - v)}; };
    // The axis enters at (0, `c`) and runs along (`a`, `b`): `a` combines its two components in
    // the plane of the part, `b` is the one through the thickness. Depth and size come out to
    // scale only if that vector has length 1. With `tp` = 18, `in_thickness` = 6, `a` = 0.8, `b` =
    // -0.6 and a depth of 15, `c` is 12 and the hole ends at (12, 3).
    const double c = tp - op.in_thickness;
    const double a = std::sqrt(op.axis_width * op.axis_width + op.axis_length * op.axis_length);
    const double b = op.axis_normal;

    items.push_back(sheet_text(translate_and_fill("Coupe du plan de joint {} ({})",
                                                  {op.mark, edge_or_end_name(op.entry_edge, part.length, part.width)}),
                               0, y + 8, 7.5, PdfFont::Bold, sheet_black));
    // From two thicknesses before the entry point to four after it, which is x = 8 to 224, short
    // of the text at 231.2. The clip along the joint plane, normal to the axis, keeps the side the
    // hole runs into.
    const Point2 rect[] = {{-2 * tp, 0}, {4 * tp, 0}, {4 * tp, tp}, {-2 * tp, tp}};
    const std::vector<Point2> section = clipped(rect, a, b, c);
    if (section.size() >= 3) {
        std::vector<Point2> drawn;
        for (const Point2& p : section) drawn.push_back(at(p.x, p.y));
        items.push_back(shape(std::move(drawn), sheet_wood, sheet_black, pdf::style_byte(LineStyle::Solid)));
    }
    // The joint's trace extends 1.2 thicknesses each way along (`b`, `-a`), perpendicular to the
    // axis; the floor avoids dividing by zero when the axis vector is null.
    const double r = 1.2 * tp / std::max(std::sqrt(a * a + b * b), 1e-9);
    const Point2 p0 = at(b * r, c - a * r);
    const Point2 p1 = at(-b * r, c + a * r);
    items.push_back(line_item(p0.x, p0.y, p1.x, p1.y, sheet_area_blue, LineStyle::LongDashDot));
    const Point2 e0 = at(0, c);
    const Point2 e1 = at(a * op.depth, c + b * op.depth);
    items.push_back(line_item(e0.x, e0.y, e1.x, e1.y, sheet_area_blue, LineStyle::DashDot));
    const double w = op.size1 / 2;
    // Corners taken in order round the hole, half of `size1` to either side of the axis, so that
    // the outline does not cross itself.
    items.push_back(shape({at(-b * w, c + a * w), at(a * op.depth - b * w, c + b * op.depth + a * w),
                           at(a * op.depth + b * w, c + b * op.depth - a * w), at(b * w, c - a * w)},
                          sheet_area_fill, sheet_area_blue, pdf::style_byte(LineStyle::Thin)));

    const double plane_angle = joint_plane_angle(op);
    const std::string lines[4] = {
        translate_and_fill("Plan de joint à {}° de la face", {format_number(plane_angle)}),
        translate_and_fill("{} : axe normal au plan de joint, profondeur {} mm",
                           {translate_compound(op.name, current_language()), format_number(op.depth)}),
        translate_and_fill("Axe à {}° de l'axe des broches", {format_number(op.spindle_angle)}),
        document_text(op.manual ? "Perçage manuel au gabarit (plus de 30° hors axe des broches)"
                                : "Usinage incliné : à faire à la main si la machine n'a pas d'axe inclinable"),
    };
    const double text_width = std::max(layout.width - 231.2, 40.0);
    for (int i = 0; i < 4; ++i) {
        const Rgb colour = i == 3 && op.manual ? Rgb{0.75f, 0.1f, 0.1f} : sheet_black;
        items.push_back(sheet_text(pdf::wrap_text(PdfFont::Regular, 7, lines[i], text_width), 231.2, y + 22 + 10 * i,
                                   7, i == 0 ? PdfFont::Bold : PdfFont::Regular, colour));
    }
    return y + 68;
}

}  // namespace vq
