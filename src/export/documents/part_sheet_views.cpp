/*
 * Decides which faces of a part are drawn, which positions they dimension and at what scale, then
 * draws the views with a scale bar. `sheet_faces` feeds `sheet_views`, which fills in the
 * dimensions of each view. `push_sheet_views` turns the widths of those labels into margins, takes
 * the margins from the room available, and picks one scale that all views share. Part sizes are in
 * millimetres and page positions in points; the factor `k` converts between them. X runs across
 * the part's width and Y along its length.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "export/documents/document_text.h"
#include "export/documents/face_view.h"
#include "export/documents/part_sheet_sections.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/placeholders.h"

namespace vq {

namespace part_sheet_views {

using pdf::DrawItem;
using pdf::LineStyle;
using pdf::PdfFont;
using pdf::TextAlign;

bool strictly_inside(double v, double extent) { return v > 0.05 && v < extent - 0.05; }

// Face 2 is seen from behind, so X is mirrored there: 100 on a part 400 wide is dimensioned at
// 300. Y stays as it is.
void add_x(ViewDims& dims, double x, double width, bool turned) { dims.xs.push_back(turned ? width - x : x); }

// The positions one view dimensions.
ViewDims view_dims(const BuiltPart& part, std::span<const DrillGroup> groups, std::span<const MachiningArea> areas,
                   const SheetView& view) {
    const double l = part.width;
    const double length = part.length;
    const FaceViewFrame frame{0, 0, 1, length, l, view.face2};
    ViewDims dims;
    for (const DrillGroup& g : groups) {
        if (!view_shows(g.side, frame, view.show_edge_work)) continue;
        for (const auto& p : g.positions) {
            // A drilling in an edge has one useful coordinate in the view, the one along that
            // edge; a drilling in a face needs both.
            switch (g.side) {
                case PartSide::Haut:
                case PartSide::Bas: add_x(dims, p[0], l, view.face2); break;
                case PartSide::Gauche:
                case PartSide::Droite: dims.ys.push_back(p[1]); break;
                default:
                    add_x(dims, p[0], l, view.face2);
                    dims.ys.push_back(p[1]);
                    break;
            }
        }
    }
    for (const MachiningArea& a : areas) {
        if (!view_shows(a, frame, view.show_edge_work)) continue;
        // Both sides of an area are dimensioned, save a side that lies on the border, such as the
        // open end of a groove running out of the part.
        for (const double x : {a.x, a.x + a.width})
            if (strictly_inside(x, l)) add_x(dims, x, l, view.face2);
        for (const double y : {a.y, a.y + a.height})
            if (strictly_inside(y, length)) dims.ys.push_back(y);
    }
    bool sharp = false;
    // Takes the position along the length first and the one across the width second, the order in
    // which contour points and outline pairs are stored.
    const auto add_corner = [&](double a, double b) {
        if (strictly_inside(b, l)) add_x(dims, b, l, view.face2);
        if (strictly_inside(a, length)) dims.ys.push_back(a);
    };
    for (const ContourElement& e : part.contour) {
        if (const auto* p = std::get_if<ContourElement::Point>(&e.value)) {
            // Set even if the corner lies on the border and adds no dimension: one point in the
            // contour is enough to leave the outline unused.
            sharp = true;
            add_corner(p->u, p->v);
        }
    }
    // Without contour points the outline's corners serve instead, up to 16 of them; a longer
    // outline adds no dimensions, which would crowd the view.
    if (!sharp && part.outline && part.outline->size() <= 16) {
        for (const auto& [a, b] : *part.outline) add_corner(a, b);
    }
    dims.xs = sorted_distinct_positions(std::move(dims.xs));
    dims.ys = sorted_distinct_positions(std::move(dims.ys));
    return dims;
}

// Must measure the same text and size as the labels drawn, or the margins come out wrong. Gives 0
// for an empty list.
double widest_label(const std::vector<double>& positions) {
    double widest = 0;
    for (const double p : positions)
        widest = std::max(widest, pdf::text_width(PdfFont::Regular, 7, format_rounded_length(p)));
    return widest;
}

struct ViewSpaces {
    double xspace = 0;  // above the view, for the X labels
    double yspace = 0;  // right of the view, for the Y labels
};

// The width of the widest X label is reserved as height above the view. Labels 20 points wide need
// 26 + 20 = 46 above, or 30 + 20 = 50 on the right; a side without labels keeps a small fixed
// margin.
ViewSpaces view_spaces(const ViewDims& dims) {
    return {dims.xs.empty() ? 16 : 26 + widest_label(dims.xs), dims.ys.empty() ? 14 : 30 + widest_label(dims.ys)};
}

struct ViewScale {
    double k = 1;  // points per mm
    double s = 1;  // the scale 1:s
};

// The first workshop scale at which the views fit, else the scale that just
// fits. A sheet too narrow for any view still gets a positive scale: its views
// then shrink to a point rather than turn over.
ViewScale views_scale(double views_length, double part_length, double aw, double ah) {
    for (const double s : sheet_scale_candidates) {
        // Views 600 mm wide together and a part 800 mm long, in 400 by 400 points: at 1:5 the
        // length takes about 454 points, at 1:10 about 227, so 1:10 is chosen. The 1e-6 lets an
        // exact fit pass despite rounding.
        const double k = paper_points_per_mm(s);
        if (views_length * k <= aw + 1e-6 && part_length * k <= ah + 1e-6) return {k, s};
    }
    // Sizes below 1 mm count as 1, which avoids dividing by zero.
    double k = std::min(aw / std::max(views_length, 1.0), ah / std::max(part_length, 1.0));
    // Written as a negation so that a NaN is caught along with zero, negative and infinite
    // factors. The longest extent then measures one point.
    if (!(k > 0 && std::isfinite(k))) {
        const double extent = std::max({views_length, part_length, 1.0});
        k = std::isfinite(extent) ? 1 / extent : paper_points_per_mm(1000);
    }
    // The inverse of `paper_points_per_mm`, so `s` matches `k` here too, though it is seldom a
    // round number.
    return {k, paper_points_per_mm(1) / k};
}

// Picks the shortest round length that takes at least 30 points on paper, or 1000 mm if none does.
// At 1:10, 100 mm takes about 28.3 points and 200 mm about 56.7, so the bar stands for 200 mm in
// five fields of 40.
void push_scale_bar(std::vector<DrawItem>& items, double k, double s, double bar_y) {
    double m = 1000;
    for (const double candidate : {10.0, 20.0, 50.0, 100.0, 200.0, 500.0}) {
        if (candidate * k >= 30) {
            m = candidate;
            break;
        }
    }
    const double b = m * k;
    for (int i = 0; i < 5; ++i) {
        DrawItem::Polyline segment;
        const double x0 = 4 + i * b / 5;
        const double x1 = 4 + (i + 1) * b / 5;
        segment.points = {{x0, bar_y}, {x1, bar_y}, {x1, bar_y + 3}, {x0, bar_y + 3}};
        segment.fill = i % 2 == 0 ? sheet_black : sheet_white;
        segment.colour = sheet_black;
        segment.closed = true;
        segment.style = pdf::style_byte(LineStyle::Thin);
        items.push_back({std::move(segment)});
    }
    items.push_back(sheet_text("0", 4, bar_y + 10, 6, PdfFont::Regular, sheet_grey35, TextAlign::Centre));
    items.push_back(sheet_text(fill_placeholders("{} mm", {format_number(m)}), b + 4, bar_y + 10, 6, PdfFont::Regular,
                               sheet_grey35, TextAlign::Centre));
    items.push_back(sheet_text(translate_and_fill("Échelle {} (format A4, imprimer à 100 %)", {scale_label(s)}),
                               b + 30, bar_y + 4, 7.5, PdfFont::Bold, sheet_black));
}

}  // namespace part_sheet_views

SheetFaces sheet_faces(std::span<const DrillGroup> groups, std::span<const MachiningArea> areas) {
    SheetFaces faces;
    for (const DrillGroup& g : groups) {
        faces.face1 = faces.face1 || g.side == PartSide::Face1;
        faces.face2 = faces.face2 || g.side == PartSide::Face2;
    }
    for (const MachiningArea& a : areas) {
        // Kind 3 is the cut-out, which must not call for a view of its own.
        if (a.kind == 3) continue;
        faces.face1 = faces.face1 || a.side == PartSide::Face1;
        faces.face2 = faces.face2 || a.side == PartSide::Face2;
    }
    return faces;
}

// Gives at least one view: face 1 is drawn even when neither face has work. With two views the
// edge work goes to face 1 alone, so it is not dimensioned twice.
std::vector<SheetView> sheet_views(const BuiltPart& part, std::span<const DrillGroup> groups,
                                   std::span<const MachiningArea> areas, SheetFaces faces) {
    std::vector<SheetView> views;
    if (faces.face1 && faces.face2) {
        views = {{false, true, {}}, {true, false, {}}};
    } else if (faces.face2) {
        views = {{true, true, {}}};
    } else {
        views = {{false, true, {}}};
    }
    // Done last because the dimensions depend on the flags set above.
    for (SheetView& v : views) v.dims = part_sheet_views::view_dims(part, groups, areas, v);
    return views;
}

double push_sheet_views(PieceSheetLayout& layout, const PieceSheetInfo& info, const BuiltPart& part,
                        std::span<const SheetView> views, double height, const ViewsRoom& room) {
    using namespace part_sheet_views;
    const double w = layout.width;
    const double n = static_cast<double>(views.size());
    std::vector<ViewSpaces> spaces;
    double widest_xspace = 16;
    double side_room = 0;
    for (const SheetView& v : views) {
        spaces.push_back(view_spaces(v.dims));
        widest_xspace = std::max(widest_xspace, spaces.back().xspace);
        side_room += 30 + spaces.back().yspace;
    }
    // The widest label margin serves all views, so that their tops line up.
    const double band = 10 + widest_xspace;
    const double legend = 11 * static_cast<double>(room.legend_lines) + 14 + 33 + (room.joint_section ? 70 : 0);
    // The floor of 160 points keeps the views legible when the sections below claim nearly
    // everything; the sheet then grows past `height`. With height 780, a legend of 91, no details
    // and a band of 50, h0 is 780 - 69 - 91 - 50 = 570 and `ah` is 526.
    const double h0 = std::max(height - 69 - legend - (room.details_row ? 112 : 0), 160.0) - band;
    const double aw = w - side_room - 22 * (n - 1);
    const double ah = h0 - 44;
    const auto [k, s] = views_scale(n * part.width, part.length, aw, ah);
    layout.scale = s;

    // 69 is the header's 61 points plus a gap of 8.
    const double views_top = 69 + band;
    // Centres the row of views with their margins and the 22-point gaps between them; a row wider
    // than the sheet starts at the left edge.
    double left = std::max((w - (side_room + 22 * (n - 1) + n * part.width * k)) / 2, 0.0);
    for (std::size_t i = 0; i < views.size(); ++i) {
        const double box_width = 30 + part.width * k + spaces[i].yspace;
        const FaceViewPlacement placement{{left + 30, views_top, k, part.length, part.width, views[i].face2},
                                          views[i].show_edge_work,
                                          box_width};
        piece_face_view(layout.items, layout.markers, info, part, layout.drill_groups, layout.areas, views[i].dims,
                        placement);
        left += box_width + 22;
    }
    const double bar_y = views_top + part.length * k + 40;
    push_scale_bar(layout.items, k, s, bar_y);
    // Clears the captions under the bar, whose baseline is at `bar_y + 10`.
    return bar_y + 14;
}

}  // namespace vq
