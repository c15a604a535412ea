#pragma once
// The corrections that findings of the design report propose, carried out on
// the project. Each correction is one call of `apply_bilan_fix`, which is the
// only change it makes: the caller records that call as one step of the undo
// history, and a correction that does not apply leaves the project as it was.

#include <cstdint>
#include <optional>
#include <string>

#include "model/bilan_finding.h"
#include "model/cabinet.h"
#include "model/project.h"
#include "model/zone.h"

namespace vq {

// Carries out the correction on the item (a cabinet id; 1 000 000 + plinth,
// 2 000 000 + free panel, 3 000 000 + appliance id) and, for a compartment,
// the compartment id. True when the project changed; false, and the project
// untouched, when the target is missing or the correction does not apply.
bool apply_bilan_fix(Project& project, std::optional<std::uint32_t> item, std::optional<std::uint32_t> zone,
                     const BilanFix& fix);

// The correction's label, translated, its parameters filled in.
std::string fix_action_label(const BilanFix& fix);

// "Côté bas à gauche", "… à droite", "… à l'arrière", "… à l'avant", translated.
std::string roof_low_side_label(RoofLowSide side);

// The node of the interior tree with that id, searching splits recursively.
Zone* find_zone_by_id(Zone& root, std::uint32_t id);
const Zone* find_zone_by_id(const Zone& root, std::uint32_t id);

}  // namespace vq
