/*
 * Draws what surrounds a face view's outline: coordinate chains, overall dimensions, the origin
 * mark and the edge direction names. Part coordinates start at the outline's lower left corner
 * with Y upwards, while page y grows downwards, so each conversion flips Y. Chain values become
 * page positions, spread_positions moves them apart, and leaders join each true position to its
 * shifted label. Direction names go inside the outline where label_fits finds room among the
 * occupied boxes handed in. On face 2 the Gauche and Droite sides swap places, which every choice
 * of a left or right edge here takes into account.
 */
#include "export/documents/face_view_labels.h"

#include <cmath>
#include <string>
#include <utility>

#include "export/documents/document_text.h"
#include "export/documents/part_sheet.h"
#include "export/documents/sheet_marks.h"
#include "export/pdf/font_metrics.h"
#include "format/lengths.h"
#include "format/unicode.h"

namespace vq {

namespace face_view_labels {

using pdf::DrawItem;
using pdf::LineStyle;
using pdf::PdfFont;
using pdf::TextAlign;

// The text in capitals, for the letters the page fonts can show.
std::string upper_case(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        // Latin-1 small letters sit 0x20 above their capitals, so é (0xE9) becomes É (0xC9); 0xF7
        // is the division sign and is left out. The four letters after that have capitals at other
        // distances and need their own cases. Anything else, ß included, passes unchanged.
        char32_t c = cp.value;
        if (c >= U'a' && c <= U'z')
            c -= 0x20;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c -= 0x20;
        else if (c == U'ÿ')
            c = U'Ÿ';
        else if (c == U'œ')
            c = U'Œ';
        else if (c == U'š')
            c = U'Š';
        else if (c == U'ž')
            c = U'Ž';
        // A valid code point from 0x80 up takes at least two bytes in UTF-8, so size 1 with such a
        // value marks a broken byte. It is copied raw from the input, not from c, which may
        // already have been shifted.
        if (cp.size == 1 && cp.value >= 0x80)
            out.append(text.substr(0, 1));  // a malformed byte stays
        else
            append_utf8(out, c);
        text.remove_prefix(cp.size);
    }
    return out;
}

// In the polygon or on its boundary; points are (X, Y).
bool in_shape(std::span<const Point2> shape, Point2 p) {
    const std::size_t n = shape.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point2 a = shape[i];
        const Point2 b = shape[(i + 1) % n];
        // The cross product is near zero when p lies on the line through a and b; the range checks
        // then confine it to the segment itself. Boundary points are settled here because the
        // crossing count below may put them on either side.
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::fabs(cross) < 1e-9 && p.x >= std::min(a.x, b.x) - 1e-9 && p.x <= std::max(a.x, b.x) + 1e-9 &&
            p.y >= std::min(a.y, b.y) - 1e-9 && p.y <= std::max(a.y, b.y) + 1e-9)
            return true;
    }
    // Even-odd rule: count the edges crossed by a ray from p towards larger y; an odd count means
    // inside. An empty shape gives false.
    bool inside = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Point2 a = shape[i];
        const Point2 b = shape[(i + 1) % n];
        // Skips edges that do not straddle p.x. This also drops edges with a.x equal to b.x, so
        // the division below never has a zero divisor, and the one-sided comparison counts a
        // corner shared by two edges consistently.
        if ((a.x > p.x) == (b.x > p.x)) continue;
        const double y_cross = a.y + (p.x - a.x) * (b.y - a.y) / (b.x - a.x);
        if (y_cross > p.y) inside = !inside;
    }
    return inside;
}

DrawItem thin_line(double x1, double y1, double x2, double y2, const Rgb& colour) {
    return {DrawItem::Line{x1, y1, x2, y2, colour, LineStyle::Thin}};
}

// A band counts as present as soon as its name is set, even to an empty string. The arrays in info
// are indexed by the value of PartSide.
bool banded(const PieceSheetInfo& info, PartSide side) {
    return info.edge_bands[static_cast<std::size_t>(side)].band_name.has_value();
}

// Expects xs in ascending order, measured from the view's left edge: nothing is mirrored here for
// face 2.
void push_x_chain(std::vector<DrawItem>& items, const PieceSheetInfo& info, const FaceViewFrame& f,
                  const std::vector<double>& xs) {
    if (xs.empty()) return;
    const double y0 = banded(info, PartSide::Haut) ? f.y - 4.4 : f.y - 0.5;
    std::vector<double> p;
    p.reserve(xs.size());
    for (const double v : xs) p.push_back(f.x + v * f.s);
    // Labels may run 40 beyond the outline on both sides. A view drawn 100 wide thus offers 180,
    // enough for 22 values (21 gaps of 8.2 make 172.2) but not for 23 (180.4); then one note
    // pointing to the table replaces the whole chain.
    const auto q = spread_positions(p, f.x - 40, f.right() + 40);
    if (!q) {
        items.push_back(sheet_text(document_text("cotes X : voir le tableau"), f.x + f.width * f.s / 2, y0 - 8, 7,
                                  PdfFont::Regular, sheet_grey35, TextAlign::Centre, false));
        return;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double qi = (*q)[i];
        // Three strokes per value: a tick at the true position, a slanted leader to the spread
        // position, and a short end below the label.
        items.push_back(thin_line(p[i], y0 - 1, p[i], y0 - 4, sheet_dark_grey));
        items.push_back(thin_line(p[i], y0 - 4, qi, y0 - 12, sheet_grey45));
        items.push_back(thin_line(qi, y0 - 12, qi, y0 - 15, sheet_grey45));
        std::string value = format_rounded_length(xs[i]);
        const double w = pdf::text_width(PdfFont::Regular, 7, value);
        // Vertical text is centred on its y, as text_item_box assumes, so half the width is taken
        // off to make every label end at y0 - 17 whatever its length. The x shift moves the
        // baseline right because the glyphs rise to the left of it.
        items.push_back(sheet_text(std::move(value), qi + 2.52, y0 - 17 - w / 2, 7, PdfFont::Regular, sheet_dark_grey,
                                  TextAlign::Left, true));
    }
}

void push_y_chain(std::vector<DrawItem>& items, const PieceSheetInfo& info, const FaceViewFrame& f,
                  const std::vector<double>& ys) {
    if (ys.empty()) return;
    const bool right_banded = banded(info, f.face2 ? PartSide::Gauche : PartSide::Droite);
    const double x0 = right_banded ? f.right() + 4.4 : f.right() + 0.5;
    // Reversed because large Y lies high on the page and spread_positions needs ascending input.
    // With f.y 200, length 100 and scale 0.5, the values 80 and 20 land at 210 and 240. Labels
    // below must read from values, not ys, to stay paired with p and q.
    std::vector<double> values(ys.rbegin(), ys.rend());
    std::vector<double> p;
    p.reserve(values.size());
    for (const double v : values) p.push_back(f.y + (f.length - v) * f.s);
    const auto q = spread_positions(p, f.y - 12, f.bottom() + 12);
    if (!q) {
        items.push_back(sheet_text(document_text("cotes Y : voir le tableau"), x0 + 12, f.y + f.length * f.s / 2, 7,
                                  PdfFont::Regular, sheet_grey35, TextAlign::Left, true));
        return;
    }
    for (std::size_t j = 0; j < p.size(); ++j) {
        const double qj = (*q)[j];
        items.push_back(thin_line(x0 + 1, p[j], x0 + 4, p[j], sheet_dark_grey));
        items.push_back(thin_line(x0 + 4, p[j], x0 + 13, qj, sheet_grey45));
        items.push_back(thin_line(x0 + 13, qj, x0 + 16, qj, sheet_grey45));
        items.push_back(sheet_text(format_rounded_length(values[j]), x0 + 18, qj + 2.45, 7, PdfFont::Regular,
                                  sheet_dark_grey, TextAlign::Left, false));
    }
}

}  // namespace face_view_labels

// Boxes are left, top, right, bottom in page coordinates. Boxes that merely touch count as
// meeting.
bool boxes_meet(const LabelBox& a, const LabelBox& b) {
    return !(a[0] > b[2] || b[0] > a[2] || a[1] > b[3] || b[1] > a[3]);
}

LabelBox text_item_box(const pdf::DrawItem::Text& text) {
    const double w = pdf::text_width(text.font, text.size, text.text);
    const double ascent = pdf::width_from_units(pdf::font_ascent_units, text.size);
    const double descent = pdf::width_from_units(pdf::font_descent_units, text.size);
    // Vertical text reads upwards, so its ascent extends to the left of x and its descent to the
    // right; the alignment plays no part.
    if (text.vertical) return {text.x - ascent, text.y - w / 2, text.x + descent, text.y + w / 2};
    const double start = text.align == pdf::TextAlign::Centre  ? text.x - w / 2
                         : text.align == pdf::TextAlign::Right ? text.x - w
                                                          : text.x;
    return {start, text.y - ascent, start + w, text.y + descent};
}

// True when the box meets no occupied box and its centre and four corners lie in the part's
// outline, boundary included.
bool label_fits(std::span<const LabelBox> boxes, const BuiltPart& part, const FaceViewFrame& frame,
                const LabelBox& box) {
    for (const LabelBox& occupied : boxes) {
        if (boxes_meet(box, occupied)) return false;
    }
    std::vector<Point2> shape;
    if (part.outline) {
        shape.reserve(part.outline->size());
        // The outline stores its pairs as (Y, X); they are swapped for in_shape. Without an
        // outline the part is its full rectangle.
        for (const auto& [a, b] : *part.outline) shape.push_back({b, a});
    } else {
        shape = {{0, 0}, {part.width, 0}, {part.width, part.length}, {0, part.length}};
    }
    if (shape.empty()) return false;
    const Point2 tests[5] = {{(box[0] + box[2]) / 2, (box[1] + box[3]) / 2},
                             {box[0], box[1]},
                             {box[2], box[3]},
                             {box[0], box[3]},
                             {box[2], box[1]}};
    for (const Point2& t : tests) {
        // Goes back from page to part coordinates. With frame.x 100, scale 0.5 and a part 600
        // wide, page x 150 gives 100 on face 1 and, mirrored, 500 on face 2. The scale must not be
        // zero.
        double fx = (t.x - frame.x) / frame.s;
        if (frame.face2) fx = part.width - fx;
        const double fy = part.length - (t.y - frame.y) / frame.s;
        if (!face_view_labels::in_shape(shape, {fx, fy})) return false;
    }
    return true;
}

// Moves ascending positions at least 8.2 apart within lo to hi, keeping their order and count so
// callers can match results by index. Gives nullopt when they cannot fit, and an empty list for
// empty input.
std::optional<std::vector<double>> spread_positions(std::span<const double> values, double lo, double hi) {
    constexpr double gap = 8.2;
    const std::size_t n = values.size();
    if (n == 0) return std::vector<double>{};
    // Written as a negated comparison so that NaN limits are refused too.
    if (!(static_cast<double>(n - 1) * gap <= hi - lo)) return std::nullopt;
    std::vector<double> q(values.begin(), values.end());
    const auto push_forwards = [&] {
        for (std::size_t i = 1; i < n; ++i) q[i] = std::max(q[i], q[i - 1] + gap);
    };
    // First push later positions up, then, if the last passes hi, pin it there and push back down.
    // For 10, 50, 52 with hi 55, the first pass gives 10, 50, 58.2 and the second 10, 46.8, 55.
    push_forwards();
    if (q.back() > hi) {
        q.back() = hi;
        for (std::size_t i = n - 1; i-- > 0;) q[i] = std::min(q[i], q[i + 1] - gap);
    }
    // Packing from lo cannot overrun hi again: the room check above guarantees that all the gaps
    // fit.
    if (q.front() < lo) {
        q.front() = lo;
        push_forwards();
    }
    return q;
}

void push_edge_direction_labels(std::vector<pdf::DrawItem>& items, const PieceSheetInfo& info, const BuiltPart& part,
                                const FaceViewFrame& frame, std::span<const LabelBox> occupied) {
    using namespace face_view_labels;
    const double cx = (frame.x + frame.right()) / 2;
    const double cy = (frame.y + frame.bottom()) / 2;
    const PartSide left = frame.face2 ? PartSide::Droite : PartSide::Gauche;
    const PartSide right = frame.face2 ? PartSide::Gauche : PartSide::Droite;
    // Sides in view order: top, bottom, left, right. The switch below places by this index, not by
    // PartSide, so the two must stay in step.
    const PartSide order[4] = {PartSide::Haut, PartSide::Bas, left, right};
    for (int k = 0; k < 4; ++k) {
        const std::string& direction = info.edge_directions[static_cast<std::size_t>(order[k])];
        if (direction.empty()) continue;
        std::string text = upper_case(direction);
        const double w = pdf::text_width(PdfFont::Regular, 6, text);
        LabelBox box{};
        double tx = 0;
        double ty = 0;
        bool vertical = true;
        TextAlign align = TextAlign::Left;
        switch (k) {
            case 0:
                box = {cx - w / 2, frame.y + 3, cx + w / 2, frame.y + 10};
                tx = cx;
                ty = frame.y + 9;
                vertical = false;
                align = TextAlign::Centre;
                break;
            case 1:
                box = {cx - w / 2, frame.bottom() - 9, cx + w / 2, frame.bottom() - 3};
                tx = cx;
                ty = frame.bottom() - 3.5;
                vertical = false;
                align = TextAlign::Centre;
                break;
            case 2:
                box = {frame.x + 3, cy - w / 2, frame.x + 9, cy + w / 2};
                tx = frame.x + 8;
                ty = cy;
                break;
            default:
                box = {frame.right() - 9, cy - w / 2, frame.right() - 3, cy + w / 2};
                tx = frame.right() - 3.5;
                ty = cy;
                break;
        }
        // A name without room is left out, not moved or shrunk.
        if (!label_fits(occupied, part, frame, box)) continue;
        items.push_back(sheet_text(std::move(text), tx, ty, 6, PdfFont::Regular, sheet_brown, align, vertical));
    }
}

void push_view_dimensions(std::vector<pdf::DrawItem>& items, const PieceSheetInfo& info, const FaceViewFrame& frame,
                          const ViewDims& dims) {
    using namespace face_view_labels;
    const double xr = frame.right();
    const double yb = frame.bottom();
    // The dot and the 0 mark the lower left corner, from which both chains are measured.
    items.push_back({DrawItem::Circle{sheet_black, frame.x, yb, 2.2, sheet_black, pdf::no_outline}});
    items.push_back(
        sheet_text("0", frame.x - 4, yb + 9, 7.5, PdfFont::Bold, sheet_black, TextAlign::Right, false));

    push_x_chain(items, info, frame, dims.xs);
    push_y_chain(items, info, frame, dims.ys);

    // The overall dimensions start beyond the edge band, if there is one, on the bottom and on
    // whichever side lies at the left of this view.
    const double below = banded(info, PartSide::Bas) ? 3.4 : 0;
    pdf::push_dimension(items, frame.x, yb + below, xr, yb + below, -16, format_rounded_length(frame.width),
                        8.5, PdfFont::Bold);
    const double beside = banded(info, frame.face2 ? PartSide::Droite : PartSide::Gauche) ? 3.4 : 0;
    pdf::push_dimension(items, frame.x - beside, yb, frame.x - beside, frame.y, 16,
                        format_rounded_length(frame.length), 8.5, PdfFont::Bold);
}

}  // namespace vq
