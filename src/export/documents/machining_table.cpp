/*
 * Puts one part's sheet into the document: the drawing is laid out for the room left under the
 * cursor, drawn over as many pages as it needs, then followed by the table of machining lines. The
 * layout also supplies the drill groups and areas the lines are made from, so the marks in the
 * table match those drawn. `document.cursor_y` ties the steps together: each one starts there and
 * moves it down, and a page break changes it, so anything computed from it earlier is out of date.
 */
#include "export/documents/machining_table.h"

#include <algorithm>
#include <array>
#include <string>

#include "export/documents/document_text.h"
#include "export/documents/part_sheet.h"
#include "export/documents/part_sheet_page.h"
#include "export/pdf/flow.h"
#include "export/pdf/page_drawing.h"
#include "export/pdf/vector_drawing.h"
#include "i18n/context.h"

namespace vq {

namespace machining_table_drawing {

using pdf::PdfDocument;
using pdf::PdfFont;

// Same order as `machining_line_cells` and `alignments`: the three are read with one index.
constexpr std::array<std::string_view, 9> titles{"Repère", "Usinage",    "Face",       "X",         "Y",
                                                   "Ø / dimensions", "Prof.", "Dans l'ép.", "Point coté"};
constexpr std::array<std::uint8_t, 9> alignments{0, 0, 0, 1, 1, 1, 1, 1, 0};

std::string column_title(std::size_t j) {
    // X and Y are coordinate names and stay untranslated.
    if (j == 3 || j == 4) return std::string(titles[j]);
    if (j == 2) return std::string(translate_in_context("usinage", titles[j]));  // the part's side, no view
    return document_text(titles[j]);
}

// The widest piece of a title cut at its spaces: the header band wraps the rest.
double widest_word(std::string_view title) {
    double widest = 0;
    std::size_t at = 0;
    // The `<=` lets an empty title make one pass; after the last word `at` is one past the size,
    // which ends the loop.
    while (at <= title.size()) {
        std::size_t end = title.find(' ', at);
        if (end == std::string_view::npos) end = title.size();
        widest = std::max(widest, pdf::text_width(PdfFont::Bold, 8.5, title.substr(at, end - at)));
        at = end + 1;
    }
    return widest;
}

// Copies the texts, so the cells do not depend on the line they came from.
std::array<std::string, 9> row_cells(const MachiningLine& line) {
    const auto cells = machining_line_cells(line);
    std::array<std::string, 9> out;
    for (std::size_t j = 0; j < 9; ++j) out[j] = std::string(cells[j]);
    return out;
}

double room_bottom(const PdfDocument& document) { return document.page_height - document.margin_bottom; }

double content_width(const PdfDocument& document) { return document.page_width - 2 * document.margin_left; }

// Room kept under the drawing for the start of the table: 14 for each operation up to four, plus
// 30. One operation keeps 44, four or more keep 86, and a part without machining keeps nothing.
double reserve_for_table(const BuiltPart& part) {
    const std::size_t n = part.machining.size();
    return n == 0 ? 0 : 14 * static_cast<double>(std::min<std::size_t>(n, 4)) + 30;
}

PieceSheetLayout layout_at_cursor(const PdfDocument& document, const PieceSheetInfo& info, const BuiltPart& part) {
    // The drawing gets at least 360 even when less room is left: 400 free with four operations
    // would give 314, so 360 is used. The layout can then pass the bottom of the page, which
    // `draw_sheet_layout` handles by cutting it.
    const double height =
        std::max(room_bottom(document) - document.cursor_y - reserve_for_table(part), 360.0);
    return piece_sheet_page(info, part, content_width(document), height);
}

}  // namespace machining_table_drawing

// Each column is as wide as its longest cell or title word, plus 7, except the operation column,
// which takes what remains of the content width.
std::vector<pdf::TableColumn> machining_table_columns(std::span<const MachiningLine> lines, double content_width) {
    using namespace machining_table_drawing;
    std::vector<pdf::TableColumn> columns;
    for (std::size_t j = 0; j < 9; ++j) {
        std::string title = column_title(j);
        double widest = widest_word(title);
        for (const MachiningLine& line : lines)
            widest = std::max(widest, pdf::text_width(PdfFont::Regular, 8.5, machining_line_cells(line)[j]));
        columns.push_back({std::move(title), widest + 6 + 1, alignments[j]});
    }
    double others = 0;
    for (std::size_t j = 0; j < 9; ++j)
        if (j != 1) others += columns[j].width;
    // With a content width of 520 and other columns totalling 400, the operation gets 120. With
    // others at 500 it gets its minimum of 60, the sum is 560, and every column is scaled by 520 /
    // 560. The measured width of this column is not used.
    columns[1].width = std::max(content_width - others, 60.0);
    const double sum = others + columns[1].width;
    if (sum > content_width && sum > 0) {
        for (pdf::TableColumn& c : columns) c.width *= content_width / sum;
    }
    return columns;
}

// Draws the items in runs, one per page, cutting only at the layout's breaks. It relies on the
// breaks being in ascending order, both in `y` and in `item`.
void draw_sheet_layout(pdf::PdfDocument& document, const PieceSheetLayout& layout) {
    const double bottom = machining_table_drawing::room_bottom(document);
    std::size_t first = 0;
    double top = 0;  // the drawing's y placed at the cursor
    for (;;) {
        // Shifts the drawing so that its `top` lands on the cursor. With the cursor at 40, the
        // bottom at 800, a height of 1000 and breaks at 300, 700 and 900, the first page is cut at
        // 700 (740 fits, 940 does not). If the next page also starts at 40, the offset is -660,
        // the drawing ends at 340 and the cursor is left at 346.
        const double offset = document.cursor_y - top;
        const std::span<const pdf::DrawItem> items(layout.items);
        if (offset + layout.height <= bottom) {
            pdf::page_draw_items(items.subspan(first), document.current, document.margin_left, offset);
            document.cursor_y = offset + layout.height + 6;
            return;
        }
        // The lowest cut that fits, else the first one below this page's top.
        const SheetBreak* cut = nullptr;
        for (const SheetBreak& b : layout.breaks) {
            // Skipping breaks at or before `first` makes every cut advance, so no page is empty of
            // items and the loop ends.
            if (b.item <= first) continue;
            if (cut != nullptr && offset + b.y > bottom) break;
            cut = &b;
        }
        // No break is left to cut at, so the rest is drawn in one piece even if it passes the
        // bottom.
        if (cut == nullptr) {
            pdf::page_draw_items(items.subspan(first), document.current, document.margin_left, offset);
            document.cursor_y = offset + layout.height + 6;
            return;
        }
        pdf::page_draw_items(items.subspan(first, cut->item - first), document.current, document.margin_left,
                             offset);
        pdf::flow_break_page(document);
        first = cut->item;
        top = cut->y;
    }
}

void machining_table(pdf::PdfDocument& document, const PieceSheetInfo& info, const BuiltPart& part) {
    using namespace machining_table_drawing;
    PieceSheetLayout layout = layout_at_cursor(document, info, part);
    // A sheet begun low on a page whose drawing down to its legend would not
    // fit there starts on the next page.
    if (document.cursor_y > document.margin_top && !layout.breaks.empty() &&
        document.cursor_y + layout.breaks.front().y > room_bottom(document)) {
        pdf::flow_break_page(document);
        // The cursor has moved, so the height available to the drawing is different and the layout
        // must be made again.
        layout = layout_at_cursor(document, info, part);
    }
    draw_sheet_layout(document, layout);

    // Uses the groups and areas of the layout actually drawn, after any second layout.
    const std::vector<MachiningLine> lines = machining_lines(part, layout.drill_groups, layout.areas);
    if (lines.empty()) return;
    // Asks for 40 so that the title, which takes 12, is not left alone at the foot of a page.
    if (document.cursor_y + 40 > room_bottom(document)) pdf::flow_break_page(document);
    pdf::page_text(document.current, document.margin_left, document.cursor_y + 8, 8, PdfFont::Bold,
                   document_text("Tableau d'usinage (X, Y en coordonnées de la vue de la face indiquée)"),
                   Rgb{0, 0, 0}, pdf::TextAlign::Left);
    document.cursor_y += 12;

    const std::vector<pdf::TableColumn> columns = machining_table_columns(lines, content_width(document));
    std::vector<std::string> header;
    // Summed from the final widths, so the shading below spans exactly the columns.
    double table_width = 0;
    for (const pdf::TableColumn& c : columns) {
        header.push_back(c.title);
        table_width += c.width;
    }
    pdf::flow_table_band(columns, header, document);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::array<std::string, 9> cells = row_cells(lines[i]);
        // The height is measured before drawing because a row is never split: one that does not
        // fit moves whole to the next page, under a repeated header.
        const double h = pdf::table_row_height(columns, cells, false);
        if (document.cursor_y + h > room_bottom(document)) {
            pdf::flow_break_page(document);
            pdf::flow_table_band(columns, header, document);
        }
        // Shades the second row, the fourth and so on. The index runs on across pages, so the
        // alternation does not restart after a break. The shading is drawn before the cells, which
        // would otherwise be covered.
        if (i % 2 == 1) {
            const double x0 = document.margin_left;
            const double y0 = document.cursor_y;
            const std::array<Point2, 4> corners{{{x0, y0}, {x0 + table_width, y0}, {x0 + table_width, y0 + h}, {x0, y0 + h}}};
            pdf::page_polyline(document.current, corners, Rgb{0.965f, 0.965f, 0.965f}, std::nullopt, true);
        }
        pdf::table_row_cells(document, columns, cells, false);
        document.cursor_y += h;
    }
    document.cursor_y += 4;
}

}  // namespace vq
