#pragma once
// Building one cabinet: its description and the project's materials library
// become its manufactured parts, hardware tally, handles, rails and findings.

#include "construction/build_state.h"
#include "model/cabinet.h"
#include "model/cabinet_build.h"
#include "model/material_library.h"

namespace vq {

// Never fails: every problem is a finding of the result, and an error stops
// only the later building steps. Pure: the same inputs and settings give the
// same result on any thread.
CabinetBuild build_cabinet(const Cabinet& cabinet, const MaterialLibrary& library, const BuildSettings& settings);

// The same with the settings in force on the calling thread.
CabinetBuild build_cabinet(const Cabinet& cabinet, const MaterialLibrary& library);

}  // namespace vq
