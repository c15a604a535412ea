#pragma once
// The fittings pass: the hardware of a built cabinet with its drillings,
// tally lines and findings, and the joint fasteners it places.

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "construction/build_state.h"
#include "model/fittings.h"
#include "model/hardware.h"

namespace vq {

// Places the fittings named by the cabinet's style on the state's parts,
// adding to `tally` and to the state's findings. Never adds or removes parts.
void apply_fittings(BuildState& state, std::vector<HardwareLine>& tally);

// The fastener's own rule while the cabinet keeps the default rule, else the cabinet's.
PlacementRule effective_fastener_rule(const FittingStyle& style, const FastenerDef& fastener);

// Distances from the start of a run of length `length`, increasing; none
// when the rule cannot place any.
std::vector<double> placement_positions(const PlacementRule& rule, double length);

// `placement_positions`, else two positions near the ends (100 mm and more,
// rules other than Unique), else the middle (40 mm and more).
std::vector<double> fastener_positions(const PlacementRule& rule, double length);

// One alignment dowel 32 mm from each fastener towards the middle, kept 20 mm
// clear of the ends, the fasteners and the other dowels.
std::vector<double> alignment_dowel_positions(const std::vector<double>& positions, double length);

// Hinge places along a door's usable length, from its start: the rule's, or
// as many as the chart asks spread between the rule's first and last and kept
// off the obstacles; none when the door is too short for two.
std::vector<double> hinge_positions(const HingeDef& hinge, const HingeChart& chart, double length, double width,
                                    double weight, const std::vector<std::pair<double, double>>& obstacles);

// The error of a door too short for two hinges.
BilanFinding door_too_low_error(const BuildState& state, const HingeDef& hinge, std::optional<std::uint32_t> zone,
                                double length);

// Runner screw places from the carcass front for a runner of that length.
std::vector<double> runner_hole_positions(double length);

// The tool of a joint machining: a drill, or the 60 mm biscuit cutter whose
// slot runs along `slot_axis`.
struct JointTool {
    bool slot_cutter = false;
    std::array<double, 3> slot_axis{};
};

// A hole or slot entering the part at `point` along `direction`, as deep as
// the part leaves room for (at most `max_depth`, in half millimetres): a plain
// drilling when one is asked and the direction is square to the part, else an
// angled machining. Returns the depth made, 0 when nothing fits.
double add_joint_machining(BuiltPart& part, bool drilling_asked, const std::array<double, 3>& point,
                           const std::array<double, 3>& direction, double tool_size, const JointTool& tool,
                           double max_depth, std::string_view label);

// Every position moved 8·attempt mm towards the middle; none when one leaves
// the run's 20 mm margins, crosses the middle or `collides` says so.
template <class Collides>
std::optional<std::vector<double>> shift_positions_toward_middle(const std::vector<double>& positions, double length,
                                                                 Collides&& collides, int attempt) {
    std::vector<double> moved;
    moved.reserve(positions.size());
    const double middle = length / 2;
    for (double p : positions) {
        const double q = p < middle ? p + 8.0 * attempt : p - 8.0 * attempt;
        if (q < 20 || q > length - 20) return std::nullopt;
        if (std::abs(p - middle) >= 1e-6 && ((p - middle) >= 0) != ((q - middle) >= 0)) return std::nullopt;
        moved.push_back(q);
    }
    if (collides(moved)) return std::nullopt;
    return moved;
}

}  // namespace vq
