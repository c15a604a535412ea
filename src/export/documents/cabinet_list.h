#pragma once
// Two sections of the quote documents: the list of cabinets with their size
// and cost (then the plinths and other free items grouped by name, and a
// Total row), and the price summary: the priced tables of panels, edge bands
// and hardware, then the machining and labour tables with the cost price and
// the sale price block. All amounts are cost prices.

#include <functional>

#include "costing/quote_costing.h"
#include "export/documents/document_context.h"
#include "export/pdf/document.h"

namespace vq {

// "Liste des meubles": one row per cabinet that has a built item, each item
// costed alone; the items numbered from 1 000 000 on summed by name. The
// items are costed side by side while the calling thread does `beside` (the
// whole costing, for a document that shows it as well).
void cabinet_list_table(pdf::PdfDocument& document, const DocumentContext& context,
                        const std::function<void()>& beside = {});

// "Récapitulatif des prix" of the costing of the whole project.
void price_summary_tables(pdf::PdfDocument& document, const DocumentContext& context, const QuoteCosting& costing);

}  // namespace vq
