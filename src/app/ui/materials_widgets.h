#pragma once
// Small painters and fields that the materials window's tabs share: colour
// chips and material swatches, the panel-kind filter, the kind and
// thickness label, colour codes, and number fields on the records' floats.

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/ui_text.h"
#include "color/rgb.h"
#include "i18n/parameter_kind.h"
#include "model/materials.h"

namespace vq {

// A colour channel as a byte: clamped to 0…1, times 255, nearest integer.
std::uint8_t colour_byte(float channel);
// "#" and six upper-case hexadecimal digits, red first.
std::string colour_code(const Rgb& color);
ImU32 opaque_colour(const Rgb& color);
// A colour a little darker, red least: the secondary tint a decor starts
// from, and the pattern of a swatch without one.
Rgb darker_tint(const Rgb& color);

// A chip of `size` filled with the colour, corners rounded by 2, outlined thin.
void color_chip(const Rgb& color, ImVec2 size = ImVec2(18, 14));

// The 64 × 64 picture of the material's texture as a texture of the
// interface, made once per stored picture and kept for the run; none
// without a texture, without a drawing context or when it does not decode.
std::optional<ImTextureID> material_texture_thumbnail(const PanelMaterial& panel);

// Paints a sheet material into a rectangle: its texture picture when it has
// one, else its colour with a pattern of its kind in its secondary tint, a
// sheen for glossy finishes, and a frame, light for a translucent one.
void paint_material_swatch(ImDrawList* draw, ImVec2 min, ImVec2 max, const PanelMaterial& panel);
// The same as an item of the layout, with the material's name as hover text.
void material_swatch(const PanelMaterial& panel, ImVec2 size);

// "Toutes les natures" for 255, else the translated kind.
std::string kind_filter_text(std::uint8_t filter);
// The panel-kind filter combo box (150 points, hover text "Nature").
void kind_filter_combo(const char* id, std::uint8_t& filter);

// A line in the interface's small type, dimmed.
void small_weak_text(std::string_view text);

// "<kind> · <thickness> mm", the thickness by `format_number`.
std::string kind_thickness_label(double thickness, PanelKind kind);

// The checked number field on a stored value; true when changed.
bool checked_drag(const char* id, double& value, ParameterKind kind, double min, double max, double speed,
                  std::string_view suffix = {}, int min_decimals = 0, int max_decimals = 16);
bool checked_drag(const char* id, float& value, ParameterKind kind, double min, double max, double speed,
                  std::string_view suffix = {}, int min_decimals = 0, int max_decimals = 16);

// "Nom", the name field under `id` and "Renommer" while it is not being
// typed in: the trimmed new name once the field is left or the button
// clicked, or none when it renames nothing (empty, or the stored name or its
// display form untouched).
std::optional<std::string> material_name_row(const char* id, std::string& rename_text, const std::string& name);

}  // namespace vq
