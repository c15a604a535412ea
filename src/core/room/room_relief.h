#pragma once
// Heights above the floor: the ceiling line along each wall under its own
// top heights and the roof slopes, the floor areas under a low ceiling, and
// the ergonomic height bands of the business rules.

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/common.h"
#include "model/hardware.h"
#include "model/room.h"

namespace vq {

// A point of a wall's ceiling line: the distance along the wall's chord and
// the height of the ceiling there (mm).
struct ProfilePoint {
    double s = 0;
    double h = 0;

    bool operator==(const ProfilePoint&) const = default;
};

// From s = 0 to the wall's length, straight between points, at least 1 mm
// high, without points in the middle of a straight stretch. Ceiling zones do
// not enter it.
std::vector<ProfilePoint> wall_ceiling_profile(const Room& room, std::uint16_t wall);

// The floor areas where the ceiling is below 1800 mm: the strips along the
// roof slopes, then the lowered ceiling zones, clipped to the room (walls as chords).
std::vector<std::vector<PlanPoint>> low_ceiling_zones(const Room& room);

struct ErgonomicBand {
    std::string_view label;  // in the current language
    double from = 0;
    double to = 0;

    bool operator==(const ErgonomicBand&) const = default;
};

// The low zone, the easy-reach zone and the high zone.
std::vector<ErgonomicBand> ergonomic_bands(const Ergonomie& ergonomie);

// All seven thresholds finite and not negative, a height above 0 and the
// easy-reach zone not upside down.
bool ergonomie_valid(const Ergonomie& ergonomie);

}  // namespace vq
