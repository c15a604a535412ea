/*
 * Builds technical figures as lists of draw items and replays such lists onto a page. The push
 * functions append to the caller's vector in painting order, so later items cover earlier ones;
 * page_draw_items keeps that order, turns style bytes into widths and dash patterns and adds the
 * offset. hit_geometry stands apart and computes from a marker and a zoom where the pointer picks
 * it.
 */
#include "export/pdf/vector_drawing.h"

#include <algorithm>
#include <cmath>

#include "export/pdf/page_drawing.h"

namespace vq::pdf {

namespace vector_drawing {

struct StyleStroke {
    double width = 1;
    std::span<const double> dashes;
};

constexpr double dashed[] = {3, 1.6};
constexpr double dash_dot[] = {9, 1.6, 1.2, 1.6};
constexpr double long_dash_dot[] = {10, 2, 2, 2};

// Width and dash pattern of a style byte; a byte outside the styles is solid.
StyleStroke style_stroke(std::uint8_t style) {
    switch (style) {
        case 1:
            return {0.45, {}};
        case 2:
            return {0.45, dashed};
        case 3:
        case 5:
            return {0.45, dash_dot};
        case 4:
            return {2.6, {}};
        case 6:
            return {1.1, long_dash_dot};
        default:
            return {1, {}};
    }
}

// A style above 6, no_outline included, gives no stroke, whereas style_stroke alone would treat it
// as a solid 1 pt line.
std::optional<PdfStroke> outline(std::uint8_t style, const Rgb& colour) {
    if (style > 6) return std::nullopt;
    return PdfStroke{colour, style_stroke(style).width};
}

const Rgb dimension_colour{0.15f, 0.15f, 0.15f};

void push_thin_line(std::vector<DrawItem>& items, Point2 a, Point2 b) {
    items.push_back({DrawItem::Line{a.x, a.y, b.x, b.y, dimension_colour, LineStyle::Thin}});
}

// When lo exceeds hi the result is lo, a case std::clamp leaves undefined.
double clamp_between(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace vector_drawing

void page_draw_items(std::span<const DrawItem> items, PdfPage& page, double dx, double dy) {
    using vector_drawing::style_stroke;
    for (const DrawItem& item : items) {
        if (const auto* line = std::get_if<DrawItem::Line>(&item.shape)) {
            const auto stroke = style_stroke(style_byte(line->style));
            page_dash(page, stroke.dashes);
            page_line(page, line->x1 + dx, line->y1 + dy, line->x2 + dx, line->y2 + dy, stroke.width, line->colour);
            page_dash(page, {});
        } else if (const auto* poly = std::get_if<DrawItem::Polyline>(&item.shape)) {
            if (poly->style != no_outline) page_dash(page, style_stroke(poly->style).dashes);
            page_polyline(page, poly->points, Point2{dx, dy}, poly->fill,
                          vector_drawing::outline(poly->style, poly->colour), poly->closed);
            page_dash(page, {});
        } else if (const auto* circle = std::get_if<DrawItem::Circle>(&item.shape)) {
            if (circle->style != no_outline) page_dash(page, style_stroke(circle->style).dashes);
            page_circle(page, circle->cx + dx, circle->cy + dy, circle->r, circle->fill,
                        vector_drawing::outline(circle->style, circle->colour));
            page_dash(page, {});
        } else if (const auto* text = std::get_if<DrawItem::Text>(&item.shape)) {
            if (text->vertical) {
                page_text_vertical(page, text->x + dx, text->y + dy, text->size, text->font, text->text, text->colour);
            } else {
                page_text(page, text->x + dx, text->y + dy, text->size, text->font, text->text, text->colour,
                          text->align);
            }
        }
    }
}

// The base centre lies 4.5 pt behind the tip, the corners 1.4 pt to each side of it: tip (0, 0)
// along (1, 0) gives (-4.5, 1.4) and (-4.5, -1.4). A direction that is not of unit length would
// scale the triangle.
void push_arrowhead(std::vector<DrawItem>& items, double x, double y, double dx, double dy, const Rgb& colour) {
    const double cx = x - 4.5 * dx;
    const double cy = y - 4.5 * dy;
    DrawItem::Polyline triangle;
    triangle.points = {{x, y}, {cx - 1.4 * dy, cy + 1.4 * dx}, {cx + 1.4 * dy, cy - 1.4 * dx}};
    triangle.fill = colour;
    triangle.colour = colour;
    triangle.closed = true;
    triangle.style = no_outline;
    items.push_back({std::move(triangle)});
}

void push_dimension(std::vector<DrawItem>& items, double x1, double y1, double x2, double y2, double offset,
                    std::string_view text, double size, PdfFont font) {
    using vector_drawing::dimension_colour;
    using vector_drawing::push_thin_line;
    const double ddx = x2 - x1;
    const double ddy = y2 - y1;
    const double length = std::hypot(ddx, ddy);
    // The negated comparison also returns on a NaN length, before the division.
    if (!(length >= 1e-6)) return;
    const Point2 u{ddx / length, ddy / length};
    // With y downwards, u = (1, 0) gives n = (0, -1), which is up. Swapping the end points
    // therefore moves the dimension to the other side.
    const Point2 n{u.y, -u.x};
    const double s = std::signbit(offset) ? -1 : 1;
    const auto at = [](Point2 p, Point2 dir, double k) { return Point2{p.x + k * dir.x, p.y + k * dir.y}; };
    const Point2 p1{x1, y1};
    const Point2 p2{x2, y2};
    const Point2 a = at(p1, n, offset);
    const Point2 b = at(p2, n, offset);

    // For points (0, 0) and (100, 0) with offset 10, this line runs from (0, -1.5) to (0, -12): it
    // leaves 1.5 pt free at the point and passes the dimension line by 2 pt. s mirrors both
    // amounts for a negative offset.
    push_thin_line(items, at(p1, n, 1.5 * s), at(a, n, 2 * s));
    push_thin_line(items, at(p2, n, 1.5 * s), at(b, n, 2 * s));
    push_thin_line(items, a, b);
    // Two arrowheads take 9 pt, so from 12 pt on they fit between the ends with their tips
    // outwards. Below that the tips still touch a and b, but the heads sit outside, pointing
    // inwards over 7 pt leaders.
    if (length >= 12) {
        push_arrowhead(items, a.x, a.y, -u.x, -u.y, dimension_colour);
        push_arrowhead(items, b.x, b.y, u.x, u.y, dimension_colour);
    } else {
        push_thin_line(items, a, at(a, u, -7));
        push_thin_line(items, b, at(b, u, 7));
        push_arrowhead(items, a.x, a.y, u.x, u.y, dimension_colour);
        push_arrowhead(items, b.x, b.y, -u.x, -u.y, dimension_colour);
    }

    const double w = text_width(font, size, text);
    const Point2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const bool too_short = length < w + 4;
    DrawItem::Text label;
    label.text = std::string(text);
    label.size = size;
    label.colour = dimension_colour;
    label.font = font;
    if (std::abs(u.x) >= std::abs(u.y)) {
        // The 9 pt clear the 7 pt leader of a very short line with 2 to spare; w / 2 is added
        // because the text is centred on x.
        label.x = too_short ? std::max(a.x, b.x) + 9 + w / 2 : m.x;
        label.y = m.y - 2;
        label.align = TextAlign::Centre;
    } else {
        label.x = m.x - 2;
        label.y = too_short ? std::min(a.y, b.y) - 9 - w / 2 : m.y;
        label.vertical = true;
    }
    items.push_back({std::move(label)});
}

// Up to a text width of 6.4 pt the radius stays at 5.2; a 10 pt wide text gives 7.
double bubble_radius(std::string_view text) { return std::max(text_width(PdfFont::Bold, 7, text) / 2 + 2, 5.2); }

void push_bubble(std::vector<DrawItem>& items, double x, double y, std::string_view text, const Rgb& colour) {
    // The disc goes in first, or its white fill would cover the text.
    items.push_back({DrawItem::Circle{Rgb{1, 1, 1}, x, y, bubble_radius(text), colour, style_byte(LineStyle::Thin)}});
    DrawItem::Text label;
    label.text = std::string(text);
    label.x = x;
    label.y = y + 2.5;
    label.size = 7;
    label.colour = colour;
    label.font = PdfFont::Bold;
    label.align = TextAlign::Centre;
    items.push_back({std::move(label)});
}

HitGeometry hit_geometry(const HoverMarker& marker, double zoom) {
    using vector_drawing::clamp_between;
    const auto clamp_x = [&](double x) {
        return marker.clip ? clamp_between(x, (*marker.clip)[0], (*marker.clip)[2]) : x;
    };
    const auto clamp_y = [&](double y) {
        return marker.clip ? clamp_between(y, (*marker.clip)[1], (*marker.clip)[3]) : y;
    };
    if (marker.kind == HoverMarker::Kind::Segment) {
        return HitSegment{clamp_x(marker.x1), clamp_y(marker.y1), clamp_x(marker.x2), clamp_y(marker.y2)};
    }
    // A zoom of zero, below zero or NaN becomes 1e-6, which keeps the division defined.
    const double z = zoom >= 1e-6 ? zoom : 1e-6;
    // The limit applies in screen units, then the division returns to drawing units: size 2 gives
    // 8 / 2 = 4 at zoom 2, while at zoom 4 the 14 is cut to 12 and gives 3.
    const double radius = std::min(marker.size * z * 1.5 + 2, 12.0) / z;
    return HitPoint{clamp_x(marker.anchor_x), clamp_y(marker.anchor_y), radius};
}

}  // namespace vq::pdf
