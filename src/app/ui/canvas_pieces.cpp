/*
 * Turns four corners into plan segments and paints measurement tags. The box is worked out from
 * the text's size alone, and the tag measures its text with the same font and size it then paints
 * with, so that box and text agree.
 */
#include "app/ui/canvas_pieces.h"

#include <string>

#include "app/ui/interface_fonts.h"
#include "app/ui/ui_text.h"

namespace vq {

void push_quad_outline(std::vector<PlanSegment>& segments, PlanPoint p0, PlanPoint p1, PlanPoint p2, PlanPoint p3) {
    segments.emplace_back(p0, p1);
    segments.emplace_back(p1, p2);
    segments.emplace_back(p2, p3);
    segments.emplace_back(p3, p0);
}

// A text of 40 × 13 centred on (100, 50) gives a box from (74, 40.5) to (126, 59.5), with the text
// starting at (80, 43.5).
TagBox dimension_tag_box(ImVec2 centre, ImVec2 text_size) {
    const ImVec2 half((text_size.x + 12) / 2, (text_size.y + 6) / 2);
    TagBox box;
    box.min = ImVec2(centre.x - half.x, centre.y - half.y);
    box.max = ImVec2(centre.x + half.x, centre.y + half.y);
    box.text = ImVec2(box.min.x + 6, box.min.y + 3);
    return box;
}

void dimension_tag(ImDrawList* painter, ImVec2 centre, std::string_view text, ImU32 fill) {
    constexpr float size = 13;
    ImFont* font = ui_font(FontFamily::Proportional, size);
    const std::string shown = interface_text(text);
    // An empty text measures one line high and nothing wide.
    const ImVec2 text_size = font->CalcTextSizeA(size, FLT_MAX, 0, shown.c_str());
    const TagBox box = dimension_tag_box(centre, text_size);
    painter->AddRectFilled(box.min, box.max, fill, 6.0f);
    if (!shown.empty()) painter->AddText(font, size, box.text, IM_COL32_WHITE, shown.c_str());
}

}  // namespace vq
