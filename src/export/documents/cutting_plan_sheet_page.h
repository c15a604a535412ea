#pragma once
// The page from which the workshop cuts one sheet: the sheet drawn to scale
// with its parts, offcuts, saw cuts and their order numbers, dimensions and
// legend, the share of the sheet used, the table of its parts and the cut
// sequence for the project's saw.

#include <cstddef>
#include <cstdint>

#include "export/pdf/document.h"
#include "model/common.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"

namespace vq {

// Points per millimetre of the sheet drawing: the smaller of what the width
// of the page's column (less 30 pt) allows along the sheet length and 380 pt
// across its width. Only finite positive candidates count, so a sheet of size
// 0 or not a number never gives an infinite or undefined scale; with none
// the scale is 0.
double plan_scale(double page_width, double margin_left, double sheet_length, double sheet_width);

// The fill of the parts cut from one cut-list entry: hues 0.618 of a turn
// apart from one index to the next, each channel between 0.55 and 0.95.
Rgb part_fill_colour(std::uint64_t source_index);

// Opens a new A4 landscape page (the size of later page breaks too) and adds
// the sheet of `layout`, the layout's place in the plan (from 0) and the
// number of identical sheets cut to it (no suffix for 0 or 1). The last page
// stays open for the caller.
void cutting_plan_sheet_page(pdf::PdfDocument& document, const NestingResult& plan, std::size_t layout_index,
                             const SheetLayout& layout, std::uint32_t identical_sheets,
                             const NestingSettings& settings);

}  // namespace vq
