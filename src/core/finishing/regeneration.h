#pragma once
// The pieces of keeping generated items in step with the cabinets after each
// recorded change (the refresh itself, which builds the project, is
// `regenerate_row_accessories` in room/row_refresh.h): worktops regenerated
// in their material, finishing parts switched on, hobs and sinks seated on
// the worktop; and the material names a project uses that its library lacks.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finishing/finition_parts.h"
#include "finishing/worktops.h"
#include "geom/plan_box.h"
#include "model/materials.h"
#include "model/project.h"

namespace vq {

// Regenerates the worktops in the material of the first generated piece when
// the library still holds it, else in the default worktop material; the empty
// outcome, and no change, when there is none.
WorktopOutcome ensure_worktops(Project& project);

// The project's generated worktop pieces (a signature of their making), in
// project order.
std::vector<SimplePanel> generated_worktop_pieces(const Project& project);

// The generated worktop pieces changed by hand since they were made, as the
// warnings of `note_replaced_edits`: each piece is compared with what
// `ensure_worktops` makes of the project under `made_with`, the worktop
// settings the pieces were made with; a piece still as `as_made` holds it
// (see `note_replaced_edits`) is not told. Changes nothing.
std::vector<BilanFinding> worktop_hand_edits(const Project& project, const ReglagesPlan& made_with,
                                             std::span<const SimplePanel> as_made = {});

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
