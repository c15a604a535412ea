#pragma once
// The refresh of generated items after each recorded change of the project:
// worktops regenerated when their layout signature is outdated (and they
// follow the cabinets), finishing parts when they are active, then the whole
// project built and the hobs and sinks seated on the worktop faces of that
// build. The build is handed back, so that the caller builds only once.

#include <span>
#include <vector>

#include "construction/build_state.h"
#include "model/bilan_finding.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "room/project_build.h"

namespace vq {

struct RowRefresh {
    // `build_item_parts` of the project as the refresh leaves it: the
    // cabinets, then the free items. The caller owns it.
    std::vector<CabinetBuild> builds;
    bool changed = false;  // the project was modified
    bool worktops_made = false;  // the worktop pieces were made again
    // Warnings for generated items replaced while they carried a hand edit.
    std::vector<BilanFinding> replaced_edits;
};

// Regenerates the worktops once when one piece is outdated and
// `suivre_meubles` is on, the finishing parts when `actif` is on; builds the
// project; seats the hobs and sinks on the top faces of the flat free-panel
// parts of that build, and builds again when one of them moved.
RowRefresh regenerate_row_accessories(Project& project, const BuildSettings& settings);
// The same with the settings in force on the calling thread when it starts.
RowRefresh regenerate_row_accessories(Project& project);
// The same, the cabinets that are as they were at the memo's last build taken
// from it rather than built again; a worktop piece still as `made` holds it
// is replaced without a warning (see `note_replaced_edits`).
RowRefresh regenerate_row_accessories(Project& project, const BuildSettings& settings, CabinetBuildMemo& memo,
                                      std::span<const SimplePanel> made = {});

}  // namespace vq
