/*
 * Turns one sheet layout into a flat list of coloured shapes, built afresh on each call with no
 * state kept between calls. plan_sheet_scale fixes the points per millimetre, and one local
 * conversion maps sheet positions to points for every shape. The order in which shapes are
 * appended is the painting order, so moving a block changes what covers what. The current cut k
 * drives three blocks: the finished tint, the outline of the piece being sawn and the style of the
 * numbered cuts.
 */
#include "app/state/cutting_plan_drawing.h"

#include <algorithm>
#include <cmath>

#include "app/state/cutting_plan_views.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace cutting_plan_drawing {

constexpr std::uint32_t sheet_fill = 0xF5F5F5, sheet_outline = 0x3C3C3C;
constexpr std::uint32_t offcut_fill = 0xE1E1E1, offcut_outline = 0x969696, offcut_label = 0x6E6E6E;
constexpr std::uint32_t piece_highlight = 0xFFE178, piece_outline = 0x282828, piece_size = 0x323232;
constexpr std::uint32_t finished_green = 0x3CAA5A, machine_blue = 0x2878E6;
constexpr std::uint32_t cut_done = 0x787878, cut_red = 0xD71E1E, white = 0xFFFFFF;

SheetShape rect(Vec2f a, Vec2f b, std::optional<SheetColour> fill, std::optional<SheetColour> stroke,
                float width) {
    SheetShape shape;
    shape.kind = SheetShape::Kind::Rect;
    shape.a = a;
    shape.b = b;
    shape.fill = fill;
    shape.stroke = stroke;
    shape.stroke_width = width;
    return shape;
}

// The colour goes into stroke, not fill, and the content is centred on the given point.
SheetShape text(Vec2f centre, float size, std::uint32_t colour, std::string content) {
    SheetShape shape;
    shape.kind = SheetShape::Kind::Text;
    shape.a = centre;
    shape.size = size;
    shape.stroke = SheetColour{colour};
    shape.text = std::move(content);
    return shape;
}

// Keeps v within lo … hi; lo when the range is empty (a very small window).
float keep_within(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace cutting_plan_drawing

// The 20 points are taken off before dividing. With 820 × 620 points for a 2800 × 2070 mm sheet,
// 800 / 2800 = 0.286 and 600 / 2070 = 0.290, so the length decides. A space under 20 points gives
// a negative quotient, which the floor of 0.01 replaces.
double plan_sheet_scale(double available_width, double available_height, double sheet_length, double sheet_width) {
    const double across = (available_width - 20) / sheet_length;
    const double down = (available_height - 20) / sheet_width;
    double s = std::isnan(across) ? down : std::isnan(down) ? across : std::min(across, down);
    // Needed before the last line: std::max(NaN, 0.01) returns its first argument, so the NaN
    // would come through.
    if (std::isnan(s)) s = 0.01;
    return std::max(s, 0.01);
}

SheetDrawing plan_sheet_drawing(const NestingResult& plan, const SheetLayout& layout, std::span<const SawCut> cuts,
                                std::size_t k, Vec2f available, std::optional<Vec2f> pointer) {
    namespace d = cutting_plan_drawing;
    SheetDrawing drawing;
    const double s = plan_sheet_scale(available.x, available.y, plan.sheet_length, plan.sheet_width);
    drawing.scale = s;
    drawing.area = {static_cast<float>(plan.sheet_length * s + 4), static_cast<float>(plan.sheet_width * s + 4)};
    // The 2 points added here, with the 4 added to the area, leave a margin on each side for
    // outlines that lie on the sheet's edge.
    const auto at = [s](double x, double y) {
        return Vec2f{static_cast<float>(2 + x * s), static_cast<float>(2 + y * s)};
    };

    drawing.shapes.push_back(d::rect(at(0, 0), at(plan.sheet_length, plan.sheet_width), SheetColour{d::sheet_fill},
                                     SheetColour{d::sheet_outline}, 1.5f));

    for (const OffcutRect& offcut : layout.offcuts) {
        const Vec2f a = at(offcut.x, offcut.y);
        const Vec2f b = at(offcut.x + offcut.length, offcut.y + offcut.width);
        drawing.shapes.push_back(d::rect(a, b, SheetColour{d::offcut_fill}, SheetColour{d::offcut_outline}, 0.5f));
        // The limits are in points, so they depend on the scale: at 0.286 points per mm, an offcut
        // needs more than about 315 × 56 mm to carry its label.
        if (b.x - a.x > 90 && b.y - a.y > 16) {
            drawing.shapes.push_back(
                d::text({(a.x + b.x) / 2, (a.y + b.y) / 2}, 11, d::offcut_label,
                        translate_and_fill("chute {} × {}", {tenth_mm_text(offcut.length), tenth_mm_text(offcut.width)})));
        }
    }

    // Points into layout.parts, which stays unchanged during the call. The edges count as inside,
    // so a pointer on an edge shared by two pieces highlights both, while the hover text describes
    // the later one.
    const PlacedPart* hovered = nullptr;
    for (const PlacedPart& part : layout.parts) {
        const Vec2f a = at(part.x, part.y);
        const Vec2f b = at(part.x + part.length, part.y + part.width);
        const bool under = pointer && pointer->x >= a.x && pointer->x <= b.x && pointer->y >= a.y && pointer->y <= b.y;
        if (under) hovered = &part;
        drawing.shapes.push_back(d::rect(a, b, SheetColour{under ? d::piece_highlight : piece_colour(part.row)},
                                         SheetColour{d::piece_outline}, 1.0f));
        const float w = b.x - a.x;
        const float h = b.y - a.y;
        const Vec2f centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // The mark needs less room than the size line, so small pieces show the mark alone. Above
        // 30 points of height it moves up by 5, leaving the space below the centre for the size.
        if (w > 30 && h > 14) {
            drawing.shapes.push_back(d::text({centre.x, h > 30 ? centre.y - 5 : centre.y}, 13, 0x000000, part.label));
        }
        if (w > 70 && h > 30) {
            drawing.shapes.push_back(d::text({centre.x, centre.y + 8}, 10, d::piece_size,
                                             tenth_mm_text(part.length) + " × " + tenth_mm_text(part.width)));
        }
    }

    // Zero-based i < k covers cuts 1 to k, so the pieces freed by the current cut are tinted too.
    // The opacity of 90 lets the labels painted earlier show through.
    for (std::size_t i = 0; i < k && i < cuts.size(); ++i) {
        for (const std::size_t index : cuts[i].part_indices) {
            if (index >= layout.parts.size()) continue;
            const PlacedPart& part = layout.parts[index];
            drawing.shapes.push_back(d::rect(at(part.x, part.y), at(part.x + part.length, part.y + part.width),
                                             SheetColour{d::finished_green, 90}, std::nullopt, 0));
        }
    }

    // Cuts are numbered from 1: k = 0 means none started and outlines nothing, and the test also
    // keeps cuts[k - 1] in range.
    if (k >= 1 && k <= cuts.size()) {
        const CutRect& piece = cuts[k - 1].piece;
        drawing.shapes.push_back(
            d::rect(at(piece.x0, piece.y0), at(piece.x1, piece.y1), std::nullopt, SheetColour{d::machine_blue}, 2.5f));
    }

    for (std::size_t i = 1; i <= cuts.size(); ++i) {
        const SawCut& cut = cuts[i - 1];
        const bool current = i == k;
        // With k = 0 no cut is grey; otherwise the cuts before k are grey, and k and the following
        // ones red.
        const std::uint32_t colour = i < k ? d::cut_done : d::cut_red;
        SheetShape line;
        line.kind = SheetShape::Kind::Line;
        line.a = at(cut.line[0], cut.line[1]);
        line.b = at(cut.line[2], cut.line[3]);
        line.stroke = SheetColour{colour};
        line.stroke_width = current ? 3.5f : 1.0f;
        drawing.shapes.push_back(line);

        const bool vertical = std::abs(cut.line[0] - cut.line[2]) < 1e-9;
        // The bubble sits 10, 13, 16, then again 10 points along its cut from the start, so
        // consecutive cuts that start close together do not hide each other's number.
        const float offset = 10.0f + 3.0f * static_cast<float>((i - 1) % 3);
        const float r = current ? 10.0f : 8.0f;
        Vec2f centre = line.a;
        (vertical ? centre.y : centre.x) += offset;
        // A cut starting on the sheet's edge would have its bubble overlap the border; the limit
        // is the radius plus 1 point for its outline.
        centre.x = d::keep_within(centre.x, r + 1, drawing.area.x - r - 1);
        centre.y = d::keep_within(centre.y, r + 1, drawing.area.y - r - 1);
        SheetShape bubble;
        bubble.kind = SheetShape::Kind::Circle;
        bubble.a = centre;
        bubble.size = r;
        bubble.fill = SheetColour{current ? d::cut_red : d::white};
        bubble.stroke = SheetColour{colour};
        bubble.stroke_width = 1.0f;
        drawing.shapes.push_back(bubble);
        drawing.shapes.push_back(d::text(centre, current ? 12 : 10, current ? d::white : colour, std::to_string(i)));
    }

    if (hovered != nullptr) {
        const std::string turned =
            hovered->rotated ? std::string(translate(" (tournée 90°)", current_language())) : std::string();
        drawing.hover = translate_and_fill("{} — {}\n#{} : {} × {} mm{}\nposition {} ; {}",
                                           {hovered->cabinet, hovered->name, hovered->label,
                                            tenth_mm_text(hovered->length), tenth_mm_text(hovered->width), turned,
                                            tenth_mm_text(hovered->x), tenth_mm_text(hovered->y)});
    }
    return drawing;
}

}  // namespace vq
