#pragma once
// One part sheet in a PDF document: the sheet's drawing at the flow cursor,
// laid out to the page's content width and the room left, then its machining
// table, its header repeated on every page it runs onto.

#include <span>

#include "export/documents/machining_lines.h"
#include "export/pdf/document.h"
#include "export/pdf/table.h"

namespace vq {

struct PieceSheetInfo;
struct PieceSheetLayout;

// Draws the sheet and its table on the open page (a page must be open) and
// the pages after it; the cursor ends under the table, or under the drawing
// of a part without machining. A drawing too tall for the room left is cut
// between its legend lines and continued at the top of the next page.
void machining_table(pdf::PdfDocument& document, const PieceSheetInfo& info, const BuiltPart& part);

// Draws a laid-out sheet at the cursor as `machining_table` does, cut between
// legend lines onto further pages when it does not fit; the cursor ends under it.
void draw_sheet_layout(pdf::PdfDocument& document, const PieceSheetLayout& layout);

// The table's nine columns fitted to the content width for these lines.
std::vector<pdf::TableColumn> machining_table_columns(std::span<const MachiningLine> lines, double content_width);

}  // namespace vq
