#pragma once
// Small drawing pieces of the views: the outline of a rectangular footprint
// as plan segments, and the coloured tag that carries a measurement.

#include <imgui.h>

#include <string_view>
#include <utility>
#include <vector>

#include "geom/point.h"

namespace vq {

using PlanSegment = std::pair<PlanPoint, PlanPoint>;

// Appends (p0, p1), (p1, p2), (p2, p3) and (p3, p0), in that order.
void push_quad_outline(std::vector<PlanSegment>& segments, PlanPoint p0, PlanPoint p1, PlanPoint p2, PlanPoint p3);

// The tag's box: the text's size plus 6 points left and right and 3 above
// and below, centred on `centre`.
struct TagBox {
    ImVec2 min, max;
    ImVec2 text;  // where the text starts
};
TagBox dimension_tag_box(ImVec2 centre, ImVec2 text_size);

// Paints the tag: the box filled with `fill` (corner radius 6, no outline),
// the text on one line in white, 13-point proportional font.
void dimension_tag(ImDrawList* painter, ImVec2 centre, std::string_view text, ImU32 fill);

}  // namespace vq
