/*
 * Lays out and draws one ribbon tool: an icon on a tinted square with a label of at most two lines
 * under it, or the icon alone when the ribbon is compact. The label is measured first because it
 * decides the width of the invisible button, whose hover state then decides the painting. Wrapping
 * knows the font only through the `TextMeasure` it is given. The compact state lives in
 * `ui_memory()` and is read anew for each button, so one change reaches them all.
 */
#include "app/ui/tool_button.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ui/interface_fonts.h"
#include "app/ui/ui_memory.h"
#include "app/ui/visual_style.h"

namespace vq {

namespace tool_button_detail {

constexpr float height = 66, compact_width = 38, minimum_width = 38, label_size = 10.5f, glyph_size = 15;

// Reader and writer of the flag both go through this hash, so they meet at the same entry.
ImGuiID ribbon_compact_id() { return ImHashStr(ribbon_compact_key.data(), ribbon_compact_key.size()); }

// The words are views into `text`, which must outlive them. Only spaces, tabs and newlines
// separate, so a non-breaking space stays inside its word.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n') ++i;
        // Blanks at the end of the text leave `i` at `start`; without this test they would add an
        // empty word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Greedy lines of words within `wrap`; cut when more than two lines are needed.
ToolButtonLabel wrap_label(const std::vector<std::string_view>& words, float wrap, const TextMeasure& measure) {
    ToolButtonLabel label;
    label.wrap_width = wrap;
    std::string line;
    for (const std::string_view word : words) {
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A line's first word is taken even when wider than `wrap`, so no empty line is produced.
        // With a wrap of 50, a space of 3 and words of 30, 25 and 40, the joins measure 58 and 68:
        // three lines, hence a cut.
        if (line.empty() || measure(candidate) <= wrap) {
            line = std::move(candidate);
            continue;
        }
        label.lines.push_back(line);
        line = std::string(word);
    }
    if (!line.empty()) label.lines.push_back(line);
    if (label.lines.size() > 2) {
        // The dropped lines no longer count for the width below; `cut` is what lets the button
        // offer the full text on hover.
        label.lines.resize(2);
        label.cut = true;
    }
    for (const std::string& text : label.lines) label.width = std::max(label.width, measure(text));
    return label;
}

}  // namespace tool_button_detail

bool ribbon_compact() {
    const auto& flags = ui_memory().flags;
    const auto found = flags.find(tool_button_detail::ribbon_compact_id());
    // No entry means the full ribbon, and looking it up with `find` adds none.
    return found != flags.end() && found->second;
}

void set_ribbon_compact(bool compact) { ui_memory().flags[tool_button_detail::ribbon_compact_id()] = compact; }

ToolButtonLabel lay_out_tool_label(std::string_view text, const TextMeasure& measure) {
    using namespace tool_button_detail;
    const std::vector<std::string_view> words = words_of(text);
    float widest = 0;
    for (const std::string_view word : words) widest = std::max(widest, measure(word));
    // The longest word fits on a line with a point to spare: 58.5 gives 60, while 30.2 gives 32
    // and is raised to 44.
    float wrap = std::max(std::ceil(widest) + 1.0f, 44.0f);
    ToolButtonLabel label = wrap_label(words, wrap, measure);
    // Widens only while text is being lost. From 44 the tries are 52, 60 and 68, the last passing
    // 64 because the test comes before the step; a word that already needs 64 or more gets no
    // widening.
    while (wrap < 64.0f && label.cut) {
        wrap += 8.0f;
        label = wrap_label(words, wrap, measure);
    }
    // A text 50 wide gives 56; one of 20 gives 26, raised to 38, as is an empty label.
    label.width = std::max(label.width + 6.0f, minimum_width);
    return label;
}

ToolButtonColors tool_button_colors(Color32 accent, bool dark_mode, Color32 panel_fill, Color32 hovered_weak_fill) {
    ToolButtonColors colors;
    colors.icon_fill = mix_colors(panel_fill, accent, dark_mode ? 0.24f : 0.18f);
    // The glyph is chosen against the blended square it will lie on, not the bare panel, so the
    // fill must be computed first.
    const std::array<Color32, 1> ground{colors.icon_fill};
    colors.glyph = readable_text_color(accent, ground, 3.0f);
    colors.selected_fill = scale_color(accent, 0.2f);
    colors.selected_outline = scale_color(accent, 0.7f);
    colors.hovered_fill = scale_color(hovered_weak_fill, 0.7f);
    return colors;
}

ItemResponse tool_button(Color32 accent, std::string_view icon, std::string_view text, bool selected) {
    using namespace tool_button_detail;
    const bool compact = ribbon_compact();
    ImFont* label_font = ui_font(FontFamily::Proportional, label_size);
    // The end pointer is needed because a word is a view into the label and has no terminator of
    // its own.
    const TextMeasure measure = [label_font](std::string_view part) {
        return label_font->CalcTextSizeA(label_size, FLT_MAX, 0.0f, part.data(), part.data() + part.size()).x;
    };
    const std::string shown_label = interface_text(text);
    ToolButtonLabel label;
    if (!compact) label = lay_out_tool_label(shown_label, measure);
    const float width = compact ? compact_width : label.width;

    // Built from the text as passed, without the icon: two tools with the same text in one ID
    // scope would share their state.
    const std::string button_id = std::string(text) + "##outil";
    ItemResponse response;
    response.min = ImGui::GetCursorScreenPos();
    response.clicked = ImGui::InvisibleButton(button_id.c_str(), ImVec2(width, height));
    response.id = ImGui::GetItemID();
    response.hovered = ImGui::IsItemHovered();
    response.max = response.min + ImVec2(width, height);

    const VisualStyle& look = current_visual_style();
    const ToolButtonColors colors = tool_button_colors(accent, look.dark_mode, look.panel_fill, look.hovered_weak_fill);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const bool enabled = (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled) == 0;
    // Through the toolkit's style alpha, which a disabled area lowers: a
    // tool that cannot act is drawn greyed, as the toolkit's own widgets are.
    const auto paint = [](Color32 colour) { return ImGui::GetColorU32(to_imgui_color(colour)); };
    // Selection wins over hover, and a disabled tool shows neither background.
    if (enabled && selected) {
        draw->AddRectFilled(response.min, response.max, paint(colors.selected_fill), 8.0f);
        draw->AddRect(response.min, response.max, paint(colors.selected_outline), 8.0f, 0, 1.0f);
    } else if (enabled && response.hovered) {
        draw->AddRectFilled(response.min, response.max, paint(colors.hovered_fill), 8.0f);
    }

    const float middle_x = response.min.x + width / 2;
    // Compact, the square is centred in the 66 of height. Otherwise it spans 5 to 33 from the top,
    // leaving the label to start at 37.
    const ImVec2 icon_centre(middle_x, compact ? response.min.y + height / 2 : response.min.y + 19.0f);
    draw->AddRectFilled(icon_centre - ImVec2(14, 14), icon_centre + ImVec2(14, 14), paint(colors.icon_fill), 8.0f);
    ImFont* glyph_font = ui_font(FontFamily::Proportional, glyph_size);
    const std::string glyph = interface_text(icon);
    const ImVec2 glyph_extent = glyph_font->CalcTextSizeA(glyph_size, FLT_MAX, 0.0f, glyph.c_str());
    draw->AddText(glyph_font, glyph_size, icon_centre - glyph_extent * 0.5f, paint(colors.glyph), glyph.c_str());

    if (!compact) {
        const Color32 label_color = selected ? look.strong_text : look.override_text.value_or(look.text);
        float y = response.min.y + 37.0f;
        for (const std::string& line : label.lines) {
            // Each line is centred by its own width; two lines start at 37 and 47.5 and end at 58,
            // inside the button.
            const float line_width = measure(line);
            draw->AddText(label_font, label_size, ImVec2(middle_x - line_width / 2, y), paint(label_color),
                          line.c_str());
            y += label_size;
        }
    }
    // Only a label that is missing or cut needs the tooltip, which gives the whole text.
    if (response.hovered && (compact || label.cut)) ImGui::SetTooltip("%s", shown_label.c_str());
    return response;
}

}  // namespace vq
