/*
 * Adds a cabinet's handles and rails to the scene's item list. A handle mark is matched to its
 * front by part id, its ends are shifted by the front's exploded offset, and the solids built
 * between them become items carrying the front's id. Rails take the same path, but are shifted by
 * their own middle. Handles appear only while fronts are shown; rails do not depend on that.
 */
#include "render/scene/fitting_solids.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "construction/free_part_helpers.h"

namespace vq {

namespace fitting_solids_detail {

using D3 = std::array<double, 3>;

// Matte black alone has the plain pattern and a low gloss. A value outside the listed finishes
// looks like brushed steel.
Appearance finish_look(HandleFinish finish) {
    switch (finish) {
        case HandleFinish::BrushedSteel: return {{0.62f, 0.63f, 0.64f}, 7, 0.85f};
        case HandleFinish::MatteBlack: return {{0.04f, 0.04f, 0.045f}, 0, 0.30f};
        case HandleFinish::Brass: return {{0.72f, 0.55f, 0.25f}, 7, 0.85f};
        case HandleFinish::Chrome: return {{0.85f, 0.86f, 0.88f}, 7, 0.85f};
        case HandleFinish::Aluminium: return {{0.70f, 0.71f, 0.72f}, 7, 0.85f};
    }
    return {{0.62f, 0.63f, 0.64f}, 7, 0.85f};
}

constexpr Appearance rail_look{{0.78f, 0.79f, 0.81f}, 7, 0.9f};

// `count` points on the ellipse of half-axes rx, ry, counter-clockwise from angle 0.
std::vector<Vec2f> ellipse_section(int count, float rx, float ry) {
    std::vector<Vec2f> points;
    points.reserve(count);
    for (int k = 0; k < count; ++k) {
        // The last point stops one step short of the full turn: 24 points are 15° apart and end at
        // 345°.
        const float t = static_cast<float>(2 * std::numbers::pi * k / count);
        points.push_back({rx * std::cos(t), ry * std::sin(t)});
    }
    return points;
}

// The ends of a handle as the scene draws it: the two ends of a bar, two
// opposite corners of a recessed grip (whose mark runs over the grip and half
// its width beyond each end), the centre of a knob.
std::pair<D3, D3> handle_ends(const HandleMark& mark) {
    if (mark.kind != HandleKind::Recessed) return {mark.min, mark.max};
    const double half = mark.length / 2;
    // The longer side of the mark is the grip's direction, x on a tie, and mark.length serves as
    // the width across it. With length 40, a mark from (100, 50) to (300, 50) becomes a grip from
    // (120, 30) to (280, 70).
    const bool along_x = mark.max[0] - mark.min[0] >= mark.max[1] - mark.min[1];
    D3 a = mark.min, b = mark.max;
    const int along = along_x ? 0 : 1, across = along_x ? 1 : 0;
    a[along] += half;
    b[along] -= half;
    a[across] -= half;
    b[across] += half;
    return {a, b};
}

D3 exploded_offset(const D3& reference, const D3& centre, float explode) {
    // Written as a negation so that a value that is not a number also means no offset, as in the
    // code that moves the parts.
    if (!(explode > 0)) return {0, 0, 0};
    const double f = 0.8 * explode;
    return {f * (reference[0] - centre[0]), f * (reference[1] - centre[1]), f * (reference[2] - centre[2])};
}

// Adds in double and narrows once, at the end.
Vec3f moved(const D3& p, const D3& offset) {
    return {static_cast<float>(p[0] + offset[0]), static_cast<float>(p[1] + offset[1]),
            static_cast<float>(p[2] + offset[2])};
}

std::vector<Solid> handle_solids(const HandleMark& mark, Vec3f a, Vec3f b) {
    const Appearance look = finish_look(mark.finish);
    const float projection = static_cast<float>(mark.projection);
    std::vector<Solid> solids;
    switch (mark.kind) {
        case HandleKind::Bar: {
            const bool vertical = std::abs(b.y - a.y) > std::abs(b.x - a.x);
            const float run = vertical ? b.y - a.y : b.x - a.x;
            // The bar's axis stands off the front by the projection. A run that is zero or
            // negative still gives a bar 1 mm long.
            solids.push_back(extrude_outline({a.x, a.y, a.z + projection}, vertical ? 1 : 0,
                                             ellipse_section(16, 6, 6), {}, std::max(run, 1.0f), look));
            const float d = length(b - a);
            Vec2f e{0, 0};
            // Sets each post 16 mm in from its end, towards the other: a bar from x = 100 to 260
            // has posts at 116 and 244. When the ends coincide there is no direction to divide
            // out, and the posts stay at the ends.
            if (d > 0 && std::isfinite(d)) e = {16 * (b.x - a.x) / d, 16 * (b.y - a.y) / d};
            // Orders the two depths for the box even when the projection is negative: −30 from z =
            // 18 gives −12 to 18.
            const float z0 = std::min(a.z, a.z + projection);
            const float z1 = z0 + std::abs(projection);
            for (const Vec2f c : {Vec2f{a.x + e.x, a.y + e.y}, Vec2f{b.x - e.x, b.y - e.y}}) {
                solids.push_back(box_solid({c.x - 4, c.y - 4, z0}, {c.x + 4, c.y + 4, z1}, look));
            }
            break;
        }
        case HandleKind::Recessed:
            // The two corners may come in either order, so each axis is sorted before the 0.6 mm
            // plate is made.
            solids.push_back(box_solid({std::min(a.x, b.x), std::min(a.y, b.y), a.z},
                                       {std::max(a.x, b.x), std::max(a.y, b.y), a.z + 0.6f}, look));
            break;
        case HandleKind::Knob: {
            // Small or missing sizes are raised to a radius and a projection of 5 mm, so a knob
            // stays visible. Only the first end is used.
            const float r = std::max(static_cast<float>(mark.length) / 2, 5.0f);
            solids.push_back(extrude_outline(a, 2, ellipse_section(24, r, r), {}, std::max(projection, 5.0f), look));
            break;
        }
        // These kinds produce no solids, so their marks add no items.
        case HandleKind::Profile:
        case HandleKind::PushOpen: break;
    }
    return solids;
}

}  // namespace fitting_solids_detail

using namespace fitting_solids_detail;

void add_fitting_items(std::vector<SceneItem>& items, const CabinetBuild& build, const Mat4& placement,
                       const std::array<double, 3>& centre, const SceneOptions& options) {
    if (options.show_fronts && !build.parts.empty()) {
        for (const HandleMark& mark : build.handles) {
            if (options.hidden.contains(mark.part_id)) continue;
            const auto front = std::find_if(build.parts.begin(), build.parts.end(),
                                            [&](const BuiltPart& p) { return p.id == mark.part_id; });
            // A mark whose front is not among the parts is skipped, since there is no box to take
            // its offset from.
            if (front == build.parts.end()) continue;
            const PartBounds bounds = part_bounds(*front);
            const D3 front_centre{(bounds.min[0] + bounds.max[0]) / 2, (bounds.min[1] + bounds.max[1]) / 2,
                                  (bounds.min[2] + bounds.max[2]) / 2};
            // Taken from the front's centre, not the handle's, because a handle near the edge of a
            // door would otherwise move by a different amount than the door.
            const D3 offset = exploded_offset(front_centre, centre, options.explode);
            const auto [a, b] = handle_ends(mark);
            std::vector<Solid> solids = handle_solids(mark, moved(a, offset), moved(b, offset));
            for (std::size_t i = 0; i < solids.size(); ++i) {
                const Appearance look = finish_look(mark.finish);
                SceneItem item = solid_to_item(std::move(solids[i]), placement, options.front_opacity,
                                               static_cast<float>(i) / 97.0f,
                                               {look.rgb[0] * 0.8f, look.rgb[1] * 0.8f, look.rgb[2] * 0.82f, -1});
                item.name = mark.part_id;
                item.item_id = build.cabinet_id;
                // Selecting the front also marks each of its handle solids as selected.
                item.selected = options.selected.contains(mark.part_id);
                item.fitting = true;
                items.push_back(std::move(item));
            }
        }
    }
    for (const RailInstance& rail : build.rails) {
        if (options.hidden.contains(rail.id)) continue;
        const D3 middle{(rail.start[0] + rail.end[0]) / 2, (rail.start[1] + rail.end[1]) / 2,
                        (rail.start[2] + rail.end[2]) / 2};
        const D3 offset = exploded_offset(middle, centre, options.explode);
        const Vec3f a = moved(rail.start, offset), b = moved(rail.end, offset);
        // A rail runs along x only, from its start for the difference in x and at least 1 mm; its
        // section is 30 mm by 15 mm.
        Solid solid = extrude_outline(a, 0, ellipse_section(20, 15, 7.5f), {}, std::max(b.x - a.x, 1.0f), rail_look);
        // Rails are passed a fixed opacity of 1, so fading the fronts leaves them solid.
        SceneItem item = solid_to_item(std::move(solid), placement, 1, 0.5f,
                                       {0.78f * 0.8f, 0.79f * 0.8f, 0.81f * 0.82f, -1});
        item.name = rail.id;
        item.item_id = build.cabinet_id;
        item.selected = options.selected.contains(rail.id);
        item.fitting = true;
        items.push_back(std::move(item));
    }
}

}  // namespace vq
