#pragma once
// Appliances against a chosen wall of the room: the best free place on that
// wall (the assistant's places there and, for free-standing kinds, every
// 10 mm along it), and pushing an appliance of the project back to a wall.

#include <cstdint>
#include <span>
#include <vector>

#include "model/cabinet_build.h"
#include "model/project.h"
#include "room/placement_assistant.h"
#include "room/placement_choice.h"
#include "room/plan_quad.h"

namespace vq {

// Kinds that sit in the worktop (hob, sink); kinds that go into or onto a
// cabinet; kinds that stand free on the floor.
bool is_worktop_appliance_kind(ApplianceKind kind);
bool is_niche_appliance_kind(ApplianceKind kind);
bool is_free_standing_appliance_kind(ApplianceKind kind);

// How far apart two turns are, the shorter way round, in degrees (0 to 180).
double rotation_apart_deg(double a, double b);

// The footprints of the cabinets standing below 300 mm, then of the
// appliances standing below 300 mm that are not worktop kinds.
std::vector<PlanQuad> floor_standing_footprints(const Project& project);

// Whether the place stands against the wall facing into the room: turned
// within 0.5° of the wall's facing rotation, the middle of its back edge at
// most 1 mm behind the wall line and no further in front than its back
// clearance + 60 mm, and along the wall within 1 mm of its ends.
bool candidate_on_wall(const Room& room, std::uint16_t wall, const PlacementCandidate& slot);

// The best place against the wall for an appliance not yet in the project;
// `elements` is the project's build (element i the build of cabinet i). The
// project is only read. Refused without a room, for a wall the room does not
// have, or when no place on the wall passes the checks. A hood goes over the hob.
PlacementResult auto_place_appliance_on_wall(const Project& project, std::span<const CabinetBuild> elements,
                                             const Appliance& appliance, std::uint16_t wall);
// The same against the project's own build (`build_item_parts`).
PlacementResult auto_place_appliance_on_wall(const Project& project, const Appliance& appliance, std::uint16_t wall);

// The best place along the wall, every 10 mm, that breaks no placement
// rule, for an appliance of any kind at its own elevation: where an
// appliance the assistant refused may still stand. Refused without a room,
// for a wall the room does not have, or when no place on the wall is free.
PlacementResult free_place_on_wall(const Project& project, std::span<const CabinetBuild> elements,
                                   const Appliance& appliance, std::uint16_t wall);

// Turns the appliance to face the room from the wall (taken modulo the wall
// count) and puts its back the back clearance off the wall, at its present
// place along the wall kept within the wall. False, nothing changed, without
// a room or without an appliance of that id.
bool place_appliance_against_wall(Project& project, std::uint32_t appliance_id, std::uint16_t wall);

}  // namespace vq
