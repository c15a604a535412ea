/*
 * Computes a rectangle's outline with one corner cut along a shifted diagonal, a door's weight,
 * and the position of arm points in cabinet coordinates. ArmPointMapper carries its three values
 * and the arm choice from the two factory functions to the later call.
 */
#include "materials/corner_panel.h"

#include <cmath>

#include "materials/library_updates.h"
#include "model/built_part.h"
#include "model/material_library.h"

namespace vq {

CornerOutline cut_corner_outline(double x0, double x1, double y0, double y1, Point2 p1, Point2 p2, double offset) {
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // (−dy, dx) / length is the unit normal to the left: p1 (0, 0), p2 (3, 4) and offset 5 give q
    // = (−4, 3).
    const Point2 q{p1.x - offset * dy / length, p1.y + offset * dx / length};
    CornerOutline result;
    result.y_cut = (x1 - q.x) / dx * dy + q.y;
    result.x_cut = (y1 - q.y) / dy * dx + q.x;
    result.outline = {Point2{0, 0}, Point2{x1 - x0, 0}, Point2{x1 - x0, result.y_cut - y0},
                      Point2{result.x_cut - x0, y1 - y0}, Point2{0, y1 - y0}};
    return result;
}

double door_weight_kg(const MaterialLibrary& library, const BuiltPart& door) {
    const PanelMaterial* panel = find_panel_material(library.panels, door.material);
    const double density = panel ? static_cast<double>(panel->density) : 650.0;
    // 1e-9 turns mm³ into m³: 700 × 400 × 20 mm at 650 kg/m³ weighs 3.64 kg before `handle_kg`.
    return door.length * door.width * door.thickness * density * 1e-9 + library.hardware.hinge_chart.handle_kg;
}

std::array<double, 3> ArmPointMapper::operator()(double a, double b, double c) const {
    if (second_arm) return {p - c, a + b, q - r};
    return {p - q, a + b, r - c};
}

ArmPointMapper first_arm_point(double p, double q, double r) { return {p, q, r, false}; }

ArmPointMapper second_arm_point(double p, double q, double r) { return {p, q, r, true}; }

}  // namespace vq
