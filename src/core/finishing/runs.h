#pragma once
// Plan geometry that finishing parts and worktops share: straight runs of
// quarter-turned cabinets, the room's wall segments, the plan footprints of
// the items, what lies beyond a run's end, the openings behind a run, the
// worktop pieces over it, low appliances in line with it and the ceiling
// height at a point.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "model/appliance.h"
#include "model/free_panel.h"
#include "model/project.h"
#include "model/room.h"

namespace vq {

// The unit direction (dx, dz) the fronts face: (0, 1), (1, 0), (0, −1) or (−1, 0).
struct Facing {
    std::int32_t dx = 0;
    std::int32_t dz = 1;

    bool operator==(const Facing&) const = default;
};

// The facing of a rotation within 0.01° of a quarter turn; none otherwise.
std::optional<Facing> quarter_turn_facing(double rotation_y_deg);

// Wall from y ≥ 300; Base when on the floor with its top at most 1200; Tall otherwise.
enum class RunLevel : std::uint8_t { Base, Tall, Wall };

// One straight row of cabinets at one level facing one way. Along is x for a
// run facing ±z (dx = 0), z otherwise; across is the other plan axis.
struct CabinetRun {
    std::vector<std::uint32_t> cabinet_ids;  // in merge order
    std::vector<double> cuts;                // along positions of the joints, and ends moved over low appliances
    Facing facing;
    double along_start = 0;
    double along_end = 0;
    double across_min = 0;
    double across_max = 0;
    double bottom = 0;
    double top = 0;
    double plinth_height = 0;  // 0 for a Wall run
    std::uint32_t start_cabinet = 0;
    std::uint32_t end_cabinet = 0;
    RunLevel level = RunLevel::Base;

    bool operator==(const CabinetRun&) const = default;
};

// Whether a run faces +x or +z (dx + dz ≥ 1).
bool faces_plus(const Facing& facing);
double front_line(const CabinetRun& run);
double back_line(const CabinetRun& run);

// Which line of the cabinets groups them into runs.
enum class RunLine : std::uint8_t { Front, Back };

// The runs of the project's quarter-turned cabinets: grouped by level, facing
// and line (within the worktop settings' depth tolerance), merged along when
// 25 mm apart at most or bridged by low appliances, base runs stretched over
// the low appliances at their ends.
std::vector<CabinetRun> cabinet_runs(const Project& project, RunLine line = RunLine::Front);

// One straight wall of the room in plan, from its start to its end.
struct WallSegment {
    double x0 = 0;
    double z0 = 0;
    double x1 = 0;
    double z1 = 0;

    bool operator==(const WallSegment&) const = default;
};

// The distance from a plan point to the segment (to its start when it has no length).
double distance_to_wall(double x, double z, const WallSegment& wall);

// One segment per wall (chords of curved walls); none without a room.
std::vector<WallSegment> room_wall_segments(const Project& project);

// An item's axis-aligned plan box and height range.
struct PlanFootprint {
    double xmin = 0;
    double xmax = 0;
    double zmin = 0;
    double zmax = 0;
    double bottom = 0;
    double top = 0;
    std::uint32_t id = 0;  // the cabinet's; 0 for appliances and panels
    bool facing_known = false;
    Facing facing;
    bool under_worktop = false;

    bool operator==(const PlanFootprint&) const = default;
};

// The cabinets, then the appliances, then the upright free panels that are not finishing parts.
std::vector<PlanFootprint> plan_footprints(const Project& project);

// The room an appliance asks for around it (its clearance zones), each zone as
// the footprint around it over its own heights: generated pieces keep out of
// it as they keep out of the items themselves.
std::vector<PlanFootprint> clearance_footprints(const Appliance& appliance);

// The items a run's end looks out for: those of `plan_footprints`, then the
// room every appliance asks for, which a filler, an end panel or a worktop
// brought to the run's end keeps out of as it keeps out of the items.
std::vector<PlanFootprint> footprints_with_clearances(const Project& project);

enum class RunSide : std::uint8_t { Start, End };

// What lies beyond a run's end: nothing within 150 mm, something within 10 mm
// (`corner` when it is the front of a perpendicular cabinet), or a gap.
struct RunEndContact {
    enum class Kind : std::uint8_t { Free, Touching, Gap };
    Kind kind = Kind::Free;
    bool corner = false;
    double distance = 0;  // for a gap

    bool operator==(const RunEndContact&) const = default;
};

RunEndContact run_end_contact(const CabinetRun& run, RunSide side, std::span<const WallSegment> walls,
                              std::span<const PlanFootprint> footprints);

// The free distance beyond a run's end to a wall or an item rising through its
// top when it lies over 0.5 and at most 150 mm away; 0 otherwise.
double run_end_gap(const CabinetRun& run, RunSide side, std::span<const WallSegment> walls,
                   std::span<const PlanFootprint> footprints);

// An opening of the room in the wall behind a run.
struct RunOpening {
    double start = 0;  // along the run
    double end = 0;
    double sill = 0;
    double top = 0;
    std::uint16_t wall = 0;
    OpeningKind kind = OpeningKind::Door;

    bool operator==(const RunOpening&) const = default;
};

std::vector<RunOpening> openings_behind_run(const Project& project, const CabinetRun& run);

// Flat panels at least 25 mm thick that are not finishing parts and lie over
// the run between `from` and `to`.
std::vector<const SimplePanel*> worktops_over_run(std::span<const SimplePanel> panels, const CabinetRun& run,
                                                  double from, double to);

// The along positions of the panels' edges strictly inside the run (more than 1 mm from its ends).
std::vector<double> panel_edges_in_run(const CabinetRun& run, std::span<const SimplePanel* const> panels);

// The room's height, lowered by the ceiling zones over the point and the roof slopes.
double ceiling_height_at(const Room& room, double x, double z);

// The plan box and top of an appliance that stands under the worktop.
struct LowApplianceBox {
    double xmin = 0;
    double xmax = 0;
    double zmin = 0;
    double zmax = 0;
    double top = 0;
};

// Appliances on the floor with their top at most 1200 mm that are not built
// in (fridges, freezers, dishwashers, washing machines, dryers, other).
std::vector<LowApplianceBox> low_appliance_boxes(std::span<const Appliance> appliances);

// The along intervals of the boxes no higher than `top` + 1 whose across
// extent overlaps (across_min, across_max) strictly, sorted by start then end.
std::vector<std::pair<double, double>> appliance_intervals_in_line(std::span<const LowApplianceBox> boxes,
                                                                   bool along_x, double across_min,
                                                                   double across_max, double top);

// Stretches [start, end] over the intervals that continue it within 25 mm at
// either end, pass after pass until nothing changes.
void stretch_over_low_appliances(std::span<const std::pair<double, double>> intervals, double& start, double& end);

// The axis-aligned plan box (xmin, xmax, zmin, zmax) of a w × d rectangle
// placed at (x, z) and turned by `rotation_y_deg`.
std::array<double, 4> rotated_box(double x, double z, double rotation_y_deg, double w, double d);

// Floating-point order that is total (NaN sorts after +∞, −0 before +0).
bool total_less(double a, double b);

}  // namespace vq
