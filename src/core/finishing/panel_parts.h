#pragma once
// The parts of one free panel: a plain board with its shaped outline and
// cut-outs, a face frame (stiles, rails, an arched top rail, an infill held in
// rebates) or bars inside an optional border. The result has the same form as
// a built cabinet; its parts are placed in room coordinates.

#include <array>
#include "construction/free_part_helpers.h"
#include "model/cabinet_build.h"
#include "model/common.h"
#include "model/free_panel.h"
#include "model/material_library.h"

namespace vq {

// The frame of a board: its origin O, length axis U (x_axis) and width axis V
// (y_axis); the board fills 0 to its thickness along N = U × V.
StructureFrame panel_frame(const SimplePanel& panel);

// A point (x, z) of the plan of the part's item (the room's, for a free item)
// at the part's mid-height, in the part's own frame: along its length, across
// its width, along its thickness.
std::array<double, 3> plan_point_in_part(const BuiltPart& part, PlanPoint point);

// Never fails: each refused value is a finding of the item (identifier
// 2 000 000 + the panel's id); a framed or barred panel that fails a check has
// no part, a plain panel always has its board. Texts in the current language.
CabinetBuild build_structure(const SimplePanel& panel, const MaterialLibrary& library);

}  // namespace vq
