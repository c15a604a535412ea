#pragma once
// What the cabinet inspector collects while it draws and carries out after
// its last widget, in a fixed order: the edge bands re-matched to a changed
// body or front material, a material given to every cabinet, then the
// action buttons' words in the order they were clicked.

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/inspector_sections.h"
#include "materials/bulk_edits.h"

namespace vq {

struct Session;

struct CabinetRequests {
    std::uint32_t cabinet_id = 0;
    std::string body_before;   // the cabinet's body material when the frame began
    std::string faces_before;  // its front material
    RoleRequest role;
    std::vector<std::string> actions;  // "dup", "del", "frame", "finishes"
};

// Carries the requests out on the session; "finishes" raises the flag of
// the finishes window and turns its scope back to the selected cabinet.
void carry_out_cabinet_requests(Session& session, bool& finishes_window_open, CabinetSelection& finishes_scope,
                                const CabinetRequests& requests, WallDisplayMode walls = WallDisplayMode::All);

}  // namespace vq
