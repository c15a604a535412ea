/*
 * Finds an item's pose from its kind and id, and builds on that pose the snapping, resizing,
 * measuring and picking of the 3-D view. A pose's position is a bottom corner, not the centre:
 * width runs from it along `item_x_axis`, depth along `item_z_axis` and height straight up. Panel
 * ids carry the offset `panel_item_base`, while the other kinds are looked up by their own ids.
 * Nothing is kept between calls, and `set_item_pose` is the one function that writes to the
 * project.
 */
#include "render/view3d/scene_items.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "finishing/walls.h"
#include "render/scene/pick.h"
#include "room/decor_objects.h"
#include "room/room_arc.h"

namespace vq {

namespace scene_items_detail {

constexpr double degrees = std::numbers::pi / 180.0;

// The pointer leads into the vector itself, so it lasts only until the list grows, shrinks or is
// reordered. Null when no entry has the id.
template <class T>
T* find_by_id(std::vector<T>& list, std::uint32_t id) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const T& t) { return t.id == id; });
    return it == list.end() ? nullptr : &*it;
}
template <class T>
const T* find_by_id(const std::vector<T>& list, std::uint32_t id) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const T& t) { return t.id == id; });
    return it == list.end() ? nullptr : &*it;
}

// Takes the offset id, not the panel's own: the range is checked first, because the unsigned
// subtraction would wrap for an id below `panel_item_base`.
const SimplePanel* find_panel(const Project& project, std::uint32_t item) {
    if (item < panel_item_base || item >= appliance_item_base) return nullptr;
    return scene_items_detail::find_by_id(project.panels, item - panel_item_base);
}

// One straight edge in plan, from a wall or a side of a footprint; `clearance_dimensions` measures
// against these.
struct Segment {
    PlanPoint a, b;
};

// The corners go round the rectangle in order, starting at the position, then along the width.
// `add_footprint` relies on this: it joins each corner to the next, and a swapped pair would give
// diagonals instead of sides.
std::array<PlanPoint, 4> footprint(const ItemPose& pose) {
    const PlanPoint x = item_x_axis(pose.rotation_y_deg), z = item_z_axis(pose.rotation_y_deg);
    const PlanPoint p{pose.position.x, pose.position.z};
    const PlanPoint pw{p.x + pose.width * x.x, p.z + pose.width * x.z};
    return {p, pw, PlanPoint{pw.x + pose.depth * z.x, pw.z + pose.depth * z.z},
            PlanPoint{p.x + pose.depth * z.x, p.z + pose.depth * z.z}};
}

void add_footprint(std::vector<Segment>& segments, const ItemPose& pose) {
    const auto c = footprint(pose);
    for (std::size_t k = 0; k < 4; ++k) segments.push_back({c[k], c[(k + 1) % 4]});
}

}  // namespace scene_items_detail

// Unit direction of an item's width in plan. The minus sign sets the sense of turning: at 90
// degrees the width runs towards -z, and the depth, from `item_z_axis`, towards +x. The two must
// change together or footprints come out mirrored.
PlanPoint item_x_axis(double rotation_deg) {
    using namespace scene_items_detail;
    const double r = rotation_deg * degrees;
    return {std::cos(r), -std::sin(r)};
}

PlanPoint item_z_axis(double rotation_deg) {
    using namespace scene_items_detail;
    const double r = rotation_deg * degrees;
    return {std::sin(r), std::cos(r)};
}

// Goes half the width and half the depth from the corner. A 600 × 400 item at the origin, turned
// by 90 degrees, has its centre at (200, -300).
PlanPoint footprint_centre(const ItemPose& pose) {
    using namespace scene_items_detail;
    const PlanPoint x = item_x_axis(pose.rotation_y_deg), z = item_z_axis(pose.rotation_y_deg);
    return {pose.position.x + pose.width / 2 * x.x + pose.depth / 2 * z.x,
            pose.position.z + pose.width / 2 * x.z + pose.depth / 2 * z.z};
}

// Gives one common form to items that store their placement differently. A panel yields its
// position alone, with zero rotation and sizes, so its extent has to come from `item_box`. A decor
// object's size is worked out from its model and scale.
std::optional<ItemPose> item_pose(const Project& project, ItemKind kind, std::uint32_t item) {
    using namespace scene_items_detail;
    switch (kind) {
        case ItemKind::Cabinet:
            if (const Cabinet* c = scene_items_detail::find_by_id(project.cabinets, item)) {
                return ItemPose{c->placement.position, c->placement.rotation_y_deg, c->width, c->height, c->depth};
            }
            return std::nullopt;
        case ItemKind::Appliance:
            if (const Appliance* a = scene_items_detail::find_by_id(project.appliances, item)) {
                return ItemPose{a->position, a->rotation_y_deg, a->width, a->height, a->depth};
            }
            return std::nullopt;
        case ItemKind::Panel:
            if (const SimplePanel* p = find_panel(project, item)) return ItemPose{p->position, 0, 0, 0, 0};
            return std::nullopt;
        case ItemKind::Decor:
            if (const DecorObject* d = scene_items_detail::find_by_id(project.decor, item)) {
                const V3 size = decor_model_size(project.decor_models, d->model, d->scale);
                // An item has no stored size here: the model's size at the present scale stands in
                // for width, height and depth.
                return ItemPose{d->position, d->rotation_y_deg, size.x, size.y, size.z};
            }
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> item_name(const Project& project, ItemKind kind, std::uint32_t item) {
    using namespace scene_items_detail;
    switch (kind) {
        case ItemKind::Cabinet:
            if (const Cabinet* c = find_by_id(project.cabinets, item)) return c->name;
            return std::nullopt;
        case ItemKind::Appliance:
            if (const Appliance* a = find_by_id(project.appliances, item)) return a->name;
            return std::nullopt;
        case ItemKind::Panel:
            if (const SimplePanel* p = scene_items_detail::find_panel(project, item)) return p->name;
            return std::nullopt;
        case ItemKind::Decor:
            if (const DecorObject* d = find_by_id(project.decor, item)) return d->name;
            return std::nullopt;
    }
    return std::nullopt;
}

// The counterpart of `item_pose`. An id that is not found changes nothing, and no error is
// reported. For a panel only the position is taken; rotation and sizes are ignored. Cabinets and
// appliances store the sizes as given, without limits.
void set_item_pose(Project& project, ItemKind kind, std::uint32_t item, V3 position, double rotation_deg,
                   double width, double height, double depth) {
    switch (kind) {
        case ItemKind::Cabinet:
            if (Cabinet* c = scene_items_detail::find_by_id(project.cabinets, item)) {
                c->placement.position = position;
                c->placement.rotation_y_deg = rotation_deg;
                c->width = width;
                c->height = height;
                c->depth = depth;
            }
            return;
        case ItemKind::Appliance:
            if (Appliance* a = scene_items_detail::find_by_id(project.appliances, item)) {
                a->position = position;
                a->rotation_y_deg = rotation_deg;
                a->width = width;
                a->height = height;
                a->depth = depth;
            }
            return;
        case ItemKind::Panel:
            if (item >= panel_item_base && item < appliance_item_base) {
                if (SimplePanel* p = scene_items_detail::find_by_id(project.panels, item - panel_item_base)) p->position = position;
            }
            return;
        case ItemKind::Decor:
            if (DecorObject* d = scene_items_detail::find_by_id(project.decor, item)) {
                const V3 current = decor_model_size(project.decor_models, d->model, d->scale);
                // Decor has a single scale, so it cannot take three free sizes: the axis whose
                // size changes most decides, and the other two follow in proportion.
                const double wanted[3] = {width, height, depth};
                const double now[3] = {current.x, current.y, current.z};
                // Depth, then height, then width win a tie.
                int axis = 0;
                for (const int k : {1, 2}) {
                    if (std::abs(wanted[k] - now[k]) >= std::abs(wanted[axis] - now[axis])) axis = k;
                }
                // Skips an axis with no extent, which would divide by zero, and leaves the scale
                // untouched when the size has not really changed, as in a plain move. A width
                // going from 100 to 110 at scale 2 gives 2.2.
                if (now[axis] > 1e-6 && std::abs(wanted[axis] - now[axis]) > 1e-6) {
                    d->scale = std::clamp(wanted[axis] / now[axis] * d->scale, 0.01, 100.0);
                }
                d->position = position;
                d->rotation_y_deg = rotation_deg;
            }
            return;
    }
}

// Pulls a bottom height `y` to the floor or to a cabinet's edge when one lies less than 25 away.
// With y = 710 and a cabinet standing on the floor, 720 high, the top is 10 away and the result is
// 720. The item's own cabinet is left out, otherwise it would snap to its old height.
double snap_elevation(std::span<const Cabinet> cabinets, ItemKind kind, std::uint32_t item, double y, double h) {
    using namespace scene_items_detail;
    // The floor is the first candidate, and its distance is the one cabinets have to beat: y = 10
    // starts at 0 with distance 10, so an edge at 18 wins and one at 25 does not.
    double best = std::abs(y) < 25 ? 0 : y;
    double distance = std::abs(y) < 25 ? std::abs(y) : 25;
    for (const Cabinet& cabinet : cabinets) {
        if (kind == ItemKind::Cabinet && cabinet.id == item) continue;
        const double b = cabinet.placement.position.y, t = b + cabinet.height;
        // In order of preference: only a strictly nearer candidate replaces
        // the best, so the first of equal distances stays.
        for (const double candidate : {t, b, t - h, b - h}) {
            if (std::abs(candidate - y) < distance) {
                best = candidate;
                distance = std::abs(candidate - y);
            }
        }
    }
    // Keeps the item from sinking below the floor, also when nothing was near: y = -50 gives 0.
    return std::max(best, 0.0);
}

// Brings an angle into 0 up to, but not including, 360. fmod keeps the sign of its input, so -450
// leaves -90, which becomes 270.
double wrap_degrees(double degrees_value) {
    using namespace scene_items_detail;
    double r = std::fmod(degrees_value, 360.0);
    if (r < 0) r += 360;
    // A turn a hair below 0 comes out 360 once added to it: a whole turn.
    return r >= 360 ? 0.0 : r;
}

// Returns the corner position an item needs at `to_deg` for its centre to stay where it was at
// `from_deg`. Changing the angle alone would swing the item about its corner. A 600 × 400 item at
// (0, 0) turned from 0 to 90 degrees keeps its centre (300, 200) and moves its corner to (100,
// 500).
PlanPoint turned_about_centre(double x, double z, double w, double d, double from_deg, double to_deg) {
    using namespace scene_items_detail;
    const double r0 = from_deg * degrees, r1 = to_deg * degrees;
    const double a = w / 2, b = d / 2;
    const double cx = x + std::cos(r0) * a + std::sin(r0) * b;
    const double cz = z - std::sin(r0) * a + std::cos(r0) * b;
    return {cx - (std::cos(r1) * a + std::sin(r1) * b), cz - (std::cos(r1) * b - std::sin(r1) * a)};
}

// Settles which of three possible selections counts: `selection` first, then the appliance, then
// the decor object. A `selection` that names no cabinet or panel gives none at once, without
// trying the other two. Panels are recognised by their id range alone, so the panel may no longer
// exist; the other kinds are looked up.
std::optional<ItemRef> selected_item(const Project& project, std::optional<std::uint32_t> selection,
                                     std::optional<std::uint32_t> appliance, std::optional<std::uint32_t> decor) {
    if (selection) {
        if (*selection >= panel_item_base && *selection < appliance_item_base) return ItemRef{ItemKind::Panel, *selection};
        if (*selection < plinth_item_base && scene_items_detail::find_by_id(project.cabinets, *selection)) {
            return ItemRef{ItemKind::Cabinet, *selection};
        }
        return std::nullopt;
    }
    if (appliance && scene_items_detail::find_by_id(project.appliances, *appliance)) return ItemRef{ItemKind::Appliance, *appliance};
    if (decor && scene_items_detail::find_by_id(project.decor, *decor)) return ItemRef{ItemKind::Decor, *decor};
    return std::nullopt;
}

// Panels take the bounds of their meshes, along the room's axes, because their pose has no sizes.
// The other kinds take their pose, with axes that turn with the item, and need no mesh.
std::optional<ItemBox> item_box(const Project& project, const SceneMeshes& scene, ItemKind kind, std::uint32_t item) {
    using namespace scene_items_detail;
    if (kind == ItemKind::Panel) {
        bool any = false;
        // Starts inside out, with the low corner at the largest float and the high one at its
        // negative, so that the first corner replaces both.
        Vec3f lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vec3f hi = -lo;
        for (const SceneItem& mesh : scene.items) {
            if (mesh.item_id != item) continue;
            any = true;
            // A panel may be drawn as several meshes, so the bounds grow over all eight-cornered
            // boxes that carry its id.
            for (const Vec3f& c : item_box_corners(mesh)) {
                lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
                hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
            }
        }
        if (!any) return std::nullopt;
        return ItemBox{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, lo, hi - lo};
    }
    const std::optional<ItemPose> pose = item_pose(project, kind, item);
    if (!pose) return std::nullopt;
    const PlanPoint x = item_x_axis(pose->rotation_y_deg), z = item_z_axis(pose->rotation_y_deg);
    // Only the x and z axes are set: an item turns about the vertical, so `y_axis` keeps the
    // default of the type.
    ItemBox box;
    box.x_axis = {static_cast<float>(x.x), 0, static_cast<float>(x.z)};
    box.z_axis = {static_cast<float>(z.x), 0, static_cast<float>(z.z)};
    box.origin = {static_cast<float>(pose->position.x), static_cast<float>(pose->position.y),
                  static_cast<float>(pose->position.z)};
    box.size = {static_cast<float>(pose->width), static_cast<float>(pose->height), static_cast<float>(pose->depth)};
    return box;
}

// The coordinates are lengths along the box's axes, not fractions: the far side in x is at
// box.size.x, not at 1.
Vec3f box_point(const ItemBox& box, float x, float y, float z) {
    using namespace scene_items_detail;
    return box.origin + x * box.x_axis + y * box.y_axis + z * box.z_axis;
}

// Places the grips on the box. Each resize entry begins with axis and side, in the meaning
// `resize_from_handle` gives them: axis 0, 1, 2 for width, height, depth, and side 1 for the face
// away from the origin, 0 for the one at it. Panels get no resize grips, but still a lift anchor
// and a ring.
HandleSet item_handles(ItemKind kind, const ItemBox& box) {
    using namespace scene_items_detail;
    const float w = box.size.x, h = box.size.y, d = box.size.z;
    HandleSet set;
    if (kind != ItemKind::Panel) {
        set.resize = {
            {0, 1, box_point(box, w, h / 2, d / 2), normalize_or_zero(box.x_axis)},
            {0, 0, box_point(box, 0, h / 2, d / 2), normalize_or_zero(box.x_axis)},
            {1, 1, box_point(box, w / 2, h, d / 2), normalize_or_zero(box.y_axis)},
            {2, 1, box_point(box, w / 2, h / 2, d), normalize_or_zero(box.z_axis)},
        };
    }
    set.lift_anchor = box_point(box, w / 2, 0, d);
    set.ring_centre = box_point(box, w / 2, 0, d / 2);
    // Half the diagonal of the footprint plus a margin, so the ring clears the corners at any
    // rotation: 600 × 800 gives 500 + 150 = 650.
    set.ring_radius = 0.5f * std::sqrt(w * w + d * d) + 150;
    return set;
}

// Puts the handle on the ring, on the camera's side but about 32 degrees off the line to the eye.
// It follows the camera, so the item does not hide it from view.
Vec3f rotation_handle_position(const OrbitCamera& camera, const HandleSet& handles) {
    using namespace scene_items_detail;
    const Vec3f eye = camera_eye(camera);
    float vx = eye.x - handles.ring_centre.x, vz = eye.z - handles.ring_centre.z;
    const float n = std::sqrt(vx * vx + vz * vz);
    // Seen from straight above, the eye gives no direction in plan, and +z is used instead.
    // Written as !(n > 0), the test catches NaN as well.
    if (!(n > 0) || !std::isfinite(n)) {
        vx = 0;
        vz = 1;
    } else {
        vx /= n;
        vz /= n;
    }
    // The factors 0.85 and 0.53 are a rounded cosine and sine, their squares adding up to 1.0034,
    // so the result is normalised again to land on the ring. An eye towards +z gives about (0.53,
    // 0.85).
    float rx = 0.85f * vx + 0.53f * vz, rz = 0.85f * vz - 0.53f * vx;
    const float rn = std::sqrt(rx * rx + rz * rz);
    rx /= rn;
    rz /= rn;
    return {handles.ring_centre.x + handles.ring_radius * rx, handles.ring_centre.y,
            handles.ring_centre.z + handles.ring_radius * rz};
}

// Gives how far along the first line, from p1, lies its point nearest to the second line. Both
// directions must have length 1, as the formula leaves their squares out. From the origin along x,
// a line along z through (5, 3, 0) gives 5.
std::optional<float> closest_param_on_line(Vec3f p1, Vec3f d1, Vec3f p2, Vec3f d2) {
    using namespace scene_items_detail;
    const float c = dot(d1, d2);
    const float denominator = 1 - c * c;
    // The denominator is the squared sine of the angle between the lines. Below about 0.6 degrees
    // the quotient would jump wildly, so there is no answer.
    if (std::abs(denominator) < 1e-4f) return std::nullopt;
    const Vec3f w = p1 - p2;
    return (c * dot(d2, w) - dot(d1, w)) / denominator;
}

// Changes one size and keeps the opposite face in place. `axis` must be 0, 1 or 2, as it indexes
// the sizes without a check. The size is taken as given; limits are up to the caller.
ItemPose resize_from_handle(const ItemPose& start, int axis, int side, double size) {
    using namespace scene_items_detail;
    ItemPose pose = start;
    double* sizes[3] = {&pose.width, &pose.height, &pose.depth};
    // Read before the new size overwrites it, since the shift below needs the difference.
    const double before = *sizes[axis];
    *sizes[axis] = size;
    // At side 0 the dragged face holds the position, so the corner has to move back by the growth:
    // an unturned item at x = 100 going from 600 to 700 wide moves to x = 0, and its far face
    // stays at 700. A change of height leaves the base where it is.
    if (side == 0 && axis != 1) {
        const PlanPoint a = axis == 0 ? item_x_axis(start.rotation_y_deg) : item_z_axis(start.rotation_y_deg);
        pose.position.x -= (size - before) * a.x;
        pose.position.z -= (size - before) * a.z;
    }
    return pose;
}

// Measures the free distance from the middle of each side of an item, seen in plan, to the nearest
// wall, cabinet or appliance. It casts four rays against one list of edges; up to four lines
// result, and none for panels or unknown items. Decor objects and panels do not count as
// obstacles.
std::vector<ClearanceLine> clearance_dimensions(const Project& project, ItemKind kind, std::uint32_t item) {
    using namespace scene_items_detail;
    if (kind == ItemKind::Panel) return {};
    const std::optional<ItemPose> found = item_pose(project, kind, item);
    if (!found) return {};
    const ItemPose& pose = *found;
    const double bottom = pose.position.y, top = pose.position.y + pose.height;

    std::vector<Segment> segments;
    if (project.room) {
        const Room& room = *project.room;
        std::vector<PlanPoint> outline = room.outline;
        // Fewer than three points enclose no area, so the room counts as its width × depth
        // rectangle.
        if (outline.size() < 3) outline = {{0, 0}, {room.width, 0}, {room.width, room.depth}, {0, room.depth}};
        for (std::size_t k = 0; k < outline.size(); ++k) segments.push_back({outline[k], outline[(k + 1) % outline.size()]});
    }
    // Whether the heights from b to b + h share more than a boundary with the item's. A base unit
    // from 0 to 720 is thus not measured against a wall unit that starts at 1400, nor against one
    // resting on it at 720.
    const auto overlaps = [&](double b, double h) { return !(top <= b || bottom >= b + h); };
    for (const Cabinet& c : project.cabinets) {
        if (kind == ItemKind::Cabinet && c.id == item) continue;
        if (!overlaps(c.placement.position.y, c.height)) continue;
        add_footprint(segments, {c.placement.position, c.placement.rotation_y_deg, c.width, c.height, c.depth});
    }
    for (const Appliance& a : project.appliances) {
        if (kind == ItemKind::Appliance && a.id == item) continue;
        if (!overlaps(a.position.y, a.height)) continue;
        add_footprint(segments, {a.position, a.rotation_y_deg, a.width, a.height, a.depth});
    }

    const PlanPoint x = item_x_axis(pose.rotation_y_deg), z = item_z_axis(pose.rotation_y_deg);
    const PlanPoint p{pose.position.x, pose.position.z};
    const double w = pose.width, d = pose.depth;
    // Converts lengths u along the width and v along the depth, from the item's corner, into a
    // point of the room.
    const auto at = [&](double u, double v) { return PlanPoint{p.x + u * x.x + v * z.x, p.z + u * x.z + v * z.z}; };
    // Start points and outward directions of the left, right, back and front sides. The directions
    // have length 1, so the parameter found along a ray is already a distance.
    const std::pair<PlanPoint, PlanPoint> rays[4] = {
        {at(0, d / 2), {-x.x, -x.z}},
        {at(w, d / 2), {x.x, x.z}},
        {at(w / 2, 0), {-z.x, -z.z}},
        {at(w / 2, d), {z.x, z.z}},
    };
    const float height = static_cast<float>(std::max(bottom, 0.0) + 2);
    std::vector<ClearanceLine> lines;
    for (const auto& [start, dir] : rays) {
        std::optional<double> nearest;
        for (const Segment& s : segments) {
            const PlanPoint e{s.b.x - s.a.x, s.b.z - s.a.z};
            const double cross_de = dir.x * e.z - dir.z * e.x;
            // An edge parallel to the ray has no single crossing point and would divide by zero.
            if (std::abs(cross_de) < 1e-9) continue;
            const PlanPoint q{s.a.x - start.x, s.a.z - start.z};
            // Solves start + t · dir = a + u · e with cross products: t is the distance along the
            // ray, u the place on the edge, from 0 to 1. From (0, 0) along +x, an edge from (500,
            // -100) to (500, 300) gives t = 500 and u = 0.25.
            const double t = (q.x * e.z - q.z * e.x) / cross_de;
            const double u = (q.x * dir.z - q.z * dir.x) / cross_de;
            if (t > -0.5 && u >= 0 && u <= 1 && (!nearest || t < *nearest)) nearest = t;
        }
        // What touches the side, within half a millimetre, leaves no free
        // distance to measure there: the ray stops on it, instead of passing
        // through a neighbour to its far side.
        if (!nearest || !(*nearest > 0.5) || !(*nearest < 6000)) continue;
        lines.push_back({{static_cast<float>(start.x), height, static_cast<float>(start.z)},
                         {static_cast<float>(start.x + *nearest * dir.x), height,
                          static_cast<float>(start.z + *nearest * dir.z)},
                         *nearest});
    }
    return lines;
}

// Finds the item nearest along a ray, from three separate tests: the scene's meshes, the
// appliances' boxes and the decor. Appliances are tested as whole boxes from the project, so a ray
// through a gap between their parts still hits them. The distances are compared with each other,
// so the same origin and direction must go to all three tests.
std::optional<ItemRef> pick_item(const Project& project, const SceneMeshes& scene, Vec3f origin, Vec3f direction) {
    using namespace scene_items_detail;
    const std::optional<ItemPick> mesh = pick_scene_item(scene.items, origin, direction);
    std::optional<std::pair<std::uint32_t, float>> appliance;
    for (const Appliance& a : project.appliances) {
        const ItemPose pose{a.position, a.rotation_y_deg, a.width, a.height, a.depth};
        const PlanPoint x = item_x_axis(pose.rotation_y_deg), z = item_z_axis(pose.rotation_y_deg);
        const Vec3f corner{static_cast<float>(a.position.x), static_cast<float>(a.position.y),
                           static_cast<float>(a.position.z)};
        // The edges carry the full width, height and depth, so the matrix maps a unit cube onto
        // the appliance's box.
        const Vec3f ex{static_cast<float>(a.width * x.x), 0, static_cast<float>(a.width * x.z)};
        const Vec3f ey{0, static_cast<float>(a.height), 0};
        const Vec3f ez{static_cast<float>(a.depth * z.x), 0, static_cast<float>(a.depth * z.z)};
        const std::optional<float> entry = box_entry(mat4_from_axes(ex, ey, ez, corner), origin, direction);
        if (entry && (!appliance || *entry < appliance->second)) appliance = {{a.id, *entry}};
    }
    std::optional<std::pair<ItemRef, float>> candidate;
    // An appliance must be strictly nearer than the mesh; at equal distance the mesh decides.
    if (appliance && (!mesh || mesh->distance > appliance->second)) {
        candidate = {{ItemRef{ItemKind::Appliance, appliance->first}, appliance->second}};
    } else if (mesh) {
        const std::uint32_t owner = scene.items[mesh->index].item_id;
        // The id range tells what kind of item a mesh belongs to. A mesh whose owner fits none of
        // the cases leaves no candidate, even if an appliance lies behind it.
        if (owner < plinth_item_base) candidate = {{ItemRef{ItemKind::Cabinet, owner}, mesh->distance}};
        else if (owner >= panel_item_base && owner < appliance_item_base) {
            candidate = {{ItemRef{ItemKind::Panel, owner}, mesh->distance}};
        } else if (owner >= appliance_item_base && std::ranges::find(project.appliances, owner - appliance_item_base,
                                                                     &Appliance::id) != project.appliances.end()) {
            // A part drawn outside the appliance's box (an integrated
            // dishwasher's front panel) stands for its appliance.
            candidate = {{ItemRef{ItemKind::Appliance, owner - appliance_item_base}, mesh->distance}};
        }
    }
    const std::optional<DecorPick> decor = pick_decor_instance(scene.decor, origin, direction);
    if (decor && (!candidate || decor->distance < candidate->second)) return ItemRef{ItemKind::Decor, decor->decor_id};
    if (candidate) return candidate->first;
    return std::nullopt;
}

// A project without a room accepts every pose. Otherwise the turned footprint is tested against
// the room, and the top may pass the ceiling by 0.5, so rounding does not reject an item that just
// fits: under 2500, a top at 2500.4 passes.
bool pose_inside_room(const Project& project, const ItemPose& pose) {
    using namespace scene_items_detail;
    if (!project.room) return true;
    const Room& room = *project.room;
    if (footprint_outside_room(room, pose.width, pose.depth, pose.position.x, pose.position.z, pose.rotation_y_deg)) {
        return false;
    }
    return pose.position.y + pose.height <= room.height + 0.5;
}

}  // namespace vq
