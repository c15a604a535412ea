#pragma once
// The paragraphs that close a priced document and explain its price: how the
// panels were counted, purchase and machining costs and the cost price, the
// margins and the sale price before tax, a warning when that price is under
// the cost price, then the tax and the total with tax.

#include "costing/quote_costing.h"
#include "export/pdf/document.h"
#include "model/enums_market.h"

namespace vq {

// Up to six paragraphs; amounts in `currency`, the tax line worded as a
// sales tax in US dollars and as VAT in every other currency. The tax line is
// left out only when both margins are 0 and the tax rate is not above 0.
void sale_price_block(pdf::PdfDocument& document, const QuoteCosting& costing, Currency currency);

}  // namespace vq
