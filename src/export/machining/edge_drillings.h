#pragma once
// The holes bored horizontally into the edges of a part (dowels, connectors).
// A three-axis router cannot make them: the machining files draw them on a
// layer of their own, the export warns about them and the dowel check reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "export/machining/part_machining.h"
#include "geom/point.h"

namespace vq {

struct EdgeDrilling {
    std::string label;
    double along = 0;              // the hole's y on edges 0 and 1, its x on edges 2 and 3
    double height = 0;             // the z of its axis, from face 2
    double height_from_face1 = 0;  // thickness − height
    double diameter = 0;
    double depth = 0;
    Point2 direction;  // unit vector along which the hole enters the part
    std::uint8_t edge = 0;

    bool operator==(const EdgeDrilling&) const = default;
};

// The record's edge holes, in the order of its operations.
std::vector<EdgeDrilling> part_edge_drillings(const PartMachining& record);

// The point where an edge hole enters a part of that length and width: on the
// end at x = 0 or x = length, or on the side at y = 0 or y = width.
Point2 edge_drilling_start(const EdgeDrilling& drilling, double length, double width);

}  // namespace vq
