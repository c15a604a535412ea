/*
 * Draws one face of a part as PDF items, with a hover marker and its text for each hole and
 * machining area shown. piece_face_view drives the rest: the steps append to the same item list,
 * and their order decides what covers what and which texts later steps must avoid. Part
 * coordinates start at the bottom left corner, X along the width and Y along the length, while
 * page Y grows downwards; the frame's point() converts them and mirrors X for face 2. Outline
 * points come as (length, width) pairs and are swapped before use.
 */
#include "export/documents/face_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>

#include "construction/panel.h"
#include "export/documents/document_text.h"
#include "export/documents/part_orientation.h"
#include "export/documents/part_sheet.h"
#include "export/pdf/flow.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"

namespace vq {

namespace face_view {

using pdf::DrawItem;
using pdf::HoverMarker;
using pdf::LineStyle;
using pdf::PdfFont;
using pdf::TextAlign;

// Holds as long as the four edges have the values 0 to 3 in PartSide; push_edge_bands counts
// through the same values.
bool is_edge(PartSide side) { return static_cast<std::uint8_t>(side) < 4; }

DrawItem line_item(Point2 a, Point2 b, const Rgb& colour, LineStyle style) {
    return {DrawItem::Line{a.x, a.y, b.x, b.y, colour, style}};
}

DrawItem polygon(std::vector<Point2> points, std::optional<Rgb> fill, const Rgb& colour, std::uint8_t style) {
    DrawItem::Polyline p;
    p.points = std::move(points);
    p.fill = fill;
    p.colour = colour;
    p.closed = true;
    p.style = style;
    return {std::move(p)};
}

std::vector<Point2> rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The part's outline as face points (X, Y), or its rectangle.
std::vector<Point2> face_outline(const BuiltPart& part) {
    // A part without an outline gives its four corners, so that push_edge_bands can look for the
    // segments on a side in the same way in both cases.
    if (!part.outline) return {{0, 0}, {0, part.length}, {part.width, part.length}, {part.width, 0}};
    std::vector<Point2> points;
    points.reserve(part.outline->size());
    for (const auto& [a, b] : *part.outline) points.push_back({b, a});
    return points;
}

void push_title(std::vector<DrawItem>& items, const FaceViewPlacement& place) {
    std::string title;
    if (!place.frame.face2) {
        title = document_text("Vue de la face 1");
    } else {
        title = document_text("Vue de la face 2 (pièce retournée)");
        if (pdf::text_width(PdfFont::Bold, 8, title) > place.box_width + 10)
            title = document_text("Face 2 (retournée)");
    }
    items.push_back(fitted_sheet_text(title, place.box_width + 10, place.frame.x - 26, 77, 8, PdfFont::Bold, sheet_black));
}

void push_outline(std::vector<DrawItem>& items, const BuiltPart& part, const FaceViewFrame& f) {
    const auto box = rectangle(f.x, f.y, f.right(), f.bottom());
    if (!part.outline) {
        items.push_back(polygon(box, sheet_wood, sheet_black, pdf::style_byte(LineStyle::Solid)));
        return;
    }
    // The full rectangle goes first, unfilled and dash-dotted, as a reference; the real shape is
    // drawn over it.
    items.push_back(polygon(box, std::nullopt, sheet_grey45, pdf::style_byte(LineStyle::DashDot)));
    std::vector<Point2> drawn;
    drawn.reserve(part.outline->size());
    for (const auto& [a, b] : *part.outline) drawn.push_back(f.point(b, a));
    items.push_back(polygon(std::move(drawn), sheet_wood, sheet_black, pdf::style_byte(LineStyle::Solid)));
}

// Looks at the contour's Point elements only and passes over its arcs. `a` and `u` run along the
// length, `b` and `v` along the width; the tolerance absorbs rounding.
bool is_sharp_corner_point(const BuiltPart& part, double a, double b) {
    return std::any_of(part.contour.begin(), part.contour.end(), [&](const ContourElement& e) {
        const auto* p = std::get_if<ContourElement::Point>(&e.value);
        return p != nullptr && std::fabs(p->u - a) <= 1e-6 && std::fabs(p->v - b) <= 1e-6;
    });
}

void push_corner_angles(std::vector<DrawItem>& items, const BuiltPart& part, const FaceViewFrame& f) {
    if (!part.outline) return;
    const auto& outline = *part.outline;
    const bool marks = !part.contour.empty();
    // With 17 points or more and no contour, nothing tells real corners from points along a curve,
    // so no angle is written. Shorter outlines are labelled without that check.
    if (outline.size() >= 17 && !marks) return;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto& [a0, b0] = outline[i];
        const auto& [a1, b1] = outline[(i + 1) % outline.size()];
        // With a contour, both ends must be sharp corners, so the short chords of a rounded corner
        // are not labelled.
        if (marks && !(is_sharp_corner_point(part, a0, b0) && is_sharp_corner_point(part, a1, b1))) continue;
        const double dy = std::fabs(a1 - a0);
        const double dx = std::fabs(b1 - b0);
        // Sides within 0.5 mm of level or upright get no angle. The others show their slope from
        // the width direction: 300 mm across and 100 mm up gives atan2(100, 300), about 18.4°.
        if (!(dy > 0.5 && dx > 0.5)) continue;
        const double angle = std::atan2(dy, dx) * 57.29577951308232;
        const Point2 p = f.point(b0, a0);
        const Point2 q = f.point(b1, a1);
        items.push_back(sheet_text(fill_placeholders("{}°", {format_number(angle)}), (p.x + q.x) / 2 + 4,
                                  (p.y + q.y) / 2 - 3, 6.5, PdfFont::Bold, sheet_dark_grey));
    }
}

// For each arc, draws a radius from its centre towards a corner of the part's rectangle, with the
// arrowhead on the arc and the R value on the other side of the centre.
void push_rounded_corners(std::vector<DrawItem>& items, const BuiltPart& part, const FaceViewFrame& f) {
    for (const ContourElement& element : part.contour) {
        const auto* arc = std::get_if<ContourElement::Arc>(&element.value);
        if (arc == nullptr) continue;
        const Point2 c = f.point(arc->cv, arc->cu);
        const double drawn_x = f.face2 ? f.width - arc->cv : arc->cv;
        // The corner is chosen as drawn, so X is mirrored first on face 2. On a part 600 × 800
        // with an arc centred 50 from the left and 50 from the bottom, face 1 gives the bottom
        // left corner; on face 2 the centre is drawn at 550 and gives the bottom right one.
        const Point2 k{drawn_x < f.width / 2 ? f.x : f.right(), arc->cu < f.length / 2 ? f.bottom() : f.y};
        const double len = std::max(std::hypot(k.x - c.x, k.y - c.y), 1e-6);
        const Point2 d{(k.x - c.x) / len, (k.y - c.y) / len};
        const Point2 p{c.x + d.x * arc->r * f.s, c.y + d.y * arc->r * f.s};
        items.push_back(line_item(c, p, sheet_dark_grey, LineStyle::Thin));
        pdf::push_arrowhead(items, p.x, p.y, d.x, d.y, sheet_dark_grey);
        items.push_back({DrawItem::Circle{sheet_dark_grey, c.x, c.y, 0.9, sheet_dark_grey, pdf::no_outline}});
        // Aligned so that the text grows away from the arrow: when the arrow points right, the
        // text ends to the left of the centre.
        items.push_back(sheet_text(fill_placeholders("R{}", {format_number(arc->r)}), c.x - 4 * d.x, c.y - 4 * d.y + 3, 6.5, PdfFont::Bold,
                                  sheet_dark_grey, d.x > 0 ? TextAlign::Right : TextAlign::Left));
    }
}

// The drawn rectangle of an area: x0, y0, x1, y1, before any minimum size.
LabelBox area_rectangle(const MachiningArea& area, const FaceViewFrame& f) {
    // Face 2 swaps left and right, so the two ends are sorted afterwards. Y is turned over: an
    // area from 100 to 150 on a length of 800 lies 650 to 700 below the top, times the scale.
    const double xa = f.point(area.x, 0).x;
    const double xb = f.point(area.x + area.width, 0).x;
    return {std::min(xa, xb), f.y + (f.length - (area.y + area.height)) * f.s, std::max(xa, xb),
            f.y + (f.length - area.y) * f.s};
}

// Collects the places taken by holes and areas, for push_edge_direction_labels. The view_shows
// tests must stay the same as in push_areas and push_drillings, or labels would avoid work that is
// not drawn, or cover work that is.
std::vector<LabelBox> occupied_boxes(std::span<const DrillGroup> groups, std::span<const MachiningArea> areas,
                                     const FaceViewFrame& f, bool show_edge_work) {
    std::vector<LabelBox> boxes;
    for (const DrillGroup& g : groups) {
        if (!view_shows(g.side, f, show_edge_work)) continue;
        // Uses the same minimum radius as the drawn hole, plus 3 pt. A hole in an edge also counts
        // its depth, in all four directions: Ø 8 and 30 deep at 0.2 pt per mm gives max(4.6, 6 +
        // 3) = 9 pt each way.
        double b = std::max(g.diameter * f.s / 2, 1.6) + 3;
        if (is_edge(g.side)) b = std::max(b, std::max(g.depth * f.s, 3.0) + 3);
        for (const auto& pos : g.positions) {
            const Point2 p = f.point(pos[0], pos[1]);
            boxes.push_back({p.x - b, p.y - b, p.x + b, p.y + b});
        }
    }
    for (const MachiningArea& area : areas) {
        if (!view_shows(area, f, show_edge_work)) continue;
        const LabelBox r = area_rectangle(area, f);
        boxes.push_back({r[0] - 10, r[1] - 10, r[2] + 10, r[3] + 10});
    }
    return boxes;
}

void push_grain(std::vector<DrawItem>& items, const BuiltPart& part, const FaceViewFrame& f) {
    // 0 draws no arrow and 1 an arrow along the length; other values give one across the width.
    if (part.grain == 0) return;
    const bool along = part.grain == 1;
    const Point2 c{(f.x + f.right()) / 2, (f.y + f.bottom()) / 2};
    const double e = along ? f.length : f.width;
    // Half the arrow's length: 18 % of the drawn side, held between 10 and 36 pt. A length of 600
    // at 0.25 pt per mm gives 27, so an arrow of 54 pt.
    const double a = std::min(std::max(0.18 * e * f.s, 10.0), 36.0);
    const Point2 h = along ? Point2{0, a} : Point2{a, 0};
    items.push_back(line_item({c.x - h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, sheet_brown, LineStyle::Thin));
    pdf::push_arrowhead(items, c.x - h.x, c.y - h.y, -h.x / a, -h.y / a, sheet_brown);
    pdf::push_arrowhead(items, c.x + h.x, c.y + h.y, h.x / a, h.y / a, sheet_brown);
    if (along)
        items.push_back(sheet_text(document_text("FIL"), c.x - 3, c.y, 6, PdfFont::Bold, sheet_brown, TextAlign::Left,
                                  true));
    else
        items.push_back(
            sheet_text(document_text("FIL"), c.x, c.y - 3, 6, PdfFont::Bold, sheet_brown, TextAlign::Centre));
}

void push_edge_bands(std::vector<DrawItem>& items, const PieceSheetInfo& info, const BuiltPart& part,
                     const FaceViewFrame& f) {
    const auto band_line = [&](Point2 a, Point2 b, Point2 offset) {
        items.push_back(line_item({a.x + offset.x, a.y + offset.y}, {b.x + offset.x, b.y + offset.y},
                                  sheet_band_orange, LineStyle::Heavy));
    };
    // Here the line follows each segment of the shape, slanted ones included. Otherwise the sides
    // are handled one by one below.
    if (part.outline && common_edge_band(part.edges)) {
        std::vector<Point2> drawn;
        for (const auto& [a, b] : *part.outline) drawn.push_back(f.point(b, a));
        double area2 = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Point2& p = drawn[i];
            const Point2& q = drawn[(i + 1) % drawn.size()];
            area2 += p.x * q.y - p.y * q.x;
        }
        // The sign of the shoelace sum tells which way the drawn points turn, and so which normal
        // points outwards; the mirroring on face 2 reverses it. For the square (0,0), (1,0),
        // (1,1), (0,1) the sum is positive and the first side moves by (0, −2.4), up and out of
        // the part.
        const double sigma = area2 > 0 ? 1 : -1;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Point2& p = drawn[i];
            const Point2& q = drawn[(i + 1) % drawn.size()];
            const Point2 d{q.x - p.x, q.y - p.y};
            // Two equal points in a row give a zero offset instead of a division by zero.
            const double len = std::max(std::hypot(d.x, d.y), 1e-9);
            band_line(p, q, {sigma * 2.4 * d.y / len, sigma * 2.4 * -d.x / len});
        }
        return;
    }
    const std::vector<Point2> shape = face_outline(part);
    for (std::uint8_t s = 0; s < 4; ++s) {
        const auto side = static_cast<PartSide>(s);
        if (!info.edge_bands[s].band_name) continue;
        Point2 offset{0, 0};
        // Each line is moved 2.4 pt outwards. Left and right are asked of the frame, because face
        // 2 exchanges them.
        if (side == PartSide::Haut)
            offset = {0, -2.4};
        else if (side == PartSide::Bas)
            offset = {0, 2.4};
        else if (f.drawn_left(side))
            offset = {-2.4, 0};
        else
            offset = {2.4, 0};
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Point2& p = shape[i];
            const Point2& q = shape[(i + 1) % shape.size()];
            const auto near = [](double v, double w) { return std::fabs(v - w) <= 1e-6; };
            // Only segments lying on the side carry its band, so a cut corner shortens the line
            // and slanted segments get none.
            bool on_side = false;
            switch (side) {
                case PartSide::Haut: on_side = near(p.y, part.length) && near(q.y, part.length); break;
                case PartSide::Bas: on_side = near(p.y, 0) && near(q.y, 0); break;
                case PartSide::Gauche: on_side = near(p.x, 0) && near(q.x, 0); break;
                default: on_side = near(p.x, part.width) && near(q.x, part.width); break;
            }
            if (on_side) band_line(f.point(p.x, p.y), f.point(q.x, q.y), offset);
        }
    }
}

// The height of the mark beside a narrow upright area, drawn at x: level
// with the area's middle y and kept 8 pt inside the view, unless it meets a
// text of the view drawn from `first` on (the grain's "FIL" on a narrow
// part). It then goes just below or just above that text, the nearer first,
// where it meets no text and stays beside the area (y0 to y1) and inside
// the view.
double side_mark_y(std::span<const DrawItem> items, std::size_t first, std::string_view mark, double x, double y,
                   double y0, double y1, const FaceViewFrame& f) {
    const double r = pdf::bubble_radius(mark);
    // Gives the box of the first text that the mark's disc would meet at this height, or nothing
    // if the place is free.
    const auto text_met = [&](double at) -> std::optional<LabelBox> {
        const LabelBox disc{x - r, at - r, x + r, at + r};
        for (std::size_t i = first; i < items.size(); ++i) {
            const auto* text = std::get_if<DrawItem::Text>(&items[i].shape);
            if (text == nullptr) continue;
            const LabelBox box = text_item_box(*text);
            if (boxes_meet(disc, box)) return box;
        }
        return std::nullopt;
    };
    const std::optional<LabelBox> met = text_met(y);
    if (!met) return y;
    // Leaves 1 pt between disc and text. With a radius of 5 and a text from 190 to 210, y = 200
    // gives 216 below and 184 above; at equal distances, below is tried first.
    const double below = (*met)[3] + r + 1;
    const double above = (*met)[1] - r - 1;
    // On a short area `lo` can exceed `hi`; neither place then passes and the mark stays at y,
    // over the text.
    const double lo = std::max(y0, f.y + 8);
    const double hi = std::min(y1, f.bottom() - 8);
    const bool below_first = below - y <= y - above;
    for (const double at : {below_first ? below : above, below_first ? above : below}) {
        if (at >= lo && at <= hi && !text_met(at)) return at;
    }
    return y;
}

void push_areas(std::vector<DrawItem>& items, std::vector<HoverMarker>& markers, const BuiltPart& part,
                std::span<const MachiningArea> areas, const FaceViewFrame& f, bool show_edge_work, std::size_t first) {
    for (const MachiningArea& area : areas) {
        if (!view_shows(area, f, show_edge_work)) continue;
        const LabelBox r = area_rectangle(area, f);
        const double x0 = r[0];
        const double y0 = r[1];
        const double x1 = r[2];
        const double y1 = r[3];
        // An area thinner than 0.8 pt is still drawn 0.8 pt thick, growing right and down from its
        // top left corner.
        const double w = std::max(x1 - x0, 0.8);
        const double h = std::max(y1 - y0, 0.8);
        const bool cut_out = area.kind == 3;
        items.push_back(polygon(rectangle(x0, y0, x0 + w, y0 + h), cut_out ? sheet_white : sheet_area_fill,
                                cut_out ? sheet_black : sheet_area_blue,
                                pdf::style_byte(cut_out ? LineStyle::Solid : LineStyle::Thin)));
        const double cx = x0 + w / 2;
        const double cy = y0 + h / 2;
        // The mark sits inside only if both drawn sides exceed 14 pt; otherwise it goes 8 pt to
        // the right of an upright area or 8 pt above a flat one.
        if (w > 14 && h > 14)
            pdf::push_bubble(items, cx, cy, area.mark, sheet_area_blue);
        else if (h >= w)
            pdf::push_bubble(items, x1 + 8,
                             side_mark_y(items, first, area.mark, x1 + 8,
                                         std::max(std::min(cy, f.bottom() - 8), f.y + 8), y0, y1, f),
                             area.mark, sheet_area_blue);
        else
            pdf::push_bubble(items, cx, y0 - 8, area.mark, sheet_area_blue);
        if (cut_out) {
            items.push_back(line_item({x0 - 3, y1}, {x0 + 3, y1}, sheet_black, LineStyle::Thin));
            items.push_back(line_item({x0, y1 - 3}, {x0, y1 + 3}, sheet_black, LineStyle::Thin));
        }
        const AreaReference ref = area_reference(area, part.width, f.face2);
        std::string text = fill_placeholders(
            "{} — {} ({}) — {} × {} — {} {} — X {} · Y {} ({})",
            {area.mark, translate_compound(area.label, current_language()), document_text(area_kind_word(area.kind)),
             format_rounded_length(area.width), format_rounded_length(area.height), document_text("prof."),
             format_number(area.depth), format_rounded_length(ref.x), format_rounded_length(ref.y),
             document_text(ref.centre ? "centre" : "coin bas gauche")});
        HoverMarker marker;
        marker.kind = HoverMarker::Kind::Segment;
        marker.x1 = x0;
        marker.y1 = y0;
        marker.x2 = x0 + w;
        marker.y2 = y0 + h;
        marker.text = std::move(text);
        marker.anchor_x = cx;
        marker.anchor_y = cy;
        markers.push_back(std::move(marker));
    }
}

void push_drillings(std::vector<DrawItem>& items, std::vector<HoverMarker>& markers, const BuiltPart& part,
                    std::span<const DrillGroup> groups, const FaceViewFrame& f, bool show_edge_work) {
    const std::string depth_word = document_text("prof.");
    for (const DrillGroup& g : groups) {
        if (!view_shows(g.side, f, show_edge_work)) continue;
        const double r = std::max(g.diameter * f.s / 2, 1.6);
        const std::string label = translate_compound(g.label, current_language());
        const bool edge = is_edge(g.side);
        const std::string side_text = edge ? edge_or_end_name(g.side, part.length, part.width) : part_side_name(g.side);
        const Rgb light = lightened(g.colour);
        for (const auto& pos : g.positions) {
            const Point2 p = f.point(pos[0], pos[1]);
            // The text gives X from the left edge as drawn: on a part 600 wide, a hole at 37 reads
            // 563 on face 2. The drawing itself is mirrored by point().
            const double shown_x = f.face2 ? part.width - pos[0] : pos[0];
            std::string text;
            if (!edge) {
                items.push_back({DrawItem::Circle{g.colour, p.x, p.y, r, sheet_black, pdf::style_byte(LineStyle::Thin)}});
                // A hole as deep as the part is thick, within 0.01, gets a white centre to show
                // that it goes through.
                if (g.depth >= part.thickness - 0.01)
                    items.push_back({DrawItem::Circle{sheet_white, p.x, p.y, 0.45 * r, sheet_white, pdf::no_outline}});
                items.push_back(line_item({p.x - (r + 2.2), p.y}, {p.x + (r + 2.2), p.y}, sheet_black, LineStyle::Thin));
                items.push_back(line_item({p.x, p.y - (r + 2.2)}, {p.x, p.y + (r + 2.2)}, sheet_black, LineStyle::Thin));
                text = fill_placeholders("{} — {} — Ø{} {} {} — {} — X {} · Y {} ({})",
                                         {g.mark, label, format_number(g.diameter), depth_word, format_number(g.depth),
                                          side_text, format_rounded_length(shown_x), format_rounded_length(pos[1]),
                                          document_text("centre")});
            } else {
                // A hole in an edge is seen from the side, as a rectangle running from the edge
                // into the part, at least 3 pt long. From the top edge it goes down the page, from
                // the bottom edge up, and drawn_left settles the other two.
                const double d = std::max(g.depth * f.s, 3.0);
                LabelBox box{};
                if (g.side == PartSide::Haut)
                    box = {p.x - r, p.y, p.x + r, p.y + d};
                else if (g.side == PartSide::Bas)
                    box = {p.x - r, p.y - d, p.x + r, p.y};
                else if (f.drawn_left(g.side))
                    box = {p.x, p.y - r, p.x + d, p.y + r};
                else
                    box = {p.x - d, p.y - r, p.x, p.y + r};
                items.push_back(polygon(rectangle(box[0], box[1], box[2], box[3]), light, g.colour,
                                        pdf::style_byte(LineStyle::Dashed)));
                if (g.side == PartSide::Gauche || g.side == PartSide::Droite)
                    items.push_back(line_item({box[0] - 2, p.y}, {box[2] + 2, p.y}, g.colour, LineStyle::DashDot));
                else
                    items.push_back(line_item({p.x, box[1] - 2}, {p.x, box[3] + 2}, g.colour, LineStyle::DashDot));
                // Holes in edges also state their distance from face 1, the third coordinate,
                // which a view of the face cannot show.
                text = fill_placeholders("{} — {} — Ø{} {} {} — {} — X {} · Y {} — {} {}",
                                         {g.mark, label, format_number(g.diameter), depth_word, format_number(g.depth),
                                          side_text, format_rounded_length(shown_x), format_rounded_length(pos[1]),
                                          format_rounded_length(pos[2]), document_text("de la face 1")});
            }
            HoverMarker marker;
            marker.kind = HoverMarker::Kind::Point;
            marker.anchor_x = p.x;
            marker.anchor_y = p.y;
            marker.size = r;
            marker.text = std::move(text);
            markers.push_back(std::move(marker));
        }
    }
}

}  // namespace face_view

// Work on a face appears only in the view of that face; work on the edges appears in either view,
// if the flag asks for it.
bool view_shows(PartSide side, const FaceViewFrame& frame, bool show_edge_work) {
    if (side == PartSide::Face1) return !frame.face2;
    if (side == PartSide::Face2) return frame.face2;
    return show_edge_work;
}

bool view_shows(const MachiningArea& area, const FaceViewFrame& frame, bool show_edge_work) {
    // Areas of kind 3, drawn as cut-outs, appear on both faces whatever side they are recorded on.
    return area.kind == 3 || view_shows(area.side, frame, show_edge_work);
}

void piece_face_view(std::vector<pdf::DrawItem>& items, std::vector<pdf::HoverMarker>& markers,
                     const PieceSheetInfo& info, const BuiltPart& part, std::span<const DrillGroup> groups,
                     std::span<const MachiningArea> areas, const ViewDims& dims, const FaceViewPlacement& placement) {
    using namespace face_view;
    const FaceViewFrame& f = placement.frame;
    // Both lists may already hold other views. These sizes mark where this view starts, for the
    // clipping below and for the texts that push_areas keeps its marks off.
    const std::size_t first_marker = markers.size();
    const std::size_t first_item = items.size();
    push_title(items, placement);
    push_outline(items, part, f);
    push_corner_angles(items, part, f);
    push_rounded_corners(items, part, f);
    // Parts drawn at 50 pt or less in either direction get no edge labels. The boxes are computed
    // beforehand because the areas and holes are only drawn later.
    if (f.width * f.s > 50 && f.length * f.s > 50) {
        const std::vector<LabelBox> occupied = occupied_boxes(groups, areas, f, placement.show_edge_work);
        push_edge_direction_labels(items, info, part, f, occupied);
    }
    push_grain(items, part, f);
    push_edge_bands(items, info, part, f);
    // Must follow the grain, whose text side_mark_y looks for among the items, and precede the
    // drillings, so that holes are drawn over the filled areas.
    push_areas(items, markers, part, areas, f, placement.show_edge_work, first_item);
    push_drillings(items, markers, part, groups, f, placement.show_edge_work);
    // Limits the markers of this view to the part's rectangle and leaves those of earlier views as
    // they are.
    for (std::size_t i = first_marker; i < markers.size(); ++i) markers[i].clip = std::array<double, 4>{f.x, f.y, f.right(), f.bottom()};
    push_view_dimensions(items, info, f, dims);
}

}  // namespace vq
