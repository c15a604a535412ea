#pragma once
// The documents of piece sheets: the one-sheet file of a part, the sheets of
// one built item appended to a document being built, and the workshop sheets
// of the whole project. Each sheet starts a new A4 portrait page and shows
// the project and today's date of the context.

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "export/documents/document_context.h"
#include "export/pdf/document.h"
#include "export/pdf/drawn_pages.h"

namespace vq {

// "{project} — {part designation}": the sheet of the like-part group that
// holds the part. None when no built item holds the identifier or no cut-list
// row of an included material lists it (callers then write no file).
std::optional<std::string> piece_sheets_pdf(const DocumentContext& context, std::string_view part_id);

// The item's sheets, by the cut-list rows it has parts in, in list order, and
// within a row by like-part group; nothing for an item without parts. With
// the context's `drawn_sheets`, an item's sheets drawn before for a document
// of the same margins are copied from there.
void item_piece_sheets(pdf::PdfDocument& document, const DocumentContext& context, const CabinetBuild& item);

// The pages of items' sheets as drawn for the documents of one context. A
// sheet starts on a new page, so what it draws depends only on the item, the
// context and the document's margins, never on what came before it.
class DrawnSheetPages {
public:
    using Drawn = pdf::DrawnPages;
    std::map<const CabinetBuild*, Drawn> by_item;
    // Pages kept for one document alone, which takes each item's pages once:
    // it moves them into itself rather than copying them.
    bool one_document = false;
};

// The context itself when it shares drawn sheets, else the same context
// sharing `pages`: a document of every item's sheets then draws them side by
// side on the machine's threads.
DocumentContext sharing_drawn_sheets(const DocumentContext& context, DrawnSheetPages& pages);

// Every built item's sheets that the context's `drawn_sheets` does not hold
// yet, drawn side by side with `drawings` (pieces that each begin a page of
// their own) on the machine's threads while the calling thread does `own`;
// the items with most parts are begun first. The sheets are kept for the
// document's `item_piece_sheets`; what `drawings` drew is given in their
// order. `own` may draw on the document, but not change its margins.
std::vector<pdf::DrawnPages> draw_beside_item_sheets(const std::function<void()>& own, const pdf::PdfDocument& document,
                                                     const DocumentContext& context,
                                                     std::span<const pdf::PageDrawing> drawings);

// "{project} — Fiches d'atelier": the sheets of every built item in order. A
// project without any sheet gives one page carrying the header alone.
std::string workshop_sheets_pdf(const DocumentContext& context);

}  // namespace vq
