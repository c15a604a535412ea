#pragma once
// The cut list and plans bundle: in one A4 document the list of cabinets
// with their costs, the design errors of the built items, the full cut list,
// the price summary, then the plans with the piece sheets of every built item.

#include <span>
#include <string>
#include <vector>

#include "export/documents/document_context.h"

namespace vq {

// The construction messages of level error, item by item, each headed with
// its item's name unless the message already names it.
std::vector<std::string> design_error_lines(std::span<const CabinetBuild> items);

// "{project} — Liste de débit et plans". Never fails.
std::string cut_list_and_plans_pdf(const DocumentContext& context);

}  // namespace vq
