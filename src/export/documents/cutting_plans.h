#pragma once
// The cutting plans: which sheets to buy and how to cut them. A synthesis
// page per material and thickness (sheets, parts, fill rate, cost), then a
// page per sheet layout and per stock offcut.

#include <span>
#include <string>
#include <string_view>

#include "export/documents/document_context.h"
#include "export/pdf/document.h"
#include "model/enums_market.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"

namespace vq {

// The whole PDF file "{project} — Plans de coupe" in A4 landscape, its costs
// in the currency of the project's pricing settings. Never fails: no plan
// gives a synthesis with its Total row alone.
std::string cutting_plans_pdf(const DocumentContext& context, std::span<const NestingResult> plans,
                              const NestingSettings& settings);

// Opens an A4 landscape page and adds the synthesis under `title`: the
// legend of the nesting settings, the table of the materials with its bold
// Total row (without the cost column when `show_cost` is false), the parts
// that could not be placed, and the cost notice. Money is shown in `currency`.
void cutting_plans_synthesis_page(pdf::PdfDocument& document, std::span<const NestingResult> plans,
                                  const NestingSettings& settings, std::string_view title, bool show_cost,
                                  Currency currency);

}  // namespace vq
