#pragma once
// The cutting plans: the rows of the cut list laid out, per sheet material, on
// the workshop's stock offcuts first and then on full sheets.

#include <span>
#include <vector>

#include "model/materials.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"
#include "nesting/cut_list.h"
#include "nesting/search.h"

namespace vq {

// One plan per material name of the nested rows, in ascending byte order of
// the names. Excluded rows and rows of quantity 0 appear nowhere; every other
// piece is placed or listed as unplaced with its reason. Never fails.
// Callable from any thread: the search cache is the only shared state.
std::vector<NestingResult> nest_parts(std::span<const CutListRow> rows, std::span<const PanelMaterial> materials,
                                      const NestingSettings& settings, SearchContext context);

// The same on the wall clock and the process-wide layout cache.
std::vector<NestingResult> nest_parts(std::span<const CutListRow> rows, std::span<const PanelMaterial> materials,
                                      const NestingSettings& settings);

}  // namespace vq
