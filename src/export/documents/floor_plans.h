#pragma once
// The plans of a project appended to a document being built, every page A4
// landscape: the room seen from above with its walls, openings, cabinets and
// appliances; three general views of all the furniture; then one page per
// cabinet with its sizes, a fixing note, its three dimensioned views with
// part marks and the list of its parts' marks.

#include <functional>
#include <span>
#include <vector>

#include "export/documents/document_context.h"
#include "export/pdf/document.h"
#include "export/pdf/drawn_pages.h"

namespace vq {

// Appends the piece sheets of one built item; the plans call it after each
// cabinet page and, at the end, for every item that is not a cabinet.
using ItemSheetPages = std::function<void(pdf::PdfDocument&, const DocumentContext&, const CabinetBuild&)>;

// Never fails: without a room the room page is left out, without cabinets
// everything after it (the item sheets too). A cabinet without a built item
// gets no page. The last page added stays open for the caller.
void floor_plan_pages(pdf::PdfDocument& document, const DocumentContext& context,
                      const ItemSheetPages& item_sheets = {});

// The same pages as pieces that each begin a page of their own, to be drawn
// apart (`pdf::draw_apart_beside`) beside the rest of a document: the room
// page, the general views, then one piece for each cabinet page. They read
// the context, which must outlive them.
struct FloorPlanDrawings {
    std::vector<pdf::PageDrawing> drawings;
    std::vector<const CabinetBuild*> cabinet_items;  // the built item of each cabinet page, in order
    bool with_cabinets = false;                      // the project has cabinets
};

FloorPlanDrawings floor_plan_drawings(const DocumentContext& context);

// Appends the pieces drawn from `plans`, in its order, with the item sheets
// as `floor_plan_pages` puts them.
void append_floor_plans(pdf::PdfDocument& document, const FloorPlanDrawings& plans, std::span<pdf::DrawnPages> drawn,
                        const DocumentContext& context, const ItemSheetPages& item_sheets = {});

}  // namespace vq
