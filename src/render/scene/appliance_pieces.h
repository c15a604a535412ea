#pragma once
// What the appliance models share while their pieces are laid out: the
// appliance's size and colour, the palette, and the boxes, discs, rings and
// plates that pieces are made of, in the appliance's own frame.

#include <array>
#include <optional>
#include <vector>

#include "model/appliance.h"
#include "render/scene/appliance_shapes.h"
#include "render/scene/scene_meshes.h"

namespace vq {

using Rgb3 = std::array<float, 3>;

namespace palette {
inline constexpr Rgb3 metal_grey{0.82f, 0.83f, 0.85f};
inline constexpr Rgb3 near_black{0.05f, 0.05f, 0.06f};
inline constexpr Rgb3 control_grey{0.32f, 0.32f, 0.34f};
inline constexpr Rgb3 display_blue{0.02f, 0.06f, 0.08f};
inline constexpr Rgb3 dark_glass{0.03f, 0.035f, 0.04f};
inline constexpr Rgb3 window_black{0.015f, 0.015f, 0.02f};
inline constexpr Rgb3 porthole_glass{0.1f, 0.12f, 0.14f};
inline constexpr Rgb3 zone_grey{0.68f, 0.68f, 0.7f};
inline constexpr Rgb3 ring_grey{0.55f, 0.55f, 0.57f};
inline constexpr Rgb3 filter_grey{0.55f, 0.56f, 0.58f};
inline constexpr Rgb3 lamp_white{0.98f, 0.96f, 0.85f};
}  // namespace palette

struct AppliancePieces {
    float w = 0;  // width, depth and height in single precision
    float d = 0;
    float h = 0;
    Rgb3 c{};  // the appliance's colour
    std::vector<Solid> solids;

    Rgb3 shade(float factor) const { return {factor * c[0], factor * c[1], factor * c[2]}; }

    void box(Vec3f p, Vec3f q, const Rgb3& rgb, float pattern, float gloss);
    // A box whose pattern is the automatic finish of its colour.
    void finished_box(Vec3f p, Vec3f q, const Rgb3& rgb, float gloss);
    // Regular n-gons (vertex k at 360° · k / n) and rings (an n-gon with the
    // concentric smaller n-gon as hole): front ones lie in the x-y plane and
    // extrude towards +z from z0, flat ones lie in the x-z plane and extrude
    // upwards from y0. Discs have no hole.
    void front_ring(int n, float r, std::optional<float> hole, float cx, float cy, float z0, float thickness,
                    const Appearance& look);
    void flat_ring(int n, float r, std::optional<float> hole, float cx, float cz, float y0, float thickness,
                   const Appearance& look);
    // A plate in the x-z plane (points given as (x, z)), extruded upwards.
    void flat_plate(const std::vector<Vec2f>& outline_xz, const std::vector<std::vector<Vec2f>>& holes_xz, float y0,
                    float thickness, const Appearance& look);
    void carcass(float y0);
};

void cooking_pieces(AppliancePieces& pieces, const Appliance& appliance);
void sink_pieces(AppliancePieces& pieces);

}  // namespace vq
