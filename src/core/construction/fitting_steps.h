#pragma once
// The sections of the fittings pass, run in order by `apply_fittings`.

#include <vector>

#include "construction/build_state.h"

namespace vq {

// What the sections of one pass share.
struct FittingsPass {
    BuildState& state;
    std::vector<HardwareLine>& tally;
    bool system32 = false;       // rows of System 32 holes with a pitch above 0
    double system32_origin = 0;  // lowest bottom of the sides when `system32`
};

// Hinged doors: hinge counts and places, door checks, cups, pilots, plates.
void fit_doors(FittingsPass& pass);

// System 32 rows beside the openings with mobile shelves, or shelf-pin holes
// under each shelf; then holes drilled from both faces kept apart.
void fit_shelf_supports(FittingsPass& pass);

// Runners of every drawer: carcass holes, box pilot holes, front holes.
void fit_drawer_runners(FittingsPass& pass);

// Biscuits, dowels or connectors in the four mitres of a mitred carcass.
void fit_mitre_joints(FittingsPass& pass);

// Hanging hardware, feet, the anti-tip bracket and door dampers.
void fit_mounting(FittingsPass& pass);

// System 32 holes drilled twice folded into one, other holes kept off them.
void merge_drillings(FittingsPass& pass);

// Warnings for drillings that meet and for inclined joint machinings.
void check_drillings(FittingsPass& pass);

}  // namespace vq
