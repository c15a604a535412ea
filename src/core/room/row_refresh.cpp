#include "room/row_refresh.h"

#include <algorithm>

#include "finishing/layout_helpers.h"
#include "finishing/regeneration.h"
#include "finishing/signatures.h"
#include "format/language.h"
#include "format/text_ops.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "room/placement_scans.h"
#include "room/project_build.h"

namespace vq {

namespace row_refresh {

// The whole refresh; `build` builds the project as it stands.
template <typename Build>
RowRefresh regenerate(Project& project, const Build& build, std::span<const SimplePanel> made) {
    RowRefresh refresh;
    if (project.plan_travail.suivre_meubles) {
        const std::uint64_t signature = worktop_signature(project.cabinets, project.appliances);
        const bool outdated = std::any_of(project.panels.begin(), project.panels.end(), [&](const SimplePanel& p) {
            return p.auto_signature != 0 && p.auto_signature != signature;
        });
        if (outdated) {
            const std::vector<SimplePanel> before = generated_worktop_pieces(project);
            const WorktopOutcome outcome = ensure_worktops(project);
            note_replaced_edits(before, generated_worktop_pieces(project), refresh.replaced_edits, made);
            // A worktop the user entered by hand under the new pieces goes, as
            // with the generation asked for: said, or one of their own panels
            // would be gone with nothing to tell why.
            if (!outcome.replaced.empty()) {
                const std::vector<SimplePanel> pieces = generated_worktop_pieces(project);
                refresh.replaced_edits.push_back(warning_finding(
                    fill_placeholders(translate("Plan saisi à la main remplacé, pour ne pas le compter deux fois : {}.",
                                                current_language()),
                                      {join_with_separator(outcome.replaced, ", ")}),
                    pieces.empty() ? 0 : pieces.front().id + kFreeItemIdBase));
            }
            refresh.changed = true;
            refresh.worktops_made = true;
        }
    }
    if (project.finitions.actif && regenerate_finitions(project, &refresh.replaced_edits)) refresh.changed = true;
    refresh.builds = build();
    if (seat_hobs_and_sinks(project, flat_panel_parts(refresh.builds))) {
        refresh.changed = true;
        // The cut-outs follow the appliances: the build must match the project.
        refresh.builds = build();
    }
    return refresh;
}

}  // namespace row_refresh

RowRefresh regenerate_row_accessories(Project& project, const BuildSettings& settings) {
    return row_refresh::regenerate(project, [&] { return build_item_parts(project, settings); }, {});
}

RowRefresh regenerate_row_accessories(Project& project, const BuildSettings& settings, CabinetBuildMemo& memo,
                                      std::span<const SimplePanel> made) {
    return row_refresh::regenerate(
        project, [&] { return build_item_parts(project, settings, memo); }, made);
}

RowRefresh regenerate_row_accessories(Project& project) {
    return regenerate_row_accessories(project, current_build_settings());
}

}  // namespace vq
