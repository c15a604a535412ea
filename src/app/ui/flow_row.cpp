/*
 * Measures pieces and labels before drawing them, to decide whether they stay on a line or wrap.
 * next_in_flow calls SameLine only when the piece fits; otherwise the cursor is already at the
 * start of the next line. The wrapped widgets follow ImGui's internal order: identity, wrapped
 * size, ItemSize to advance the layout, ItemAdd, ButtonBehavior, then rendering. They store
 * nothing between frames and hand the click back to the caller.
 */
#include "app/ui/flow_row.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/overflow_row.h"
#include "app/ui/selection_rows.h"
#include "app/ui/ui_text.h"

namespace vq {

void next_in_flow(float width) { next_in_flow(width, ImGui::GetContentRegionMaxAbs().x); }

void next_in_flow(float width, float line_end) {
    // Measured before going on the line: a line begun and then given up
    // would count its start, past the last piece, as content and widen the
    // window by it.
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    // If the last piece ended at 300 and the spacing is 8, this one would start at 308; 90 wide,
    // it ends at 398 and fits a line ending at 400.
    const float start = window->DC.CursorPosPrevLine.x + ImGui::GetStyle().ItemSpacing.x;
    if (start + width <= line_end) ImGui::SameLine();
}

float labelled_width(std::string_view text, float item_width) {
    const std::string shown(text);
    // Unlike the widgets below, this measures the whole text, including anything after "##".
    return ImGui::CalcTextSize(shown.c_str()).x + ImGui::GetStyle().ItemSpacing.x + item_width;
}

bool flowing_button(std::string_view french, bool first) {
    const std::string label = ui_text(french);
    if (!first) next_in_flow(button_piece_width(label));
    return ImGui::Button(label.c_str());
}

// Words are split at spaces only, and an empty text gives 0. Two spaces in a row yield an empty
// word, which cannot raise the maximum.
float widest_word_width(std::string_view shown) {
    float widest = 0;
    std::size_t start = 0;
    while (start < shown.size()) {
        std::size_t end = shown.find(' ', start);
        if (end == std::string_view::npos) end = shown.size();
        widest = std::max(widest, ImGui::CalcTextSize(shown.data() + start, shown.data() + end).x);
        start = end + 1;
    }
    return widest;
}

bool wrapped_checkbox(std::string_view shown, bool& value) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return false;
    const std::string label(shown);
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImGuiID id = window->GetID(label.c_str());
    const float box = ImGui::GetFrameHeight();
    const ImVec2 at = window->DC.CursorPos;
    const float text_x = at.x + box + style.ItemInnerSpacing.x;
    // No wrapping position pushed: the edge of the content region.
    const float wrap_at = window->DC.TextWrapPos < 0 ? 0.0f : window->DC.TextWrapPos;
    // Kept at 1 or more, because ImGui takes a wrap width of 0 as no wrapping at all.
    const float wrap_width = std::max(ImGui::CalcWrapWidthForPos(ImVec2(text_x, at.y), wrap_at), 1.0f);
    // What follows "##" in the label only makes its identity, as for the
    // toolkit's own widgets.
    const char* shown_end = ImGui::FindRenderedTextEnd(label.c_str());
    const ImVec2 text = ImGui::CalcTextSize(label.c_str(), shown_end, false, wrap_width);
    const ImRect frame(at, ImVec2(at.x + box, at.y + box));
    // The item is as high as the box or the padded text, whichever is more: three lines of 13 with
    // a padding of 3 make 45 beside a box of 19.
    const ImRect whole(at, ImVec2(text_x + text.x, at.y + std::max(box, text.y + 2 * style.FramePadding.y)));
    ImGui::ItemSize(whole, style.FramePadding.y);
    // An item scrolled out of view stops here, after ItemSize has reserved its room, so the
    // content height stays right.
    if (!ImGui::ItemAdd(whole, id)) return false;
    bool hovered = false, held = false;
    const bool pressed = ImGui::ButtonBehavior(whole, id, &hovered, &held);
    if (pressed) {
        // Flipped before the mark is drawn, so the box shows the new value in the same frame.
        value = !value;
        ImGui::MarkItemEdited(id);
    }
    ImGui::RenderNavHighlight(frame, id);
    const ImGuiCol fill = held && hovered ? ImGuiCol_FrameBgActive : hovered ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg;
    ImGui::RenderFrame(frame.Min, frame.Max, ImGui::GetColorU32(fill), true, style.FrameRounding);
    if (value) {
        // A box of 19 gives a margin of 3 and a mark 13 wide.
        const float pad = std::max(1.0f, IM_FLOOR(box / 6.0f));
        ImGui::RenderCheckMark(window->DrawList, ImVec2(frame.Min.x + pad, frame.Min.y + pad),
                               ImGui::GetColorU32(ImGuiCol_CheckMark), box - pad * 2.0f);
    }
    ImGui::RenderTextWrapped(ImVec2(text_x, at.y + style.FramePadding.y), label.c_str(), shown_end, wrap_width);
    return pressed;
}

bool wrapped_selectable(std::string_view shown, bool selected) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return false;
    const std::string label(shown);
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImGuiID id = window->GetID(label.c_str());
    const char* shown_end = ImGui::FindRenderedTextEnd(label.c_str());
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const ImVec2 text = ImGui::CalcTextSize(label.c_str(), shown_end, false, width);
    const ImVec2 at = window->DC.CursorPos;
    // Only the text's height is reserved; the frame below spreads into the spacing around it. With
    // a spacing of 5 it reaches 2 up and 3 down, so neighbouring entries meet without overlapping.
    ImGui::ItemSize(ImVec2(width, text.y));
    // The entry's frame reaches half the spacing up and down, as the
    // toolkit's own entries do, so that the list has no gaps between them.
    const ImRect whole(ImVec2(at.x, at.y - std::floor(style.ItemSpacing.y / 2)),
                       ImVec2(at.x + width, at.y + text.y + std::ceil(style.ItemSpacing.y / 2)));
    if (!ImGui::ItemAdd(whole, id)) return false;
    bool hovered = false, held = false;
    const bool pressed = ImGui::ButtonBehavior(whole, id, &hovered, &held);
    if (selected || hovered) {
        const ImGuiCol fill = held && hovered ? ImGuiCol_HeaderActive : hovered ? ImGuiCol_HeaderHovered : ImGuiCol_Header;
        ImGui::RenderFrame(whole.Min, whole.Max, ImGui::GetColorU32(fill), false, 0.0f);
    }
    ImGui::RenderNavHighlight(whole, id, ImGuiNavHighlightFlags_TypeThin | ImGuiNavHighlightFlags_NoRounding);
    // A named local, so that it lasts until the label has been drawn.
    const SelectionText on_fill(selected);
    ImGui::RenderTextWrapped(at, label.c_str(), shown_end, width);
    return pressed;
}

bool wrapped_button(std::string_view shown) {
    const std::string label(shown);
    const ImGuiStyle& style = ImGui::GetStyle();
    const char* shown_end = ImGui::FindRenderedTextEnd(label.c_str());
    // With 200 left and a padding of 4 on each side, a label up to 192 wide still gets the
    // ordinary button.
    const float room = ImGui::GetContentRegionAvail().x - 2 * style.FramePadding.x;
    if (ImGui::CalcTextSize(label.c_str(), shown_end).x <= room) return ImGui::Button(label.c_str());
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return false;
    const ImGuiID id = window->GetID(label.c_str());
    const float wrap_width = std::max(room, 1.0f);
    const ImVec2 text = ImGui::CalcTextSize(label.c_str(), shown_end, false, wrap_width);
    const ImVec2 at = window->DC.CursorPos;
    // The width follows the longest wrapped line, so the button can be narrower than the room
    // left.
    const ImRect whole(at, ImVec2(at.x + text.x + 2 * style.FramePadding.x, at.y + text.y + 2 * style.FramePadding.y));
    ImGui::ItemSize(whole, style.FramePadding.y);
    if (!ImGui::ItemAdd(whole, id)) return false;
    bool hovered = false, held = false;
    const bool pressed = ImGui::ButtonBehavior(whole, id, &hovered, &held);
    ImGui::RenderNavHighlight(whole, id);
    const ImGuiCol fill = held && hovered ? ImGuiCol_ButtonActive : hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
    ImGui::RenderFrame(whole.Min, whole.Max, ImGui::GetColorU32(fill), true, style.FrameRounding);
    ImGui::RenderTextWrapped(ImVec2(at.x + style.FramePadding.x, at.y + style.FramePadding.y), label.c_str(), shown_end,
                             wrap_width);
    return pressed;
}

}  // namespace vq
