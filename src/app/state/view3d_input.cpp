/*
 * Turns one frame of pointer and keyboard input over the 3D view into item drags, camera moves,
 * arrow-key nudges, hover picks, brush strokes and selection clicks, all written into the `App`.
 * `run_view3d_input` fixes the order: the drag comes first, because the camera must know whether
 * it took the movement, and the hover pick precedes the brush and the click, which read what it
 * stores in `app.view`. A drag lives in `app.view.drag` from press to release; each of its frames
 * computes a pose afresh from the start pose and the pointer ray, limits it to the room and writes
 * it only if it differs. `manipulation_values` and `apply_manipulation` serve numeric editing
 * instead: the first copies an item's pose out, the second writes back what was changed.
 */
#include "app/state/view3d_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/session/edit_commands.h"
#include "app/session/gesture_step.h"
#include "app/session/scene_item_commands.h"
#include "app/state/app.h"
#include "app/state/finishes_actions.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/bulk_edits.h"
#include "model/domain_labels.h"
#include "render/camera/camera_navigation.h"
#include "render/scene/pick.h"
#include "room/appliance_drops.h"
#include "room/appliance_moves.h"
#include "room/decor_snapping.h"
#include "room/wall_placement.h"

namespace vq {

namespace view3d_input_detail {

// The grab radii and the lift offset are in screen points and are compared with the distance from
// the press to a projected handle, so a handle is equally easy to catch at any camera distance.
constexpr float resize_grab_radius = 10;
constexpr float lift_grab_radius = 11;
constexpr float lift_offset = 26;
constexpr float rotate_grab_radius = 12;
// Below this vertical component a ray counts as level: dividing by it would throw the hit point
// extremely far away.
constexpr float min_ray_slope = 0.00001f;
constexpr double cabinet_snap_distance = 60;

float distance(Vec2f a, Vec2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where the ray meets the horizontal plane at height y; none when it runs
// nearly level or the plane lies behind the eye.
std::optional<Vec3f> hit_plane(const PickRay& ray, float y) {
    // The sign of the slope does not matter, so a camera under the plane works too. With the eye
    // at height 1600, a slope of -0.5 and a plane at 0, t is 3200; a negative t would be a point
    // behind the eye.
    if (std::abs(ray.direction.y) < min_ray_slope) return std::nullopt;
    const float t = (y - ray.origin.y) / ray.direction.y;
    // Written as a negated test so that a NaN is refused along with zero and negative values.
    if (!(t > 0)) return std::nullopt;
    return ray.origin + t * ray.direction;
}

// Halves go away from zero: with a step of 10, 45 gives 50 and 44 gives 40. The step must not be
// zero.
double round_to(double value, double step) { return std::round(value / step) * step; }

// The pointer refers into `project.cabinets`, so it must not be kept across a change to that
// vector; null when no cabinet has the id.
const Cabinet* find_cabinet(const Project& project, std::uint32_t id) {
    const auto it = std::find_if(project.cabinets.begin(), project.cabinets.end(),
                                 [&](const Cabinet& c) { return c.id == id; });
    return it == project.cabinets.end() ? nullptr : &*it;
}

// The pose a Move frame lands on, or none when a test fails.
std::optional<ItemPose> moved_pose(App& app, const View3dInput& input, const PickRay& ray) {
    // The position is the start position plus the pointer's travel on the grab plane since the
    // press. Counting from the start and not from the last frame keeps rounding and snapping from
    // adding up over a long drag.
    ViewDrag& drag = app.view.drag;
    const std::optional<Vec3f> hit = hit_plane(ray, drag.grab_plane_y);
    if (!hit) return std::nullopt;
    ItemPose pose = drag.start;
    const double rx = drag.start.position.x + (hit->x - drag.grab_point.x);
    const double rz = drag.start.position.z + (hit->z - drag.grab_point.z);
    // The position before any snapping is stored ahead of the tests below, so it follows the
    // pointer even in a frame where no landing place is found.
    drag.raw_position = {rx, rz};
    const bool snap = !input.alt;
    switch (drag.kind()) {
        case ItemKind::Cabinet: {
            const std::optional<V3> landed =
                drag_cabinet(app.project, drag.item_id, rx, rz, snap, snap, cabinet_snap_distance);
            if (!landed) return std::nullopt;
            pose.position.x = landed->x;
            pose.position.z = landed->z;
            return pose;
        }
        case ItemKind::Appliance: {
            const std::optional<V3> landed = move_appliance(app.project, app.builds, drag.item_id, rx, rz, snap);
            if (!landed) return std::nullopt;
            pose.position.x = landed->x;
            pose.position.z = landed->z;
            if (snap) {
                // A drop into a cabinet is tried with the unsnapped position. Three results are
                // possible: no cabinet concerned, which changes nothing; a success, which also
                // takes the landed height; or a refusal, which keeps the start height and reports
                // the reason as a failure.
                if (const auto drop = drop_appliance_into_cabinet(app.project, app.builds, drag.item_id, rx, rz)) {
                    const Cabinet* host = find_cabinet(app.project, drop->cabinet_id);
                    const std::string name = host ? host->name : std::string();
                    if (drop->outcome) {
                        pose.position.y = landed->y;
                        app.status_line = translate_and_fill("Aimanté au centre de « {} ».", {name});
                    } else {
                        set_status(app,
                                   translate_and_fill("« {} » : {}", {name, drop_refusal_text(drop->outcome.error())}),
                                   NoticeKind::failure);
                    }
                }
            }
            return pose;
        }
        // Panels are not snapped, whether Alt is down or not: their position is only rounded to
        // whole millimetres.
        case ItemKind::Panel:
            pose.position.x = std::round(rx);
            pose.position.z = std::round(rz);
            return pose;
        case ItemKind::Decor: {
            const std::optional<V3> landed = snap_decor_object(app.project, drag.item_id, rx, rz, snap);
            if (!landed) return std::nullopt;
            pose.position.x = landed->x;
            pose.position.z = landed->z;
            return pose;
        }
    }
    return std::nullopt;
}

// The floor centre of the start pose.
Vec3f start_centre(const ViewDrag& drag) {
    // Built from the start pose, so this point stays fixed for the whole drag while the item
    // itself moves; the elevation and rotation modes measure against it.
    const PlanPoint c = footprint_centre(drag.start);
    return {static_cast<float>(c.x), static_cast<float>(drag.start.position.y), static_cast<float>(c.z)};
}

// Gives the pose that the drag's mode and the pointer ask for, before the room limits of
// `follow_pointer`. None means the ray gives no usable reading, and the caller then falls back to
// the start pose.
std::optional<ItemPose> dragged_pose(App& app, const View3dInput& input, const PickRay& ray) {
    ViewDrag& drag = app.view.drag;
    const double step = input.shift ? 1 : 10;
    switch (drag.mode) {
        case DragMode::Move:
            return moved_pose(app, input, ray);
        case DragMode::Elevation: {
            const Vec3f centre = start_centre(drag);
            // The pointer ray is matched with the vertical line through the start centre; the
            // parameter of the closest point on that line is a height relative to the centre, and
            // only its difference from `grab_value` counts.
            const std::optional<float> t = closest_param_on_line(centre, {0, 1, 0}, ray.origin, ray.direction);
            if (!t) return std::nullopt;
            ItemPose pose = drag.start;
            // A start height of 100, a grab value of 250 and a reading of 387 give 237, which
            // becomes 240 with the step of 10, or stays 237 with Shift. The item cannot go below
            // 0.
            double y = std::max(drag.start.position.y + (*t - drag.grab_value), 0.0);
            y = round_to(y, step);
            // Snapping comes after the rounding, so a snapped height is not forced back onto the
            // 10 mm grid.
            if (!input.alt) y = snap_elevation(app.project.cabinets, drag.kind(), drag.item_id, y, drag.start.height);
            pose.position.y = y;
            return pose;
        }
        case DragMode::Rotate: {
            const std::optional<Vec3f> hit = hit_plane(ray, drag.grab_plane_y);
            if (!hit) return std::nullopt;
            const Vec3f c = start_centre(drag);
            const double a = std::atan2(hit->z - c.z, hit->x - c.x);
            // The factor is -180/π: it converts radians to degrees and flips the sign, because
            // `atan2(z, x)` grows from +x towards +z while a positive rotation turns the item's x
            // axis towards -z. A pointer turn of -0.5 rad adds about 28.6 degrees, which gives 30
            // from a start of 0, or 29 with Shift.
            double r = drag.start.rotation_y_deg + (a - drag.grab_value) * -57.29578;
            // When the pointer crosses the seam of `atan2` the reading jumps by a full turn; 360
            // is a multiple of both steps, so the rounded angle differs only by a whole turn.
            r = wrap_degrees(round_to(r, input.shift ? 1 : 15));
            ItemPose pose = drag.start;
            pose.rotation_y_deg = r;
            const double rad = r * std::numbers::pi / 180;
            const double w = drag.start.width / 2, d = drag.start.depth / 2;
            // The stored position is a corner of the footprint, not its centre, so it has to be
            // recomputed for the centre to stay put. For a 600 × 400 item centred on (300, 200), a
            // rotation of 90 degrees puts the corner at (100, 500).
            pose.position.x = c.x - (std::cos(rad) * w + std::sin(rad) * d);
            pose.position.z = c.z + (std::sin(rad) * w - std::cos(rad) * d);
            return pose;
        }
        case DragMode::Resize: {
            const int axis = static_cast<int>(drag.handle_axis);
            const PlanPoint x = item_x_axis(drag.start.rotation_y_deg), z = item_z_axis(drag.start.rotation_y_deg);
            // The item's width, height and depth directions in the room, in the order of
            // `handle_axis` and of `sizes` below; the three must keep the same order.
            const Vec3f axes[3] = {{static_cast<float>(x.x), 0, static_cast<float>(x.z)},
                                   {0, 1, 0},
                                   {static_cast<float>(z.x), 0, static_cast<float>(z.z)}};
            const double sizes[3] = {drag.start.width, drag.start.height, drag.start.depth};
            // The centre of the dragged face of the start pose.
            double local[3] = {sizes[0] / 2, sizes[1] / 2, sizes[2] / 2};
            // Side 1 is the face at the far end of the axis, side 0 the face through the item's
            // origin; on the two other axes the point stays at mid-size.
            local[axis] = drag.handle_side == 1 ? sizes[axis] : 0;
            const Vec3f origin{static_cast<float>(drag.start.position.x), static_cast<float>(drag.start.position.y),
                               static_cast<float>(drag.start.position.z)};
            const Vec3f face = origin + static_cast<float>(local[0]) * axes[0] + static_cast<float>(local[1]) * axes[1] +
                               static_cast<float>(local[2]) * axes[2];
            const std::optional<float> t = closest_param_on_line(face, axes[axis], ray.origin, ray.direction);
            if (!t) return std::nullopt;
            double change = *t - drag.grab_value;
            // Pulling the side 0 face against the axis makes the item larger. With a width of 600,
            // a reading 53 below the grab value gives 653, rounded to 650.
            if (drag.handle_side == 0) change = -change;
            const bool cabinet = drag.kind() == ItemKind::Cabinet;
            const double size_step = input.shift ? 1 : 10;
            // Clamping before rounding keeps the size in range, because all four limits are
            // multiples of both steps.
            double size = std::clamp(sizes[axis] + change, cabinet ? 100.0 : 50.0, cabinet ? 3000.0 : 2600.0);
            size = round_to(size, size_step);
            // The size is always applied to the start pose, so the face opposite the handle is
            // computed from the same place at each frame.
            ItemPose pose = resize_from_handle(drag.start, axis, drag.handle_side, size);
            if (!input.alt && app.project.room) {
                // The limit applies only while the item now stands inside the room; one that is
                // already outside can still be resized freely.
                if (const auto current = item_pose(app.project, drag.kind(), drag.item_id);
                    current && pose_inside_room(app.project, *current)) {
                    const double* now_sizes[3] = {&current->width, &current->height, &current->depth};
                    const double now = *now_sizes[axis];
                    // Walks the size back from the requested one towards the current one until the
                    // pose fits. With a current width of 600, a request of 650 and room for 627,
                    // it tries 640 and 630 and stops at 620, or at 627 with Shift.
                    while (!pose_inside_room(app.project, pose) && std::abs(size - now) > 1e-6) {
                        // The last step lands exactly on the current size, which ends the loop
                        // even if no tried pose fits and prevents it from stepping past and back
                        // forever.
                        size = std::abs(size - now) <= size_step ? now : size + (now > size ? size_step : -size_step);
                        pose = resize_from_handle(drag.start, axis, drag.handle_side, size);
                    }
                }
            }
            return pose;
        }
    }
    return std::nullopt;
}

// What the drag's mode does not set is taken from the item as it stands
// now rather than as it stood at the press: a change made meanwhile (an
// assistant's call resizing the cabinet being moved) is not written back over.
void keep_what_the_drag_leaves(const ViewDrag& drag, const ItemPose& current, ItemPose& pose) {
    const auto keep_sizes = [&] {
        pose.width = current.width;
        pose.height = current.height;
        pose.depth = current.depth;
    };
    switch (drag.mode) {
        // The whole position, height included, belongs to a move: dropping an appliance into a
        // cabinet changes its height.
        case DragMode::Move:
            keep_sizes();
            pose.rotation_y_deg = current.rotation_y_deg;
            break;
        case DragMode::Elevation:
            keep_sizes();
            pose.rotation_y_deg = current.rotation_y_deg;
            pose.position.x = current.position.x;
            pose.position.z = current.position.z;
            break;
        // x and z stay as the drag computed them, since turning about the centre moves the corner
        // that the position stands for.
        case DragMode::Rotate:
            keep_sizes();
            pose.position.y = current.position.y;
            break;
        case DragMode::Resize: {
            // Only the size along the handle's axis is the drag's.
            const double resized[3] = {pose.width, pose.height, pose.depth};
            // Overwrites all three sizes, which is why the dragged ones were copied to `resized`
            // first. The position stays the drag's, as a resize may move the item's origin.
            keep_sizes();
            double* sizes[3] = {&pose.width, &pose.height, &pose.depth};
            // Keeps the index within the three sizes whatever number the drag holds.
            const std::size_t axis = std::min<std::size_t>(drag.handle_axis, 2);
            *sizes[axis] = resized[axis];
            pose.rotation_y_deg = current.rotation_y_deg;
            break;
        }
    }
}

// One frame of the drag: the item follows the pointer. Whether it moved.
bool follow_pointer(App& app, const View3dInput& input) {
    ViewDrag& drag = app.view.drag;
    // A drag taken in a project that another one has since replaced moves
    // nothing until it is released.
    const GestureMeeting meeting = keep_gesture_in_one_step(app, app.view.drag_step);
    if (meeting == GestureMeeting::AnotherProject) return false;
    // Nor does one whose item an assistant's call removed meanwhile, also once
    // another item takes its number: the drag would move what it never took.
    // Nor one that an assistant's undo or redo met: moved from its start
    // again, the item would undo the undo.
    if (meeting == GestureMeeting::HistoryMoved ||
        item_name(app.project, drag.kind(), drag.item_id) != std::optional(drag.item_name)) {
        // Once set, this holds for the rest of the drag: the item does not start following again
        // even if a later frame passes the tests.
        drag.stopped = true;
    }
    if (drag.stopped) return false;
    if (!input.pointer) return false;
    const PickRay ray = view3d_ray(app, input, *input.pointer);
    // When the pointer gives no pose, for instance aimed above the horizon during a move, the item
    // goes back to where it was at the press.
    ItemPose pose = dragged_pose(app, input, ray).value_or(drag.start);
    if (!input.alt && drag.kind() != ItemKind::Panel && app.project.room) {
        const std::optional<ItemPose> current = item_pose(app.project, drag.kind(), drag.item_id);
        // Only a step from inside to outside is corrected, so an item already out of the room can
        // be dragged back in. A resize has already been shortened in `dragged_pose`, and a move is
        // not altered here.
        if (current && pose_inside_room(app.project, *current) && !pose_inside_room(app.project, pose)) {
            // A rotation that would cross a wall is dropped for this frame: the item keeps its
            // last pose, position and angle together, as they depend on each other.
            if (drag.mode == DragMode::Rotate) {
                pose.position = current->position;
                pose.rotation_y_deg = current->rotation_y_deg;
            } else if (drag.mode == DragMode::Elevation) {
                // An item 720 high in a room of 2500 stops at 1780. One taller than the room would
                // get a negative height here, hence the floor at 0.
                const double ceiling = app.project.room->height - pose.height;
                if (ceiling < pose.position.y) pose.position.y = std::max(ceiling, 0.0);
            }
        }
    }
    if (const auto current = item_pose(app.project, drag.kind(), drag.item_id)) {
        view3d_input_detail::keep_what_the_drag_leaves(drag, *current, pose);
        // An unchanged pose counts as no movement, so a release without a real change commits
        // nothing in `view3d_drag_update`.
        if (*current == pose) return false;
        set_item_pose(app.project, drag.kind(), drag.item_id, pose.position, pose.rotation_y_deg, pose.width,
                      pose.height, pose.depth);
        return true;
    }
    return false;
}

}  // namespace view3d_input_detail

// The pointer is given in window coordinates and the camera wants them relative to the view's
// corner; `view3d_project` adds the same corner back.
PickRay view3d_ray(const App& app, const View3dInput& input, Vec2f pointer) {
    using namespace view3d_input_detail;
    return camera_pick_ray(app.camera, pointer.x - input.min.x, pointer.y - input.min.y, input.size.x, input.size.y);
}

std::optional<Vec2f> view3d_project(const App& app, const View3dInput& input, Vec3f point) {
    using namespace view3d_input_detail;
    const std::optional<Vec2f> p = project_to_screen(app.camera, point, input.size.x, input.size.y);
    if (!p) return std::nullopt;
    return Vec2f{input.min.x + p->x, input.min.y + p->y};
}

void view3d_drag_start(App& app, const View3dInput& input) {
    using namespace view3d_input_detail;
    // Shift with the primary button is left to `view3d_camera` as a pan, and an active brush keeps
    // the press for painting.
    if (!input.drag_started || !input.primary_down || input.shift || finishes_window_state().brush_active || !input.pointer) return;
    // The handles are tested where the button went down, not where the pointer is now: by the time
    // the drag is recognised the pointer may already have left a handle of 10 points.
    const Vec2f at = input.press.value_or(*input.pointer);
    const PickRay ray = view3d_ray(app, input, at);

    std::optional<ItemRef> target;
    DragMode mode = DragMode::Move;
    DragHandle handle;
    if (const auto selected = selected_item(app.project, app.selection, app.selected_appliance, app.selected_decor)) {
        if (const auto box = item_box(app.project, app.view.scene, selected->kind, selected->id)) {
            const HandleSet handles = item_handles(selected->kind, *box);
            // The handles of the selected item are tried before the scene, so they can be caught
            // even with another item behind them. There is no early exit: of two resize handles
            // within reach, the later one wins.
            for (const DragHandle& h : handles.resize) {
                const auto p = view3d_project(app, input, h.position);
                if (p && distance(*p, at) <= resize_grab_radius) {
                    target = selected;
                    mode = DragMode::Resize;
                    handle = h;
                }
            }
            // A resize handle takes precedence over these two. If both are within reach, the
            // rotation test runs second and replaces the elevation.
            if (!target && selected->kind != ItemKind::Panel) {
                if (const auto p = view3d_project(app, input, handles.lift_anchor);
                    p && distance({p->x, p->y + lift_offset}, at) <= lift_grab_radius) {
                    target = selected;
                    mode = DragMode::Elevation;
                }
                if (const auto p = view3d_project(app, input, rotation_handle_position(app.camera, handles));
                    p && distance(*p, at) <= rotate_grab_radius) {
                    target = selected;
                    mode = DragMode::Rotate;
                }
            }
        }
    }
    if (!target) {
        target = pick_item(app.project, app.view.scene, ray.origin, ray.direction);
        // Nothing under the press: no drag begins, and the same movement then turns the camera.
        if (!target) return;
        mode = DragMode::Move;
    }
    // The item is selected even when one of the returns below keeps the drag from starting.
    select_item(app, target->kind, target->id);
    // Refused at the press, once, rather than frame by frame: dragged, the
    // part would follow the pointer and the refresh would put it back.
    if (target->kind == ItemKind::Panel && refuse_generated_finish(app, target->id)) return;
    const std::optional<ItemPose> pose = item_pose(app.project, target->kind, target->id);
    const std::optional<ItemBox> box = item_box(app.project, app.view.scene, target->kind, target->id);
    if (!pose || !box) return;

    // Filled as a local and stored only at the end, so an early return leaves `app.view.drag`
    // untouched.
    ViewDrag drag;
    drag.item_kind = static_cast<std::int32_t>(target->kind);
    drag.item_id = target->id;
    drag.mode = mode;
    drag.start = *pose;
    drag.item_name = item_name(app.project, target->kind, target->id).value_or("");
    drag.raw_position = {pose->position.x, pose->position.z};
    // Each frame of a move or rotation meets this same plane, at the base of the item as it was at
    // the press. Only differences between hits on it are used, so grabbing the item by its top
    // causes no jump.
    drag.grab_plane_y = box->origin.y;
    const HandleSet handles = item_handles(target->kind, *box);
    switch (mode) {
        case DragMode::Move:
            drag.grab_point = hit_plane(ray, drag.grab_plane_y).value_or(handles.ring_centre);
            break;
        case DragMode::Elevation:
            // Along the same vertical that each frame of the drag reads, so
            // that the item stays where it is until the pointer moves.
            drag.grab_value =
                closest_param_on_line(start_centre(drag), {0, 1, 0}, ray.origin, ray.direction).value_or(0);
            break;
        case DragMode::Rotate:
            if (const auto hit = hit_plane(ray, drag.grab_plane_y)) {
                drag.grab_point = *hit;
                drag.grab_value = std::atan2(hit->z - handles.ring_centre.z, hit->x - handles.ring_centre.x);
            }
            break;
        case DragMode::Resize:
            drag.handle_side = static_cast<std::uint8_t>(handle.side);
            drag.handle_axis = static_cast<std::uint64_t>(handle.axis);
            for (const DragHandle& h : handles.resize) {
                if (h.side == handle.side && h.axis == handle.axis) {
                    drag.grab_value = closest_param_on_line(h.position, h.direction, ray.origin, ray.direction).value_or(0);
                }
            }
            break;
    }
    app.view.drag = drag;
    // The undo step opens and merging is broken so that the drag does not join the edit before it.
    // The slow refresh held here is released in `view3d_drag_update`, which has to run until the
    // drag ends.
    app.view.drag_step = start_gesture_step(app);
    app.history.break_merge();
    hold_slow_refresh(app, app.view);
}

bool view3d_drag_update(App& app, const View3dInput& input) {
    using namespace view3d_input_detail;
    ViewDrag& drag = app.view.drag;
    if (!drag.running()) return false;
    // A button found up without a `drag_stopped` event also ends the drag, but then the pointer is
    // no longer followed.
    const bool ends = input.drag_stopped || !input.primary_down;
    // The frame of the release moves the item too: the pointer's last
    // movement and the button's release often come in one frame, and the
    // item would stop short of the pointer by that step.
    const bool moved = (!ends || input.drag_stopped) && follow_pointer(app, input);
    // True is returned in the release frame as well, so that `view3d_camera` does not take the
    // last movement for its own.
    if (!ends) return true;
    // That last change joins the drag's undo step before the step closes.
    if (moved) commit_edit(app);
    // A negative kind marks that no drag is running; the other fields keep their old values until
    // the next press.
    drag.item_kind = -1;
    app.history.break_merge();
    release_slow_refresh(app, app.view);
    return true;
}

void view3d_camera(App& app, const View3dInput& input, bool drag_was_running) {
    using namespace view3d_input_detail;
    // The release frame still carries movement although its button is already up, hence
    // `drag_stopped` here and the `released` flags below.
    const bool moves = input.dragging || input.drag_stopped;
    if (moves && !drag_was_running && (input.drag_delta.x != 0 || input.drag_delta.y != 0)) {
        const float dx = input.drag_delta.x, dy = input.drag_delta.y;
        const bool primary = input.primary_down || input.primary_released;
        const bool secondary = input.secondary_down || input.secondary_released;
        const bool middle = input.middle_down || input.middle_released;
        if (primary && !input.shift) {
            orbit_camera(app.camera, dx, dy);
        } else if (secondary || middle || (primary && input.shift)) {
            pan_camera(app.camera, dx, dy, input.size.y);
        }
    }
    // Wheel and pinch need only the pointer over the view, so zooming works in the middle of an
    // item drag too.
    if (input.hovered) {
        zoom_camera_wheel(app.camera, input.scroll_y);
        zoom_camera_pinch(app.camera, input.zoom_factor);
    }
}

void view3d_nudge(App& app, const View3dInput& input) {
    using namespace view3d_input_detail;
    if (!input.hovered || input.keyboard_taken) return;
    const auto item = selected_item(app.project, app.selection, app.selected_appliance, app.selected_decor);
    if (!item) return;
    // Opposite keys held together cancel out.
    const int dx = int{input.right} - int{input.left};
    const int dy = int{input.down} - int{input.up};
    const int dh = int{input.page_up} - int{input.page_down};
    if (dx == 0 && dy == 0 && dh == 0 && !input.key_r) return;
    if (item->kind == ItemKind::Panel && refuse_generated_finish(app, item->id)) return;
    std::optional<ItemPose> pose = item_pose(app.project, item->kind, item->id);
    if (!pose) return;
    // Shift wins over Ctrl when both are held.
    const double step = input.shift ? 1 : input.ctrl ? 100 : 10;
    const Vec3f eye = camera_eye(app.camera);
    // The arrows follow the screen, not the room: this direction from the target to the eye picks
    // the room axis nearest to each arrow. With an eye mostly on the +z side, the right arrow
    // moves the item towards +x and the up arrow towards -z, by 10 mm each without modifiers.
    const Vec3f w = normalize_or_zero(eye - app.camera.target);
    const auto sign = [](float v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
    double ex = 0, ez = 0, fx = 0, fz = 0;
    if (std::abs(w.z) >= std::abs(w.x)) ex = sign(w.z);
    else ez = sign(-w.x);
    if (std::abs(w.z) <= std::abs(w.x)) fx = -sign(w.x);
    else fz = -sign(w.z);
    pose->position.x += step * (dx * ex - dy * fx);
    pose->position.z += step * (dx * ez - dy * fz);
    pose->position.y = std::max(pose->position.y + step * dh, 0.0);
    if (input.key_r && item->kind != ItemKind::Panel) {
        const double r1 = wrap_degrees(pose->rotation_y_deg + (input.shift ? -90 : 90));
        // Starts from the position already moved by the arrows, so both keys work in one frame,
        // and needs the old angle, so it must come before `rotation_y_deg` is replaced.
        const PlanPoint p = turned_about_centre(pose->position.x, pose->position.z, pose->width, pose->depth,
                                                pose->rotation_y_deg, r1);
        pose->position.x = p.x;
        pose->position.z = p.z;
        pose->rotation_y_deg = r1;
    }
    set_item_pose(app.project, item->kind, item->id, pose->position, pose->rotation_y_deg, pose->width, pose->height,
                  pose->depth);
}

void view3d_hover(App& app, const View3dInput& input) {
    using namespace view3d_input_detail;
    // Cleared first, so that a pointer outside the view leaves nothing for the brush and the click
    // to act on. The instance is an index into `scene.items` and holds only for that list.
    app.view.hovered_instance.reset();
    app.view.hovered_item.reset();
    if (!input.hovered || !input.pointer) return;
    const PickRay ray = view3d_ray(app, input, *input.pointer);
    if (const auto hit = pick_scene_item(app.view.scene.items, ray.origin, ray.direction)) {
        app.view.hovered_instance = hit->index;
    }
    app.view.hovered_item = pick_item(app.project, app.view.scene, ray.origin, ray.direction);
}

std::uint8_t brush_family_of_kind(std::uint8_t part_kind) {
    using namespace view3d_input_detail;
    using F = PartFamily;
    // Indexed by the part kind less 4: kinds 9 and 10 are fronts, kind 15 is a plinth. Kinds
    // outside 4 to 15 count as carcass. The table depends on the numeric order of the kinds.
    constexpr std::array<F, 12> table = {F::Back,   F::Carcass, F::Carcass, F::Carcass, F::Back,    F::Fronts,
                                         F::Fronts, F::Carcass, F::Carcass, F::Carcass, F::Carcass, F::Plinth};
    if (part_kind < 4 || part_kind - 4u >= table.size()) return static_cast<std::uint8_t>(F::Carcass);
    return static_cast<std::uint8_t>(table[part_kind - 4u]);
}

// Returns whether the brush used the click, which then must not change the selection. That is so
// even when nothing could be painted.
bool view3d_brush(App& app, const View3dInput& input) {
    using namespace view3d_input_detail;
    ViewState& view = app.view;
    FinishesWindowState& brush = finishes_window_state();
    if (brush.brush_active && input.escape) brush.brush_active = false;
    if (!(input.clicked && view.hovered_instance && brush.brush_active)) return false;
    // Runs before the test for a chosen material, so that one no longer in the library ends in the
    // message below rather than on a part.
    drop_missing_brush_material(brush, app.project.library.panels);
    if (!brush.brush_material) {
        set_status(app, translated("Pinceau : choisissez d'abord une teinte dans la fenêtre Finitions."),
                   NoticeKind::failure);
        return true;
    }
    const std::string& tint = *brush.brush_material;
    const SceneItem& mesh = view.scene.items[*view.hovered_instance];
    const std::uint32_t owner = mesh.item_id;
    // Each stroke is a step of its own, however quickly the next one follows.
    app.history.break_merge();
    // The owner's number tells its sort by range: cabinets lie below `plinth_item_base`, then come
    // plinths, panels and appliances, each as its own id plus its base. The tests rely on the
    // bases growing in that order.
    if (owner < plinth_item_base) {
        if (!find_cabinet(app.project, owner)) return true;
        app.status_line =
            apply_brush(app.project, brush, owner, static_cast<PartFamily>(brush_family_of_kind(mesh.part_kind)));
        return true;
    }
    std::optional<PartFamily> family;
    if (owner < panel_item_base) {
        for (Plinth& plinth : app.project.plinths) {
            if (plinth.id + plinth_item_base == owner) {
                plinth.material = tint;
                family = PartFamily::Plinth;
            }
        }
    } else if (owner < appliance_item_base) {
        for (SimplePanel& panel : app.project.panels) {
            if (panel.id + panel_item_base == owner) {
                panel.material = tint;
                family = PartFamily::Worktops;
            }
        }
    }
    // Items from `appliance_item_base` upwards have no family here: the click is used up, but
    // nothing is painted and the status line stays.
    if (family) app.status_line = brush_notice(*family, tint);
    return true;
}

void view3d_click(App& app, const View3dInput& input) {
    using namespace view3d_input_detail;
    ViewState& view = app.view;
    if (input.double_clicked && view.hovered_instance) {
        const SceneItem& mesh = view.scene.items[*view.hovered_instance];
        // Half the size is the mesh's middle in its own coordinates; local and then placement
        // carry it into the room.
        app.camera.target = transform_point(mesh.placement * mesh.local, 0.5f * mesh.size);
    }
    if (!input.clicked || finishes_window_state().brush_active) return;
    // Appliances and decor have no selectable parts here, so the click selects the whole item
    // through `select_item`.
    if (view.hovered_item &&
        (view.hovered_item->kind == ItemKind::Appliance || view.hovered_item->kind == ItemKind::Decor)) {
        select_item(app, view.hovered_item->kind, view.hovered_item->id);
        return;
    }
    if (view.hovered_instance) {
        const SceneItem& mesh = view.scene.items[*view.hovered_instance];
        const std::uint32_t owner = mesh.item_id;
        const std::string label = mesh.name;
        // Must be read before `app.selection` is replaced below.
        const bool same = app.selection == owner;
        // The clicked item is the selection alone: a selection of several
        // cabinets ends here, or it would come back in force with its first.
        app.multi_selection.clear();
        app.selected_zone.reset();
        app.selected_appliance.reset();
        app.selected_decor.reset();
        // Ctrl on the item already selected toggles the part and keeps the others: erasing reports
        // 0 when the part was absent, and it is then added.
        if (same && input.ctrl) {
            if (!app.selected_parts.erase(label)) app.selected_parts.insert(label);
            return;
        }
        app.selected_parts.clear();
        app.selection = owner;
        // A first plain click on an item selects the item alone and a second one its part under
        // the pointer; with Ctrl the part is taken at the first click.
        if (same || input.ctrl) app.selected_parts.insert(label);
        return;
    }
    // A click on empty space clears everything; with Ctrl held it is ignored, so a miss does not
    // lose a selection of parts.
    if (!input.ctrl) {
        clear_selection(app);
        app.selected_appliance.reset();
        app.selected_decor.reset();
    }
}

// The values are a copy to be edited. Handing them back to `apply_manipulation` with the pose they
// came from lets it find out what was changed.
std::optional<ManipulationValues> manipulation_values(const App& app, const ItemRef& item) {
    using namespace view3d_input_detail;
    const std::optional<ItemPose> pose = item_pose(app.project, item.kind, item.id);
    if (!pose) return std::nullopt;
    ManipulationValues values;
    switch (item.kind) {
        case ItemKind::Cabinet:
        case ItemKind::Panel:
            values.title = item_name_by_id(app.project, item.id);
            break;
        case ItemKind::Appliance:
            for (const Appliance& a : app.project.appliances) {
                if (a.id == item.id) {
                    values.title = a.name;
                    break;
                }
            }
            break;
        case ItemKind::Decor:
            for (const DecorObject& d : app.project.decor) {
                if (d.id == item.id) {
                    values.title = d.name;
                    break;
                }
            }
            break;
    }
    values.kind = item.kind;
    values.width = pose->width;
    values.height = pose->height;
    values.depth = pose->depth;
    values.elevation = pose->position.y;
    values.rotation = pose->rotation_y_deg;
    values.has_room = app.project.room.has_value();
    return values;
}

void apply_manipulation(App& app, const ItemRef& item, const ItemPose& before, const ManipulationValues& values) {
    using namespace view3d_input_detail;
    // An exact comparison is enough: a field nobody touched still holds the very number copied
    // from the pose.
    const auto differs = [](double a, double b) { return !(a == b); };
    const bool edited = differs(values.elevation, before.position.y) ||
                        differs(values.rotation, before.rotation_y_deg) || differs(values.width, before.width) ||
                        differs(values.height, before.height) || differs(values.depth, before.depth);
    // A finishing part the generation keeps in step would get its pose back
    // from the refresh that follows: asked only on an edit, so that the bar
    // drawn frame after frame leaves the status line alone.
    if (edited && !(item.kind == ItemKind::Panel && refuse_generated_finish(app, item.id))) {
        V3 position{before.position.x, values.elevation, before.position.z};
        if (differs(values.rotation, before.rotation_y_deg)) {
            // The turn uses the new width and depth, so when size and angle change together it is
            // the resized footprint that turns about its centre.
            const PlanPoint p = turned_about_centre(position.x, position.z, values.width, values.depth,
                                                    before.rotation_y_deg, values.rotation);
            position.x = p.x;
            position.z = p.z;
        }
        set_item_pose(app.project, item.kind, item.id, position, values.rotation, values.width, values.height,
                      values.depth);
    }
    // The requests come after the pose is written, so the wall placement and the duplicate work
    // from the edited item; the removal comes last, while the two others still need the item to
    // exist.
    if (values.requests.place_against_wall) place_against_nearest_wall(app, item.kind, item.id);
    if (values.requests.duplicate) duplicate_item(app, item.kind, item.id);
    if (values.requests.remove) delete_item(app, item.kind, item.id);
}

View3dCursor run_view3d_input(App& app, const View3dInput& input) {
    using namespace view3d_input_detail;
    view3d_drag_start(app, input);
    const bool drag_was_running = view3d_drag_update(app, input);
    view3d_camera(app, input, drag_was_running);
    view3d_nudge(app, input);
    view3d_hover(app, input);
    if (!view3d_brush(app, input)) view3d_click(app, input);
    else if (input.double_clicked) {
        // The brush took the click; the double click still centres the camera.
        View3dInput only_double = input;
        only_double.clicked = false;
        view3d_click(app, only_double);
    }
    if (app.view.drag.running()) return View3dCursor::Grabbing;
    // In the frame of a release the drag no longer runs but did at the start of the frame, so the
    // arrow shows once before the hover cursor returns.
    if (!drag_was_running && app.view.hovered_item && !finishes_window_state().brush_active) {
        return View3dCursor::Grab;
    }
    return View3dCursor::Arrow;
}

}  // namespace vq
