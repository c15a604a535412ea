#pragma once
// A place for a cabinet that enters the project without one: beside a given
// cabinet, against a given wall, or in the first free stretch along the
// walls starting from the longest, its front facing into the room; without a
// room, in rows on a free floor. The cabinet's elevation is never changed.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "finishing/walls.h"
#include "model/cabinet.h"
#include "model/project.h"
#include "room/plan_quad.h"

namespace vq {

// Where to look for a place: the first free stretch along the walls, along
// one wall first, or beside one cabinet.
struct PlacementMode {
    struct Automatic {
        bool operator==(const Automatic&) const = default;
    };
    struct AlongWall {
        std::uint16_t wall = 0;
        bool operator==(const AlongWall&) const = default;
    };
    struct NextTo {
        std::uint32_t cabinet = 0;
        bool operator==(const NextTo&) const = default;
    };
    std::variant<Automatic, AlongWall, NextTo> value;

    bool operator==(const PlacementMode&) const = default;
};

struct PlacementOutcome {
    enum class Kind : std::uint8_t { Placed, PlacedOnWall, Failed };
    Kind kind = Kind::Placed;
    double x = 0;
    double y = 0;
    double z = 0;
    double rotation = 0;
    std::uint16_t wall = 0;  // PlacedOnWall only
    std::string message;     // Failed only, already translated

    bool operator==(const PlacementOutcome&) const = default;
};

// The rotation that turns an item's back to a wall with this inward normal,
// its width along the wall: atan2(N.x, N.z) in degrees in [0, 360), rounded
// to six decimals, 0 when within 1e-6 of 360.
double wall_facing_rotation(PlanPoint normal);

// Writes the chosen position (y unchanged) and rotation into the cabinet,
// unless the outcome is Failed. The project is only read; the cabinet is
// recognised in it by its id.
PlacementOutcome auto_place_cabinet(const Project& project, Cabinet& cabinet, const PlacementMode& mode);

// The footprints of what stands in the height band by more than 0.5 mm: the
// cabinets other than `skip_cabinet`, the appliances that do not sit in or
// on cabinets (built-in fridges, ovens, microwaves, hobs and sinks do), then
// the room's obstacles.
std::vector<PlanQuad> items_in_band(const Project& project, std::uint32_t skip_cabinet, double bottom, double top);

// What the cabinet must not overlap at its height: the other cabinets, the
// free-standing appliances, the room's obstacles and keep-out zones in front
// of openings.
std::vector<PlanQuad> placement_obstacles(const Project& project, const Cabinet& cabinet);

// One wall's search; the first pass offers a wall unit the places over base
// units and a tall unit those beside them.
std::optional<PlacementOutcome> place_along_wall(const Project& project, const Cabinet& cabinet, std::uint16_t wall,
                                                 const std::vector<PlanQuad>& obstacles, bool first_pass);

// The stretches (start, end along the wall) of the base units standing against it.
std::vector<std::pair<double, double>> base_spans_on_wall(const Project& project, const Cabinet& cabinet,
                                                          const WallFrame& frame, double wall_rotation);

}  // namespace vq
