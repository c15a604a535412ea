#pragma once
// The placed items the 3-D view picks, drags, nudges and edits — cabinets,
// appliances, free panels and decor objects — read and written in one pose
// shape, with the geometry the view's handles and measures rely on. Nothing
// here changes the project except `set_item_pose`.
//
// Item numbers: a cabinet's id (below 1 000 000), an appliance's id, 2 000 000
// + a free panel's id, a decor object's id. In the scene, plinths carry
// 1 000 000 + id and appliance boxes 3 000 000 + id.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "geom/point.h"
#include "model/project.h"
#include "render/camera/orbit_camera.h"
#include "render/scene/scene_meshes.h"

namespace vq {

enum class ItemKind : std::uint8_t { Cabinet = 0, Appliance = 1, Panel = 2, Decor = 3 };

inline constexpr std::uint32_t plinth_item_base = 1'000'000;
inline constexpr std::uint32_t panel_item_base = 2'000'000;
inline constexpr std::uint32_t appliance_item_base = 3'000'000;

struct ItemRef {
    ItemKind kind = ItemKind::Cabinet;
    std::uint32_t id = 0;

    bool operator==(const ItemRef&) const = default;
};

// Millimetres and degrees. The position is the corner from which width,
// height and depth run along the item's X = (cos θ, 0, −sin θ), Y and
// Z = (sin θ, 0, cos θ); y is the underside's height.
struct ItemPose {
    V3 position;
    double rotation_y_deg = 0;
    double width = 0;
    double height = 0;
    double depth = 0;

    bool operator==(const ItemPose&) const = default;
};

// The item's local X and Z axes in the plan for a rotation in degrees.
PlanPoint item_x_axis(double rotation_deg);
PlanPoint item_z_axis(double rotation_deg);
// The centre of the pose's footprint.
PlanPoint footprint_centre(const ItemPose& pose);

// The pose of the item; none when its list holds no such number. A free
// panel reads its position alone (rotation and sizes 0); a decor object its
// model's extents times its scale.
std::optional<ItemPose> item_pose(const Project& project, ItemKind kind, std::uint32_t item);

// The item's name; none when the project has no such item.
std::optional<std::string> item_name(const Project& project, ItemKind kind, std::uint32_t item);

// Writes the pose: everything for cabinets and appliances, the position for a
// free panel, position, rotation and a uniform scale (0.01 … 100) for a decor
// object, from the axis whose size changes most (height before width, depth
// before both on a tie). Nothing when the item is not found.
void set_item_pose(Project& project, ItemKind kind, std::uint32_t item, V3 position, double rotation_deg,
                   double width, double height, double depth);

// The elevation y of an item of height h moved up or down, snapped to the
// floor (within 25 mm) and to the undersides and tops of the cabinets (every
// cabinet but the moved one): hanging under one, tops aligned, undersides
// aligned, resting on one; strictly nearer wins, never below 0.
double snap_elevation(std::span<const Cabinet> cabinets, ItemKind kind, std::uint32_t item, double y, double h);

// The rotation brought into [0, 360).
double wrap_degrees(double degrees);

// The footprint's corner that keeps the centre where it was when the item
// turns from `from_deg` to `to_deg`, sizes w × d.
PlanPoint turned_about_centre(double x, double z, double w, double d, double from_deg, double to_deg);

// The item the current selection designates for the view's handles, bar and
// nudges: a free panel number, an existing cabinet; with no single
// selection, an existing selected appliance, else an existing selected
// decor object. Plinths and unknown numbers designate nothing.
std::optional<ItemRef> selected_item(const Project& project, std::optional<std::uint32_t> selection,
                                     std::optional<std::uint32_t> appliance, std::optional<std::uint32_t> decor);

// The oriented box of an item (single precision).
struct ItemBox {
    Vec3f x_axis{1, 0, 0};
    Vec3f y_axis{0, 1, 0};
    Vec3f z_axis{0, 0, 1};
    Vec3f origin;
    Vec3f size;  // width, height, depth
};

// From the pose; a free panel as the world-axis box around its scene items
// (none when the scene has none).
std::optional<ItemBox> item_box(const Project& project, const SceneMeshes& scene, ItemKind kind, std::uint32_t item);

// The world point of the box's local (x, y, z).
Vec3f box_point(const ItemBox& box, float x, float y, float z);

struct DragHandle {
    int axis = 0;      // 0 width, 1 height, 2 depth
    int side = 1;      // 1 the face at the far end of the axis, 0 at the origin
    Vec3f position;    // centre of that face
    Vec3f direction;   // the axis
};

struct HandleSet {
    std::vector<DragHandle> resize;  // none for a free panel
    Vec3f lift_anchor;               // middle of the bottom front edge
    Vec3f ring_centre;               // middle of the bottom face
    float ring_radius = 0;           // half the footprint's diagonal + 150 mm
};

HandleSet item_handles(ItemKind kind, const ItemBox& box);

// Where the turning handle sits on the ring for this camera.
Vec3f rotation_handle_position(const OrbitCamera& camera, const HandleSet& handles);

// The parameter t of p1 + t·d1 nearest to the second line; none when the
// lines are nearly parallel.
std::optional<float> closest_param_on_line(Vec3f p1, Vec3f d1, Vec3f p2, Vec3f d2);

// The pose after setting the size on `axis` to `size`, the face opposite the
// dragged side staying in place; the elevation never changes.
ItemPose resize_from_handle(const ItemPose& start, int axis, int side, double size);

struct ClearanceLine {
    Vec3f start;
    Vec3f end;
    double length = 0;
};

// The free distances from the middle of each footprint side (left, right,
// back, front) to the walls and to the cabinets and appliances overlapping
// it in height, below 6 000 mm; nothing for a free panel.
std::vector<ClearanceLine> clearance_dimensions(const Project& project, ItemKind kind, std::uint32_t item);

// The item under a ray: the nearest cabinet part or free panel, an
// appliance's box (from its pose) only when strictly nearer, a decor object only when
// strictly nearer than both (or when nothing else is hit).
std::optional<ItemRef> pick_item(const Project& project, const SceneMeshes& scene, Vec3f origin, Vec3f direction);

// Whether the pose stays in the room: its footprint inside the outline and
// its top at most 0.5 mm above the ceiling. True without a room.
bool pose_inside_room(const Project& project, const ItemPose& pose);

}  // namespace vq
