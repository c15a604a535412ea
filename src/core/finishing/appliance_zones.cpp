/*
 * Turns an appliance's measurements into boxes and points in the plan. The appliance's frame has
 * its origin at the back left corner of the body, with x across the width and z towards the front;
 * rectangles are written in that frame, then placed and turned by `PlanFrame`, while heights pass
 * through unchanged. The swing outline works the same way from a frame given directly by its
 * origin, cosine and sine.
 */
#include "finishing/appliance_zones.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "format/language.h"
#include "geom/plan_frame.h"
#include "i18n/translate.h"

namespace vq {

namespace {

// The corners are listed in order round the rectangle, so they form a proper outline once turned.
PlanBox appliance_local_box(const Appliance& a, double x0, double z0, double x1, double z1, double bottom, double top) {
    const PlanFrame frame = PlanFrame::of(a.position.x, a.position.z, a.rotation_y_deg);
    return {{frame.to_plan(x0, z0), frame.to_plan(x1, z0), frame.to_plan(x1, z1), frame.to_plan(x0, z1)}, bottom, top};
}

}  // namespace

std::vector<ClearanceZone> appliance_clearance_zones(const Appliance& a) {
    const double w = a.width;
    const double d = a.depth;
    const double y0 = a.position.y;
    const double y1 = y0 + a.height;
    const Clearances& c = a.clearance;
    const Language language = current_language();
    std::vector<ClearanceZone> zones;
    // Corners listed in order around each zone, in the appliance's frame.
    const auto add = [&](std::string_view label, double value, std::array<PlanPoint, 4> corners, double bottom,
                         double top) {
        // A clearance of 0, below 0 or not a number makes no zone.
        if (!(value > 0)) return;
        const PlanFrame frame = PlanFrame::of(a.position.x, a.position.z, a.rotation_y_deg);
        PlanBox box{{}, bottom, top};
        for (std::size_t i = 0; i < 4; ++i) box.corners[i] = frame.to_plan(corners[i].x, corners[i].z);
        zones.push_back({translate(label, language), value, box});
    };
    // The side zones are as long as the body's edge they lie against, so the squares off its
    // corners belong to none of them.
    add("arrière", c.back, {{{0, -c.back}, {w, -c.back}, {w, 0}, {0, 0}}}, y0, y1);
    add("gauche", c.left, {{{-c.left, 0}, {0, 0}, {0, d}, {-c.left, d}}}, y0, y1);
    add("droit", c.right, {{{w, 0}, {w + c.right, 0}, {w + c.right, d}, {w, d}}}, y0, y1);
    // The only zone not at the body's own heights: an appliance 850 high standing at 0 with 50
    // asked above gives 850 to 900.
    add("au-dessus", c.top, {{{0, 0}, {w, 0}, {w, d}, {0, d}}}, y1, y1 + c.top);
    add("devant (ouverture)", c.front, {{{0, d}, {w, d}, {w, d + c.front}, {0, d + c.front}}}, y0, y1);
    return zones;
}

PlanBox appliance_body_footprint(const Appliance& a) {
    const double w = a.width;
    const double d = a.depth;
    const double h = a.height;
    const double y0 = a.position.y;
    switch (a.kind) {
        case ApplianceKind::Microwave:
        case ApplianceKind::Oven: {
            // A 600 wide oven keeps the band from 20 to 580.
            const double band = std::min(w, 560.0);
            double body = std::min(h, 380.0);
            // Two height classes: an oven 455 high counts for 450, one 595 high for 585. Lower
            // ones keep their own height.
            if (a.kind == ApplianceKind::Oven) body = h < 480 ? std::min(h, 450.0) : std::min(h, 585.0);
            return appliance_local_box(a, (w - band) / 2, 0, (w + band) / 2, d, y0, y0 + body);
        }
        case ApplianceKind::Hob:
        case ApplianceKind::Sink:
            if (a.cutout) {
                double cw = a.cutout->first;
                double cd = a.cutout->second;
                if (a.kind == ApplianceKind::Sink) {
                    // 40 off a sink's cut-out, but not below half of it: 500 becomes 460, while 60
                    // becomes 30 instead of 20.
                    cw = std::max(cw - 40, cw * 0.5);
                    cd = std::max(cd - 40, cd * 0.5);
                }
                return appliance_local_box(a, (w - cw) / 2, (d - cd) / 2, (w + cw) / 2, (d + cd) / 2, y0, y0 + h);
            }
            // Without a cut-out a hob or a sink falls through to the whole box below.
            break;
        default:
            break;
    }
    return appliance_local_box(a, 0, 0, w, d, y0, y0 + h);
}

std::vector<PlanPoint> front_swing_outline(double left_x, double right_x, double hinge_z, double leaf_width,
                                           PlanPoint origin, double cos_r, double sin_r, bool hinge_left) {
    const PlanFrame frame{origin.x, origin.z, cos_r, sin_r};
    const double b = hinge_left ? left_x : right_x;
    std::vector<PlanPoint> points{frame.to_plan(b, hinge_z)};
    for (int i = 0; i <= 6; ++i) {
        // Steps of 15° from 0° to 90°. For a leaf 600 wide, the third point, at 30°, lies 519.6
        // along the front and 300 out from it.
        const double alpha = (std::numbers::pi / 2) / 6 * i;
        const double reach = std::cos(alpha) * leaf_width;
        // A left hinge opens the leaf towards growing x and a right one towards falling x; both
        // swing out towards growing z.
        points.push_back(frame.to_plan(hinge_left ? b + reach : b - reach, hinge_z + std::sin(alpha) * leaf_width));
    }
    return points;
}

}  // namespace vq
