#include "app/ui/materials_widgets.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ui/number_field.h"
#include "app/ui/readable_colors.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/translate.h"
#include "model/domain_labels.h"

namespace vq {


std::uint8_t colour_byte(float channel) {
    const float c = std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

std::string colour_code(const Rgb& color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour_byte(color.r), colour_byte(color.g), colour_byte(color.b));
    return text;
}

ImU32 opaque_colour(const Rgb& color) {
    return IM_COL32(colour_byte(color.r), colour_byte(color.g), colour_byte(color.b), 255);
}

void color_chip(const Rgb& color, ImVec2 size) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(at, at + size, opaque_colour(color), 2.0f);
    draw->AddRect(at, at + size, IM_COL32(100, 100, 100, 255), 2.0f, 0, 0.8f);
}

void paint_material_swatch(ImDrawList* draw, ImVec2 min, ImVec2 max, const PanelMaterial& panel) {
    draw->AddRectFilled(min, max, opaque_colour(panel.color), 3.0f);
    if (panel.color2) {
        // A decor shows its second tint as thin bands along the grain.
        const float height = max.y - min.y;
        for (float y = min.y + height * 0.2f; y < max.y - 1; y += height * 0.25f) {
            draw->AddRectFilled(ImVec2(min.x + 1, y), ImVec2(max.x - 1, std::min(y + std::max(1.0f, height * 0.06f), max.y)),
                                opaque_colour(*panel.color2));
        }
    }
    if (panel.specular >= 0.5f) {
        draw->AddRectFilledMultiColor(min, ImVec2(max.x, min.y + (max.y - min.y) * 0.4f), IM_COL32(255, 255, 255, 70),
                                      IM_COL32(255, 255, 255, 20), IM_COL32(255, 255, 255, 0), IM_COL32(255, 255, 255, 0));
    }
    draw->AddRect(min, max, IM_COL32(100, 100, 100, 255), 3.0f, 0, 0.8f);
}

void material_swatch(const PanelMaterial& panel, ImVec2 size) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    paint_material_swatch(ImGui::GetWindowDrawList(), at, at + size, panel);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", translate_display_name(panel.name).c_str());
}

std::string kind_filter_text(std::uint8_t filter) {
    if (filter > static_cast<std::uint8_t>(PanelKind::Textile)) return ui_text("Toutes les natures");
    return std::string(panel_kind_label(static_cast<PanelKind>(filter)));
}

void kind_filter_combo(const char* id, std::uint8_t& filter) {
    ImGui::PushID(id);
    ImGui::SetNextItemWidth(150);
    if (ImGui::BeginCombo("##kind", kind_filter_text(filter).c_str())) {
        if (ImGui::Selectable(ui_text("Toutes les natures").c_str(), filter == 255)) filter = 255;
        for (std::uint8_t kind = 0; kind <= static_cast<std::uint8_t>(PanelKind::Textile); ++kind) {
            if (ImGui::Selectable(kind_filter_text(kind).c_str(), filter == kind)) filter = kind;
        }
        ImGui::EndCombo();
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text("Nature").c_str());
    ImGui::PopID();
}

std::string kind_thickness_label(double thickness, PanelKind kind) {
    return std::string(panel_kind_label(kind)) + " · " + format_number(thickness) + " mm";
}

bool checked_drag(const char* id, double& value, ParameterKind kind, double min, double max, double speed,
                  std::string_view suffix, int min_decimals, int max_decimals) {
    NumberFieldSpec spec;
    spec.kind = kind;
    spec.min = min;
    spec.max = max;
    spec.speed = speed;
    spec.suffix = suffix;
    spec.min_decimals = min_decimals;
    spec.max_decimals = max_decimals;
    return number_field(id, value, spec).changed;
}

bool checked_drag(const char* id, float& value, ParameterKind kind, double min, double max, double speed,
                  std::string_view suffix, int min_decimals, int max_decimals) {
    double shown = value;
    if (!checked_drag(id, shown, kind, min, max, speed, suffix, min_decimals, max_decimals)) return false;
    value = static_cast<float>(shown);
    return true;
}

}  // namespace vq
