#pragma once
// The workshop settings: the three machining allowances of the open project
// (one row each) and the two rounding steps of the application.

#include "format/display_steps.h"
#include "model/material_library.h"

namespace vq {

// One row each: the label, then the number field with its range, drag speed,
// value kind and hover text; a change sets `changed`.
void recut_oversize_row(bool& changed, double& value);
void edge_trim_row(bool& changed, double& value);
void shelf_clearance_row(bool& changed, double& value);

// The three rows in that order on the library's values. Whether one changed
// (the caller then brings the derived data in step).
bool workshop_value_rows(MaterialLibrary& library);

// "Cotes affichées et documents": 0,5 mm, 0,1 mm, 1 mm. "Cotes du DXF":
// 0,1 mm, 0,01 mm. Clicking the step already chosen reports nothing.
void display_step_row(bool& changed, DimStep& step);
void dxf_step_row(bool& changed, CncStep& step);

}  // namespace vq
