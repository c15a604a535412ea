#pragma once
// How cabinets are joined and drilled, brought along from older projects: the
// cam-lock fastener's current name, and the 32 mm grid now counted once for
// the whole cabinet.

#include <span>
#include <vector>

#include "i18n/correction.h"
#include "model/cabinet.h"
#include "model/hardware.h"

namespace vq {

// The cam lock "Excentrique Ø15 + tourillon Ø8" takes its current name
// "Excentrique Ø15 + tige, perçage à 34 mm", unless a fastener already bears
// it; cabinets choosing it by the former name follow in either case. One
// correction when a fastener was renamed; none otherwise.
std::vector<Correction> rename_cam_fastener(std::vector<FastenerDef>& fasteners, std::vector<Cabinet>& cabinets);

// One correction per cabinet with a 32 mm grid, in order: the grid is now
// counted from the bottom of the side, no longer from that of each zone.
std::vector<Correction> system32_origin_corrections(std::span<const Cabinet> cabinets);

}  // namespace vq
