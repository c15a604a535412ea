/*
 * Paints materials as swatches and supplies the small fields and labels around them. A swatch
 * shows the material's picture when a thumbnail can be made, otherwise its flat colour with a
 * drawn pattern, a sheen and a frame. Thumbnails are OpenGL textures in one static cache shared by
 * the swatches and tied to the current GLFW context, so painting has to run where that context is
 * current. The field helpers edit the caller's values in place; the name row instead hands back a
 * new name for the caller to apply.
 */
#include "app/ui/materials_widgets.h"

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "app/state/texture_import.h"
#include "app/ui/gl_texture.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/readable_colors.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/visual_style.h"
#include "format/language.h"
#include "format/number.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "i18n/translate.h"
#include "model/domain_labels.h"

namespace vq {


// Anything not finite becomes 0, infinity included, before the clamp and the conversion could meet
// it. Rounding is to the nearest byte: 0.5 gives 127.5, hence 128.
std::uint8_t colour_byte(float channel) {
    const float c = std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

std::string colour_code(const Rgb& color) {
    // Exactly '#', six digits and the terminator; each channel is a byte, so it cannot need more
    // than two digits. (1, 0.5, 0) gives #FF8000.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour_byte(color.r), colour_byte(color.g), colour_byte(color.b));
    return text;
}

ImU32 opaque_colour(const Rgb& color) {
    return IM_COL32(colour_byte(color.r), colour_byte(color.g), colour_byte(color.b), 255);
}

// Blue is cut a little more than green, and green more than red, so the tint turns slightly warm:
// white becomes (0.72, 0.70, 0.68).
Rgb darker_tint(const Rgb& color) { return {color.r * 0.72f, color.g * 0.70f, color.b * 0.68f}; }

void color_chip(const Rgb& color, ImVec2 size) {
    // Taken before Dummy, which reserves the room and moves the cursor on.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(at, at + size, opaque_colour(color), 2.0f);
    draw->AddRect(at, at + size, IM_COL32(90, 90, 90, 255), 2.0f, 0, 0.6f);
}

namespace materials_widgets_detail {

constexpr int thumbnail_side = 64;
// Bounds the texture memory: 256 pictures of 64 × 64 × 4 bytes are 4 MiB of pixels.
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
    // Keyed by the address of the stored bytes. The key alone proves nothing, so a hit counts only
    // once the entry's source is checked too.
    std::unordered_map<const std::string*, Thumbnail> entries;

    // Deletes the textures by name, so the context that made them must be current.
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
        // Only the entries are dropped, without glDeleteTextures: the old names mean nothing here,
        // and deleting them could hit textures of the new context that bear the same numbers.
        cache.entries.clear();
        cache.context = context;
    }
    const std::shared_ptr<const std::string>& bytes = panel.texture->data;
    if (auto found = cache.entries.find(bytes.get()); found != cache.entries.end()) {
        // An expired source locks to null, and bytes is not null here, so an entry whose picture
        // was freed never matches, even at a reused address.
        if (found->second.source.lock() == bytes) {
            return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(found->second.name));
        }
        if (found->second.name != 0) glDeleteTextures(1, &found->second.name);
        // The stale entry has to go, because emplace below would keep it and ignore the new one.
        cache.entries.erase(found);
    }
    const std::optional<std::vector<unsigned char>> pixels = texture_thumbnail_pixels(*bytes, detail::thumbnail_side);
    // Nothing is stored on failure; paint_material_swatch then falls back to the colour and
    // pattern.
    if (!pixels) return std::nullopt;
    if (cache.entries.size() >= detail::thumbnail_cache_limit) cache.clear();
    detail::Thumbnail entry{bytes, 0};
    // The upload below goes to whichever 2D texture is bound, so it relies on the new one being
    // left bound here.
    entry.name = new_picture_texture();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reads 64 × 64 × 4 = 16384 bytes, which the pixel buffer must hold.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, detail::thumbnail_side, detail::thumbnail_side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels->data());
    cache.entries.emplace(bytes.get(), entry);
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(entry.name));
}

namespace materials_widgets_detail {

constexpr ImU32 grey_frame = IM_COL32(90, 90, 90, 255);
constexpr ImU32 light_frame = IM_COL32(255, 255, 255, 120);

// The tint of a swatch's pattern: the decor's second colour, else its own
// colour a little darker.
Rgb pattern_tint(const PanelMaterial& panel) { return panel.color2 ? *panel.color2 : darker_tint(panel.color); }

// IM_COL32 shifts alpha without clamping it, so it must already lie in 0 to 255.
ImU32 with_alpha(const Rgb& color, int alpha) {
    return IM_COL32(colour_byte(color.r), colour_byte(color.g), colour_byte(color.b), alpha);
}

// The small drawing that tells the kinds apart: speckles, veins, brushed
// lines, a weave or wood strands. The sequences are fixed, so a swatch shows
// the same pattern at every frame.
void swatch_pattern(ImDrawList* draw, ImVec2 min, ImVec2 max, const PanelMaterial& panel) {
    const float w = max.x - min.x;
    const float h = max.y - min.y;
    const bool small = h <= 60.0f;
    const Rgb tint = pattern_tint(panel);
    switch (panel.kind) {
        case PanelKind::Particle:
        case PanelKind::Stone:
        case PanelKind::Cork: {
            const float per_dot = small ? 40.0f : 90.0f;
            const float radius = small ? 0.9f : 1.6f;
            // One dot per 40 or 90 square points, kept between 6 and 400 so that tiny swatches
            // still show some and large ones stay cheap. A swatch of 86 × 44 gets 3784 / 40, so 94
            // dots.
            const int dots = static_cast<int>(std::clamp(w * h / per_dot, 6.0f, 400.0f));
            for (int i = 0; i < dots; ++i) {
                const auto n = static_cast<std::int64_t>(i);
                // Multiplying by the index modulo a prime scatters the dots without a random
                // generator, and no position repeats within 400 dots. Dot 0 lies at 13/997 of the
                // width and 7/991 of the height, dot 1 at 953/997 and 681/991.
                const ImVec2 centre(min.x + w * static_cast<float>((13 + 7919 * n) % 997) / 997.0f,
                                    min.y + h * static_cast<float>((7 + 104729 * n) % 991) / 991.0f);
                // The radius runs through five sizes, from 1 to 2.2 times the base.
                draw->AddCircleFilled(centre, radius * (1.0f + 0.3f * static_cast<float>((31 * n) % 5)),
                                      with_alpha(tint, 179));
            }
            if (panel.kind == PanelKind::Stone) {
                // The vein is two segments: from 0.82 of the height at the left edge up to 0.47 in
                // the middle, then down to 0.72 at the right edge.
                const float vein = min.y + 0.62f * h;
                const ImVec2 bend(min.x + 0.5f * w, vein - 0.15f * h);
                draw->AddLine(ImVec2(min.x, vein + 0.2f * h), bend, with_alpha(tint, 204), 0.8f);
                draw->AddLine(bend, ImVec2(max.x, vein + 0.1f * h), with_alpha(tint, 204), 0.8f);
            }
            break;
        }
        case PanelKind::Metal: {
            // About one line per 3 points and at least two; the half step below centres each in
            // its band. A height of 44 gives 14.
            const int lines = std::max(static_cast<int>(h / 3.0f), 2);
            for (int i = 0; i < lines; ++i) {
                const float y = min.y + (static_cast<float>(i) + 0.5f) * h / static_cast<float>(lines);
                draw->AddLine(ImVec2(min.x, y), ImVec2(max.x, y), IM_COL32(255, 255, 255, 40), 0.6f);
            }
            break;
        }
        case PanelKind::Textile: {
            const float step = small ? 3.0f : 5.0f;
            for (float x = min.x; x < max.x; x += step) {
                draw->AddLine(ImVec2(x, min.y), ImVec2(x, max.y), with_alpha(tint, 179), 0.6f);
            }
            for (float y = min.y; y < max.y; y += step) {
                draw->AddLine(ImVec2(min.x, y), ImVec2(max.x, y), with_alpha(tint, 179), 0.6f);
            }
            break;
        }
        // The remaining kinds get strands, grained melamine among them; paint_material_swatch
        // keeps plain melamine out.
        default: {
            const int strands = std::max(static_cast<int>(h / (small ? 4.0f : 9.0f)), 2);
            for (int i = 0; i < strands; ++i) {
                const float y = min.y + (static_cast<float>(i) + 0.5f) * h / static_cast<float>(strands);
                // Strands start at the left and end at uneven lengths, between 0.35 and about 0.81
                // of the width: strand 1 has 7919 % 13 = 2 and reaches 0.43.
                const float reach = 0.35f + 0.5f * static_cast<float>((7919 * i) % 13) / 13.0f;
                draw->AddLine(ImVec2(min.x + 1.0f, y), ImVec2(min.x + w * reach, y), with_alpha(tint, 204), 1.0f);
            }
            break;
        }
    }
}

}  // namespace materials_widgets_detail

void paint_material_swatch(ImDrawList* draw, ImVec2 min, ImVec2 max, const PanelMaterial& panel) {
    using namespace materials_widgets_detail;
    const float w = max.x - min.x;
    const float h = max.y - min.y;
    // Swatches of 10 points or less skip both picture and pattern and show the bare colour.
    if (w > 10) {
        if (const std::optional<ImTextureID> picture = material_texture_thumbnail(panel)) {
            draw->AddImage(*picture, min, max);
            draw->AddRect(min, max, grey_frame, 2.0f, 0, 0.6f);
            // A picture replaces everything below, so sheen and the translucency frame appear on
            // drawn swatches only.
            return;
        }
    }
    draw->AddRectFilled(min, max, opaque_colour(panel.color), 2.0f);
    if ((panel.kind != PanelKind::Melamine || panel.grain) && w > 10) swatch_pattern(draw, min, max, panel);
    if (panel.specular > 0.5f && w > 14) {
        // The sheen's alpha grows with the specular value: 0.6 gives 30, 1.0 gives 50.
        const int sheen = static_cast<int>(std::clamp(panel.specular * 50.0f, 0.0f, 255.0f));
        draw->AddLine(ImVec2(min.x + 0.15f * w, max.y), ImVec2(min.x + 0.55f * w, min.y),
                      IM_COL32(255, 255, 255, sheen), 0.12f * h);
    }
    // The fill is opaque whatever the material's opacity; the lighter frame alone marks a
    // translucent one.
    if (panel.opacity < 0.99f) {
        draw->AddRect(min, max, light_frame, 2.0f, 0, 1.0f);
    } else {
        draw->AddRect(min, max, grey_frame, 2.0f, 0, 0.6f);
    }
}

void material_swatch(const PanelMaterial& panel, ImVec2 size) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    paint_material_swatch(ImGui::GetWindowDrawList(), at, at + size, panel);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", translate_display_name(panel.name).c_str());
}

std::string kind_filter_text(std::uint8_t filter) {
    // Textile is taken as the last kind: a kind placed after it would read as "all" here and be
    // absent from the combo's loop.
    if (filter > static_cast<std::uint8_t>(PanelKind::Textile)) return ui_text("Toutes les natures");
    return std::string(panel_kind_label(static_cast<PanelKind>(filter)));
}

void kind_filter_combo(const char* id, std::uint8_t& filter) {
    ImGui::PushID(id);
    ImGui::SetNextItemWidth(150);
    if (begin_combo("##kind", kind_filter_text(filter))) {
        // 255 is the value stored for no filter; the kinds use their own enumerator values from 0.
        if (selectable(ui_text("Toutes les natures").c_str(), filter == 255)) filter = 255;
        for (std::uint8_t kind = 0; kind <= static_cast<std::uint8_t>(PanelKind::Textile); ++kind) {
            if (selectable(kind_filter_text(kind).c_str(), filter == kind)) filter = kind;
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

// The caller keeps rename_text between frames. A name comes back only in the frame of a commit,
// trimmed, and it is not compared with other materials' names here.
std::optional<std::string> material_name_row(const char* id, std::string& rename_text, const std::string& name) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Nom").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(250);
    text_field(id, &rename_text);
    // True in the frame the field loses focus; it must directly follow the field, since a later
    // item would become the one asked about.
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
