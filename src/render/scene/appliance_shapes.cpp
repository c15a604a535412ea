/*
 * Builds the small solids appliances are put together from: rounded outlines, door leaves and bar
 * handles made of one extruded bar and two box posts. Nothing is kept between calls; the outline
 * and the door are returned, while the handles are appended to the caller's list. Both handle
 * functions use the same round section, pattern and gloss, so they differ only in the axis they
 * run along.
 */
#include "render/scene/appliance_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vq {

namespace appliance_shapes_detail {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Sixteen steps of 22.5° end at 337.5°, so the first point is not repeated at the end.
std::vector<Vec2f> bar_section() {
    std::vector<Vec2f> points;
    points.reserve(16);
    for (int k = 0; k < 16; ++k) {
        const float t = radians(22.5f * static_cast<float>(k));
        points.push_back({11 * std::cos(t), 11 * std::sin(t)});
    }
    return points;
}

constexpr float handle_pattern = 7;
constexpr float handle_gloss = 0.85f;

}  // namespace appliance_shapes_detail

using namespace appliance_shapes_detail;

std::vector<Vec2f> rounded_rect_outline(float x0, float y0, float x1, float y1, float radius) {
    // fmin and fmax keep the other operand when one is not a number.
    float r = std::fmin(std::fmin(radius, (x1 - x0) / 2), (y1 - y0) / 2);
    // A rectangle with x1 below x0 gives a negative half side, which becomes radius 0 here. A
    // radius of 4 on a 600 × 5 rectangle comes out as 2.5.
    r = std::fmax(r, 0.0f);
    const struct {
        float start;
        float cx;
        float cy;
    } arcs[4] = {{-90, x1 - r, y0 + r}, {0, x1 - r, y1 - r}, {90, x0 + r, y1 - r}, {180, x0 + r, y0 + r}};
    std::vector<Vec2f> points;
    points.reserve(28);
    for (const auto& arc : arcs) {
        for (int k = 0; k < 7; ++k) {
            const float t = radians(arc.start + 15.0f * static_cast<float>(k));
            const Vec2f p{arc.cx + r * std::cos(t), arc.cy + r * std::sin(t)};
            // With radius 0 the seven points of an arc coincide, so each corner keeps one and the
            // outline has 4 points instead of 28.
            if (!points.empty() && std::abs(p.x - points.back().x) < 0.001f &&
                std::abs(p.y - points.back().y) < 0.001f) {
                continue;
            }
            points.push_back(p);
        }
    }
    return points;
}

float automatic_pattern(const std::array<float, 3>& rgb) {
    const float hi = std::max({rgb[0], rgb[1], rgb[2]});
    const float lo = std::min({rgb[0], rgb[1], rgb[2]});
    const float mean = (rgb[0] + rgb[1] + rgb[2]) / 3;
    // Light grey {0.62, 0.63, 0.64} has spread 0.02 and mean 0.63, so it gives 7; a near-black
    // grey fails on the mean.
    return hi - lo < 0.06f && mean > 0.5f ? 7.0f : 0.0f;
}

Solid door_panel(float y0, float y1, float front_z, float width, const std::array<float, 3>& rgb) {
    // Two leaves that meet at one height end up 6 mm apart, 3 mm from each.
    return box_solid({2, y0 + 3, front_z - 20}, {width - 2, y1 - 3, front_z}, {rgb, automatic_pattern(rgb), 0.55f});
}

void vertical_bar_handle(const std::array<float, 3>& rgb, float front_z, std::vector<Solid>& solids, float x,
                         float y0, float y1, float axis_z) {
    const Appearance look{rgb, handle_pattern, handle_gloss};
    solids.push_back(extrude_outline({x, y0, axis_z}, 1, bar_section(), {}, y1 - y0, look));
    // The posts end on the bar's axis, inside its 11 mm radius, so no gap shows between post and
    // bar.
    solids.push_back(box_solid({x - 6, y0 + 9, front_z}, {x + 6, y0 + 21, axis_z}, look));
    solids.push_back(box_solid({x - 6, y1 - 21, front_z}, {x + 6, y1 - 9, axis_z}, look));
}

void horizontal_bar_handle(const std::array<float, 3>& rgb, float front_z, std::vector<Solid>& solids, float x0,
                           float x1, float y, float axis_z) {
    const Appearance look{rgb, handle_pattern, handle_gloss};
    solids.push_back(extrude_outline({x0, y, axis_z}, 0, bar_section(), {}, x1 - x0, look));
    solids.push_back(box_solid({x0 + 9, y - 6, front_z}, {x0 + 21, y + 6, axis_z}, look));
    solids.push_back(box_solid({x1 - 21, y - 6, front_z}, {x1 - 9, y + 6, axis_z}, look));
}

}  // namespace vq
