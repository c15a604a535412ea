/*
 * Filters panels by part family and search text, and turns tile clicks, ambiances and brush
 * strokes into edits of the project. The two list builders share one suitability test and return
 * pointers into the caller's panels, while a click arrives as a copy in a pick slot. Materials are
 * referred to by name, so a panel has to be in the library before its name is applied or loaded in
 * the brush. The brush material stored by a tile pick is what a later stroke reads, and it has to
 * be dropped once the library no longer holds it.
 */
#include "app/state/finishes_actions.h"

#include <algorithm>

#include "format/language.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/cabinet_edge_band.h"
#include "materials/library_updates.h"
#include "model/domain_labels.h"
#include "model/project.h"

namespace vq {

namespace finishes_actions_detail {

// The ranges overlap, so one panel can suit several families: a particle-type panel of thickness
// 12 passes for carcass and back, one of 19 for fronts, carcass and worktops but not back.
bool family_takes(PartFamily family, const PanelMaterial& panel) {
    const double t = panel.thickness;
    const PanelKind k = panel.kind;
    const bool carcass_thickness = t >= 12 && t <= 30;
    switch (family) {
        case PartFamily::Fronts:
            // Glass is tested before the thickness, so a glass panel of 4 is still offered for
            // fronts. Metal passes here between 12 and 30, though the carcass refuses it.
            return k == PanelKind::Glass || (k != PanelKind::Cork && k != PanelKind::Textile && carcass_thickness);
        case PartFamily::Carcass:
        case PartFamily::Plinth:
            return carcass_thickness && k != PanelKind::Glass && k != PanelKind::Metal && k != PanelKind::Textile;
        case PartFamily::Back:
            // Thickness alone decides for backs; no kind is refused.
            return t <= 12.5;
        case PartFamily::Worktops:
            // There is no upper limit, so a panel of 38, too thick for the carcass, is accepted
            // here.
            return t >= 18 && k != PanelKind::Glass && k != PanelKind::Cork && k != PanelKind::Textile;
    }
    return false;
}

}  // namespace finishes_actions_detail

FinishesWindowState& finishes_window_state() {
    static FinishesWindowState state;
    return state;
}

bool panel_suits_family(PartFamily family, std::string_view lower_query, const PanelMaterial& panel) {
    if (panel.excluded || !finishes_actions_detail::family_takes(family, panel)) return false;
    if (lower_query.empty()) return true;
    // Only the searched text is lower-cased, not the query: a query "Oak" would never match, which
    // is why callers must pass it already lowered.
    const auto holds = [&](std::string_view text) { return to_lower_case(text).find(lower_query) != std::string::npos; };
    return holds(panel.name) || holds(translate_display_name(panel.name)) ||
           holds(translated(panel_kind_label(panel.kind)));
}

std::optional<std::uint32_t> selected_project_cabinet(const Project& project, std::optional<std::uint32_t> selection) {
    if (!selection) return std::nullopt;
    // A selection can name a cabinet that is no longer in the project; such an id is treated as no
    // selection.
    const bool exists = std::any_of(project.cabinets.begin(), project.cabinets.end(),
                                    [&](const Cabinet& cabinet) { return cabinet.id == *selection; });
    return exists ? selection : std::nullopt;
}

CabinetSelection finishes_frame_scope(CabinetSelection scope, std::optional<std::uint32_t> selected_cabinet) {
    return scope == CabinetSelection::Selected && !selected_cabinet ? CabinetSelection::All : scope;
}

// The pointers refer to the caller's panels and last only as long as that storage stays unchanged,
// so adding a panel to it can invalidate the list.
std::vector<const PanelMaterial*> finishes_project_list(std::span<const PanelMaterial> library_panels,
                                                        PartFamily family, std::string_view lower_query) {
    std::vector<const PanelMaterial*> listed;
    for (const PanelMaterial& panel : library_panels) {
        if (panel_suits_family(family, lower_query, panel)) listed.push_back(&panel);
    }
    return listed;
}

std::vector<FinishesCatalogueSection> finishes_catalogue_sections(std::span<const CatalogueEntry> catalogue,
                                                                  std::span<const std::string_view> headings,
                                                                  std::span<const PanelMaterial> library_panels,
                                                                  PartFamily family, std::string_view lower_query) {
    std::vector<FinishesCatalogueSection> sections;
    // The whole catalogue is scanned once per heading, which keeps catalogue order inside a
    // section. An entry whose group matches no heading is not listed.
    for (const std::string_view heading : headings) {
        FinishesCatalogueSection section{std::string(heading), {}};
        for (const CatalogueEntry& entry : catalogue) {
            if (entry.group != heading || !panel_suits_family(family, lower_query, entry.material)) continue;
            if (find_panel_material(library_panels, entry.material.name) != nullptr) continue;
            section.entries.push_back(&entry.material);
        }
        if (!section.entries.empty()) sections.push_back(std::move(section));
    }
    return sections;
}

void carry_out_tile_pick(Project& project, FinishesWindowState& state, CabinetSelection scope, std::uint32_t cabinet_id,
                         const MaterialPickSlot& pick) {
    if (!pick.material) return;
    MaterialLibrary& library = project.library;
    const std::string name = pick.material->name;
    // This comes before both branches because each keeps only the name, which must resolve to a
    // library panel.
    if (pick.from_catalogue) upsert_panel_material(library, library.pricing.region, *pick.material);
    if (state.brush_active) {
        // Loading the brush changes no cabinet and leaves the previous status message in place.
        state.brush_material = name;
        return;
    }
    const std::size_t changed =
        apply_family_material(project, scope, cabinet_id, state.family, name, library.edge_matching.auto_match);
    state.status = translate_and_fill("{} : « {} » appliqué ({} élément(s) modifié(s)).",
                                      {translated(part_family_label(state.family)),
                                       translate_compound(name, current_language()), std::to_string(changed)});
}

std::optional<std::string> apply_ambiance_to_scope(Project& project, const Ambiance& ambiance, CabinetSelection scope,
                                                   std::uint32_t cabinet_id) {
    MaterialLibrary& library = project.library;
    // The set is picked before anything is modified, so the early return leaves library and
    // cabinets untouched.
    const std::optional<SchemeMaterials> picked = pick_scheme_panels(ambiance, library.pricing.region);
    if (!picked) return std::nullopt;
    const AmbianceNames names = install_ambiance(library, *picked, library.pricing.region);
    const std::vector<std::uint32_t> cabinets = select_cabinets(project.cabinets, scope, cabinet_id);
    // The last argument is false here, whereas a tile pick passes the library's automatic edge
    // matching setting: the ambiance brings its own bands, set in the loop below. Worktops keep
    // their material.
    apply_family_material(project, scope, cabinet_id, PartFamily::Carcass, names.body, false);
    apply_family_material(project, scope, cabinet_id, PartFamily::Fronts, names.faces, false);
    apply_family_material(project, scope, cabinet_id, PartFamily::Back, names.back, false);
    apply_family_material(project, scope, cabinet_id, PartFamily::Plinth, names.plinth, false);
    for (const std::uint32_t id : cabinets) {
        set_cabinet_edge_band(project.cabinets, false, id, EdgeBandTarget::CarcassFront, names.body_front_edge);
        set_cabinet_edge_band(project.cabinets, false, id, EdgeBandTarget::Fronts, names.faces_edge);
    }
    // The index is capped at 5, so a language numbered higher falls back to the name at 5.
    const std::string set_name(ambiance.name[std::min<std::size_t>(static_cast<std::size_t>(current_language()), 5)]);
    return translate_and_fill("Ambiance « {} » appliquée à {} meuble(s).", {set_name, std::to_string(cabinets.size())});
}

std::string apply_brush(Project& project, const FinishesWindowState& state, std::uint32_t cabinet_id,
                        PartFamily family) {
    if (!state.brush_material) return translated("Pinceau : choisissez d'abord une teinte dans la fenêtre Finitions.");
    // The family comes from the caller, not from the one chosen in the window. The count of
    // changes is ignored, so the notice is the same when nothing changed.
    apply_family_material(project, CabinetSelection::Selected, cabinet_id, family, *state.brush_material,
                          project.library.edge_matching.auto_match);
    return brush_notice(family, *state.brush_material);
}

void drop_missing_brush_material(FinishesWindowState& state, std::span<const PanelMaterial> panels) {
    if (state.brush_material && find_panel_material(panels, *state.brush_material) == nullptr) {
        // Only the material is cleared; the brush stays active, so the next tile pick loads it
        // again and a stroke before that returns the request to choose one.
        state.brush_material.reset();
    }
}

std::string brush_notice(PartFamily family, std::string_view material) {
    return translate_and_fill("{} : « {} » appliqué.",
                              {translated(part_family_label(family)), translate_display_name(material)});
}

}  // namespace vq
