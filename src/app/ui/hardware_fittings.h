#pragma once
// The fittings of one cabinet in its inspector's "Quincaillerie" section:
// fastener and its spacing, hinge, shelf pins, runners (switching the
// drawers' system with them), handle, joints, assembly practice, shelf-pin
// holes, feet or wall hanging, dampers and system-32 drilling. Edits the
// cabinet in place; rows hidden by the cabinet's shape keep their values.

#include "model/cabinet.h"
#include "model/hardware.h"

namespace vq {

// `hardware` is the frame's copy of the project's library; `pro` whether the
// user level is "pro".
void fittings_section(Cabinet& cabinet, const HardwareLibrary& hardware, bool pro);

}  // namespace vq
