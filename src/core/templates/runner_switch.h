#pragma once
// Choosing another drawer runner for a cabinet: every drawer moves to the
// drawer system of the project's hardware made for that runner.

#include <optional>
#include <string>

#include "error.h"
#include "model/cabinet.h"
#include "model/hardware.h"

namespace vq {

// Records the runner (none clears it) and, when the cabinet has drawers,
// switches them to the chosen drawer system, converting their box kind where
// the system needs the other; the system's name, or none when no system was
// chosen. Refused, the cabinet unchanged, when the runner is not in the
// hardware or no drawer system can use it.
Result<std::optional<std::string>> set_cabinet_runner(Cabinet& cabinet, const HardwareLibrary& hardware,
                                                      const std::optional<std::string>& runner);

}  // namespace vq
