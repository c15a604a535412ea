// Ovens, microwaves and ranges (a dark glass door with its window and a
// control panel, a glass cooktop with four burner rings on a range), hobs and
// hoods.

#include <algorithm>

#include "render/scene/appliance_pieces.h"

namespace vq {

namespace cooking_meshes_detail {

// A burner in proportions of the appliance: centre as fractions of width and depth, radius as a
// fraction of the smaller of the two. The first range burner on a 600 × 600 mm top sits at (162,
// 180) with radius 96.
struct Zone {
    float fx;
    float fz;
    float fr;
};

constexpr Zone four_zones[] = {{0.27f, 0.3f, 0.17f}, {0.73f, 0.3f, 0.12f}, {0.27f, 0.7f, 0.12f}, {0.73f, 0.68f, 0.15f}};
constexpr Zone five_zones[] = {
    {0.2f, 0.3f, 0.13f}, {0.2f, 0.7f, 0.1f}, {0.5f, 0.45f, 0.17f}, {0.8f, 0.3f, 0.1f}, {0.8f, 0.7f, 0.13f}};
constexpr Zone range_burners[] = {
    {0.27f, 0.3f, 0.16f}, {0.73f, 0.3f, 0.12f}, {0.27f, 0.68f, 0.12f}, {0.73f, 0.68f, 0.15f}};

void oven_pieces(AppliancePieces& p, ApplianceKind kind) {
    const float w = p.w, d = p.d, h = p.h;
    // A microwave 500 mm wide gets a 360 mm door and leaves 140 mm for the control strip.
    const float door_width = kind == ApplianceKind::Microwave ? 0.72f * w : w;
    const float panel_bottom = kind == ApplianceKind::Range ? h - 140 : h - 110;
    const float middle = (panel_bottom + h) / 2;
    p.box({0, 0, d - 20}, {door_width, panel_bottom, d + 2}, palette::dark_glass, 0, 0.95f);
    // The window reaches 0.6 mm past the door's face at d + 2; at equal depth the two surfaces
    // would flicker.
    p.box({55, 70, d}, {door_width - 55, panel_bottom - 75, d + 2.6f}, palette::window_black, 6, 0.98f);
    p.finished_box({0, panel_bottom, d - 20}, {w, h, d + 2}, p.c, 0.6f);
    if (kind == ApplianceKind::Microwave) {
        p.box({door_width, 0, d - 20}, {w, panel_bottom, d + 2}, palette::near_black, 0, 0.6f);
        p.front_ring(24, 20, std::nullopt, (door_width + w) / 2, 0.6f * panel_bottom, d + 2, 14, {palette::metal_grey, 7, 0.8f});
        // A microwave ends here, without the bar handle, the two knobs and the display.
        return;
    }
    horizontal_bar_handle(palette::metal_grey, d, p.solids, 60, w - 60, panel_bottom - 40, d + 42);
    p.front_ring(24, 19, std::nullopt, 0.15f * w, middle, d + 2, 20, {palette::metal_grey, 7, 0.8f});
    p.front_ring(24, 19, std::nullopt, 0.85f * w, middle, d + 2, 20, {palette::metal_grey, 7, 0.8f});
    p.box({0.4f * w, middle - 15, d}, {0.6f * w, middle + 15, d + 3}, palette::display_blue, 0, 0.9f);
    if (kind != ApplianceKind::Range) return;
    // The cooktop lies on top of the nominal height, so a range is drawn 6 mm taller than h and
    // its rings start at h + 6.
    p.box({0, h, 0}, {w, h + 6, d}, palette::dark_glass, 0, 0.95f);
    const float span = std::min(w, d);
    for (const Zone& z : range_burners) {
        const float r = z.fr * span;
        p.flat_ring(40, r, r - 2.5f, z.fx * w, z.fz * d, h + 6, 0.3f, {palette::ring_grey, 0, 0.6f});
    }
}

void hob_pieces(AppliancePieces& p, const Appliance& appliance) {
    const float w = p.w, d = p.d, h = p.h;
    p.flat_plate(rounded_rect_outline(0, 0, w, d, 4), {}, h - 6, 6, {palette::dark_glass, 0, 0.95f});
    const float cw = appliance.cutout ? static_cast<float>(appliance.cutout->first) : w - 30;
    const float cd = appliance.cutout ? static_cast<float>(appliance.cutout->second) : d - 30;
    // Keeps the body 8 mm clear of the cut-out on each side. For a 600 mm hob with a 560 mm
    // cut-out, mx is 20 + 8 = 28 and the body is 544 mm wide.
    const float mx = (w - cw) / 2 + 8, mz = (d - cd) / 2 + 8;
    p.box({mx, 0, mz}, {w - mx, h - 6, d - mz}, palette::control_grey, 0, 0.2f);
    const Appearance zone{palette::zone_grey, 0, 0.6f};
    const float span = std::min(w, d);
    // Generic because the four-zone and five-zone arrays are different types.
    const auto draw_zones = [&](const auto& zones) {
        for (const Zone& z : zones) {
            const float r = z.fr * span;
            // The factor 0.86 draws the zones towards the back and leaves the front strip to the
            // controls. At depth 520 the zone at 0.7 is centred at 313 with radius 62, well behind
            // the touch marks at 466.
            const float cx = z.fx * w, cz = 0.86f * z.fz * d;
            p.flat_ring(40, r, r - 4, cx, cz, h, 0.3f, zone);
            p.flat_ring(40, 0.62f * r, 0.62f * r - 3, cx, cz, h, 0.3f, zone);
        }
    };
    if (w >= 750) {
        draw_zones(five_zones);
    } else {
        draw_zones(four_zones);
    }
    p.box({0.32f * w, h, d - 40}, {0.68f * w, h + 0.3f, d - 36}, palette::zone_grey, 0, 0.6f);
    for (const float fx : {0.36f, 0.43f, 0.5f, 0.57f, 0.64f}) p.flat_ring(16, 6, 4.5f, fx * w, d - 54, h, 0.3f, zone);
}

void hood_pieces(AppliancePieces& p) {
    const float w = p.w, d = p.d, h = p.h;
    // A hood lower than 70 mm has a canopy only as high as itself.
    const float k = std::min(70.0f, h);
    const Appearance canopy{p.c, automatic_pattern(p.c), 0.7f};
    // The profile's points are height, then depth. With k = 70 and d = 500 the front edge is 31.5
    // mm high and the top slopes up to 70 mm at depth 275, then runs level to the back.
    p.solids.push_back(
        extrude_outline({0, 0, 0}, 0, {{0, 0}, {0, d}, {0.45f * k, d}, {k, 0.55f * d}, {k, 0}}, {}, w, canopy));
    p.finished_box({0.32f * w, k, 0}, {0.68f * w, h, 0.42f * d}, p.c, 0.7f);
    p.box({25, -0.6f, 25}, {w - 25, 0, d - 40}, palette::filter_grey, 7, 0.4f);
    // A lamp of radius 14 centred at d − 25 ends at d − 39, just in front of the filter, which
    // stops at d − 40.
    p.flat_ring(20, 14, std::nullopt, 0.2f * w, d - 25, -1, 1, {palette::lamp_white, 0, 0.6f});
    p.flat_ring(20, 14, std::nullopt, 0.8f * w, d - 25, -1, 1, {palette::lamp_white, 0, 0.6f});
    p.box({0.35f * w, 14, d}, {0.65f * w, 28, d + 1}, palette::near_black, 0, 0.6f);
}

}  // namespace cooking_meshes_detail

void cooking_pieces(AppliancePieces& pieces, const Appliance& appliance) {
    using namespace cooking_meshes_detail;
    switch (appliance.kind) {
        case ApplianceKind::Hob: hob_pieces(pieces, appliance); break;
        case ApplianceKind::Hood: hood_pieces(pieces); break;
        // Any kind other than a hob or hood is drawn as an oven; oven_pieces itself tells
        // microwaves and ranges apart.
        default: oven_pieces(pieces, appliance.kind); break;
    }
}

}  // namespace vq
