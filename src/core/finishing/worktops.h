#pragma once
// Worktop generation: pieces laid over the runs of base cabinets, with their
// overhangs, gaps closed to walls and tall items, corners mitred or butted,
// joints at sheet length kept clear of appliances and cut-outs, edge bands on
// the front and free ends. Pieces are free panels marked by the layout
// signature they were made with.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "finishing/runs.h"
#include "model/common.h"
#include "model/project.h"

namespace vq {

// The result of one generation.
struct WorktopOutcome {
    std::vector<std::string> messages;  // translated warnings about joints, in cutting order
    std::vector<std::string> replaced;  // names of the hand-placed panels the new pieces cover
    std::size_t pieces = 0;
    std::size_t skipped_rotated = 0;  // base cabinets not turned by a quarter turn

    bool operator==(const WorktopOutcome&) const = default;
};

// The plan box of a base cabinet, or of one leg of an L corner cabinet, with
// its facing and its top height.
struct FootprintSegment {
    double xmin = 0;
    double xmax = 0;
    double zmin = 0;
    double zmax = 0;
    Facing facing;
    double top = 0;

    bool operator==(const FootprintSegment&) const = default;
};

// Sorts segments, each with its line index, by line index then by their start
// along their line (x for a segment facing ±z, z otherwise); stable.
void order_run_segments(std::vector<std::pair<FootprintSegment, std::uint32_t>>& segments);

// A corner of a piece's rectangle and the point it moves to.
struct MitreCorner {
    PlanPoint corner;
    PlanPoint target;

    bool operator==(const MitreCorner&) const = default;
};

// The worktop over one run before cutting; a mitre at each corner where it
// meets another run with mitred joints.
struct WorktopPiece {
    std::vector<MitreCorner> mitres;
    std::vector<double> junctions;  // along positions where two cabinets meet
    double xmin = 0;
    double xmax = 0;
    double zmin = 0;
    double zmax = 0;
    Facing facing;
    double top = 0;

    bool operator==(const WorktopPiece&) const = default;
};

// Replaces every generated worktop piece of the project by new ones of
// `material` with the given front and end overhangs, removes the hand-placed
// flat panels they cover, and stores the overhangs in `plan_travail`.
WorktopOutcome generate_worktops(Project& project, std::string_view material, double front_overhang,
                                 double end_overhang);

// The pieces over the runs with their corners shaped, before cutting, for a
// worktop `thickness` mm thick.
std::vector<WorktopPiece> worktop_pieces(const Project& project, double front_overhang, double end_overhang,
                                         double thickness, std::size_t& skipped_rotated);

}  // namespace vq
