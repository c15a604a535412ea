#pragma once
// Openings of one wall placed over each other, and the filling of a message
// one placeholder at a time.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/bilan_finding.h"

namespace vq {

struct Project;
struct Room;

// Two openings of one wall that overlap, by their positions in the room's list.
struct OpeningOverlap {
    std::size_t first = 0;
    std::size_t second = 0;  // always after `first`
    double overlap = 0;      // along the wall, mm

    bool operator==(const OpeningOverlap&) const = default;
};

// The pairs of openings of one wall that share more than 1 mm along it and in
// height, each held within its wall and the room's height (at least 100 mm
// wide and tall); in the order of the first opening, then of the second.
std::vector<OpeningOverlap> overlapping_openings(const Room& room);

// One "ouvertures_chevauchantes" warning per pair; none without a room.
std::vector<BilanFinding> check_overlapping_openings(const Project& project);

// The template with its first "{}" replaced by the value; unchanged without one.
std::string fill_first_placeholder(std::string_view template_text, std::string_view value);

}  // namespace vq
