/*
 * Takes a cabinet through checks and a trial construction into the session, records removals, and
 * renders cabinets as JSON for the tools' replies. A commit runs in a fixed order: missing names
 * exchanged, references checked, edge bands matched on a copy, trial build, and only then the
 * writes to the session. A refusal returns before those writes, so no step has to be rolled back.
 * The JSON reports read the construction results kept in the session by cabinet id, not the trial
 * build, which is dropped once judged.
 */
#include "app/tools/cabinet_commit.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/session/session.h"
#include "bilan/finding_lines.h"
#include "construction/build_cabinet.h"
#include "construction/interior_tree.h"
#include "construction/part_making.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/bulk_edits.h"
#include "nesting/cut_list.h"

namespace vq::mcp {

namespace cabinet_commit_detail {

// Ties a French role label to a pointer into the checked style. It owns neither, so it must not
// outlive the MaterialStyle it was built from.
struct MaterialRole {
    std::string_view label;
    const std::string* name;
};

// The separator depends on the text gathered so far, not on the position: "A" and "B" give "A, B",
// and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

// The first role whose material the library lacks.
std::optional<std::string> missing_material(const MaterialStyle& m, const MaterialLibrary& library) {
    // An optional role that is unset points to its fallback: the drawer bottom to the back, the
    // drawer box to the drawer interior, the shelves to the body. Fallbacks stand earlier in the
    // table than the roles leaning on them, so a missing back is reported as "panneau de fond" and
    // not as "fond de tiroir".
    const std::array<MaterialRole, 8> roles = {{
        {"caisson", &m.body},
        {"façades", &m.faces},
        {"panneau de fond", &m.back},
        {"intérieur de tiroir", &m.drawer_inner},
        {"plinthe", &m.plinth},
        {"fond de tiroir", m.drawer_bottom ? &*m.drawer_bottom : &m.back},
        {"coffre de tiroir", m.drawer_box ? &*m.drawer_box : &m.drawer_inner},
        {"étagères", m.shelves ? &*m.shelves : &m.body},
    }};
    for (const MaterialRole& role : roles) {
        if (find_panel_material(library.panels, *role.name)) continue;
        std::vector<std::string> available;
        for (const PanelMaterial& panel : library.panels) {
            // Panels marked excluded are not offered as alternatives.
            if (!panel.excluded) available.push_back(panel.name);
        }
        const std::string label(translate(role.label, current_language()));
        return fill_placeholders("Matériau {} « {} » absent de la bibliothèque. Disponibles : {}.",
                                 {label, *role.name, joined(available)});
    }
    return std::nullopt;
}

// The first edge band the cabinet names that the library lacks; an empty name
// is the explicit "no band".
std::optional<std::string> missing_edge_band(const EdgeStyle& edges, const MaterialLibrary& library) {
    // The order of this list decides which missing band is reported when several are. The unset
    // test below must stay first, because the two after it dereference the optional.
    for (const std::optional<std::string>* band : {&edges.body_front, &edges.faces, &edges.inner, &edges.hidden}) {
        if (!*band || (*band)->empty() || find_edge_material(library.edges, **band)) continue;
        return fill_placeholders("Chant « {} » absent de la bibliothèque.", {**band});
    }
    return std::nullopt;
}

// Only drawers that name a slide system are checked, by exact comparison, case included. With no
// system in the library, any named one is refused and the list in the message is empty.
std::optional<std::string> unknown_drawer_system(const Cabinet& cabinet, const MaterialLibrary& library) {
    const std::vector<DrawerSystemDef>& systems = library.hardware.drawer_systems;
    for (const Drawer* drawer : collect_drawers(cabinet.root)) {
        if (!drawer->slide_system) continue;
        const std::string& name = *drawer->slide_system;
        if (std::any_of(systems.begin(), systems.end(), [&](const DrawerSystemDef& s) { return s.name == name; })) {
            continue;
        }
        std::vector<std::string> names;
        for (const DrawerSystemDef& system : systems) names.push_back(system.name);
        return fill_placeholders("Système de tiroir « {} » inconnu : {} (ou auto).", {name, joined(names)});
    }
    return std::nullopt;
}

// Null when the cabinet has no construction result yet. The pointer leads into session.builds and
// holds only until that list changes.
const CabinetBuild* build_of(const Session& session, std::uint32_t id) {
    const auto found = std::find_if(session.builds.begin(), session.builds.end(),
                                    [&](const CabinetBuild& build) { return build.cabinet_id == id; });
    return found == session.builds.end() ? nullptr : &*found;
}

}  // namespace cabinet_commit_detail

std::expected<CabinetCommit, std::string> commit_assistant_cabinet_edit(Session& session, Cabinet cabinet,
                                                                         bool is_new,
                                                                         std::span<const std::string> requested_names) {
    using namespace cabinet_commit_detail;
    Project& project = session.project;
    const MaterialLibrary& library = project.library;
    // The id is saved now because the cabinet is moved away further down; the matching, the
    // selection and the reply then use commit.id.
    CabinetCommit commit{cabinet.id, {}};
    resolve_cabinet_names(library, requested_names, cabinet, commit.replacements);

    if (auto refusal = missing_material(cabinet.materials, library)) return std::unexpected(std::move(*refusal));
    if (auto refusal = missing_edge_band(cabinet.edges, library)) return std::unexpected(std::move(*refusal));
    if (auto refusal = unknown_drawer_system(cabinet, library)) return std::unexpected(std::move(*refusal));
    // For a new cabinet `place` may be the end of the list, so each use of it below is guarded by
    // is_new. It stays valid up to the store because the list is not touched in between.
    const auto place = std::find_if(project.cabinets.begin(), project.cabinets.end(),
                                    [&](const Cabinet& c) { return c.id == cabinet.id; });
    if (!is_new && place == project.cabinets.end()) {
        return std::unexpected(fill_placeholders("Meuble {} introuvable.", {std::to_string(cabinet.id)}));
    }
    // Only the body and faces materials count: an update that changes just the back or the shelves
    // keeps the bands it came with.
    const bool materials_changed =
        is_new || place->materials.body != cabinet.materials.body || place->materials.faces != cabinet.materials.faces;
    const bool rematch = library.edge_matching.auto_match && materials_changed;
    // The cabinet is judged with the edge bands it will carry once committed:
    // matching changes band thicknesses, hence the cutting sizes that the
    // sheet-fit and band checks read. It is matched once, on a copy of the
    // library (matching may add catalogue bands to it), which the project
    // takes with the cabinet only when the cabinet is accepted.
    std::optional<MaterialLibrary> matched_library;
    std::vector<std::string> match_warnings;
    if (rematch) {
        // The matching works on a project, so a scratch one is filled with this single cabinet,
        // which is why front() gives the same cabinet back.
        Project matched;
        matched.library = library;
        matched.cabinets.push_back(std::move(cabinet));
        match_warnings = match_cabinet_edges(matched, commit.id);
        cabinet = std::move(matched.cabinets.front());
        matched_library = std::move(matched.library);
    }
    // The copy must be used when there is one: the cabinet may now name bands that project.library
    // does not hold yet.
    const CabinetBuild trial = build_cabinet(cabinet, matched_library ? *matched_library : library);
    // Only an error not marked handled blocks. A cabinet with one warning and one handled error is
    // stored; a single unhandled error refuses it.
    const bool blocked = std::any_of(trial.warnings.begin(), trial.warnings.end(), [](const BilanFinding& f) {
        return f.level == BilanLevel::Error && !f.handled;
    });
    if (blocked) {
        return std::unexpected(fill_placeholders("Le meuble est impossible à fabriquer :\n{}",
                                                 {join_findings_text(trial.warnings, 2)}));
    }

    // There is no refusal past this point. The merge is broken before commit_edit so that this
    // edit does not join the preceding undo step.
    session.history.break_merge();
    if (matched_library) project.library = std::move(*matched_library);
    // Appending may move the whole list in memory, and replacing overwrites the old cabinet in
    // place, so pointers a caller took into project.cabinets must not be relied on afterwards.
    if (is_new) {
        project.cabinets.push_back(std::move(cabinet));
    } else {
        *place = std::move(cabinet);
    }
    // The warnings are raised only now, so that a refused cabinet leaves no notice behind.
    for (std::string& warning : match_warnings) notify(session, std::move(warning), NoticeKind::warning);
    commit_edit(session);
    session.selection = commit.id;
    // The zone, parts and multiple selection may belong to what was selected before, so they are
    // cleared along with the change of selection.
    session.selected_zone.reset();
    session.selected_parts.clear();
    session.multi_selection.clear();
    session.status_line = cabinet_change_status(session);
    session.credited_status = session.status_line;
    return commit;
}

// The caller erases the item first: this function takes no id and records the state it finds. The
// four selection fields are cleared without looking at them, since any could still refer to the
// erased item.
void commit_removal(Session& session) {
    session.history.break_merge();
    commit_edit(session);
    session.selection.reset();
    session.selected_zone.reset();
    session.selected_parts.clear();
    session.multi_selection.clear();
}

// The report is filled in two stages, each with an early return: first from the stored cabinet,
// then from its construction result. "pieces", "errors" and "warnings" are therefore missing, not
// zero or empty, when there is no result.
nlohmann::json cabinet_report_json(const Session& session, std::uint32_t id) {
    using namespace cabinet_commit_detail;
    nlohmann::json report = {{"id", id}};
    const std::vector<Cabinet>& cabinets = session.project.cabinets;
    const auto found = std::find_if(cabinets.begin(), cabinets.end(), [&](const Cabinet& c) { return c.id == id; });
    if (found == cabinets.end()) return report;
    const Cabinet& cabinet = *found;
    report["name"] = cabinet.name;
    report["width"] = cabinet.width;
    report["height"] = cabinet.height;
    report["depth"] = cabinet.depth;
    // The recess is deducted when the cabinet has fronts or reserves room for them. A depth of 560
    // with a recess of 20 gives 540 then, and 560 otherwise.
    const bool allowance = cabinet.reserve_front || cabinet_has_fronts(cabinet);
    report["carcass_depth"] = cabinet.depth - (allowance ? cabinet.front_recess : 0.0);
    report["plinth_elevation"] = cabinet.plinth_elevation;
    report["x"] = cabinet.placement.position.x;
    report["y"] = cabinet.placement.position.y;
    report["z"] = cabinet.placement.position.z;
    report["rotation_y_deg"] = cabinet.placement.rotation_y_deg;

    const CabinetBuild* build = build_of(session, id);
    if (build == nullptr) return report;
    const CutListItem item{build->name, build->parts};
    std::uint32_t pieces = 0;
    // A row can stand for several identical pieces, so quantities are added and not rows: rows of
    // 2 and 3 give 5. Excluded rows add nothing.
    for (const CutListRow& row : build_cut_list(std::span(&item, 1))) {
        if (!row.excluded) pieces += row.quantity;
    }
    report["pieces"] = pieces;
    nlohmann::json errors = nlohmann::json::array();
    nlohmann::json warnings = nlohmann::json::array();
    // Errors are listed whether handled or not, unlike in the commit's check; findings of other
    // levels than these two are left out.
    for (const BilanFinding& finding : build->warnings) {
        if (finding.level == BilanLevel::Error) errors.push_back(finding.message);
        if (finding.level == BilanLevel::Warning) warnings.push_back(finding.message);
    }
    report["errors"] = std::move(errors);
    report["warnings"] = std::move(warnings);
    return report;
}

// The materials come from the stored cabinet, so they are the names after the exchange. With no
// replacement "replaced" is an empty array, not a missing key.
nlohmann::json default_materials_reply(std::span<const Cabinet> cabinets, std::uint32_t id,
                                       std::span<const MaterialRename> replacements) {
    const auto found = std::find_if(cabinets.begin(), cabinets.end(), [&](const Cabinet& c) { return c.id == id; });
    if (found == cabinets.end()) return nullptr;
    nlohmann::json replaced = nlohmann::json::array();
    for (const MaterialRename& rename : replacements) replaced.push_back({{"default", rename.asked}, {"used", rename.used}});
    return {{"back", found->materials.back},
            {"body", found->materials.body},
            {"faces", found->materials.faces},
            {"replaced", std::move(replaced)}};
}

}  // namespace vq::mcp
