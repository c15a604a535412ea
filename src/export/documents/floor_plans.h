#pragma once
// The plans of a project appended to a document being built, every page A4
// landscape: the room seen from above with its walls, openings, cabinets and
// appliances; three general views of all the furniture; then one page per
// cabinet with its sizes, a fixing note, its three dimensioned views with
// part marks and the list of its parts' marks.

#include <functional>

#include "export/documents/document_context.h"
#include "export/pdf/document.h"

namespace vq {

// Appends the piece sheets of one built item; the plans call it after each
// cabinet page and, at the end, for every item that is not a cabinet.
using ItemSheetPages = std::function<void(pdf::PdfDocument&, const DocumentContext&, const CabinetBuild&)>;

// Never fails: without a room the room page is left out, without cabinets
// everything after it (the item sheets too). A cabinet without a built item
// gets no page. The last page added stays open for the caller.
void floor_plan_pages(pdf::PdfDocument& document, const DocumentContext& context,
                      const ItemSheetPages& item_sheets = {});

}  // namespace vq
