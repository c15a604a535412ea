#pragma once
// Bringing the fixing drillings of a project written by an older version up
// to the built-in catalogue.

#include <vector>

#include "i18n/correction.h"
#include "model/hardware.h"

namespace vq {

// The dowels, the cam lock and the assembly screw that still hold the
// drillings an earlier version shipped take the built-in drillings and rule;
// those the user changed are kept and reported for checking; the standard cup
// hinge with the earlier 12.5 mm cup gets the current depth. Records are
// recognised by their exact name. Gives one correction per record looked at
// and changed or kept, fasteners first, in library order; texts in the
// current language.
std::vector<Correction> upgrade_fixing_drillings(HardwareLibrary& library);

}  // namespace vq
