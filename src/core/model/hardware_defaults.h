#pragma once
// The built-in values of the parts of a hardware library that a file may
// leave out. Each call builds a fresh value that the caller owns. The three
// threshold tables need no function: their records' initial values are the
// built-in ones.

#include <vector>

#include "model/hardware.h"

namespace vq {

// The one sliding-door kit.
std::vector<SlidingDef> default_sliding_kits();
// "Coulisse à billes": a wooden box on ball-bearing runners; the last resort
// of the drawer-system lookup.
// The preparation of a drawer side for concealed runners under the drawer.
UndermountPrep default_undermount_prep();
DrawerSystemDef default_wooden_drawer_system();
// Wooden box on ball-bearing runners, wooden box on undermount runners,
// prefabricated metal box, in this order.
std::vector<DrawerSystemDef> default_drawer_systems();
HingeChart default_hinge_chart();
// Particleboard rows for 16, 19, 22 and 25 mm, the glass row for 8 mm.
ShelfSpanTable default_shelf_span_table();
// Eight bar handles, a recessed handle, a knob, a profile and push-to-open.
std::vector<HandleDef> default_handles();

}  // namespace vq
