#pragma once
// The workshop's costed quote ("Devis"): who it is for, the list of cabinets
// with their cost, then at one of three levels of detail the cost build-up,
// the detailed price tables and the sale price.

#include <cstdint>
#include <string>

#include "export/documents/document_context.h"

namespace vq {

// Any other stored value behaves as `Simplified`.
enum class QuoteDetailLevel : std::uint8_t { Minimal = 0, Simplified = 1, Detailed = 2 };

// The whole PDF file "{project} — Devis", amounts in the currency of the
// project's pricing. Minimal: the cost price line and the sale price block
// after the list of cabinets; Simplified: the summary by heading before them;
// Detailed: the summary, then the price, machining and labour tables, which
// end with the cost price and the sale price block. Never fails.
std::string quote_pdf(const DocumentContext& context, QuoteDetailLevel level);

}  // namespace vq
