#pragma once
// Geometry of one manufactured part in its own face coordinates: x along the
// length L from 0 to L, y along the width W, the thickness along the normal.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geom/point.h"
#include "model/built_part.h"
#include "model/cabinet.h"
#include "model/material_library.h"

namespace vq {

// The part's outline, or the rectangle (0,0), (L,0), (L,W), (0,W).
std::vector<Point2> part_outline(const BuiltPart& part);

// The outline of the board to cut before banding: every banded edge moved
// inward by its band thickness. A slanted or inner edge is moved by the `haut`
// thickness when one band runs all round, else stays. Same points, same order.
std::vector<Point2> cut_outline(const BuiltPart& part);

// Length and width of the board to cut before banding.
std::pair<double, double> panel_bounding_size(const BuiltPart& part);

// The band name when all four sides carry the same band.
std::optional<std::string> common_edge_band(const EdgeBands& bands);

// Appends a drilling at the 3-D point, in face coordinates rounded to 0.001 mm,
// on the face through the origin (`origin_face`) or on the opposite face.
void add_panel_drilling(BuiltPart& part, bool origin_face, const std::array<double, 3>& point, double diameter,
                        double depth, std::string_view label);

// Whether both axes of the part's frame lie along coordinate axes.
bool is_axis_aligned(const std::array<double, 3>& origin, const std::array<double, 3>& length_axis,
                     const std::array<double, 3>& width_axis);

// The handle to fit on a door or drawer front: the front's own handle, else the
// cabinet's, else the library's. The first of these that is set decides; an
// empty name gives none.
std::optional<std::string> front_handle_name(const Cabinet& cabinet, const MaterialLibrary& library,
                                             const BuiltPart& part);

}  // namespace vq
