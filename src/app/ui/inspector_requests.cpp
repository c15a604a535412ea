/*
 * Applies to the session what the cabinet inspector only recorded while drawing. Each step works
 * on the project as the previous one left it; warnings become notices, and the outcome of a
 * material role goes to the status line.
 */
#include "app/ui/inspector_requests.h"

#include <algorithm>

#include "app/session/edit_commands.h"
#include "app/session/session.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "materials/bulk_edits.h"
#include "materials/material_labels.h"

namespace vq {

void carry_out_cabinet_requests(Session& session, bool& finishes_window_open, CabinetSelection& finishes_scope,
                                const CabinetRequests& requests, WallDisplayMode walls) {
    Project& project = session.project;
    const auto cabinet = std::ranges::find(project.cabinets, requests.cabinet_id, &Cabinet::id);
    // Comparing with the names from the start of the frame limits the matching to frames where a
    // material changed. An id that finds no cabinet skips this step only.
    if (cabinet != project.cabinets.end() && project.library.edge_matching.auto_match &&
        (cabinet->materials.body != requests.body_before || cabinet->materials.faces != requests.faces_before)) {
        for (std::string& warning : match_cabinet_edges(project, requests.cabinet_id)) {
            notify(session, std::move(warning), NoticeKind::warning);
        }
    }
    if (requests.role) {
        const auto& [role, name] = *requests.role;
        RoleResult result = apply_material_role(project, true, 0, role, name);
        for (std::string& warning : result.warnings) notify(session, std::move(warning), NoticeKind::warning);
        session.status_line = translate_and_fill("« {} » appliqué à {} : {} meuble(s) modifié(s).",
                                                 {translate_compound(name, current_language()),
                                                  material_role_label(role), std::to_string(result.changed)});
    }
    for (const std::string& action : requests.actions) {
        if (action == "dup") {
            // Like the deletion below, this receives the session and not requests.cabinet_id, so
            // it depends on the selection at that moment.
            duplicate_selected(session);
        } else if (action == "del") {
            delete_selected(session);
        } else if (action == "finishes") {
            finishes_window_open = true;
            finishes_scope = CabinetSelection::Selected;
        } else {
            // Takes "frame" and also any word not tested above; a new action needs its own branch
            // before this one.
            zoom_to_fit(session, walls);
        }
    }
}

}  // namespace vq
