#include "app/ui/section_headings.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "app/ui/interface_fonts.h"
#include "app/ui/readable_colors.h"
#include "i18n/translate.h"
#include "format/language.h"

namespace vq {

namespace section_headings_detail {

constexpr float heading_size = 13.5f;

struct HeadingRow {
    bool clicked = false;
    bool hovered = false;
};

// One interactive row: the bar, then the text, which is a button when
// `button_id` is given.
HeadingRow heading_row(std::string_view text, const char* button_id) {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 4.0f);
    ImFont* font = ui_font(title_font_family(), heading_size);
    const std::string shown = interface_text(text);
    const float line_height = ImGui::GetFrameHeight();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // A heading longer than the width left wraps there, the bar beside its
    // first line.
    const float text_x = origin.x + 3.0f + ImGui::GetStyle().ItemSpacing.x;
    const float wrap = std::max(origin.x + ImGui::GetContentRegionAvail().x - text_x, 1.0f);
    const float one_line = font->CalcTextSizeA(heading_size, FLT_MAX, 0.0f, "A").y;
    const ImVec2 text_size = font->CalcTextSizeA(heading_size, FLT_MAX, wrap, shown.c_str());
    const float row_height = line_height + std::max(text_size.y - one_line, 0.0f);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float bar_top = origin.y + (line_height - 16.0f) / 2;
    draw->AddRectFilled(ImVec2(origin.x, bar_top), ImVec2(origin.x + 3.0f, bar_top + 16.0f),
                        to_imgui_color(accent_amber), 2.0f);
    const ImVec2 text_pos(text_x, origin.y + (line_height - one_line) / 2);
    draw->AddText(font, heading_size, text_pos, ImGui::GetColorU32(ImGuiCol_Text), shown.c_str(), nullptr, wrap);
    HeadingRow row;
    if (button_id != nullptr) {
        ImGui::SetCursorScreenPos(text_pos);
        row.clicked = ImGui::InvisibleButton(button_id, ImVec2(std::max(text_size.x, 1.0f), std::max(text_size.y, 1.0f)));
        row.hovered = ImGui::IsItemHovered();
        ImGui::SetCursorScreenPos(origin);
    }
    ImGui::Dummy(ImVec2(std::max(ImGui::GetContentRegionAvail().x, 1.0f), row_height));
    return row;
}

}  // namespace section_headings_detail

void section_title(std::string_view title) { section_headings_detail::heading_row(title, nullptr); }

bool collapsible_header(std::string_view title) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const std::string key(title);
    const ImGuiID id = ImGui::GetID(key.c_str());
    bool open = storage->GetBool(id, true);
    const std::string label = std::string(open ? "▾" : "▸") + " " + key;
    ImGui::PushID(key.c_str());
    const section_headings_detail::HeadingRow row = section_headings_detail::heading_row(label, "##section");
    ImGui::PopID();
    if (row.hovered) {
        ImGui::SetTooltip("%s", std::string(translate(open ? "Replier" : "Déplier", current_language())).c_str());
    }
    if (row.clicked) {
        open = !open;
        storage->SetBool(id, open);
    }
    return open;
}

bool clipped_tree_header(const char* id, const std::string& text, bool open_by_default) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_NoTreePushOnOpen | ImGuiTreeNodeFlags_SpanAvailWidth;
    // The toolkit keeps a node's state only once it is toggled: until then
    // it is drawn as this frame's default says.
    if (open_by_default) flags |= ImGuiTreeNodeFlags_DefaultOpen;
    const bool open = ImGui::TreeNodeEx(id, flags);
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const float left = min.x + ImGui::GetTreeNodeToLabelSpacing();
    const float right = std::max(max.x - ImGui::GetStyle().FramePadding.x, left);
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    // The row is as tall as the text (an unframed node): the text sits centred in it, never below its end.
    const float top = min.y + std::max((max.y - min.y - size.y) * 0.5f, 0.0f);
    ImGui::RenderTextEllipsis(ImGui::GetWindowDrawList(), ImVec2(left, top),
                              ImVec2(right, max.y), right, right, text.c_str(), nullptr, &size);
    if (left + size.x > right && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text.c_str());
    return open;
}

}  // namespace vq
