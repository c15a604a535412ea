#pragma once
// The texts of the operations to make by hand, as the export's window lists
// them and as the workshop's paper checklist prints them, in the current
// language.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/machining/machining_checks.h"

namespace vq {

// "N° 12 — Bas 60 — Joue gauche (×2) : …": the part's number, its cabinet, its
// piece (translated), the count and the operation.
std::string manual_operation_line(const ManualOperation& operation);

// The checklist document's texts: its title (with the project's name), its
// heading, the note on the ONGLET layer, and one line per operation, each
// opening on an empty check box "[  ]".
struct ManualMachiningChecklist {
    std::string title;
    std::string heading;
    std::string note;
    std::vector<std::string> lines;

    bool operator==(const ManualMachiningChecklist&) const = default;
};
ManualMachiningChecklist manual_machining_checklist(std::string_view project_name,
                                                    std::span<const ManualOperation> operations);

}  // namespace vq
