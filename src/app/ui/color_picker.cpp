/*
 * Draws the colour picker with the toolkit's immediate calls and converts between packed, RGB and
 * HSV colours. color_menu opens the popup, and color_picker_popup runs its sections from top to
 * bottom on one colour owned by the caller: code, shades, recent colours, sliders, harmonies. A
 * section writes its change in place, so the sections below already work on the new colour while
 * the preview above follows on the next frame. Each picker's choices sit in a map keyed by
 * identifier and the recent colours in one shared list, both function statics without a lock, so
 * the calls belong on one thread.
 */
#include "app/ui/color_picker.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/ui/materials_widgets.h"
#include "app/ui/number_field.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "color/harmony.h"
#include "color/palettes.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "materials/csv_table.h"

namespace vq {

namespace color_picker_detail {

// Built on first use, so no order of static initialisation matters. Reading, adding and clearing
// all go through this one reference.
std::vector<std::uint32_t>& recent_list() {
    static std::vector<std::uint32_t> recent;
    return recent;
}

// Indexed by ColorPickerState::harmony, the same number the popup casts to HarmonyKind, so the
// order here must follow that enumeration. A sixth label would also need the popup's two clamps to
// 4 raised.
constexpr std::array<const char*, 5> harmony_labels = {"Complémentaire", "Teintes voisines", "Triade",
                                                        "Complémentaires adjacentes", "Camaïeu"};

// Looks through the shade's name in every language, not just the current one. Only the name is
// lower-cased here, so the search must arrive in lower case: "Bleu" would never match.
bool shade_matches(const PaletteColor& shade, std::string_view search) {
    for (const std::string_view name : shade.name) {
        if (to_lower_case(name).find(search) != std::string::npos) return true;
    }
    return false;
}

}  // namespace color_picker_detail

// Red takes bits 16 to 23, green 8 to 15 and blue 0 to 7: channels 1, 0.2 and 0 become bytes 255,
// 51 and 0, hence 0xFF3300. Colours closer than one byte step can pack to the same number.
std::uint32_t pack_color(const Rgb& color) {
    return static_cast<std::uint32_t>(colour_byte(color.r)) << 16 | static_cast<std::uint32_t>(colour_byte(color.g)) << 8 |
           colour_byte(color.b);
}

// Bits above the low 24 are masked away. Dividing by 255, not 256, brings byte 255 back to exactly
// 1.
Rgb unpack_color(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

const std::vector<std::uint32_t>& recent_colors() { return color_picker_detail::recent_list(); }

void remember_recent_color(const Rgb& color) {
    std::vector<std::uint32_t>& recent = color_picker_detail::recent_list();
    const std::uint32_t packed = pack_color(color);
    // Erasing before inserting moves a repeated colour to the front instead of listing it twice.
    // The popup's row of recent swatches relies on this, since equal colours would share an
    // identifier there.
    std::erase(recent, packed);
    recent.insert(recent.begin(), packed);
    if (recent.size() > recent_color_limit) recent.resize(recent_color_limit);
}

void forget_recent_colors() { color_picker_detail::recent_list().clear(); }

Hsv rgb_to_hsv(const Rgb& color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    Hsv hsv;
    // A grey has no hue, and its delta near zero cannot serve as a divisor, so the hue stays 0.
    if (delta > 0.000001f) {
        if (max == color.r) {
            // With red highest the quotient runs from -1 to 1 around red, and its negative half is
            // moved up by a full turn. Red 1, green 0, blue 0.5 gives -0.5, then 5.5, hence a hue
            // of 330.
            float sector = std::fmod((color.g - color.b) / delta, 6.0f);
            if (sector < 0) sector += 6.0f;
            hsv.hue = 60.0f * sector;
        } else if (max == color.g) {
            hsv.hue = 60.0f * ((color.b - color.r) / delta + 2.0f);
        } else {
            hsv.hue = 60.0f * ((color.r - color.g) / delta + 4.0f);
        }
    }
    // Black would divide by zero here, so its saturation is set to 0.
    hsv.saturation = max > 0.000001f ? delta / max : 0.0f;
    hsv.value = max;
    return hsv;
}

Rgb hsv_to_rgb(const Hsv& hsv) {
    // Any hue is first brought into one turn: -30 becomes 330, and 360, the upper end of the
    // slider, becomes 0.
    float hue = std::fmod(hsv.hue, 360.0f);
    if (hue < 0) hue += 360.0f;
    hue /= 60.0f;
    const float chroma = hsv.value * hsv.saturation;
    // x is the channel between the highest and the lowest, and m lifts all three up to the value.
    // Hue 330 at full saturation and value gives sector 5.5, chroma 1, x 0.5 and m 0, so the last
    // case returns red 1, green 0, blue 0.5.
    const float x = chroma * (1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f));
    const float m = hsv.value - chroma;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(std::floor(hue))) {
        case 0: r = chroma; g = x; break;
        case 1: r = x; g = chroma; break;
        case 2: g = chroma; b = x; break;
        case 3: g = x; b = chroma; break;
        case 4: r = x; b = chroma; break;
        default: r = chroma; b = x; break;
    }
    return {r + m, g + m, b + m};
}

bool hsv_slider_grid(Hsv& hsv) {
    bool slid = false;
    if (ImGui::BeginTable("##hsv", 2, ImGuiTableFlags_SizingStretchProp)) {
        // Adds one row, the label on the left and the slider over the rest of the width. The |=
        // still calls the slider once slid is true; a short-circuiting || would leave the later
        // rows without theirs.
        const auto slider = [&](const char* label, const char* slider_id, float& value, float max) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::TextUnformatted(ui_text(label).c_str());
            ImGui::TableSetColumnIndex(1);
            ImGui::SetNextItemWidth(-1);
            // No typed text: the toolkit's box would read it with a decimal
            // point only and keep no range; the code field takes typed colours.
            // The value shows the language's decimal mark.
            slid |= number_slider(slider_id, value, 0.0f, max, 3);
        };
        slider("Teinte", "##hue", hsv.hue, 360.0f);
        slider("Saturation", "##saturation", hsv.saturation, 1.0f);
        slider("Luminosité", "##value", hsv.value, 1.0f);
        ImGui::EndTable();
    }
    return slid;
}

// An unknown identifier gets a default state, and no state is ever removed. References into an
// unordered_map survive later insertions, so the one the popup holds stays valid when another
// picker is added.
ColorPickerState& color_picker_state(ImGuiID id) {
    static std::unordered_map<ImGuiID, ColorPickerState> states;
    return states[id];
}

// The packed colour serves as identifier, so a caller that may show one colour twice in the same
// scope must push an identifier of its own. The position is read before the button, which moves
// the cursor on, and the painting then covers the space the button took.
bool color_swatch(const Rgb& color, ImVec2 size) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::PushID(static_cast<int>(pack_color(color)));
    const bool clicked = ImGui::InvisibleButton("##swatch", size);
    ImGui::PopID();
    const bool hovered = ImGui::IsItemHovered();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(at, at + size, opaque_colour(color), 3.0f);
    draw->AddRect(at, at + size, hovered ? ImGui::GetColorU32(ImGuiCol_TextSelectedBg, 1.0f) : IM_COL32(100, 100, 100, 255),
                  3.0f, 0, hovered ? 1.6f : 0.8f);
    if (hovered) ImGui::SetTooltip("%s", colour_code(color).c_str());
    return clicked;
}

bool color_code_field(ColorPickerState& state, Rgb& color) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Code").c_str());
    ImGui::SameLine();
    // Must be computed under the same identifier stack as the InputText below; otherwise typing
    // would go unnoticed and the text would be overwritten with the colour's code.
    const ImGuiID field = ImGui::GetID("##code");
    const bool typing = ImGui::GetActiveID() == field;
    // Text that does not read as a colour yet stays while the field is active. Once the field is
    // left, the current colour's code replaces it.
    if (!typing && state.code != colour_code(color)) state.code = colour_code(color);
    ImGui::SetNextItemWidth(80);
    char buffer[8] = {};
    // At most seven characters go into eight zeroed bytes, so the terminating zero stays in place.
    std::copy_n(state.code.data(), std::min<std::size_t>(state.code.size(), 7), buffer);
    bool changed = false;
    if (ImGui::InputText("##code", buffer, sizeof buffer,
                         ImGuiInputTextFlags_AutoSelectAll | ImGuiInputTextFlags_CallbackCharFilter,
                         drop_stand_ins_typed)) {
        state.code = buffer;
        if (const std::optional<Rgb> read = parse_hex_color(state.code)) {
            color = *read;
            changed = true;
        }
    }
    return changed;
}

bool shade_list(std::string_view search, std::uint32_t family, Rgb& color) {
    const std::span<const ColorPalette> palettes = color_palettes();
    const auto language = static_cast<std::size_t>(current_language());
    // Taken before the loop, so the heavy frame marks the colour as it was on entry; a shade
    // clicked now gets it on the next frame.
    const std::uint32_t current = pack_color(color);
    bool changed = false;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 4));
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    bool first = true;
    for (std::size_t f = 0; f < palettes.size(); ++f) {
        // A search runs through all families and ignores the chosen one. Without a search, a
        // family number past the end shows the last family.
        if (search.empty() && f != std::min<std::size_t>(family, palettes.size() - 1)) continue;
        for (const PaletteColor& shade : palettes[f].colors) {
            if (!search.empty() && !color_picker_detail::shade_matches(shade, search)) continue;
            if (!first) {
                ImGui::SameLine();
                // SameLine has already added the gap of 4, so this asks whether the next swatch
                // still fits. With 200 points available the sixth spans 150 to 176, and the
                // seventh would end at 206, so it starts a new row.
                if (ImGui::GetCursorScreenPos().x + 26 > right) ImGui::NewLine();
            }
            first = false;
            const Rgb value = shade.color();
            const ImVec2 at = ImGui::GetCursorScreenPos();
            // The shade's address keeps apart equal colours listed in two families, which their
            // packed value could not.
            ImGui::PushID(&shade);
            const bool clicked = ImGui::InvisibleButton("##shade", ImVec2(26, 20));
            ImGui::PopID();
            const bool hovered = ImGui::IsItemHovered();
            ImDrawList* draw = ImGui::GetWindowDrawList();
            draw->AddRectFilled(at, at + ImVec2(26, 20), opaque_colour(value), 3.0f);
            if (pack_color(value) == current) {
                draw->AddRect(at, at + ImVec2(26, 20), ImGui::GetColorU32(ImGuiCol_TextSelectedBg, 1.0f), 3.0f, 0, 2.0f);
            } else if (hovered) {
                draw->AddRect(at, at + ImVec2(26, 20), IM_COL32(255, 255, 255, 255), 3.0f, 0, 1.4f);
            } else {
                draw->AddRect(at, at + ImVec2(26, 20), IM_COL32(90, 90, 90, 255), 3.0f, 0, 0.6f);
            }
            if (hovered) ImGui::SetTooltip("%s · %s", std::string(shade.name[language]).c_str(), colour_code(value).c_str());
            if (clicked) {
                color = value;
                changed = true;
            }
        }
    }
    ImGui::PopStyleVar();
    return changed;
}

bool color_picker_popup(ImGuiID id, Rgb& color) {
    ColorPickerState& state = color_picker_state(id);
    const auto language = static_cast<std::size_t>(current_language());
    const std::span<const ColorPalette> palettes = color_palettes();
    bool changed = false;
    ImGui::PushID(static_cast<int>(id));
    ImGui::Dummy(ImVec2(330, 0));

    // Preview and code.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(54, 38));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(at, at + ImVec2(54, 38), opaque_colour(color), 4.0f);
    draw->AddRect(at, at + ImVec2(54, 38), IM_COL32(100, 100, 100, 255), 4.0f, 0, 0.8f);
    ImGui::SameLine();
    ImGui::BeginGroup();
    changed |= color_code_field(state, color);
    const PaletteMatch match = nearest_palette_color(color);
    if (match.color != nullptr && match.palette != nullptr) {
        const std::string name(match.color->name[language]);
        // Below a distance of 3 the shade's name stands alone; from 3 upwards the text says that
        // the colour is merely close to it.
        const std::string shown = match.distance < 3.0f ? name : translate_and_fill("Proche de : {}", {name});
        weak_text(shown + " (" + std::string(match.palette->name[language]) + ")");
    }
    ImGui::EndGroup();
    ImGui::Separator();

    // Shades.
    ImGui::SetNextItemWidth(150);
    // Clamped to the last family before it is used as an index, which needs color_palettes to hold
    // at least one.
    const std::uint32_t family = std::min<std::uint32_t>(state.palette, static_cast<std::uint32_t>(palettes.size() - 1));
    if (begin_combo("##family", std::string(palettes[family].name[language]))) {
        for (std::uint32_t f = 0; f < palettes.size(); ++f) {
            if (selectable(std::string(palettes[f].name[language]).c_str(), f == family)) state.palette = f;
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(130);
    text_field_with_hint("##search", ui_text("Chercher une teinte…").c_str(), &state.search);
    // EndChild is due whatever BeginChild returns, unlike EndCombo, which follows an opened combo
    // only. Trimming turns a search of spaces into an empty one, which brings the chosen family
    // back.
    ImGui::BeginChild("##shades", ImVec2(0, 150), false);
    changed |= shade_list(to_lower_case(trim_white_space(state.search)), state.palette, color);
    ImGui::EndChild();

    const std::vector<std::uint32_t> recent = recent_colors();
    if (!recent.empty()) {
        weak_text(ui_text("Récentes"));
        for (const std::uint32_t packed : recent) {
            ImGui::SameLine(0, 4);
            if (color_swatch(unpack_color(packed), ImVec2(18, 16))) {
                color = unpack_color(packed);
                changed = true;
            }
        }
    }
    ImGui::Separator();

    // Derived afresh from the colour and written back only when a slider moved, so an idle frame
    // cannot alter the colour through rounding in the two conversions.
    Hsv hsv = rgb_to_hsv(color);
    if (hsv_slider_grid(hsv)) {
        color = hsv_to_rgb(hsv);
        changed = true;
    }

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Harmonies").c_str());
    ImGui::SameLine();
    const std::uint32_t kind = std::min<std::uint32_t>(state.harmony, 4);
    if (begin_combo("##harmony", ui_text(color_picker_detail::harmony_labels[kind]))) {
        for (std::uint32_t k = 0; k < color_picker_detail::harmony_labels.size(); ++k) {
            if (selectable(ui_text(color_picker_detail::harmony_labels[k]).c_str(), k == kind)) state.harmony = k;
        }
        ImGui::EndCombo();
    }
    // Reads the state again instead of kind, which was taken before the list, so a harmony picked
    // in this frame shows its colours at once.
    const std::vector<Rgb> harmonies = color_harmony(color, static_cast<HarmonyKind>(std::min<std::uint32_t>(state.harmony, 4)));
    for (std::size_t i = 0; i < harmonies.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        // The index keeps two equal harmony colours from sharing the identifier color_swatch
        // derives from the colour.
        ImGui::PushID(static_cast<int>(i));
        if (color_swatch(harmonies[i], ImVec2(40, 24))) {
            color = harmonies[i];
            changed = true;
        }
        ImGui::PopID();
    }
    ImGui::PopID();
    // Comes after all the sections, so the colour recorded is the one the frame ends with.
    if (changed) remember_recent_color(color);
    return changed;
}

bool color_menu(const char* id, Rgb& color) {
    ImGui::PushID(id);
    // Made under the caller's id, so each menu gets a picker state of its own.
    const ImGuiID picker = ImGui::GetID("##picker");
    bool changed = false;
    if (color_swatch(color, ImVec2(46, 22))) ImGui::OpenPopup("##colour_menu");
    // A height of 0 lets the popup fit its content.
    ImGui::SetNextWindowSize(ImVec2(340, 0));
    if (ImGui::BeginPopup("##colour_menu")) {
        changed = color_picker_popup(picker, color);
        ImGui::EndPopup();
    }
    ImGui::PopID();
    return changed;
}

bool toolkit_color_button(const char* id, Rgb& color, ImGuiColorEditFlags flags) {
    float values[3] = {color.r, color.g, color.b};
    // Whole channels of 0 to 255, whatever the toolkit's options menu last
    // chose: its boxes of 0 to 1 read a decimal point only, 0,5 as 0.
    if (!ImGui::ColorEdit3(id, values, flags | ImGuiColorEditFlags_Uint8)) return false;
    // The picker's boxes take a typed number unchecked: 300 or -20 of 255
    // would give a channel outside 0 to 1, kept by the file and the views.
    const auto channel = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
    // 300 typed arrives as about 1.18 and is stored as 1; -20 arrives as about -0.08 and is stored
    // as 0.
    color = Rgb{channel(values[0]), channel(values[1]), channel(values[2])};
    return true;
}

void swatch_strip(const std::array<Rgb, 4>& colours, float width, float height) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // One item reserves the room for all four colours, which are then painted over it from the
    // left: at a width of 20 the third starts 40 points in.
    ImGui::Dummy(ImVec2(width * 4, height));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const ImVec2 min(at.x + width * static_cast<float>(i), at.y);
        draw->AddRectFilled(min, min + ImVec2(width, height), opaque_colour(colours[i]));
    }
    draw->AddRect(at, at + ImVec2(width * 4, height), IM_COL32(100, 100, 100, 255), 3.0f, 0, 0.8f);
}

}  // namespace vq
