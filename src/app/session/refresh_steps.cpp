// The standard steps of the refresh after an edit, in their order.

#include <algorithm>
#include <bit>
#include <cstring>

#include "app/session/session.h"
#include "bilan/design_report.h"
#include "construction/part_making.h"
#include "finishing/regeneration.h"
#include "finishing/signatures.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/edge_band_catalogue.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"
#include "materials/material_refs.h"
#include "model/currency_symbol.h"
#include "room/row_refresh.h"

namespace vq {

namespace refresh_steps_detail {

// The result of a step tells whether it changed the project itself; steps that fill in only
// session or display state give false.
bool set_currency(Session& session) {
    set_display_currency(session.project.library.pricing.currency);
    return false;
}

// Uses are counted by name, whether or not the library holds the material, and from zero each
// time, so a name no longer used leaves no entry.
bool count_uses(Session& session) {
    session.material_uses.clear();
    visit_material_refs(session.project, [&](const std::string& name) { ++session.material_uses[name]; });
    return false;
}

}  // namespace refresh_steps_detail

// The sheet materials and edge bands that the project names and its library
// lacks come from the market's catalogue when it holds them; the others stay
// missing.
bool add_referenced_materials(Session& session) {
    // Works in two passes: the names the library lacks are gathered first, panels and edge bands
    // apart, then the market's lists are walked and the entries bearing those names are added. A
    // name those lists lack too is gathered again at the next refresh, but does not by itself make
    // the result true.
    Project& project = session.project;
    std::vector<std::string> panels;
    visit_material_refs(std::as_const(project), [&](const std::string& name) {
        if (!name.empty()) note_missing_panel_material(project.library.panels, panels, name);
    });
    std::vector<std::string> bands;
    const auto note_band = [&](const std::optional<std::string>& name) {
        if (name && !name->empty()) note_missing_edge_band(project.library.edges, bands, *name);
    };
    for (const Cabinet& cabinet : project.cabinets) {
        note_band(cabinet.edges.body_front);
        note_band(cabinet.edges.faces);
        note_band(cabinet.edges.inner);
        note_band(cabinet.edges.hidden);
    }
    for (const SimplePanel& panel : project.panels) {
        note_band(panel.edges.haut);
        note_band(panel.edges.bas);
        note_band(panel.edges.gauche);
        note_band(panel.edges.droite);
    }
    if (panels.empty() && bands.empty()) return false;
    bool changed = false;
    const MarketRegion market = project.library.pricing.region;
    if (!panels.empty()) {
        for (CatalogueEntry& entry : market_panel_catalogue(market)) {
            // The name is compared before the material is moved from. With A and B missing and
            // only A in the catalogue, A is added, B stays missing and the result is true.
            if (std::find(panels.begin(), panels.end(), entry.material.name) == panels.end()) continue;
            upsert_panel_material(project.library, market, std::move(entry.material));
            changed = true;
        }
    }
    if (!bands.empty()) {
        for (EdgeMaterial& band : default_edge_bands(market)) {
            if (std::find(bands.begin(), bands.end(), band.name) == bands.end()) continue;
            add_catalogue_edge_band(project.library, market, std::move(band));
            changed = true;
        }
    }
    return changed;
}

namespace refresh_steps_detail {

// A cabinet whose fronts come or go changes the depth of its sides unless it
// keeps the room for a front anyway: the user is told once, when it happens.
bool note_side_depth(Session& session) {
    std::map<std::uint32_t, bool> found;
    const Language language = current_language();
    for (const Cabinet& cabinet : session.project.cabinets) {
        const bool fronts = cabinet_has_fronts(cabinet);
        // Recorded before the tests below, so a change that earns no notice is remembered as well
        // and is not announced later, when the reserve option or the recess is edited.
        found[cabinet.id] = fronts;
        const auto before = session.side_depth_reduced.find(cabinet.id);
        // A cabinet met for the first time has no former state to compare with and gets no notice.
        if (before == session.side_depth_reduced.end() || before->second == fronts) continue;
        if (cabinet.reserve_front || !(cabinet.front_recess > 0)) continue;
        // With a recess of 20 and a depth of 560, gaining fronts announces sides reduced by 20 mm
        // within an unchanged 560 mm; losing them announces sides back to 560 mm.
        if (fronts) {
            notify(session,
                   fill_placeholders(translate("« {} » : profondeur des joues réduite de {} mm pour la "
                                               "façade en applique (profondeur hors tout inchangée : {} mm).",
                                               language),
                                     {cabinet.name, format_number(cabinet.front_recess), format_number(cabinet.depth)}),
                   NoticeKind::warning);
        } else {
            notify(session,
                   fill_placeholders(translate("« {} » : plus de façade en applique, les joues reprennent toute la "
                                               "profondeur ({} mm). Cochez « Réserver la place d'une façade » pour "
                                               "garder le retrait.",
                                               language),
                                     {cabinet.name, format_number(cabinet.depth)}),
                   NoticeKind::warning);
        }
    }
    // Replaced only after the loop, which still reads the former states; cabinets deleted since
    // then drop out with the old map.
    session.side_depth_reduced = std::move(found);
    return false;
}

// The builds of the project come from the row refresh, which needs them to
// seat the hobs and sinks: the project is built once.
bool refresh_row_accessories(Session& session) {
    RowRefresh refresh = regenerate_row_accessories(session.project, current_build_settings(),
                                                    session.cabinet_build_memo, worktops_as_made(session));
    if (refresh.worktops_made) note_worktops_made(session);
    for (BilanFinding& finding : refresh.replaced_edits) {
        notify(session, std::move(finding.message), NoticeKind::warning);
    }
    // `make_cut_list` and `check_design` read these builds later in the same refresh, so they must
    // be in place before those steps run.
    session.builds = std::move(refresh.builds);
    return refresh.changed;
}

bool find_outdated_items(Session& session) {
    const Project& project = session.project;
    const std::uint64_t plinths = plinth_signature(project.cabinets);
    // A plinth with signature 0 takes no part in the comparison and never raises the mark. One
    // other plinth whose signature differs from that of the present cabinets is enough.
    session.plinths_outdated = std::any_of(project.plinths.begin(), project.plinths.end(), [&](const Plinth& p) {
        return p.signature != 0 && p.signature != plinths;
    });
    // The appliances enter this signature too, so the worktops must be compared with it and not
    // with the plinths' one.
    const std::uint64_t worktops = worktop_signature(project.cabinets, project.appliances);
    session.worktops_outdated = std::any_of(project.panels.begin(), project.panels.end(), [&](const SimplePanel& p) {
        return p.auto_signature != 0 && p.auto_signature != worktops;
    });
    return false;
}

bool make_cut_list(Session& session) {
    session.cut_list_rows = cut_list_of_builds(session.builds);
    return false;
}

bool check_design(Session& session) {
    session.findings = collect_bilan_findings(session.project, session.builds);
    return false;
}

bool sign_textures(Session& session) {
    session.texture_signature = compute_texture_signature(session.project.library);
    return false;
}

bool forget_scene(Session& session) {
    session.scene_key.reset();
    return false;
}

}  // namespace refresh_steps_detail

// Mixes the image, byte count and repeat of each textured material into one value. As an image
// counts by its address in memory, the result has meaning only within this run and must not be
// stored. Without textures it is the starting value.
std::uint64_t compute_texture_signature(const MaterialLibrary& library) {
    constexpr std::uint64_t prime = 0x100000001b3ULL;
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (const PanelMaterial* panel : textured_materials(library.panels)) {
        if (!panel->texture) continue;
        // Images are shared and never changed in place, so the image object
        // itself names it: no byte is read after an edit.
        const std::uint64_t f = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(panel->texture->data.get())) ^
                                 std::rotl(static_cast<std::uint64_t>(panel->texture->bytes().size()), 32)) *
                                prime;
        const std::uint64_t r = std::rotl(std::bit_cast<std::uint64_t>(panel->texture->repeat_mm), 17);
        // Rotating the running value makes the order count: the same textures in another order
        // generally give another signature.
        h = (r ^ std::rotl(h, 5) ^ f) * prime;
    }
    return h;
}

std::vector<RefreshStep> standard_refresh_steps() {
    using namespace refresh_steps_detail;
    // The order matters: library additions come before the row refresh, so that the builds see the
    // added materials, and before the texture signature, so that it covers their images. The row
    // refresh comes before the cut list and the design report, which use its builds, and before
    // the outdated check, which must judge the project as that refresh leaves it.
    return {
        {"display_currency", set_currency},
        {"material_uses", count_uses},
        {"library_additions", add_referenced_materials},
        {"side_depth", note_side_depth},
        {"row_accessories", refresh_row_accessories},
        {"outdated_items", find_outdated_items},
        {"cut_list", make_cut_list},
        {"design_report", check_design},
        {"texture_signature", sign_textures},
        {"scene_key", forget_scene},
    };
}

}  // namespace vq
