#pragma once
// How the fronts of the cabinets open: fronts blocked by a cabinet standing
// in front of them, and hinged doors whose swing hits a wall, another
// cabinet's door, a room door or the space an open appliance needs.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "finishing/overlap.h"
#include "model/bilan_finding.h"
#include "model/common.h"

namespace vq {

struct Project;
struct Room;
struct CabinetBuild;

// One hinged door leaf that faces its cabinet's front, as it swings open.
struct DoorSwing {
    std::string cabinet_name;
    std::vector<PlanPoint> swing;     // hinge point, then the leaf's end from closed to square
    std::vector<PlanPoint> reversed;  // the same hinged on the other vertical edge
    std::optional<std::uint32_t> zone;
    double bottom = 0;  // heights in the room
    double top = 0;
    std::uint32_t cabinet_id = 0;
    bool paired = false;  // another door leaf of the cabinet closes the same zone

    bool operator==(const DoorSwing&) const = default;
};

// The swings of every hinged, front-facing door leaf not excluded, cabinet by
// cabinet and part by part.
std::vector<DoorSwing> door_swings(std::span<const CabinetBuild> builds);

// The swing of a room door that opens into the room, its top and its wall's name.
struct RoomDoorSwing {
    std::vector<PlanPoint> swing;
    double height = 0;
    std::string wall_name;
};
std::vector<RoomDoorSwing> room_door_swings(const Room& room);

// What a door swinging the other way must keep clear of: the swings of the
// cabinets' doors and the room's doors, made once for every door checked.
struct SwingObstacles {
    std::vector<ElementFootprint> swings;
    std::vector<LowFootprint> room_doors;
};
SwingObstacles swing_obstacles(std::span<const DoorSwing> swings, std::span<const RoomDoorSwing> room_doors);

// Whether a door could swing through `polygon` instead: every point but the
// hinge within 1 mm of the room (without a room, not tested), clear of the
// swings of other cabinets' doors in its height range and of the room doors
// that rise above its bottom.
bool can_reverse_door(const Room* room, const SwingObstacles& obstacles, const DoorSwing& door,
                      std::span<const PlanPoint> polygon);

// A cabinet whose fronts have another cabinet standing within 450 mm in front
// of them: one warning per pair, without a code.
std::vector<BilanFinding> blocked_front_findings(const Project& project);

// "porte_mur", "portes_heurtees", "porte_piece" and "porte_appareil", door by
// door, with the reversed opening proposed when it is free.
std::vector<BilanFinding> door_swing_findings(const Project& project, std::span<const CabinetBuild> builds);

}  // namespace vq
