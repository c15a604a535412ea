#pragma once
// How the runs of cabinets are finished off: visible run ends without an end
// panel, corners without a filler, worktops above a window sill, backsplashes
// across an opening or cut too thick.

#include <vector>

#include "model/bilan_finding.h"

namespace vq {

struct Project;

// "bout_sans_joue" and "angle_sans_fileur" run end by run end, then
// "plan_sous_allege" and "credence_devant_ouverture" (with a room only), then
// "credence_epaisse".
std::vector<BilanFinding> check_finishing(const Project& project);

}  // namespace vq
