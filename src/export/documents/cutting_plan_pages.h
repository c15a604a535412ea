#pragma once
// The sheet pages of the cutting plans: for each material in order, one page
// per distinct layout of new sheets, then one per offcut taken from the stock.

#include <span>
#include <vector>

#include "export/pdf/document.h"
#include "export/pdf/drawn_pages.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"

namespace vq {

// An offcut's page is drawn whole at the offcut's own size, without edge
// trim, under the title "{material} — chute du stock n° {id} ({location})".
void cutting_plan_pages(pdf::PdfDocument& document, std::span<const NestingResult> plans,
                        const NestingSettings& settings);

// The same pages as pieces that each begin a page of their own, to be drawn
// apart (`pdf::draw_apart_beside`) beside the rest of a document. They read
// the plans and settings, which must outlive them.
std::vector<pdf::PageDrawing> cutting_plan_drawings(std::span<const NestingResult> plans,
                                                    const NestingSettings& settings);

}  // namespace vq
