#pragma once
// How the cabinets fit their room: leaving it, curved walls, roof slopes and
// lowered ceilings (with a sloped top proposed), the ceiling height,
// obstacles covered, doors blocked, windows masked, and water supplies and
// sockets hidden behind a cabinet.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/bilan_finding.h"

namespace vq {

struct Project;

enum class NoteLevel : std::uint8_t { Warning = 0, Info = 1, Error = 2 };

// One note of the room fit: the finished sentence, the cabinet it concerns and
// at most one correction (the sloped top).
struct RoomFitNote {
    std::string message;
    std::optional<std::uint32_t> object_id;
    std::optional<BilanFix> fix;
    NoteLevel level = NoteLevel::Warning;

    bool operator==(const RoomFitNote&) const = default;
};

// Cabinet by cabinet the notes on leaving the room, curved walls, the
// ceiling, obstacles and openings; then one note per water supply or socket
// behind a cabinet. Empty without a room.
std::vector<RoomFitNote> check_room_fit(const Project& project);

// The notes as findings of the design report, coded "implantation".
std::vector<BilanFinding> room_fit_findings(const Project& project);

}  // namespace vq
