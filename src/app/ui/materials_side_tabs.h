#pragma once
// The materials window's "Chants" and "Appliquer" tabs: the edge-band list
// with its actions, and the applying of a panel material or an edge band to
// the selected cabinet or to every cabinet, with the cabinets' pictures.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/state/materials_actions.h"

namespace vq {

struct App;
struct CabinetBuild;
struct MaterialsWindowState;

namespace materials_side_tabs_detail {
// The edge band's field grid: kind, thickness, colour, price (per foot in
// imperial units, stored per metre), reference and note.
void edge_fields(EdgeMaterial& band, Currency currency, Units units);
// The editor of the selected band: its name, swatch and fields, the panels
// that match it, its uses and its deletion.
void edge_editor(App& app, MaterialsWindowState& state);
// The distinct materials (the first four) that a role's fields hold on the
// cabinet, or on every cabinet in project order.
std::vector<std::string> role_materials(const Project& project, std::optional<std::uint32_t> cabinet,
                                        MaterialRole role);
}  // namespace materials_side_tabs_detail

// The edge-band tab below the workshop rows.
void edges_tab(App& app, MaterialsWindowState& state, float available_height);

// The Apply tab; its buttons fill the two requests of the frame.
void apply_tab(App& app, MaterialsWindowState& state, std::optional<std::uint32_t> selected_cabinet,
               std::optional<MaterialApplyRequest>& material_request, std::optional<EdgeApplyRequest>& edge_request);

// The flat elevation of one built cabinet, w × h points.
void cabinet_preview_thumbnail(std::span<const PanelMaterial> panels, const CabinetBuild& build, float w, float h);

// The parts a thumbnail paints (excluded materials left out, fronts kept), in
// painting order: by the greatest depth of their box, stable.
std::vector<std::size_t> thumbnail_part_order(const CabinetBuild& build);

}  // namespace vq
