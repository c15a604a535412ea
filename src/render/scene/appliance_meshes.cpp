/*
 * Turns one appliance into placed scene items in two stages. The kind selects builders that append
 * solids to a shared AppliancePieces, all in the appliance's own frame, with x across the width, y
 * up and z towards the front. Then the finished solids are moved out in list order, given one
 * common placement and tagged with the appliance's id. A piece's number is its place in that list,
 * so reordering or inserting a push renames the pieces after it.
 */
#include "render/scene/appliance_meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "render/scene/appliance_pieces.h"

namespace vq {

namespace appliance_meshes_detail {

// Vertices start on the +x side of the centre and turn towards +y: n = 4 with r = 10 around (0, 0)
// gives (10, 0), (0, 10), (-10, 0), (0, -10). The first point is not repeated at the end.
std::vector<Vec2f> ngon(int n, float r, float cx, float cy) {
    std::vector<Vec2f> points;
    points.reserve(n);
    for (int k = 0; k < n; ++k) {
        const float t = 360.0f * static_cast<float>(k) / static_cast<float>(n) * std::numbers::pi_v<float> / 180.0f;
        points.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return points;
}

// Points of the x-z plane handed to an extrusion along Y, whose 2-D x runs
// along Z and 2-D y along X.
std::vector<Vec2f> swapped(std::vector<Vec2f> points) {
    // The braces read both old coordinates before the assignment writes either, so no temporary is
    // needed. The exchange mirrors the outline, which reverses its turning direction; holes must
    // go through it too to stay aligned.
    for (Vec2f& p : points) p = {p.y, p.x};
    return points;
}

void fridge_pieces(AppliancePieces& p, bool built_in) {
    // The split between the two doors. With h = 1800, s is 648: the lower handle runs from 268 to
    // 588 and the upper one from 708 to 1348. A height so small that s rounds to 0 gets a single
    // door.
    const float s = std::round(0.36f * p.h);
    if (s > 0) {
        p.solids.push_back(door_panel(0, s, p.d, p.w, p.c));
        vertical_bar_handle(palette::metal_grey, p.d, p.solids, p.w - 55, std::max(s - 380, 60.0f), s - 60, p.d + 38);
    }
    p.solids.push_back(door_panel(s, p.h, p.d, p.w, p.c));
    vertical_bar_handle(palette::metal_grey, p.d, p.solids, p.w - 55, s + 60, std::min(s + 700, p.h - 80), p.d + 38);
    if (built_in) p.box({40, 10, p.d}, {p.w - 40, 40, p.d + 1}, palette::near_black, 0, 0.2f);
}

void freezer_pieces(AppliancePieces& p) {
    p.solids.push_back(door_panel(0, p.h, p.d, p.w, p.c));
    // The handle is at most 640 long; on a low body its top stays 80 below the upper edge instead.
    vertical_bar_handle(palette::metal_grey, p.d, p.solids, p.w - 55, 60, std::min(700.0f, p.h - 80), p.d + 38);
}

void dishwasher_pieces(AppliancePieces& p, Integration integration) {
    const float w = p.w, d = p.d, h = p.h;
    // The base stops 120 short of the depth, while the body above starts at 110 and reaches d -
    // 20, which leaves a recess at the foot.
    p.box({0, 0, 0}, {w, 110, d - 120}, palette::near_black, 0, 0.2f);
    p.carcass(110);
    // The door ends at h - 100 and the control band starts at h - 98, so a gap of 2 separates
    // them.
    p.finished_box({0, 110, d - 20}, {w, h - 100, d + 2}, p.c, 0.55f);
    p.box({0, h - 98, d - 20}, {w, h, d + 2}, palette::control_grey, 0, 0.5f);
    p.box({0.42f * w, h - 70, d}, {0.62f * w, h - 35, d + 3}, palette::display_blue, 0, 0.9f);
    // With h = 820 the handle sits at 760, within the control band (722 to 820), for
    // ToutIntegrable, and at 675, on the door below the band, otherwise.
    const float y = integration == Integration::ToutIntegrable ? h - 60 : h - 145;
    const float axis = integration == Integration::Encastrable ? d + 40 : d + 59;
    horizontal_bar_handle(palette::metal_grey, d, p.solids, 0.25f * w, 0.75f * w, y, axis);
}

void laundry_pieces(AppliancePieces& p) {
    const float w = p.w, d = p.d, h = p.h;
    p.finished_box({0, 0, d - 20}, {w, h - 100, d + 2}, p.c, 0.55f);
    p.box({0, h - 98, d - 20}, {w, h, d + 2}, palette::control_grey, 0, 0.5f);
    p.box({0.42f * w, h - 70, d}, {0.62f * w, h - 35, d + 3}, palette::display_blue, 0, 0.9f);
    // The smaller limit wins, so the porthole fits narrow and low bodies alike: w = 600 and h =
    // 850 give min(174, 221) = 174.
    const float r = std::min(0.29f * w, 0.26f * h);
    p.front_ring(48, r, 0.78f * r, 0.5f * w, 0.42f * h, d, 22, {palette::metal_grey, 7, 0.85f});
    // The glass has the same 48 sides, centre and radius as the ring's hole, so it fills the hole
    // exactly. Being 14 thick against 22, it lies 8 behind the ring's face. Change both radii
    // together.
    p.front_ring(48, 0.78f * r, std::nullopt, 0.5f * w, 0.42f * h, d, 14, {palette::porthole_glass, 6, 0.95f});
    p.box({25, h - 90, d}, {0.36f * w, h - 20, d + 4}, p.shade(0.95f), 0, 0.5f);
    p.front_ring(28, 24, std::nullopt, 0.8f * w, h - 50, d + 2, 18, {palette::metal_grey, 7, 0.8f});
}

SceneItem appliance_item(Solid&& solid, const Mat4& placement, const Appliance& appliance, std::size_t index) {
    // The seed depends on the id alone, so an appliance's pieces share it. It lies in [0, 1): id
    // 100 gives 3 / 97, about 0.031.
    const float seed = static_cast<float>(appliance.id % 97) / 97.0f;
    // The threshold sits between the pattern values 6, used by the porthole glass, and 7, used by
    // the metal rings, so only the latter counts as metal here.
    const bool metal = solid.pattern > 6.5f;
    const std::array<float, 3> c = solid.rgb;
    const std::array<float, 4> accent =
        metal ? std::array<float, 4>{0.8f * c[0], 0.8f * c[1], 0.82f * c[2], -1} : std::array<float, 4>{c[0], c[1], c[2], -1};
    SceneItem item = solid_to_item(std::move(solid), placement, 1, seed, accent);
    item.name = "appareil:" + std::to_string(appliance.id) + ":" + std::to_string(index);
    // Pieces of one appliance share this number and differ by name: piece 2 of appliance 12 is
    // "appareil:12:2" with number 3000012.
    item.item_id = appliance.id + 3000000u;
    item.room_role = 3;
    return item;
}

}  // namespace appliance_meshes_detail

using namespace appliance_meshes_detail;

void AppliancePieces::box(Vec3f p, Vec3f q, const Rgb3& rgb, float pattern, float gloss) {
    solids.push_back(box_solid(p, q, {rgb, pattern, gloss}));
}

void AppliancePieces::finished_box(Vec3f p, Vec3f q, const Rgb3& rgb, float gloss) {
    box(p, q, rgb, automatic_pattern(rgb), gloss);
}

void AppliancePieces::front_ring(int n, float r, std::optional<float> hole, float cx, float cy, float z0,
                                 float thickness, const Appearance& look) {
    std::vector<std::vector<Vec2f>> holes;
    // An absent hole leaves the list empty and yields a solid disc.
    if (hole) holes.push_back(ngon(n, *hole, cx, cy));
    solids.push_back(extrude_outline({0, 0, z0}, 2, ngon(n, r, cx, cy), std::move(holes), thickness, look));
}

void AppliancePieces::flat_ring(int n, float r, std::optional<float> hole, float cx, float cz, float y0,
                                float thickness, const Appearance& look) {
    std::vector<std::vector<Vec2f>> holes;
    if (hole) holes.push_back(ngon(n, *hole, cx, cz));
    // Points stay in (x, z) order here because flat_plate does the exchange; swapping them here as
    // well would undo it.
    flat_plate(ngon(n, r, cx, cz), holes, y0, thickness, look);
}

void AppliancePieces::flat_plate(const std::vector<Vec2f>& outline_xz, const std::vector<std::vector<Vec2f>>& holes_xz,
                                 float y0, float thickness, const Appearance& look) {
    std::vector<std::vector<Vec2f>> holes;
    holes.reserve(holes_xz.size());
    for (const auto& hole : holes_xz) holes.push_back(swapped(hole));
    solids.push_back(extrude_outline({0, y0, 0}, 1, swapped(outline_xz), std::move(holes), thickness, look));
}

// The body stops 20 behind the nominal depth, where the front boxes of the dishwasher, laundry and
// plain models begin. Its pattern is chosen from the darkened shade, not from the appliance's own
// colour.
void AppliancePieces::carcass(float y0) { finished_box({0, y0, 0}, {w, h, d - 20}, shade(0.9f), 0.3f); }

void appliance_meshes(std::vector<SceneItem>& items, const Appliance& appliance) {
    AppliancePieces p;
    p.w = static_cast<float>(appliance.width);
    p.d = static_cast<float>(appliance.depth);
    p.h = static_cast<float>(appliance.height);
    p.c = {appliance.color.r, appliance.color.g, appliance.color.b};
    // Hobs, hoods and sinks get no carcass from here, and the dishwasher adds its own, raised
    // above its base. There is no default case: a value matching no case leaves the list empty and
    // appends nothing.
    switch (appliance.kind) {
        case ApplianceKind::Fridge:
        case ApplianceKind::FridgeBuiltIn:
            p.carcass(0);
            fridge_pieces(p, appliance.kind == ApplianceKind::FridgeBuiltIn);
            break;
        case ApplianceKind::Freezer:
            p.carcass(0);
            freezer_pieces(p);
            break;
        case ApplianceKind::Dishwasher: dishwasher_pieces(p, appliance.integration); break;
        case ApplianceKind::Oven:
        case ApplianceKind::Microwave:
        case ApplianceKind::Range:
            p.carcass(0);
            cooking_pieces(p, appliance);
            break;
        case ApplianceKind::Hob:
        case ApplianceKind::Hood: cooking_pieces(p, appliance); break;
        case ApplianceKind::Sink: sink_pieces(p); break;
        case ApplianceKind::WashingMachine:
        case ApplianceKind::Dryer:
            p.carcass(0);
            laundry_pieces(p);
            break;
        case ApplianceKind::Other:
            p.carcass(0);
            p.finished_box({0, 0, p.d - 20}, {p.w, p.h, p.d + 2}, p.c, 0.45f);
            break;
    }
    const Mat4 placement =
        mat4_rotation_y(appliance.rotation_y_deg * std::numbers::pi / 180,
                        {static_cast<float>(appliance.position.x), static_cast<float>(appliance.position.y),
                         static_cast<float>(appliance.position.z)});
    // The list grows as vectors grow: reserving just this appliance's room
    // would move every item built so far for each appliance of the scene.
    for (std::size_t i = 0; i < p.solids.size(); ++i) {
        // The solid is moved from, so p.solids must not be read for its geometry afterwards; the
        // list's size is unchanged, which keeps the loop bound valid.
        items.push_back(appliance_item(std::move(p.solids[i]), placement, appliance, i));
    }
}

}  // namespace vq
