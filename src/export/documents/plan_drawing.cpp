/*
 * Fits a plan view into a page rectangle and paints it in layers: parts, then numbered mark discs,
 * then dimension lines. One PlanMapping, built from the view's bounds, turns millimetres into page
 * points for both parts and dimensions, which keeps them aligned. The part pass also collects the
 * labels that the disc pass places, so it must run first; this also keeps the discs above the part
 * fills. Page y grows downwards throughout.
 */
#include "export/documents/plan_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "export/documents/document_colours.h"
#include "export/pdf/font_metrics.h"
#include "export/pdf/page_drawing.h"
#include "geom/point.h"
#include "model/built_part.h"

namespace vq {

namespace plan_drawing_detail {

constexpr Rgb dimension_colour{0.75f, 0.4f, 0.0f};

// The kind arrives as a raw byte, so the roles are cast for the comparison. Any other value, known
// or not, counts as a non-front and gets a fill.
bool is_front(std::uint8_t part_kind) {
    return part_kind == static_cast<std::uint8_t>(PartRole::Door) ||
           part_kind == static_cast<std::uint8_t>(PartRole::DrawerFront);
}

// Drawing millimetres to page points.
struct PlanMapping {
    PlanBounds bounds;
    double scale = 1;
    double ox = 0;
    double oy = 0;
    bool top_view = false;

    double x(double h) const { return (h - bounds.min_h) * scale + ox; }
    // With bounds 0 to 2000, scale 0.2 and oy 10, v = 2000 lands at y 10 and v = 0 at y 410; in
    // the top view the two swap.
    double y(double v) const {
        return (top_view ? v - bounds.min_v : bounds.max_v - v) * scale + oy;
    }
};

struct MarkLabel {
    std::string text;
    pdf::PdfRect box;
};

struct Disc {
    double x = 0;
    double y = 0;
    double r = 0;
};

void draw_parts(pdf::PdfPage& page, const PlanViewItems& drawing, const PlanMapping& map, const PartMarks* marks,
                std::vector<MarkLabel>& labels) {
    std::set<std::string, std::less<>> used;
    for (const PlanItem& item : drawing.items) {
        const bool front = is_front(item.part_kind);
        std::optional<Rgb> fill;
        if (!front) {
            // Lightens a channel towards white: 0 becomes 0.55, 0.5 becomes 0.775 and 1 stays 1.
            // The cap matters only for channels above 1.
            const auto tint = [](float c) { return std::min(0.45f * c + 0.55f, 1.0f); };
            fill = Rgb{tint(item.color[0]), tint(item.color[1]), tint(item.color[2])};
        }
        const double x1 = map.x(item.min_h), x2 = map.x(item.max_h);
        const double y1 = map.y(item.min_v), y2 = map.y(item.max_v);
        // Outside the top view min_v maps lower on the page than max_v, so the corners are sorted
        // to keep the height from going negative.
        const pdf::PdfRect box{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
        if (!item.triangles.empty()) {
            for (const std::array<Vec2f, 3>& triangle : item.triangles) {
                const std::array<Point2, 3> points{Point2{map.x(triangle[0].x), map.y(triangle[0].y)},
                                                   Point2{map.x(triangle[1].x), map.y(triangle[1].y)},
                                                   Point2{map.x(triangle[2].x), map.y(triangle[2].y)}};
                pdf::page_polyline(page, points, fill, pdf::PdfStroke{document_colours::outline_grey, 0.2}, true);
            }
        } else {
            const std::array<Point2, 4> corners{Point2{box.x, box.y}, Point2{box.x + box.width, box.y},
                                                Point2{box.x + box.width, box.y + box.height},
                                                Point2{box.x, box.y + box.height}};
            pdf::page_polyline(page, corners, fill, pdf::PdfStroke{document_colours::outline_grey, front ? 0.5 : 0.7},
                               true);
        }
        if (marks == nullptr || marks->empty()) continue;
        const auto found = marks->find(item.name);
        if (found == marks->end()) continue;
        std::string text = std::to_string(found->second);
        // Several parts can share a mark number, which is labelled once. The number is recorded
        // only with a large enough box, so a small part does not use it up before a larger one
        // later in the list.
        if (used.contains(text)) continue;
        if (box.width > 9 && box.height > 9) {
            used.insert(text);
            labels.push_back({std::move(text), box});
        }
    }
}

void draw_mark_discs(pdf::PdfPage& page, const std::vector<MarkLabel>& labels) {
    static constexpr std::array<std::array<double, 2>, 11> offsets{
        {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}, {0, -2}, {0, 2}}};
    std::vector<Disc> placed;
    for (const MarkLabel& label : labels) {
        const double r = std::max(pdf::text_width(pdf::PdfFont::Bold, 7, label.text) / 2 + 3, 6.0);
        // One step clears a disc of equal radius: centres must be 2r + 1 apart, and 2.2r reaches
        // that from r = 5 up. At the minimum radius of 6 it is 13.2 against 13.
        const double step = 2.2 * r;
        const double cx = label.box.x + label.box.width / 2;
        const double cy = label.box.y + label.box.height / 2;
        for (const auto& [dx, dy] : offsets) {
            const Disc disc{cx + dx * step, cy + dy * step, r};
            // The disc may overhang the box by 1 pt on each side: with r = 6, a box 10 pt wide
            // holds it at the centre and one of 9.5 pt does not.
            const bool inside = disc.x - r >= label.box.x - 1 && disc.x + r <= label.box.x + label.box.width + 1 &&
                                disc.y - r >= label.box.y - 1 && disc.y + r <= label.box.y + label.box.height + 1;
            if (!inside) continue;
            const bool clear = std::all_of(placed.begin(), placed.end(), [&](const Disc& other) {
                return std::hypot(disc.x - other.x, disc.y - other.y) >= disc.r + other.r + 1;
            });
            if (!clear) continue;
            pdf::page_circle(page, disc.x, disc.y, r, Rgb{1, 1, 1}, pdf::PdfStroke{document_colours::blue, 0.6});
            pdf::page_text(page, disc.x, disc.y + 2.5, 7, pdf::PdfFont::Bold, label.text, document_colours::blue,
                           pdf::TextAlign::Centre);
            placed.push_back(disc);
            break;
        }
    }
}

void draw_dimensions(pdf::PdfPage& page, std::span<const PlanDimension> dims, const PlanMapping& map, double span_v) {
    const Rgb& colour = dimension_colour;
    for (const PlanDimension& dim : dims) {
        // Level 0 lies 14 pt off the drawing and each further level 14 pt more, so level 2 is at
        // 42 pt.
        const double d = 14 + 14.0 * dim.level;
        if (dim.horizontal) {
            const double y = map.oy + span_v * map.scale + d;
            const double x1 = map.x(dim.from), x2 = map.x(dim.to);
            pdf::page_line(page, x1, y, x2, y, 0.5, colour);
            pdf::page_line(page, x1, y - 3, x1, y + 3, 0.5, colour);
            pdf::page_line(page, x2, y - 3, x2, y + 3, 0.5, colour);
            pdf::page_text(page, (x1 + x2) / 2, y + 8, 7, pdf::PdfFont::Regular, dim.text, colour,
                           pdf::TextAlign::Centre);
        } else {
            const double x = map.ox - d;
            const double y1 = map.y(dim.from), y2 = map.y(dim.to);
            pdf::page_line(page, x, y1, x, y2, 0.5, colour);
            pdf::page_line(page, x - 3, y1, x + 3, y1, 0.5, colour);
            pdf::page_line(page, x - 3, y2, x + 3, y2, 0.5, colour);
            pdf::page_text_vertical(page, x - 2, (y1 + y2) / 2, 7, pdf::PdfFont::Regular, dim.text, colour);
        }
    }
}

}  // namespace plan_drawing_detail

void draw_plan_view(pdf::PdfPage& page, const pdf::PdfRect& rect, const PlanViewItems& drawing, PlanView view,
                    std::span<const PlanDimension> dims, const PartMarks* marks) {
    namespace d = plan_drawing_detail;
    const PlanBounds& bounds = drawing.bounds;
    // At least 1 mm, so that a flat extent does not divide by zero in the scale.
    const double span_h = std::max(static_cast<double>(bounds.max_h) - bounds.min_h, 1.0);
    const double span_v = std::max(static_cast<double>(bounds.max_v) - bounds.min_v, 1.0);
    const double usable_w = rect.width - 72;
    const double usable_h = rect.height - 78;
    d::PlanMapping map;
    map.bounds = bounds;
    // The tighter direction decides: a 572 × 478 pt rectangle leaves 500 × 400 pt, and a 2000 ×
    // 2000 mm view gets min(0.25, 0.2) = 0.2. The floor keeps the scale positive when the
    // rectangle is smaller than its margins.
    map.scale = std::max(std::min(usable_w / span_h, usable_h / span_v), 0.001);
    // Spare width is split evenly: in that example 400 of 500 pt are drawn, so ox is rect.x + 52 +
    // 50. Vertical dimensions are placed from ox and so stay beside the drawing.
    map.ox = rect.x + 52 + (usable_w - span_h * map.scale) / 2;
    map.oy = rect.y + 10;
    map.top_view = view == PlanView::Top;

    std::vector<d::MarkLabel> labels;
    d::draw_parts(page, drawing, map, marks, labels);
    d::draw_mark_discs(page, labels);
    d::draw_dimensions(page, dims, map, span_v);
}

}  // namespace vq
