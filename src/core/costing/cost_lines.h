#pragma once
// The material side of the costing: sheets bought by the pricing mode, edge
// bands, hardware purchases and fitting, grooves, rebates and recutting, each
// as a priced line.

#include <span>

#include "costing/quote_costing.h"
#include "costing/row_hardware.h"
#include "model/cabinet_build.h"
#include "model/material_library.h"
#include "model/nesting_settings.h"
#include "nesting/search.h"

namespace vq {

// The five line lists of the built items, labour left empty, with the
// margins, tax rate and panel mode of the library's pricing. Builds the cut
// list and, in the whole-sheet modes (or with stock offcuts in use), runs the
// nesting on the wall clock and `cache`. Never fails; callable from any thread.
QuoteCosting build_cost_lines(std::span<const CabinetBuild> items, const MaterialLibrary& library,
                              const NestingSettings& nesting, std::span<const ExtraHardwareItem> extra,
                              LayoutCache& cache = layout_cache());

// Fills the hardware, fitting and machining lists of the costing.
void add_hardware_and_machining_lines(QuoteCosting& costing, std::span<const CabinetBuild> items,
                                      const MaterialLibrary& library, std::span<const ExtraHardwareItem> extra);

}  // namespace vq
