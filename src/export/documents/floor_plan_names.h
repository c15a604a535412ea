#pragma once
// Where the names of the cabinets go on the room plan: each inside its own
// footprint, on a part that no footprint painted after it covers, crossed by
// no outline (an appliance standing in the cabinet may carry it whole) and
// clear of every other text. A name that finds no such place gives way to a
// number found the same way, listed with the name in a key beside the plan.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geom/poly.h"

namespace vq {

// The size of the names, in the regular face.
inline constexpr double plan_name_size = 6.5;

// An outline on the page, in points, y downwards: a convex polygon.
using PagePolygon = std::vector<Point2>;

struct PlanName {
    std::string text;  // the name, or its number in the key
    double x = 0;      // the left end of its baseline
    double y = 0;
};

struct PlanNames {
    std::vector<PlanName> names;   // one per cabinet, in order
    std::vector<std::string> key;  // "1  name" for each name given a number, in order
};

// The box a reader gives a run of the regular face whose baseline starts at (x, y).
Extent2 plan_text_box(double x, double y, double size, std::string_view text);

// Whether the box and the polygon share some area (touching does not count).
bool box_meets_polygon(const PagePolygon& polygon, const Extent2& box);

// `names` and `cabinets` side by side, the footprints in the order they are
// painted; the appliances are painted over them all. `taken` holds the boxes
// of the texts already on the plan; a number placed outside its footprint
// stays within `bounds`.
PlanNames place_plan_names(std::span<const std::string> names, std::span<const PagePolygon> cabinets,
                           std::span<const PagePolygon> appliances, std::span<const Extent2> taken,
                           const Extent2& bounds);

}  // namespace vq
