#pragma once
// Tables drawn into the flow of a document: a shaded bold header row, rows
// of cells wrapped to their column, every second row lightly shaded, chosen
// rows in bold, and a page break between rows that repeats the header. The
// row pieces serve tables that break their pages themselves.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "export/pdf/document.h"

namespace vq::pdf {

struct TableColumn {
    std::string title;
    double width = 0;
    std::uint8_t align = 0;  // 0 left, 1 right, any other value centred
};

using TableRow = std::vector<std::string>;

// The header, the rows (those listed in `emphasised` in bold), then 4 pt of
// space. Cell i of a row goes to column i; cells beyond the last column are
// ignored and missing cells leave their columns empty.
void flow_table(PdfDocument& document, std::span<const TableColumn> columns, std::span<const TableRow> rows,
                std::span<const std::size_t> emphasised);

// The row of column titles, shaded, kept together with room for one row.
void flow_table_header(PdfDocument& document, std::span<const TableColumn> columns);

// A row of the given cells drawn as a header.
void flow_table_band(std::span<const TableColumn> columns, std::span<const std::string> cells, PdfDocument& document);

// 14 pt for one line, 10 pt more for each further line of the tallest cell.
double table_row_height(std::span<const TableColumn> columns, std::span<const std::string> cells, bool bold);

// The cell texts of a row whose top is at the cursor; the cursor stays.
void table_row_cells(PdfDocument& document, std::span<const TableColumn> columns, std::span<const std::string> cells,
                     bool bold);

}  // namespace vq::pdf
