#pragma once
// The inspector of a selected free item: its name, the "Dupliquer" and
// "Supprimer" buttons and the free panel editor; then, for a generated
// finishing part, the project's finishing settings, and for a horizontal
// piece at least 25 mm thick, the worktop settings with the joints of that
// piece. What restructures the project is asked through one action slot
// (the last request of the frame wins) and carried out after drawing.

#include <cstdint>
#include <optional>
#include <string>

#include "model/project_settings.h"

namespace vq {

struct Session;
struct SimplePanel;

// Which settings block follows the panel's own.
enum class FreePanelBlock : std::uint8_t { None, Worktop, Finishes };
FreePanelBlock free_panel_block(const SimplePanel& panel);

// The inspector of the free item whose selection number is `selected_id`
// (its id plus 2 000 000); the selection is cleared when none bears it.
void simple_panel_inspector(Session& session, std::uint32_t selected_id);

// Carries out "dup", "del", "plan", "finitions" (finishing parts
// regenerated) or "retirer_finitions" (every finishing part removed and
// their generation switched off); anything else does nothing. "plan"
// regenerates the worktops and tells, for each generated piece changed by
// hand, that its change is replaced: a piece counts as changed when it
// differs from what the settings it was made with (`worktop_before`) give.
void carry_out_panel_action(Session& session, const std::string& action, const ReglagesPlan& worktop_before);

}  // namespace vq
