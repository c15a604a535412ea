/*
 * Draws one landscape page for one sheet layout: the scaled plan with its parts, offcuts, saw cuts
 * and dimensions, then the share of the sheet used, the parts table and the cutting sequence.
 * `plan_scale` fixes a single factor that `SheetMap` applies to all sheet positions, and the
 * helpers gather shapes in one item list that is put on the page in one go. The saw cuts are
 * planned once, and the same list serves the red lines, their numbers and the written sequence, so
 * the numbers agree.
 */
#include "i18n/placeholders.h"
#include "export/documents/cutting_plan_sheet_page.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "export/documents/document_text.h"
#include "export/documents/saw_cut_sequence.h"
#include "export/pdf/flow.h"
#include "export/pdf/table.h"
#include "export/pdf/vector_drawing.h"
#include "i18n/counts.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "format/language.h"
#include "nesting/saw_cut.h"
#include "project/core_error.h"

namespace vq {

namespace sheet_page {

using pdf::DrawItem;
using pdf::LineStyle;
using pdf::PdfFont;
using pdf::TextAlign;

// Where the sheet's top-left corner lies in the drawing.
constexpr double origin_x = 26;
constexpr double origin_y = 22;
// Saw cuts beyond this count are drawn without their numbers.
constexpr std::size_t numbered_cuts_limit = 80;

const Rgb black{0, 0, 0};
const Rgb grey{0.45f, 0.45f, 0.45f};
const Rgb saw_red{0.85f, 0.1f, 0.1f};

// The drawing's mapping of sheet millimetres to points.
struct SheetMap {
    // Points per millimetre, the same on both axes so that the parts keep their proportions.
    double s = 0;
    double x(double mm) const { return origin_x + mm * s; }
    double y(double mm) const { return origin_y + mm * s; }
};

// Without a fill the rectangle is an outline alone, which is how the sheet's edge is drawn again
// over the parts.
void push_rect(std::vector<DrawItem>& items, double x0, double y0, double x1, double y1, std::optional<Rgb> fill,
               const Rgb& outline, std::uint8_t style) {
    DrawItem::Polyline rect;
    rect.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    rect.fill = fill;
    rect.colour = outline;
    rect.closed = true;
    rect.style = style;
    items.push_back({std::move(rect)});
}

void push_text(std::vector<DrawItem>& items, std::string text, double x, double y, double size, PdfFont font,
               const Rgb& colour, bool vertical, TextAlign align = TextAlign::Centre) {
    items.push_back({DrawItem::Text{std::move(text), x, y, size, colour, font, vertical, align}});
}

void push_line(std::vector<DrawItem>& items, double x1, double y1, double x2, double y2, const Rgb& colour,
               LineStyle style) {
    items.push_back({DrawItem::Line{x1, y1, x2, y2, colour, style}});
}

// The mark of a part, with its size when there is room: across the part,
// else along it, else small.
void push_part_label(std::vector<DrawItem>& items, const PlacedPart& part, const SheetMap& map) {
    // Length runs along the sheet's x axis and width along its y axis, as the part is placed. A
    // turned part thus shows its placed size here, while the parts table gives its own length and
    // width.
    const double w = part.length * map.s;
    const double v = part.width * map.s;
    const double cx = map.x(part.x) + w / 2;
    const double cy = map.y(part.y) + v / 2;
    const double label_width = pdf::text_width(PdfFont::Bold, 8, part.label);
    const std::string size_text = format_number(part.length) + " × " + format_number(part.width);
    const double size_width = pdf::text_width(PdfFont::Regular, 6.5, size_text);

    if (v >= 11 && w >= label_width + 4) {
        // Two lines need 22 pt of height, the mark alone 11. At 0.2 pt per mm a part of 600 × 100
        // mm is 120 × 20 pt and gets its mark alone; at 600 × 120 mm it is 24 pt high and shows
        // its size too, if that fits the length.
        if (v >= 22 && w >= size_width + 4) {
            push_text(items, part.label, cx, cy - 1, 8, PdfFont::Bold, black, false);
            push_text(items, size_text, cx, cy + 8, 6.5, PdfFont::Regular, black, false);
        } else {
            push_text(items, part.label, cx, cy + 3, 8, PdfFont::Bold, black, false);
        }
    } else if (w >= 10 && v >= label_width + 4) {
        const bool with_size = w >= 20 && v >= size_width + 4;
        const double size = with_size ? 6.5 : 7;
        // Vertical text is shifted sideways by 0.36 of its size so that the letters, not their
        // baseline, sit on the part's middle line. The horizontal case below does the same
        // downwards with 0.35.
        push_text(items, with_size ? part.label + "  " + size_text : part.label, cx + 0.36 * size, cy, size,
                  PdfFont::Bold, black, true);
    } else {
        // The last resort is written even where it overflows, so that no part goes unmarked. The
        // size is 0.8 of the short side held between 4 and 6 pt: a strip 6 pt wide gets 4.8, one
        // of 3 pt gets 4. The text runs along the longer side.
        const double f = std::min(std::max(0.8 * std::min(w, v), 4.0), 6.0);
        if (w >= v) {
            push_text(items, part.label, cx, cy + 0.35 * f, f, PdfFont::Bold, black, false);
        } else {
            push_text(items, part.label, cx + 0.36 * f, cy, f, PdfFont::Bold, black, true);
        }
    }
}

// `line` holds x and y of one end, then x and y of the other; the cut is vertical when both x
// agree within a hair of rounding.
bool is_vertical(const SawCut& cut) { return std::abs(cut.line[0] - cut.line[2]) < 1e-9; }

// A cut number's disc on the drawing.
struct CutDisc {
    double x = 0;
    double y = 0;
    double r = 0;
};

// Discs that just touch count as meeting, so a placed neighbour at exactly the sum of the radii
// still makes the disc move.
bool discs_meet(const CutDisc& a, const CutDisc& b) { return std::hypot(a.x - b.x, a.y - b.y) <= a.r + b.r; }

// Two cuts may start on one point (a strip's cross cut where the next strip's
// begins): the later disc then moves on along its own cut, away from its
// first end, until it stands 1 pt clear of the discs placed before it. It
// stays where it was when its cut ends first.
CutDisc clear_of_placed(CutDisc disc, const SawCut& cut, const SheetMap& map, std::span<const CutDisc> placed) {
    const bool vertical = is_vertical(cut);
    const auto& [x0, y0, x1, y1] = cut.line;
    // The far end of the cut in drawing points, the limit beyond which a moved disc would no
    // longer stand on its cut.
    const double end = vertical ? map.y(std::max(y0, y1)) : map.x(std::max(x0, x1));
    CutDisc moved = disc;
    // Each move goes strictly forward and past the disc that was met, so none is met twice and one
    // round more than there are discs is enough. The bound also guarantees that the loop ends.
    for (std::size_t round = 0; round <= placed.size(); ++round) {
        const auto met = std::ranges::find_if(placed, [&](const CutDisc& other) { return discs_meet(moved, other); });
        if (met == placed.end()) return moved;
        // Pythagoras gives the nearest clear place on the cut. Two discs of radius 4.6 on one line
        // have a reach of 10.2 and nothing across, so the later one lands 10.2 pt beyond the
        // other. `max` keeps a negative difference out of the square root.
        const double reach = moved.r + met->r + 1;
        const double across = vertical ? met->x - moved.x : met->y - moved.y;
        const double along = (vertical ? met->y : met->x) + std::sqrt(std::max(reach * reach - across * across, 0.0));
        if (along > end) return disc;
        (vertical ? moved.y : moved.x) = along;
    }
    return disc;
}

void push_cut_number(std::vector<DrawItem>& items, const SawCut& cut, const SheetMap& map,
                     std::vector<CutDisc>& placed) {
    const auto& [x0, y0, x1, y1] = cut.line;
    double cx = 0;
    double cy = 0;
    // Cuts of level 0 carry their number at mid-length; the others carry it 7 pt from their first
    // end, near where they start.
    if (cut.level == 0) {
        cx = is_vertical(cut) ? map.x(x0) : map.x((x0 + x1) / 2);
        cy = is_vertical(cut) ? map.y((y0 + y1) / 2) : map.y(y0);
    } else if (is_vertical(cut)) {
        cx = map.x(x0);
        cy = map.y(std::min(y0, y1)) + 7;
    } else {
        cx = map.x(std::min(x0, x1)) + 7;
        cy = map.y(y0);
    }
    const std::string number = std::to_string(cut.number);
    // The disc grows with its number: half the text width and 1.5 pt of border, but at least 4.6
    // pt.
    const double r = std::max(4.6, pdf::text_width(PdfFont::Bold, 5.5, number) / 2 + 1.5);
    const CutDisc disc = clear_of_placed({cx, cy, r}, cut, map, placed);
    // The final place is recorded, moved or not, because the discs after it have to keep clear of
    // where it really stands.
    placed.push_back(disc);
    items.push_back({DrawItem::Circle{Rgb{1, 1, 1}, disc.x, disc.y, r, saw_red, pdf::style_byte(LineStyle::Thin)}});
    push_text(items, number, disc.x, disc.y + 2, 5.5, PdfFont::Bold, saw_red, false);
}

std::string legend_text(bool numbered, const NestingSettings& settings, bool trimmed) {
    const std::string kerf = format_number(settings.kerf);
    const std::string trim = format_number(settings.trim);
    // Without numbers on the drawing the legend must not speak of an order of cutting, so it gives
    // the kerf and the trim alone, whatever the saw's direction.
    if (!numbered) return translate_and_fill("Trait de scie ({} mm) ; rognage des bords {} mm.", {kerf, trim});
    if (settings.scie == SawDirection::Horizontale) {
        // Without a trim (none set, or a stock offcut cut as it is) the first
        // four cuts already part pieces: the legend must not send them to the edges.
        if (!trimmed) return translate_and_fill("Trait de scie ({} mm), numéro = ordre de coupe.", {kerf});
        return translate_and_fill("Trait de scie ({} mm), numéro = ordre de coupe ; 1 à 4 : rognage des bords ({} mm).",
                                  {kerf, trim});
    }
    return translate_and_fill(
        "Trait de scie ({} mm), numéro = ordre de coupe ; bas du plan = bord sur l'appui, gauche = butée.", {kerf});
}

// The parts table's rows: parts of one entry together, top to bottom, then
// left to right, positions compared in whole tenths of a millimetre.
std::vector<pdf::TableRow> part_rows(const SheetLayout& layout) {
    // Pointers are sorted instead of parts, which leaves the layout itself in its order; they are
    // valid as long as the layout is.
    std::vector<const PlacedPart*> parts;
    parts.reserve(layout.parts.size());
    for (const PlacedPart& p : layout.parts) parts.push_back(&p);
    // Comparing truncated values instead of testing for a small difference keeps the ordering
    // consistent, as the sort requires. 12.31 and 12.38 both become 123, so these two parts rank
    // by x; parts equal in everything keep the layout's order.
    const auto tenths = [](double mm) { return std::trunc(mm * 10); };
    std::stable_sort(parts.begin(), parts.end(), [&](const PlacedPart* a, const PlacedPart* b) {
        if (a->row != b->row) return a->row < b->row;
        if (tenths(a->y) != tenths(b->y)) return tenths(a->y) < tenths(b->y);
        return tenths(a->x) < tenths(b->x);
    });
    const std::string turned = document_text("tournée 90°");
    const std::string along = document_text("sens du panneau");
    std::vector<pdf::TableRow> rows;
    rows.reserve(parts.size());
    for (const PlacedPart* p : parts) {
        // For a turned part the two sides are swapped back: placed as 400 × 700 it is listed with
        // length 700 and width 400. The positions stay those on the sheet.
        rows.push_back({p->label, p->cabinet, p->name, format_number(p->rotated ? p->width : p->length),
                        format_number(p->rotated ? p->length : p->width), p->rotated ? turned : along,
                        format_number(p->x), format_number(p->y)});
    }
    return rows;
}

}  // namespace sheet_page

// The largest scale at which the sheet fits both the page's content width, less 30 pt, and a
// height of 380 pt. A sheet 1900 mm wide allows 0.2 pt per mm across; the lower of the two factors
// wins.
double plan_scale(double page_width, double margin_left, double sheet_length, double sheet_width) {
    const double along = (page_width - 2 * margin_left - 30) / sheet_length;
    const double across = 380 / sheet_width;
    // A sheet side of zero makes its factor infinite, and a negative one makes it negative; such a
    // side is ignored. If neither side is usable the scale is 0 and the plan shrinks to a point
    // instead of spreading infinite coordinates.
    const auto usable = [](double s) { return std::isfinite(s) && s > 0; };
    if (usable(along) && usable(across)) return std::min(along, across);
    if (usable(along)) return along;
    if (usable(across)) return across;
    return 0;
}

// Steps the hue by the golden ratio's fraction, so neighbouring indices get clearly different
// colours without knowing how many there are. The same index gives the same colour on every sheet.
// Index 0 has hue 0 and softens to (0.95, 0.55, 0.55); index 1 has hue 0.618, falls in sector 3
// and comes out a light blue.
Rgb part_fill_colour(std::uint64_t source_index) {
    const double k = static_cast<double>(source_index) * 0.61803398875;
    const double h = k - std::floor(k);
    const double t = 6 * h;
    const int i = static_cast<int>(t);
    const double f = t - i;
    // These starting values are the colour of the sixth sector, which the default case leaves
    // untouched.
    double r = 1;
    double g = 0;
    double b = 1 - f;
    switch (i) {
        case 0:
            r = 1, g = f, b = 0;
            break;
        case 1:
            r = 1 - f, g = 1, b = 0;
            break;
        case 2:
            r = 0, g = 1, b = f;
            break;
        case 3:
            r = 0, g = 1 - f, b = 1;
            break;
        case 4:
            r = f, g = 0, b = 1;
            break;
        default:
            break;
    }
    // Maps 0 to 0.55 and 1 to 0.95, pale enough for the black marks written on the parts.
    const auto soften = [](double c) { return static_cast<float>(0.55 + 0.4 * c); };
    return Rgb{soften(r), soften(g), soften(b)};
}

void cutting_plan_sheet_page(pdf::PdfDocument& document, const NestingResult& plan, std::size_t layout_index,
                             const SheetLayout& layout, std::uint32_t identical_sheets,
                             const NestingSettings& settings) {
    using namespace sheet_page;
    pdf::flow_new_page(document, pdf::a4_long_side, pdf::a4_short_side);

    const std::string repeat =
        identical_sheets > 1 ? translate_and_fill(" (× {} panneaux identiques)", {std::to_string(identical_sheets)})
                             : std::string();
    pdf::flow_heading(document,
                      translate_and_fill("{} — plan {}{} — {} × {} mm, ép. {} mm",
                                         {translate_compound(plan.material, current_language()),
                                          std::to_string(layout_index + 1), repeat, format_number(plan.sheet_length),
                                          format_number(plan.sheet_width), format_number(plan.thickness)}));

    // The scale reads the page width, so it has to follow the opening of the landscape page.
    const SheetMap map{plan_scale(document.page_width, document.margin_left, plan.sheet_length, plan.sheet_width)};
    const double length_pt = plan.sheet_length * map.s;
    const double width_pt = plan.sheet_width * map.s;
    std::vector<DrawItem> items;

    // Background, offcuts, parts, edge, cuts and numbers are pushed from the bottom layer up.
    // Changing the order would let the fills hide the lines and marks.
    push_rect(items, origin_x, origin_y, origin_x + length_pt, origin_y + width_pt, Rgb{0.95f, 0.95f, 0.95f}, black,
              pdf::no_outline);
    for (const OffcutRect& o : layout.offcuts) {
        push_rect(items, map.x(o.x), map.y(o.y), map.x(o.x + o.length), map.y(o.y + o.width), Rgb{0.9f, 0.9f, 0.9f},
                  grey, pdf::style_byte(LineStyle::Thin));
        // The offcut's size is written only where the rectangle is over 60 pt long and 12 pt high
        // on the drawing; smaller ones stay without text.
        if (o.length * map.s > 60 && o.width * map.s > 12) {
            push_text(items, translate_and_fill("chute {} × {}", {format_number(o.length), format_number(o.width)}),
                      map.x(o.x + o.length / 2), map.y(o.y + o.width / 2) + 3, 7, PdfFont::Regular, grey, false);
        }
    }
    for (const PlacedPart& p : layout.parts) {
        push_rect(items, map.x(p.x), map.y(p.y), map.x(p.x) + p.length * map.s, map.y(p.y) + p.width * map.s,
                  part_fill_colour(p.row), black, pdf::style_byte(LineStyle::Thin));
        push_part_label(items, p, map);
    }
    push_rect(items, origin_x, origin_y, origin_x + length_pt, origin_y + width_pt, std::nullopt, black,
              pdf::style_byte(LineStyle::Solid));

    // Exact comparison is meant: a sheet taken whole carries the same values in both pairs. It
    // then gets a trim of 0 whatever the settings say, and the legend drops its mention of the
    // edges.
    const bool untrimmed = plan.usable_length == plan.sheet_length && plan.usable_width == plan.sheet_width;
    const std::vector<SawCut> cuts = plan_sheet_cuts(layout, plan.sheet_length, plan.sheet_width,
                                                     untrimmed ? 0 : settings.trim, settings.kerf, settings.scie);
    for (const SawCut& cut : cuts) {
        push_line(items, map.x(cut.line[0]), map.y(cut.line[1]), map.x(cut.line[2]), map.y(cut.line[3]), saw_red,
                  LineStyle::LongDashDot);
    }
    const bool numbered = cuts.size() <= numbered_cuts_limit;
    if (numbered) {
        std::vector<CutDisc> placed;
        placed.reserve(cuts.size());
        for (const SawCut& cut : cuts) push_cut_number(items, cut, map, placed);
    }

    pdf::push_dimension(items, origin_x, origin_y, origin_x + length_pt, origin_y, 12, format_number(plan.sheet_length),
                        8, PdfFont::Bold);
    pdf::push_dimension(items, origin_x, origin_y + width_pt, origin_x, origin_y, 12, format_number(plan.sheet_width),
                        8, PdfFont::Bold);

    const double legend_y = origin_y + width_pt + 16;
    push_line(items, origin_x, legend_y - 3, origin_x + 30, legend_y - 3, saw_red, LineStyle::LongDashDot);
    const std::string legend = legend_text(numbered, settings, !untrimmed && settings.trim > 0);
    // The second legend entry stands at least 330 pt in, further when the first is long. The first
    // text begins 36 pt after the origin, so the 52 leaves a gap of 16: a text 300 pt wide puts
    // the next line sample at 352.
    const double dimension_x = origin_x + std::max(330.0, pdf::text_width(PdfFont::Regular, 7.5, legend) + 52);
    push_text(items, legend, 62, legend_y, 7.5, PdfFont::Regular, black, false, TextAlign::Left);
    push_line(items, dimension_x, legend_y - 3, dimension_x + 30, legend_y - 3, Rgb{0.15f, 0.15f, 0.15f},
              LineStyle::Thin);
    push_text(items, document_text("Ligne de cote (mm)"), dimension_x + 36, legend_y, 7.5, PdfFont::Regular, black,
              false, TextAlign::Left);

    pdf::page_draw_items(items, document.current, document.margin_left, document.cursor_y);
    // The cursor passes the drawing and its legend, whose baseline lies 16 pt under the sheet; 14
    // pt remain before the paragraph.
    document.cursor_y += origin_y + width_pt + 30;

    double used_area = 0;
    for (const PlacedPart& p : layout.parts) used_area += p.length * p.width;
    // Measured against the whole sheet, trimmed edges included: parts of 4,347,000 mm² on a sheet
    // of 2800 × 2070 mm give 75.0 %.
    const double fill = 100 * used_area / (plan.sheet_length * plan.sheet_width);
    pdf::flow_paragraph(
        document,
        translate_and_fill(
            "{} · {} % du panneau utilisé",
            {count_with_noun(static_cast<double>(layout.parts.size()), document_text("pièce")), format_fixed(fill, 1)}),
        9);

    const std::vector<pdf::TableColumn> columns{
        {document_text("Repère"), 44, 0},
        {document_text("Meuble"), 150, 0},
        {document_text("Pièce"), 200, 0},
        {document_text("Longueur"), 70, 1},
        {document_text("Largeur"), 70, 1},
        {document_text("Sens"), 80, 0},
        {"X", 50, 1},
        {"Y", 50, 1},
    };
    pdf::flow_table(document, columns, part_rows(layout), {});

    // Handed the very cuts drawn above, not planned afresh, so that a number in the sequence is
    // the number on the plan.
    saw_cut_sequence(document, plan, layout, cuts, settings);
}

}  // namespace vq
