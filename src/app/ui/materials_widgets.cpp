#include "app/ui/materials_widgets.h"

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "app/state/texture_import.h"
#include "app/ui/gl_texture.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/readable_colors.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "format/number.h"
#include "format/unicode.h"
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

namespace materials_widgets_detail {

constexpr int thumbnail_side = 64;
constexpr std::size_t thumbnail_cache_limit = 256;

// One picture uploaded: the stored bytes it was made from (watched, so that
// bytes freed and another picture at the same address are told apart) and
// its texture.
struct Thumbnail {
    std::weak_ptr<const std::string> source;
    GLuint name = 0;
};

// The thumbnails of the current drawing context.
struct ThumbnailCache {
    void* context = nullptr;
    std::unordered_map<const std::string*, Thumbnail> entries;

    void clear() {
        for (auto& [key, entry] : entries) {
            if (entry.name != 0) glDeleteTextures(1, &entry.name);
        }
        entries.clear();
    }
};

ThumbnailCache& thumbnail_cache() {
    static ThumbnailCache cache;
    return cache;
}

}  // namespace materials_widgets_detail

std::optional<ImTextureID> material_texture_thumbnail(const PanelMaterial& panel) {
    namespace detail = materials_widgets_detail;
    if (!panel.texture || !panel.texture->data) return std::nullopt;
    void* context = glfwGetCurrentContext();
    if (context == nullptr) return std::nullopt;
    detail::ThumbnailCache& cache = detail::thumbnail_cache();
    // Textures of a context that is gone went with it.
    if (cache.context != context) {
        cache.entries.clear();
        cache.context = context;
    }
    const std::shared_ptr<const std::string>& bytes = panel.texture->data;
    if (auto found = cache.entries.find(bytes.get()); found != cache.entries.end()) {
        if (found->second.source.lock() == bytes) {
            return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(found->second.name));
        }
        if (found->second.name != 0) glDeleteTextures(1, &found->second.name);
        cache.entries.erase(found);
    }
    const std::optional<std::vector<unsigned char>> pixels = texture_thumbnail_pixels(*bytes, detail::thumbnail_side);
    if (!pixels) return std::nullopt;
    if (cache.entries.size() >= detail::thumbnail_cache_limit) cache.clear();
    detail::Thumbnail entry{bytes, 0};
    entry.name = new_picture_texture();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, detail::thumbnail_side, detail::thumbnail_side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels->data());
    cache.entries.emplace(bytes.get(), entry);
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(entry.name));
}

void paint_material_swatch(ImDrawList* draw, ImVec2 min, ImVec2 max, const PanelMaterial& panel) {
    if (max.x - min.x > 10) {
        if (const std::optional<ImTextureID> picture = material_texture_thumbnail(panel)) {
            draw->AddImage(*picture, min, max);
            draw->AddRect(min, max, IM_COL32(100, 100, 100, 255), 0.0f, 0, 0.8f);
            return;
        }
    }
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

void small_weak_text(std::string_view text) {
    ImGui::PushFont(ui_font(FontFamily::Proportional, current_visual_style().small_size));
    weak_text(text);
    ImGui::PopFont();
}

std::string kind_thickness_label(double thickness, PanelKind kind) {
    return std::string(panel_kind_label(kind)) + " · " + format_number(thickness) + " mm";
}

bool checked_drag(const char* id, double& value, ParameterKind kind, double min, double max, double speed,
                  std::string_view suffix, int min_decimals, int max_decimals) {
    return number_field(id, value, {kind, min, max, speed, min_decimals, max_decimals, suffix}).changed;
}

bool checked_drag(const char* id, float& value, ParameterKind kind, double min, double max, double speed,
                  std::string_view suffix, int min_decimals, int max_decimals) {
    return number_field(id, value, {kind, min, max, speed, min_decimals, max_decimals, suffix}).changed;
}

std::optional<std::string> material_name_row(const char* id, std::string& rename_text, const std::string& name) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Nom").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(250);
    ImGui::InputText(id, &rename_text);
    bool commit = ImGui::IsItemDeactivated();
    if (!commit) {
        ImGui::SameLine();
        commit = ImGui::Button(ui_text("Renommer").c_str());
    }
    if (!commit || rename_text == name) return std::nullopt;
    std::string trimmed(trim_white_space(rename_text));
    // The untouched field holds the display name, which may differ from the
    // stored one: committing it renames nothing.
    if (trimmed.empty() || trimmed == translate_display_name(name)) return std::nullopt;
    return trimmed;
}

}  // namespace vq
