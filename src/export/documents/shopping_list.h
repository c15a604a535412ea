#pragma once
// The shopping list: what the workshop takes along to buy a project's
// materials. A purchase checklist each for sheets, edge bands and hardware,
// the whole sheets to buy when panels are priced by area, and the materials'
// cost price; at the "pro" level the machining and labour costs and the sale
// price follow, at the "amateur" level a tool tip when assembly screws are used.

#include <span>
#include <string>

#include "costing/quote_costing.h"
#include "export/documents/document_context.h"
#include "export/pdf/document.h"
#include "nesting/cut_list.h"

namespace vq {

struct Project;

// The whole PDF file "{project} — Liste d'achats et prix de revient", its
// amounts in the currency of the project's pricing. Never fails.
std::string shopping_list_pdf(const DocumentContext& context, bool pro);

// The three purchase checklists (with prices and Total rows when
// `show_prices`), and between sheets and edge bands, when sheets are priced
// by area, one "À acheter" line per material of the nesting of `cut_list`.
void panels_to_buy(pdf::PdfDocument& document, const Project& project, std::span<const CutListRow> cut_list,
                   const QuoteCosting& costing, bool show_prices);

}  // namespace vq
