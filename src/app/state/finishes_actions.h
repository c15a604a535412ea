#pragma once
// What the finishes window ("Finitions") does to the open project, apart
// from drawing: which materials it offers for a part family, what a click on
// a material tile does (load the brush, or apply the material to the family
// on the cabinets of the scope), and the ready-made ambiances applied to the
// scope. Every change is made in place; the frame's end-of-frame recording
// makes one undo step of it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "materials/bulk_edits.h"
#include "materials/colour_schemes.h"
#include "model/materials.h"
#include "model/part_family.h"

namespace vq {

struct Project;

// The window's choices for the run of the program, never saved. Whether it
// is shown is the application's `finishes_window_open`; the 3-D view reads
// the brush from `finishes_window_state()`.
struct FinishesWindowState {
    bool brush_active = false;
    std::optional<std::string> brush_material;  // the library panel loaded in the brush
    PartFamily family = PartFamily::Fronts;
    CabinetSelection scope = CabinetSelection::All;
    std::string search;
    std::string status;  // the last result, never cleared
};

// The one state of the window, for the run.
FinishesWindowState& finishes_window_state();

// What a click on a material tile yields in one frame: a copy of the
// material, and whether it came from the catalogue (not yet in the library).
// Emptied before the tiles are drawn; a later click in the same pass
// replaces an earlier one.
struct MaterialPickSlot {
    std::optional<PanelMaterial> material;
    bool from_catalogue = false;
};

// Whether the material is offered for the family under the lower-cased
// search text: the family's kind and thickness test (bounds inclusive; an
// excluded material never suits), then the text found in its lower-cased
// name, translated display name or kind label (an empty text lets it pass).
bool panel_suits_family(PartFamily family, std::string_view lower_query, const PanelMaterial& panel);

// The selected cabinet's id when the selection names a cabinet of the project.
std::optional<std::uint32_t> selected_project_cabinet(const Project& project, std::optional<std::uint32_t> selection);

// The scope of this frame: "the selected cabinet" falls back to the whole
// project while no existing cabinet is selected.
CabinetSelection finishes_frame_scope(CabinetSelection scope, std::optional<std::uint32_t> selected_cabinet);

// The library panels offered for the family and the lower-cased query, in
// library order.
std::vector<const PanelMaterial*> finishes_project_list(std::span<const PanelMaterial> library_panels,
                                                        PartFamily family, std::string_view lower_query);

// One collapsible section of the window's catalogue: a heading and its
// offered entries, those of the library's names left out.
struct FinishesCatalogueSection {
    std::string heading;
    std::vector<const PanelMaterial*> entries;
};

// The sections in the order of `headings`, empty ones left out.
std::vector<FinishesCatalogueSection> finishes_catalogue_sections(std::span<const CatalogueEntry> catalogue,
                                                                  std::span<const std::string_view> headings,
                                                                  std::span<const PanelMaterial> library_panels,
                                                                  PartFamily family, std::string_view lower_query);

// Carries out the tile picked this frame: a catalogue material first enters
// the library (its price brought into the library's currency); then with the
// brush on it is loaded into the brush, else it is applied to the family on
// the scope's cabinets and `status` tells how many elements changed.
void carry_out_tile_pick(Project& project, FinishesWindowState& state, CabinetSelection scope, std::uint32_t cabinet_id,
                         const MaterialPickSlot& pick);

// Installs the ambiance's materials in the library and puts them on the
// scope's cabinets (carcass, fronts, back, plinth through the families, then
// the carcass-front and front edge bands); the message "Ambiance « {} »
// appliquée à {} meuble(s).", or none when the market's catalogue cannot
// fill the set (nothing is changed then).
std::optional<std::string> apply_ambiance_to_scope(Project& project, const Ambiance& ambiance, CabinetSelection scope,
                                                   std::uint32_t cabinet_id);

// The brush of the 3-D view: the loaded material on the family of the
// clicked part of one cabinet; the message to report ("{} : « {} »
// appliqué.", or "Pinceau : choisissez d'abord une teinte dans la fenêtre
// Finitions." when nothing is loaded).
std::string apply_brush(Project& project, const FinishesWindowState& state, std::uint32_t cabinet_id,
                        PartFamily family);

// Unloads the brush when its material is no longer a panel of the library
// (an undo, a deletion): a stroke would give the parts a material the
// project does not hold.
void drop_missing_brush_material(FinishesWindowState& state, std::span<const PanelMaterial> panels);

// What a brush stroke reports: "{} : « {} » appliqué." with the family's
// label and the material's display name.
std::string brush_notice(PartFamily family, std::string_view material);

}  // namespace vq
