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

struct CutListRow;

// The five line lists of the built items, labour left empty, with the
// margins, tax rate and panel mode of the library's pricing. Builds the cut
// list and, in the whole-sheet modes (or with stock offcuts in use), runs the
// nesting on the wall clock and `cache`. Never fails; callable from any thread.
QuoteCosting build_cost_lines(std::span<const CabinetBuild> items, const MaterialLibrary& library,
                              const NestingSettings& nesting, std::span<const ExtraHardwareItem> extra,
                              LayoutCache& cache = layout_cache());

// The same on the items' cut list (`cut_list_of_builds(items)`), given by a
// caller that holds it already.
QuoteCosting build_cost_lines(std::span<const CabinetBuild> items, std::span<const CutListRow> rows,
                              const MaterialLibrary& library, const NestingSettings& nesting,
                              std::span<const ExtraHardwareItem> extra, LayoutCache& cache = layout_cache());

// Fills the hardware, fitting and machining lists of the costing.
void add_hardware_and_machining_lines(QuoteCosting& costing, std::span<const CabinetBuild> items,
                                      const MaterialLibrary& library, std::span<const ExtraHardwareItem> extra);

// An item costed alone takes some tens of microseconds once its plans are in
// the cache, a search of its own when they are not: a helper for fewer items
// would cost more to wake than it saves, and many helpers woken at once slow
// the whole costing beside them on a shared machine.
inline constexpr std::size_t items_costed_per_helper = 10;

// `cost(i)` for each of `count` built items, each costed alone and reading
// only the project and the shared caches: side by side once there are
// enough of them, within the caller's time for its searches, while the
// calling thread does `own`.
template <typename Own, typename Cost>
void cost_items_beside(const Own& own, std::size_t count, const Cost& cost) {
    for_each_index_beside_within_deadline(own, count, items_costed_per_helper, cost);
}

}  // namespace vq
