#pragma once
// The space an appliance needs: its clearance zones, the body that collision
// tests use, and the swing of a front hinged on a placed element.

#include <string_view>
#include <vector>

#include "geom/plan_box.h"
#include "model/appliance.h"
#include "model/common.h"

namespace vq {

// One clearance of an appliance: its translated side label, the distance asked
// and the zone it covers.
struct ClearanceZone {
    std::string_view label;
    double clearance = 0;
    PlanBox box;

    bool operator==(const ClearanceZone&) const = default;
};

// One zone per clearance above 0, in the order back, left, right, top, front.
std::vector<ClearanceZone> appliance_clearance_zones(const Appliance& appliance);

// The space the appliance's body takes for collision tests: ovens and
// microwaves a centred band at most 560 wide and limited in height, hobs and
// sinks their cut-out (a sink's shrunk by its rim), the rest the whole box.
PlanBox appliance_body_footprint(const Appliance& appliance);

// The hinge (on the front's left or right edge at `hinge_z`) followed by seven
// points of the leaf's end from lying along the front to square to it, all in
// the plan (element origin and its rotation's cos and sin given).
std::vector<PlanPoint> front_swing_outline(double left_x, double right_x, double hinge_z, double leaf_width,
                                           PlanPoint origin, double cos_r, double sin_r, bool hinge_left);

}  // namespace vq
