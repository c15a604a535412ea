#pragma once
// The choosers of catalogue entries by name: handle, fitting (hinge, runner,
// drawer system…), material name, edge band, panel material, wall of the
// room, and small enumerations. Each is a combo box under an identifier
// derived from the caller's text within the current window; a choice is
// written straight into the caller's field (the frame's undo recording
// takes it); a click on the current entry changes nothing. A stored name
// the list no longer holds stays shown on the closed face.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/materials.h"
#include "model/room.h"

struct ImVec2;

namespace vq {

// ---- What the choosers show, apart from drawing ----------------------------

// Closed faces: the caller's label (untranslated) when absent; for a handle
// "Aucune poignée" when empty, else the name translated; for a fitting the
// name through `translate_compound`; for an edge band "Sans chant" when
// absent. All in the current language.
std::string handle_face(const std::optional<std::string>& value, std::string_view none_label);
std::string fitting_face(const std::optional<std::string>& value, std::string_view none_label);
std::string edge_band_face(const std::optional<std::string>& value);

// Writes an entry into an optional name; whether it changed.
bool choose_optional_name(std::optional<std::string>& value, const std::optional<std::string>& entry);

// The walls a room offers: one per outline point, 4 for a rectangular room.
std::size_t wall_choice_count(const Room& room);

// The search field of the panel-material list shows beyond 8 materials.
inline constexpr std::size_t panel_search_threshold = 8;

// The panel materials the list shows for a search text (matched without case
// against the stored name and its translation), favourites first, each group
// in library order.
std::vector<const PanelMaterial*> panel_choices(std::span<const PanelMaterial> panels, std::string_view search);

// "Panneau : {}" with the translated name, or "aucun" for an empty name.
std::string panel_hover_text(std::string_view name);

// ---- The choosers ------------------------------------------------------------

// 220 points; entries: the caller's label (absent), "Aucune poignée" (empty),
// then the handles through `translate`.
void handle_combo(const char* id, std::optional<std::string>& value, std::span<const std::string> handles,
                  std::string_view none_label);

// 170 points; entries: the caller's label (absent), then the names.
bool fitting_combo(const char* id, std::optional<std::string>& value, std::span<const std::string> names,
                   std::string_view none_label);

// 170 points; entries: the names in the current language (`translate_compound`),
// each choosing the name as stored.
bool material_combo(const char* id, std::string& value, std::span<const std::string> names);

// The band's colour chip (when the library holds it) and a 190-point combo:
// "Sans chant", then the library's bands in a scrolling list.
bool edge_band_combo(const char* id, std::optional<std::string>& value, std::span<const EdgeMaterial> edges);

// The material's swatch (when the list holds it) and a 190-point combo with
// the hover "Panneau : {}"; a search field beyond 8 materials, favourites
// first with "★ ".
bool panel_material_combo(const char* id, std::string& value, std::span<const PanelMaterial> panels);

// The walls of the room by their display names.
void wall_combo(const char* id, int number, std::uint16_t& wall, const Room& room);

// A small enumeration: one entry per (value, translated label) pair.
bool value_combo(const char* id, std::uint8_t& value, std::span<const std::pair<std::uint8_t, std::string>> entries);

// An 18 × 14-point chip of an edge band's colour, and a material's swatch.
void color_chip(const EdgeMaterial& band);
void material_swatch(const PanelMaterial& panel);
// A material's swatch painted into a rectangle of the current window.
void paint_panel_swatch(const PanelMaterial& panel, ImVec2 min, ImVec2 max);

}  // namespace vq
