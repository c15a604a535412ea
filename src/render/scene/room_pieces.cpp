/*
 * Turns each room piece into one scene item. The shape comes from a profile extruded along the
 * piece's depth, else from a plan outline extruded upwards, else from the box between min and max.
 * In all three cases the shape is moved to start at the local origin and the offset goes into
 * item.local, so the piece keeps its place in the room. The finish then sets pattern, gloss and
 * accent, and the kind of element sets the role by which picking tells walls from the rest.
 */
#include "render/scene/room_pieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vq {

namespace room_pieces_detail {

struct SurfaceLook {
    SurfacePattern pattern;
    float gloss;
    std::array<float, 3> accent_factor;
    float scale;
};

// The accent factors multiply the piece's own colour, so the accent follows it. A negative scale
// marks the surface as plain. Plain leaves the switch and shares the last return with any value
// not listed.
SurfaceLook surface_look(SurfaceFinish finish) {
    switch (finish) {
        case SurfaceFinish::Wood: return {SurfacePattern::Parquet, 0.18f, {0.76f, 0.72f, 0.70f}, 1};
        case SurfaceFinish::Tile: return {SurfacePattern::Tiles, 0.35f, {0.80f, 0.80f, 0.82f}, 1};
        case SurfaceFinish::Concrete: return {SurfacePattern::Speckled, 0.10f, {0.85f, 0.85f, 0.85f}, 1};
        case SurfaceFinish::Glass: return {SurfacePattern::Glass, 0.60f, {1, 1, 1}, -1};
        case SurfaceFinish::Plain: break;
    }
    return {SurfacePattern::Laminate, 0.05f, {1, 1, 1}, -1};
}

// These numbers are compared elsewhere: 2 must stay equal to wall_piece_role in pick.cpp, or walls
// stop hiding what is behind them.
std::uint16_t room_role(RoomElement::Kind kind) {
    switch (kind) {
        case RoomElement::Kind::Floor: return 0;
        case RoomElement::Kind::Ceiling: return 1;
        case RoomElement::Kind::Wall: return 2;
    }
    return 3;
}

// Makes the ring counter-clockwise and moves it to start at (0, 0); gives
// the corner it was moved by and the size of its box.
struct PlacedOutline {
    std::vector<Vec2f> points;
    Vec2f min;
    Vec2f size;
};

// The loop sums twice the signed area. The ring (0, 0), (0, 10), (10, 10), (10, 0) gives −200, so
// it is clockwise and gets reversed. An empty ring returns before the infinite start values of the
// box can reach the result.
PlacedOutline place_outline(std::vector<Point2> ring) {
    double area = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point2& p = ring[i];
        const Point2& q = ring[(i + 1) % ring.size()];
        area += p.x * q.y - q.x * p.y;
    }
    if (area / 2 < 0 && ring.size() > 1) std::reverse(ring.begin(), ring.end());
    PlacedOutline out;
    if (ring.empty()) return out;
    double lo_x = INFINITY, lo_y = INFINITY, hi_x = -INFINITY, hi_y = -INFINITY;
    for (const Point2& p : ring) {
        if (p.x < lo_x) lo_x = p.x;
        if (p.y < lo_y) lo_y = p.y;
        if (p.x > hi_x) hi_x = p.x;
        if (p.y > hi_y) hi_y = p.y;
    }
    out.points.reserve(ring.size());
    // The corner is subtracted in double precision before narrowing, so a ring far from the origin
    // loses less detail. A ring from x = 100 to 600 becomes 0 to 500, with min.x = 100 and size.x
    // = 500.
    for (const Point2& p : ring) out.points.push_back({static_cast<float>(p.x - lo_x), static_cast<float>(p.y - lo_y)});
    out.min = {static_cast<float>(lo_x), static_cast<float>(lo_y)};
    out.size = {static_cast<float>(hi_x - lo_x), static_cast<float>(hi_y - lo_y)};
    return out;
}

SceneItem room_item(const RoomMesh& piece) {
    const float a = static_cast<float>(piece.rotation_deg) * std::numbers::pi_v<float> / 180.0f;
    // The piece's axes turned about Y; at 90 degrees its x axis points along −Z and its z axis
    // along +X.
    const Vec3f xr{std::cos(a), 0, -std::sin(a)};
    const Vec3f up{0, 1, 0};
    const Vec3f zr{std::sin(a), 0, std::cos(a)};
    // The height of the origin is fixed at 0; a piece is raised only by its own min.y or by the
    // lowest point of its profile.
    const Vec3f o{static_cast<float>(piece.origin.x), 0, static_cast<float>(piece.origin.z)};
    const Vec3f lo{static_cast<float>(piece.min.x), static_cast<float>(piece.min.y), static_cast<float>(piece.min.z)};
    // The lower limit of 0.5 mm keeps a flat piece from collapsing into a box without volume,
    // which could not be inverted for picking.
    const auto extent = [](double from, double to) { return std::max(static_cast<float>(to - from), 0.5f); };

    SceneItem item;
    if (piece.profile) {
        PlacedOutline ring = place_outline(*piece.profile);
        item.local = mat4_from_axes(xr, up, zr, o + lo.z * zr + ring.min.x * xr + ring.min.y * up);
        item.size = {ring.size.x, ring.size.y, extent(piece.min.z, piece.max.z)};
        item.outline = std::move(ring.points);
    } else if (piece.plan) {
        std::vector<Point2> flipped;
        flipped.reserve(piece.plan->size());
        // The plan is extruded upwards, and x, −z and up form a right-handed set, so z changes
        // sign here and the local y axis is `back`. For a plan with z from 0 to 3000, ring.min.y
        // is −3000 and the origin moves to z = 3000; a point at z = 1000 gets local y = 2000 and
        // lands at 3000 − 2000 = 1000 again.
        for (const PlanPoint& p : *piece.plan) flipped.push_back({p.x, -p.z});
        PlacedOutline ring = place_outline(std::move(flipped));
        const Vec3f back = -zr;
        item.local = mat4_from_axes(xr, back, up, o + lo.y * up + ring.min.x * xr + ring.min.y * back);
        item.size = {ring.size.x, ring.size.y, extent(piece.min.y, piece.max.y)};
        item.outline = std::move(ring.points);
    } else {
        item.local = mat4_from_axes(xr, up, zr, o + lo.x * xr + lo.y * up + lo.z * zr);
        item.size = {extent(piece.min.x, piece.max.x), extent(piece.min.y, piece.max.y),
                     extent(piece.min.z, piece.max.z)};
    }
    const SurfaceLook look = surface_look(piece.finish);
    const Rgb c = piece.color;
    item.color = {c.r, c.g, c.b, piece.opacity};
    item.material = {pattern_code(look.pattern), look.gloss, name_seed(piece.name), 0};
    item.accent = {c.r * look.accent_factor[0], c.g * look.accent_factor[1], c.b * look.accent_factor[2], look.scale};
    item.name = piece.name;
    item.item_id = room_item_id;
    item.room_role = room_role(piece.element.kind);
    item.wall_index = piece.element.wall;
    return item;
}

}  // namespace room_pieces_detail

void add_room_items(std::vector<SceneItem>& items, std::span<const RoomMesh> pieces) {
    for (const RoomMesh& piece : pieces) items.push_back(room_pieces_detail::room_item(piece));
}

}  // namespace vq
