/*
 * Lays out rows of text cells at the document's cursor and draws them on its current page. The
 * cells are wrapped first and the tallest gives the row height; then any background is drawn and
 * the text after it, since later drawing covers earlier. The helpers that draw read cursor_y but
 * do not move it; the flow functions advance it once a row is drawn. Measuring and drawing must
 * use the same weight, as bold text can wrap differently.
 */
#include "export/pdf/table.h"

#include <algorithm>
#include <array>

#include "export/pdf/flow.h"
#include "export/pdf/page_drawing.h"

namespace vq::pdf {

namespace table {

constexpr double cell_size = 8.5;

PdfFont cell_font(bool bold) { return bold ? PdfFont::Bold : PdfFont::Regular; }

// The wrapped lines of a drawn cell: most cells fit on one line, which is
// the cell's text itself.
struct CellLines {
    // Views the caller's text rather than copying it, so the cells must outlive these lines.
    std::string_view whole;
    std::vector<std::string> wrapped;

    std::size_t count() const { return wrapped.empty() ? 1 : wrapped.size(); }
    std::string_view line(std::size_t k) const { return wrapped.empty() ? whole : std::string_view(wrapped[k]); }
};

std::vector<CellLines> wrapped_cells(std::span<const TableColumn> columns, std::span<const std::string> cells,
                                     bool bold) {
    // Surplus cells or columns are left out; draw_cells relies on this when it looks up a column
    // for each cell.
    const std::size_t n = std::min(columns.size(), cells.size());
    std::vector<CellLines> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Leaves 3 points on either side, the same 3 by which draw_cells insets left and right
        // aligned text.
        const double width = columns[i].width - 6;
        if (fits_on_one_line(cell_font(bold), cell_size, cells[i], width)) {
            out[i].whole = cells[i];
        } else {
            out[i].wrapped = wrap_lines(cell_font(bold), cell_size, cells[i], width);
        }
    }
    return out;
}

double height_of(const std::vector<CellLines>& wrapped) {
    std::size_t tallest = 1;
    for (const CellLines& lines : wrapped) tallest = std::max(tallest, lines.count());
    return 14 + 10 * static_cast<double>(tallest - 1);
}

double table_width(std::span<const TableColumn> columns) {
    double w = 0;
    for (const TableColumn& c : columns) w += c.width;
    return w;
}

void shade(PdfDocument& document, std::span<const TableColumn> columns, double height, const Rgb& colour) {
    const double x0 = document.margin_left;
    const double x1 = x0 + table_width(columns);
    const double y0 = document.cursor_y;
    const double y1 = y0 + height;
    const std::array<Point2, 4> corners{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
    page_polyline(document.current, corners, colour, std::nullopt, true);
}

void draw_cells(PdfDocument& document, std::span<const TableColumn> columns,
                const std::vector<CellLines>& wrapped, bool bold) {
    double x = document.margin_left;
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        const TableColumn& column = columns[i];
        double anchor = x + column.width / 2;
        TextAlign align = TextAlign::Centre;
        // 0 is left and 1 is right; other values keep the centred anchor set above.
        if (column.align == 0) {
            anchor = x + 3;
            align = TextAlign::Left;
        } else if (column.align == 1) {
            anchor = x + column.width - 3;
            align = TextAlign::Right;
        }
        for (std::size_t k = 0; k < wrapped[i].count(); ++k) {
            // Two lines have their baselines 10 and 20 below the top of a row 24 high, which
            // leaves 4 under the last.
            page_text(document.current, anchor, document.cursor_y + 10 + 10 * static_cast<double>(k), cell_size,
                      cell_font(bold), wrapped[i].line(k), Rgb{0, 0, 0}, align);
        }
        x += column.width;
    }
}

}  // namespace table

double table_row_height(std::span<const TableColumn> columns, std::span<const std::string> cells, bool bold) {
    return table::height_of(table::wrapped_cells(columns, cells, bold));
}

// Neither checks for room nor moves the cursor: the caller does both, with the height
// table_row_height gives for the same weight.
void table_row_cells(PdfDocument& document, std::span<const TableColumn> columns, std::span<const std::string> cells,
                     bool bold) {
    table::draw_cells(document, columns, table::wrapped_cells(columns, cells, bold), bold);
}

void flow_table_band(std::span<const TableColumn> columns, std::span<const std::string> cells, PdfDocument& document) {
    const auto wrapped = table::wrapped_cells(columns, cells, true);
    const double height = table::height_of(wrapped) + 2;
    // Asks for the band and 14 points more, the height of a one-line row, so that a header is not
    // left alone at the bottom. This comes before the drawing, which is placed from cursor_y.
    flow_room_check(document, 14 + height);
    table::shade(document, columns, height, Rgb{0.92f, 0.92f, 0.92f});
    table::draw_cells(document, columns, wrapped, true);
    document.cursor_y += height;
}

void flow_table_header(PdfDocument& document, std::span<const TableColumn> columns) {
    std::vector<std::string> titles;
    titles.reserve(columns.size());
    for (const TableColumn& c : columns) titles.push_back(c.title);
    flow_table_band(columns, titles, document);
}

void flow_table(PdfDocument& document, std::span<const TableColumn> columns, std::span<const TableRow> rows,
                std::span<const std::size_t> emphasised) {
    std::vector<bool> bold_rows(rows.size(), false);
    for (const std::size_t r : emphasised) {
        // Indices past the last row are ignored, and repeated ones change nothing.
        if (r < rows.size()) bold_rows[r] = true;
    }
    flow_table_header(document, columns);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool bold = bold_rows[r];
        const auto wrapped = table::wrapped_cells(columns, rows[r], bold);
        const double height = table::height_of(wrapped);
        // Rows are not split: one that would cross the bottom margin goes whole onto a new page,
        // below a repeated header.
        if (document.cursor_y + height > document.page_height - document.margin_bottom) {
            if (document.page_open) flow_break_page(document);
            document.page_open = true;
            document.cursor_y = document.margin_top;
            flow_table_header(document, columns);
        }
        // r counts through the whole table, so the shading keeps alternating across page breaks.
        if (r % 2 == 1) table::shade(document, columns, height, Rgb{0.965f, 0.965f, 0.965f});
        table::draw_cells(document, columns, wrapped, bold);
        document.cursor_y += height;
    }
    document.cursor_y += 4;
}

}  // namespace vq::pdf
