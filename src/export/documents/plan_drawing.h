#pragma once
// One orthographic view of cabinets drawn to scale inside a rectangle of a
// PDF page: every part as a pale filled shape with a dark outline (doors and
// drawer fronts as outlines only, so that the parts behind them show),
// numbered part-mark discs where they fit without overlapping, and dimension
// lines with end ticks and values in the bands left and below the view.

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "export/pdf/document.h"
#include "export/pdf/page_drawing.h"
#include "render/plans/dimensions.h"
#include "render/plans/plan_view.h"

namespace vq {

// Part name (its identifier, as the scene names it) → mark number.
using PartMarks = std::map<std::string, std::uint32_t, std::less<>>;

// Fits the view in the rectangle keeping 52 pt free on the left, 20 pt on the
// right, 10 pt at the top and 68 pt at the bottom, never below 0.001 pt per
// mm; the Top view keeps larger depths lower on the page, the other views put
// larger heights higher. A mark goes on the first part carrying it whose box
// is over 9 pt both ways, at the first of 11 positions that keeps its disc in
// the box and clear of the discs already placed; a mark that finds none is
// left out. Nothing is clipped.
void draw_plan_view(pdf::PdfPage& page, const pdf::PdfRect& rect, const PlanViewItems& drawing, PlanView view,
                    std::span<const PlanDimension> dims, const PartMarks* marks);

}  // namespace vq
