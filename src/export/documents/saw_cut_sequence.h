#pragma once
// The last section of a cutting-plan sheet page: the operator's order of the
// saw cuts, one row per cut with the piece on the saw, where to set the saw,
// the handling and the parts the cut finishes, worded for the project's saw.

#include <span>
#include <string>

#include "export/pdf/document.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"
#include "nesting/saw_cut.h"

namespace vq {

// The setting cell of a cut: its description, then each piece of handling
// advice, each sentence closed by one full stop.
std::string saw_cut_setting_cell(const SawCut& cut, double mass_per_m2);

// A sub-heading, the explanation of the saw (and, on the vertical saw, the
// warning for cuts beyond its deepest level), then the table of the cuts in
// cutting order; the table has its header alone when there is no cut.
void saw_cut_sequence(pdf::PdfDocument& document, const NestingResult& plan, const SheetLayout& layout,
                      std::span<const SawCut> cuts, const NestingSettings& settings);

}  // namespace vq
