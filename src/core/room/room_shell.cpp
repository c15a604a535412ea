/*
 * Turns a room description into the list of solids that stand for its shell. build_room_meshes
 * emits the slabs, slopes and lowered zones, then has each wall cut into pieces around its
 * openings, and ends with the obstacles. For a wall, wall_context gathers the shared measures
 * once, wall_openings supplies clamped and sorted openings, and the straight or curved piece
 * function appends the solids. Straight pieces live in the wall's local frame, with z = 0 on the
 * room side and negative z through the thickness, while curved pieces are given directly in room
 * coordinates. Output is only appended, so list order follows the order of the calls.
 */
#include "room/room_shell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "room/room_arc.h"
#include "room/room_model.h"

namespace vq {

namespace room_shell_detail {

constexpr double degrees_per_radian = 180.0 / std::numbers::pi;

// The turn that sets a solid's local x along the wall and its local z into the room.
double wall_rotation(const WallFrame& f) {
    // Local x runs along (cos θ, −sin θ) on the plan, hence the negated z: a wall running along +z
    // turns by −90. Adding 0.0 changes a negative zero, which a wall along +x would give, into
    // plain zero.
    return std::atan2(-f.direction.z, f.direction.x) * degrees_per_radian + 0.0;
}

SurfaceFinish floor_finish(FloorKind floor) {
    switch (floor) {
        case FloorKind::Parquet:
            return SurfaceFinish::Wood;
        case FloorKind::Tile:
            return SurfaceFinish::Tile;
        case FloorKind::Concrete:
            return SurfaceFinish::Concrete;
        case FloorKind::Plain:
            break;
    }
    return SurfaceFinish::Plain;
}

SurfaceFinish wall_finish(WallMaterial material) {
    switch (material) {
        case WallMaterial::Tile:
            return SurfaceFinish::Tile;
        case WallMaterial::Concrete:
            return SurfaceFinish::Concrete;
        case WallMaterial::Wood:
            return SurfaceFinish::Wood;
        case WallMaterial::Paint:
            break;
    }
    return SurfaceFinish::Plain;
}

RoomMesh wall_box(const WallContext& w, std::string name, V3 min, V3 max, Rgb color, float opacity,
                  SurfaceFinish finish) {
    // Neither plan nor profile is set, so the result is a plain box until the caller adds one.
    RoomMesh m;
    m.name = std::move(name);
    m.min = min;
    m.max = max;
    m.origin = w.frame.start;
    m.rotation_deg = wall_rotation(w.frame);
    m.element = {RoomElement::Kind::Wall, w.wall};
    m.color = color;
    m.opacity = opacity;
    m.finish = finish;
    return m;
}

std::string piece_name(const WallContext& w, std::string_view code) {
    return "room:" + w.label + ":" + std::string(code);
}

// A box set in the opening of a straight wall, across the wall from z0 to z1
// as fractions of its thickness (0 the room side, −1 the outer face).
void add_element(const WallContext& w, std::vector<RoomMesh>& out, std::string code, double x0, double x1, double y0,
                 double y1, double z0, double z1, Rgb color, float opacity, SurfaceFinish finish) {
    // Written as a negated test so that NaN is dropped too, along with slivers under half a
    // millimetre.
    if (!(x1 - x0 >= 0.5) || !(y1 - y0 >= 0.5)) return;
    out.push_back(wall_box(w, piece_name(w, code), {x0, y0, z0 * w.thickness}, {x1, y1, z1 * w.thickness}, color,
                           opacity, finish));
}

constexpr Rgb glass_color{0.62f, 0.78f, 0.88f};
constexpr float glass_opacity = 0.28f;

void add_straight_elements(const WallContext& w, std::vector<RoomMesh>& out, const Opening& o, std::size_t k) {
    const std::string n = std::to_string(k);
    const double a = o.offset;
    const double b = o.offset + o.width;
    const double top = o.sill + o.height;
    if (o.kind == OpeningKind::Window) {
        // The glass takes the middle tenth of the thickness and the 45 mm bars the middle 40
        // percent, so the frame stands out on both sides of the pane. Openings are at least 100 mm
        // wide, so the two side bars never meet.
        const double mid = a + o.width / 2;
        add_element(w, out, "g" + n, a, b, o.sill, top, -0.55, -0.45, glass_color, glass_opacity, SurfaceFinish::Glass);
        add_element(w, out, "fg" + n, a, a + 45, o.sill, top, -0.7, -0.3, o.color, 1, SurfaceFinish::Plain);
        add_element(w, out, "fd" + n, b - 45, b, o.sill, top, -0.7, -0.3, o.color, 1, SurfaceFinish::Plain);
        add_element(w, out, "fb" + n, a, b, o.sill, o.sill + 45, -0.7, -0.3, o.color, 1, SurfaceFinish::Plain);
        add_element(w, out, "fh" + n, a, b, top - 45, top, -0.7, -0.3, o.color, 1, SurfaceFinish::Plain);
        add_element(w, out, "fm" + n, mid - 22.5, mid + 22.5, o.sill, top, -0.7, -0.3, o.color, 1,
                    SurfaceFinish::Plain);
    } else if (o.kind == OpeningKind::Door) {
        add_element(w, out, "fg" + n, a, a + 40, o.sill, top, -0.85, -0.15, o.color, 1, SurfaceFinish::Plain);
        add_element(w, out, "fd" + n, b - 40, b, o.sill, top, -0.85, -0.15, o.color, 1, SurfaceFinish::Plain);
        add_element(w, out, "fh" + n, a, b, top - 40, top, -0.85, -0.15, o.color, 1, SurfaceFinish::Plain);
        // The leaf fills what the 40 mm frame leaves free: a door 900 wide at offset 500 gets a
        // leaf from 540 to 1360. It reaches down to the sill, as a door has no bottom bar.
        add_element(w, out, "v" + n, a + 40, b - 40, o.sill, top - 40, -0.6, -0.35, o.color, 1, SurfaceFinish::Plain);
    }
}

void add_wall(const Room& room, std::uint16_t wall, std::vector<RoomMesh>& out) {
    const WallContext w = wall_context(room, wall);
    const double h = room.height;
    const bool curved = w.arc.has_value();
    // Only the curved branch uses `follows`; the straight function decides by itself, from whether
    // the piece reaches the room height.
    const auto piece = [&](const std::string& code, double u0, double u1, double y0, double y1, bool follows) {
        if (curved)
            add_curved_wall_piece(w, out, code, u0, u1, std::nullopt, y0, y1, follows, w.color, 1, w.finish);
        else
            add_straight_wall_piece(w, out, code, u0, u1, y0, y1);
    };
    // cursor is the furthest point along the wall already covered by a gap or an opening. This
    // walk relies on the openings being sorted by offset.
    double cursor = 0;
    const std::vector<Opening> openings = wall_openings(room, wall);
    for (std::size_t k = 0; k < openings.size(); ++k) {
        const Opening& o = openings[k];
        const std::string n = std::to_string(k);
        // With openings at 500–1400 and 1200–2000, the second one's pieces start at 1400, so solid
        // wall is not built twice. An opening wholly inside an earlier one gets a negative width
        // here, and the piece functions drop it.
        const double from = std::max(o.offset, cursor);
        const double to = o.offset + o.width;
        const double top = o.sill + o.height;
        if (o.offset > cursor) piece("m" + n, cursor, o.offset, 0, h, true);
        piece("l" + n, from, to, top, h, true);
        // An opening that starts at the floor has a sill of 0, and this piece is then dropped for
        // lack of height.
        piece("a" + n, from, to, 0, o.sill, false);
        if (!curved) {
            add_straight_elements(w, out, o, k);
        } else if (o.kind == OpeningKind::Window) {
            // Depths on a curved wall are positive millimetres from the room side, unlike the
            // negative fractions used for straight walls.
            add_curved_wall_piece(w, out, "g" + n, from, to, DepthBand{0.45 * w.thickness, 0.55 * w.thickness}, o.sill,
                                  top, false, glass_color, glass_opacity, SurfaceFinish::Glass);
        } else if (o.kind == OpeningKind::Door) {
            add_curved_wall_piece(w, out, "v" + n, from, to, DepthBand{0.4 * w.thickness, 0.6 * w.thickness}, o.sill,
                                  top, false, o.color, 1, SurfaceFinish::Plain);
        }
        // Taking the larger value keeps a short opening nested in a longer one from moving the
        // cursor back.
        cursor = std::max(cursor, to);
    }
    // The rest of the wall after the last opening, or the whole wall when it has none.
    if (w.length > cursor) piece(curved ? "m" : "fin", cursor, w.length, 0, h, true);
}

Rgb obstacle_color(const Room& room, const Obstacle& o) {
    switch (o.kind) {
        case ObstacleKind::Pillar:
        case ObstacleKind::Boxing:
        case ObstacleKind::Beam:
            return wall_color_at(room, o.wall);
        case ObstacleKind::Radiator:
            return {0.95f, 0.95f, 0.95f};
        case ObstacleKind::Water:
            return {0.2f, 0.5f, 0.85f};
        case ObstacleKind::Socket:
            break;
    }
    return {0.95f, 0.65f, 0.1f};
}

}  // namespace room_shell_detail

std::vector<Opening> wall_openings(const Room& room, std::uint16_t wall) {
    const double length = wall_length(room, wall);
    const double h = room.height;
    std::vector<Opening> openings;
    // Each opening is copied, so the clamping leaves the room untouched.
    for (Opening o : room.openings) {
        if (o.wall != wall) continue;
        // Width is settled before offset, and sill before height, because each later limit uses
        // the earlier result. On a 3000 wall, a 900 wide opening at 2500 moves to 2100. The inner
        // std::max calls keep the upper bound from falling below the lower one, which std::clamp
        // does not allow; a wall shorter than 100 still gets a 100 wide opening.
        o.width = std::clamp(o.width, 100.0, std::max(length, 100.0));
        o.offset = std::clamp(o.offset, 0.0, std::max(length - o.width, 0.0));
        o.sill = std::clamp(o.sill, 0.0, std::max(h - 100, 0.0));
        o.height = std::clamp(o.height, 100.0, std::max(h - o.sill, 100.0));
        openings.push_back(o);
    }
    // Openings with equal offsets keep their order in the room, which keeps the index used in the
    // solids' names steady.
    std::stable_sort(openings.begin(), openings.end(),
                     [](const Opening& a, const Opening& b) { return a.offset < b.offset; });
    return openings;
}

double ceiling_height_at(std::span<const ProfilePoint> line, double s, double length, double room_height) {
    if (line.empty()) return room_height;
    // Positions beyond the wall, such as those in a corner extension, take the height of the
    // nearer end.
    const double at = std::clamp(s, 0.0, std::max(length, 0.0));
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i + 1].s >= at) {
            // Interpolates in the first segment that reaches the position: between (0, 2000) and
            // (1000, 2500), position 400 gives 2200. The tiny minimum guards against a segment of
            // no length.
            const double f = std::clamp((at - line[i].s) / std::max(line[i + 1].s - line[i].s, 1e-9), 0.0, 1.0);
            return line[i].h + (line[i + 1].h - line[i].h) * f;
        }
    }
    // Reached when the line has a single point, or stops just short of the position.
    return line.back().h;
}

WallContext wall_context(const Room& room, std::uint16_t wall) {
    WallContext w;
    // The context keeps a pointer, so the room must outlive it.
    w.room = &room;
    w.wall = wall;
    w.label = room.outline.size() >= 3 ? "M" + std::to_string(wall + 1) : cardinal_name(wall);
    w.color = wall_color_at(room, wall);
    if (wall < room.wall_specs.size()) w.finish = room_shell_detail::wall_finish(room.wall_specs[wall].material);
    w.thickness = wall_thickness_at(room, wall);
    w.length = wall_length(room, wall);
    w.ceiling = wall_ceiling_profile(room, wall);
    // A ceiling line within half a millimetre of the room height counts as flat, which lets the
    // pieces keep their simple shape.
    w.flat = std::all_of(w.ceiling.begin(), w.ceiling.end(),
                         [&](const ProfilePoint& p) { return std::fabs(p.h - room.height) < 0.5; });
    w.frame = wall_frame(room, wall);
    w.arc = wall_arc(room, wall);
    // Corner extensions stay 0 on curved walls.
    if (!w.arc) {
        w.start_extension = wall_corner_extension(room, wall, false);
        w.end_extension = wall_corner_extension(room, wall, true);
    }
    return w;
}

void add_straight_wall_piece(const WallContext& w, std::vector<RoomMesh>& out, std::string_view code, double u0,
                             double u1, double y0, double y1) {
    if (!(u1 - u0 >= 0.5) || !(y1 - y0 >= 0.5)) return;
    const double h = w.room->height;
    // Only an end that coincides with the wall's own end is extended to the corner; cuts beside
    // openings stay square.
    const double ua = u0 <= 1e-6 ? -w.start_extension : u0;
    const double ub = u1 >= w.length - 1e-6 ? w.length + w.end_extension : u1;
    // An extension may be negative, so the bounds take the wider of the room-side and outer ends.
    const double xa = std::min(u0, ua);
    const double xb = std::max(u1, ub);
    const double t = w.thickness;
    // Only a piece that reaches the room height is shaped by the ceiling, so the part below a sill
    // keeps its level top.
    if (!w.flat && y1 >= h - 1e-6) {
        // Heights are held at y0 or above, so the outline cannot turn inside out where the ceiling
        // drops below the piece's base.
        const auto ceiling = [&](double s) { return std::max(ceiling_height_at(w.ceiling, s, w.length, h), y0); };
        std::vector<Point2> profile{{xa, y0}, {xb, y0}, {xb, ceiling(xb)}};
        // The outline runs left to right along the base and back along the top, hence the reverse
        // order. Points at the two ends are skipped because those corners are added separately.
        for (auto p = w.ceiling.rbegin(); p != w.ceiling.rend(); ++p) {
            if (p->s > xa + 1e-6 && p->s < xb - 1e-6) profile.push_back({p->s, std::max(p->h, y0)});
        }
        profile.push_back({xa, ceiling(xa)});
        double top = y0;
        for (const Point2& p : profile) top = std::max(top, p.y);
        // The whole stretch lies above the ceiling here, so nothing is left to draw.
        if (top - y0 < 0.5) return;
        RoomMesh m = room_shell_detail::wall_box(w, room_shell_detail::piece_name(w, code), {xa, y0, -t}, {xb, top, 0},
                                                 w.color, 1, w.finish);
        m.profile = std::move(profile);
        out.push_back(std::move(m));
        return;
    }
    RoomMesh m = room_shell_detail::wall_box(w, room_shell_detail::piece_name(w, code), {xa, y0, -t}, {xb, y1, 0},
                                             w.color, 1, w.finish);
    // The ends are mitred: a 3000 wall extended by 100 at both ends runs 0 to 3000 on the room
    // side and −100 to 3100 on the outer face. The profile form above has square ends instead.
    m.plan = std::vector<PlanPoint>{{u0, 0}, {u1, 0}, {ub, -t}, {ua, -t}};
    out.push_back(std::move(m));
}

void add_curved_wall_piece(const WallContext& w, std::vector<RoomMesh>& out, std::string_view code, double u0,
                           double u1, std::optional<DepthBand> band, double y0, double y1, bool follows_ceiling,
                           Rgb color, float opacity, SurfaceFinish finish) {
    if (!(u1 - u0 >= 0.5)) return;
    const std::vector<PlanQuad> quads = wall_piece_quads(*w.room, w.wall, u0, u1);
    // Distance along the chord, found by projecting the point on the wall's direction; ceiling
    // positions are measured the same way.
    const auto along = [&](PlanPoint p) {
        return (p.x - w.frame.start.x) * w.frame.direction.x + (p.z - w.frame.start.z) * w.frame.direction.z;
    };
    for (std::size_t j = 0; j < quads.size(); ++j) {
        PlanQuad q = quads[j];
        if (band && w.arc) {
            const double s0 = along(q[0]);
            const double s1 = along(q[1]);
            // Keeps the quad's chord positions but replaces its depths. The far edge is listed
            // backwards so that the four points still form a ring.
            q = {arc_point_at(*w.arc, s0, band->from), arc_point_at(*w.arc, s1, band->from),
                 arc_point_at(*w.arc, s1, band->to), arc_point_at(*w.arc, s0, band->to)};
        }
        double top = y1;
        if (follows_ceiling && !w.flat) {
            // Each quad gets one level top, taken at its middle, so a sloping ceiling appears as
            // steps along a curved wall.
            const double s = w.arc ? along({(q[0].x + q[1].x) / 2, (q[0].z + q[1].z) / 2}) : (u0 + u1) / 2;
            top = ceiling_height_at(w.ceiling, s, w.length, w.room->height);
        }
        if (top - y0 < 0.5) continue;
        const PlanExtent b = quad_bounds(q);
        RoomMesh m;
        // The number is the quad's index, so a skipped quad leaves a gap in the names rather than
        // renumbering the others.
        m.name = room_shell_detail::piece_name(w, code) + "c" + std::to_string(j);
        m.plan = std::vector<PlanPoint>(q.begin(), q.end());
        m.min = {b.min_x, y0, b.min_z};
        m.max = {b.max_x, top, b.max_z};
        m.element = {RoomElement::Kind::Wall, w.wall};
        m.color = color;
        m.opacity = opacity;
        m.finish = finish;
        out.push_back(std::move(m));
    }
}

std::vector<RoomMesh> build_room_meshes(const Room& room) {
    std::vector<RoomMesh> out;
    const double h = room.height;
    const std::vector<PlanPoint> outer = outer_outline(room);

    RoomMesh floor;
    floor.name = "room:sol";
    floor.plan = outer;
    // Only the heights count here, since the plan gives the horizontal shape. The slab's upper
    // face lies at 0, the level from which heights are measured.
    floor.min = {0, -30, 0};
    floor.max = {0, 0, 0};
    floor.element = {RoomElement::Kind::Floor, 0};
    floor.color = room.floor_color;
    floor.finish = room_shell_detail::floor_finish(room.floor);
    out.push_back(std::move(floor));

    if (room.show_ceiling) {
        RoomMesh ceiling;
        ceiling.name = "room:plafond";
        ceiling.plan = outer;
        ceiling.min = {0, h, 0};
        ceiling.max = {0, h + 30, 0};
        ceiling.element = {RoomElement::Kind::Ceiling, 0};
        ceiling.color = room.ceiling_color;
        out.push_back(std::move(ceiling));
    }

    const std::vector<PlanPoint> corners = room_outline_points(room);
    const std::size_t walls = corners.size();
    for (std::size_t i = 0; i < room.roof_slopes.size(); ++i) {
        const RoofSlope& slope = room.roof_slopes[i];
        if (slope.wall >= walls) continue;
        const WallFrame f = wall_frame(room, slope.wall);
        // The room's extent in the slope wall's own frame: u along the wall and v into the room.
        // vmax starts at 0, which keeps it a valid upper bound for the clamp below.
        double umin = INFINITY, umax = -INFINITY, vmax = 0;
        for (const PlanPoint& p : corners) {
            const double u = f.direction.x * (p.x - f.start.x) + f.direction.z * (p.z - f.start.z);
            const double v = f.normal.x * (p.x - f.start.x) + f.normal.z * (p.z - f.start.z);
            umin = std::min(umin, u);
            umax = std::max(umax, u);
            vmax = std::max(vmax, v);
        }
        // Limiting the angle to 1–85 degrees keeps the tangent above zero and finite for the
        // division below.
        const double t = std::tan(std::clamp(slope.angle_deg, 1.0, 85.0) / room_shell_detail::degrees_per_radian);
        const double top = std::min(slope.ridge ? *slope.ridge : h, h);
        // The horizontal reach of the slope, cut off at the room's depth. A knee of 1000, a top of
        // 2500 and 45 degrees give 1500, or 1200 in a room only that deep. A knee at or above the
        // top gives 0 and no solid.
        const double run = std::clamp((top - slope.knee) / t, 0.0, vmax);
        if (!(run >= 1)) continue;
        // The vertical offset that makes the slab 30 mm thick measured square to its surface,
        // about 42.4 at 45 degrees.
        const double s = 30 * std::sqrt(1 + t * t);
        const double w = wall_thickness_at(room, slope.wall);
        RoomMesh m;
        m.name = "room:rampant:" + std::to_string(i);
        m.profile = std::vector<Point2>{
            {0, slope.knee}, {run, slope.knee + t * run}, {run, slope.knee + t * run + s}, {0, slope.knee + s}};
        // The extra quarter turn below points local x into the room and local z against the wall's
        // direction, so u becomes −z. With u from 0 to 4000 and a thickness of 100, z runs from
        // −4100 to 100, which covers the side walls as well.
        m.min = {0, slope.knee, -(umax + w)};
        m.max = {run, slope.knee + t * run + s, w - umin};
        m.origin = f.start;
        m.rotation_deg = room_shell_detail::wall_rotation(f) - 90;
        m.element = {RoomElement::Kind::Ceiling, 0};
        m.color = room.ceiling_color;
        out.push_back(std::move(m));
    }

    for (std::size_t j = 0; j < room.ceiling_zones.size(); ++j) {
        const CeilingZone& z = room.ceiling_zones[j];
        const double xa = std::min(z.x0, z.x1), xb = std::max(z.x0, z.x1);
        const double za = std::min(z.z0, z.z1), zb = std::max(z.z0, z.z1);
        // Skips zones thinner than 1 mm and those not clearly below the ceiling; the negated tests
        // also reject NaN.
        if (!(xb - xa >= 1) || !(zb - za >= 1) || !(z.height < h - 0.5)) continue;
        RoomMesh m;
        m.name = "room:faux-plafond:" + std::to_string(j);
        m.min = {xa, z.height, za};
        m.max = {xb, h, zb};
        m.element = {RoomElement::Kind::Ceiling, 0};
        m.color = room.ceiling_color;
        out.push_back(std::move(m));
    }

    // Wall numbers are 16-bit, so the second condition stops the cast from wrapping round to wall
    // 0.
    for (std::size_t n = 0; n < walls && n <= 0xFFFF; ++n)
        room_shell_detail::add_wall(room, static_cast<std::uint16_t>(n), out);

    for (std::size_t i = 0; i < room.obstacles.size(); ++i) {
        const Obstacle& o = room.obstacles[i];
        const ObstacleClamp c = clamp_obstacle(o, room);
        const WallFrame f = wall_frame(room, o.wall);
        RoomMesh m;
        m.name = "room:obstacle:" + std::to_string(i);
        m.min = {c.offset, c.elevation, 0};
        // At least 5 mm of depth, so that an obstacle entered with none still shows as a solid.
        m.max = {c.offset + c.width, c.elevation + c.height, std::max(o.depth, 5.0)};
        m.origin = f.start;
        m.rotation_deg = room_shell_detail::wall_rotation(f);
        m.element = {RoomElement::Kind::Wall, o.wall};
        m.color = room_shell_detail::obstacle_color(room, o);
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace vq
