#pragma once
// The outline of a free panel's shape in its own frame (u along the length L,
// v along the width W), with the checks of its values. Every check gives a
// translated error text in the current language, never a stop.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "geom/point.h"
#include "model/panel_shape.h"

namespace vq {

// A composed shape's outline: counter-clockwise points (x = u, y = v), no two
// consecutive ones within 1e-6, no closing point; and its elements in walking
// order, rounded corners kept as arcs.
struct ShapeOutline {
    std::vector<Point2> points;
    std::vector<ContourElement> elements;
};

// An error text, or the outline; none for the plain rectangle (also a
// composed shape with four square corners and no notch).
std::expected<std::optional<std::vector<Point2>>, std::string> panel_outline(const PanelShape& shape, double length,
                                                                             double width);

std::expected<ShapeOutline, std::string> validate_shape_spec(const ShapeSpec& spec, double length, double width);

// Drops every element equal to the one kept before it.
void dedup_contour_elements(std::vector<ContourElement>& elements);

// For a notch that does not fit its side, " Vouliez-vous le … (…) ?" naming
// the long front side, else the long back side, that the notch is not on and
// whose length holds it; an empty text otherwise.
std::string suggest_notch_side(double length, double width, PanelEdge edge, double at, double notch_width);

}  // namespace vq
