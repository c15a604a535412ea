#pragma once
// Keeping generated items in step with the cabinets after each recorded
// change: worktops regenerated when their layout signature is outdated (and
// they follow the cabinets), finishing parts when they are active, hobs and
// sinks seated on the worktop; and the material names a project uses that
// its library lacks.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finishing/finition_parts.h"
#include "finishing/worktops.h"
#include "geom/plan_box.h"
#include "model/bilan_finding.h"
#include "model/materials.h"
#include "model/project.h"

namespace vq {

// The top faces of the flat free-item parts of the project's build, in build
// order; the refresh seats hobs and sinks on them. The application builds the
// free items and passes their flat parts.
using WorktopFaces = std::function<std::vector<PlanBox>(const Project&)>;

// The top faces of the project's flat free panels built as plain boards: the
// rectangle around each one's plan outline, from its position up by its
// thickness. A stand-in for the free items' build where the panels carry no
// structure.
std::vector<PlanBox> free_panel_tops(const Project& project);

struct RowRefresh {
    bool changed = false;  // the project was modified
    // Warnings for generated items replaced while they carried a hand edit.
    std::vector<BilanFinding> replaced_edits;
};

// The refresh after a recorded change: regenerates the worktops once when one
// piece is outdated and `suivre_meubles` is on, the finishing parts when
// `actif` is on, then seats the hobs and sinks on the faces given.
RowRefresh regenerate_row_accessories(Project& project, const WorktopFaces& faces);

// Regenerates the worktops in the material of the first generated piece when
// the library still holds it, else in the default worktop material; the empty
// outcome, and no change, when there is none.
WorktopOutcome ensure_worktops(Project& project);

// Switches the finishing parts on, regenerates them and gives the summary
// (counts, notices, corners without a filler; no parts).
FinitionParts apply_finishing_settings(Project& project);

// Puts each hob and sink at the height that sets it on the face under its
// centre (rim 6 mm for a hob, 4 for a sink, 0 when flush), the nearest face
// within 400 mm. True when one moved by more than 0.01 mm.
bool seat_hobs_and_sinks(Project& project, std::span<const PlanBox> faces);

// Append the name to `missing` unless the library or the list already holds it.
void note_missing_edge_band(std::span<const EdgeMaterial> bands, std::vector<std::string>& missing,
                            std::string_view name);
void note_missing_panel_material(std::span<const PanelMaterial> panels, std::vector<std::string>& missing,
                                 std::string_view name);

}  // namespace vq
