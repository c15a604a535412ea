#pragma once
// The hardware catalogue that the system ships with, and the built-in lists
// that it shares with the top-up of older projects' libraries. Each call
// builds a fresh value that the caller owns; nothing is shared between calls.

#include <vector>

#include "model/hardware.h"

namespace vq {

// Dowels, box screws and front screws of wooden drawer boxes: priced items
// without rule or drilling.
std::vector<FastenerDef> default_drawer_fasteners();
// Standard, ball-bearing and soft-close undermount runners, priced per pair,
// all drilled alike.
std::vector<RunnerDef> default_runners();
// The 34 mounting and assembly accessories; four are sold by the metre.
std::vector<AccessoryDef> default_accessories();

// The whole built-in catalogue: eight fasteners (the drawer-box ones among
// them), four cup hinges, a shelf pin, the runners, sliding kits, drawer
// systems, accessories and handles, and every rule table at its built-in values.
HardwareLibrary default_hardware_library();

}  // namespace vq
