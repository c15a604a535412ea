/*
 * Applies pointer movement to the project one frame at a time. Objects that snap keep a second,
 * unsnapped position owned by the caller, which must live for the whole drag and be empty when a
 * new one starts. Openings, obstacles, corners and walls are instead computed from the pointer's
 * absolute place. Corner and wall frames write the outline without checking it, so the release has
 * to go through finish_outline_drag, which stores the outline or puts the earlier room back.
 */
#include "app/ui/plan_drags.h"

#include <algorithm>
#include <cmath>

#include "app/ui/plan_view.h"
#include "error.h"
#include "finishing/walls.h"
#include "i18n/translate.h"
#include "model/project.h"
#include "room/appliance_moves.h"
#include "room/decor_snapping.h"
#include "room/room_arc.h"
#include "room/room_edits.h"
#include "room/room_model.h"
#include "room/wall_placement.h"
#include "app/ui/ui_text.h"

namespace vq {

namespace plan_drags_detail {

// Gives the first match or null. The pointer refers into the vector, so it is good only until the
// vector is reallocated or reordered.
template <class T>
T* find_by_id(std::vector<T>& items, std::uint32_t id) {
    const auto it = std::find_if(items.begin(), items.end(), [id](const T& item) { return item.id == id; });
    return it == items.end() ? nullptr : &*it;
}

bool finite(PlanPoint p) { return std::isfinite(p.x) && std::isfinite(p.z); }

// The unsnapped position moved by this frame's movement; it starts at the
// object's own place.
PlanPoint advance(std::optional<PlanPoint>& unsnapped, const V3& position, PlanPoint movement) {
    // Movement adds up on the raw position, not on the snapped one. If an object is held at 100 by
    // snapping and the pointer moves 5 per frame, the raw value still goes 105, 110, 115 until it
    // leaves the snap range; starting from the object each time, it would stay stuck at 100.
    const PlanPoint base = unsnapped.value_or(PlanPoint{position.x, position.z});
    unsnapped = PlanPoint{base.x + movement.x, base.z + movement.z};
    return *unsnapped;
}


// An opening or an obstacle slid along its own wall.
template <class Element>
void slide_along_wall(const Room& room, std::vector<Element>& elements, std::size_t index, double grab,
                      PlanPoint pointer) {
    // An index past the end or a non-finite pointer leaves the element where it was.
    if (!finite(pointer) || index >= elements.size()) return;
    Element& element = elements[index];
    const double along = distance_along_wall(room, element.wall, pointer.x, pointer.z);
    element.offset = slid_offset(along, grab, element.width, wall_length(room, element.wall));
}

}  // namespace plan_drags_detail

void drag_cabinet_frame(Project& project, std::uint32_t id, std::optional<PlanPoint>& unsnapped, PlanPoint movement,
                        bool alt) {
    Cabinet* cabinet = plan_drags_detail::find_by_id(project.cabinets, id);
    if (!cabinet) return;
    const PlanPoint raw = plan_drags_detail::advance(unsnapped, cabinet->placement.position, movement);
    const std::optional<V3> landed = drag_cabinet(project, id, raw.x, raw.z, !alt, !alt, cabinet_snap_distance);
    // Without a landing place the cabinet stays put, but the raw position has already moved on, so
    // a later frame can still land further along.
    if (!landed) return;
    // Found anew after the call, so the write does not rely on the earlier pointer still being
    // valid.
    if (Cabinet* again = plan_drags_detail::find_by_id(project.cabinets, id)) again->placement.position = *landed;
}

std::optional<NicheDrop> drag_appliance_frame(Project& project, std::span<const CabinetBuild> builds,
                                              std::uint32_t id, std::optional<PlanPoint>& unsnapped,
                                              PlanPoint movement, bool alt) {
    Appliance* appliance = plan_drags_detail::find_by_id(project.appliances, id);
    if (!appliance) return std::nullopt;
    const PlanPoint raw = plan_drags_detail::advance(unsnapped, appliance->position, movement);
    std::optional<NicheDrop> preview;
    // The preview is worked out before the new position is written below, from the same raw point
    // as the move.
    if (!alt) preview = drop_appliance_into_cabinet(project, builds, id, raw.x, raw.z);
    if (const std::optional<V3> landed = move_appliance(project, builds, id, raw.x, raw.z, !alt)) {
        if (Appliance* again = plan_drags_detail::find_by_id(project.appliances, id)) again->position = *landed;
    }
    return preview;
}

void drag_decor_frame(Project& project, std::uint32_t id, std::optional<PlanPoint>& unsnapped, PlanPoint movement,
                      bool alt) {
    DecorObject* object = plan_drags_detail::find_by_id(project.decor, id);
    if (!object) return;
    const PlanPoint raw = plan_drags_detail::advance(unsnapped, object->position, movement);
    if (const std::optional<V3> landed = snap_decor_object(project, id, raw.x, raw.z, !alt)) {
        if (DecorObject* again = plan_drags_detail::find_by_id(project.decor, id)) again->position = *landed;
    }
}

double slid_offset(double along, double grab, double width, double wall_length) {
    // Example: along 1234, grab 200, width 800 on a wall of 3000 gives 1034, rounded to 1030,
    // within the limit of 2200.
    const double offset = round_to_step(along - grab, 10);
    // The clamp follows the rounding, so an element pushed against the wall's end sits exactly
    // there, even off the 10 mm grid. The inner max keeps the upper bound from falling below 0
    // when the element is wider than the wall, which std::clamp does not allow.
    return std::clamp(offset, 0.0, std::max(wall_length - width, 0.0));
}

void drag_opening_frame(Project& project, std::size_t index, double grab, PlanPoint pointer) {
    if (project.room) plan_drags_detail::slide_along_wall(*project.room, project.room->openings, index, grab, pointer);
}

void drag_obstacle_frame(Project& project, std::size_t index, double grab, PlanPoint pointer) {
    if (project.room) plan_drags_detail::slide_along_wall(*project.room, project.room->obstacles, index, grab, pointer);
}

void drag_corner_frame(Project& project, const Room& before, std::size_t corner, PlanPoint pointer, double align,
                       bool alt) {
    if (!plan_drags_detail::finite(pointer)) return;
    PlanPoint target = pointer;
    if (!alt) {
        // Rounding comes before the alignment, so a neighbour's exact coordinate wins over the
        // grid. With a neighbour at x = 1003 and align 15, a pointer at 1012 rounds to 1010 and
        // then lands on 1003.
        target = {round_to_step(pointer.x, 10), round_to_step(pointer.z, 10)};
        const std::vector<PlanPoint> points = room_outline_points(before);
        const std::size_t n = points.size();
        if (n > 0 && corner < n) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at
            // corner 0. x and z are tested separately, so the corner can take x from one neighbour
            // and z from the other, which makes a right angle.
            for (const PlanPoint neighbour : {points[(corner + n - 1) % n], points[(corner + 1) % n]}) {
                if (std::fabs(target.x - neighbour.x) <= align) target.x = neighbour.x;
                if (std::fabs(target.z - neighbour.z) <= align) target.z = neighbour.z;
            }
        }
    }
    if (!project.room) return;
    std::vector<PlanPoint> outline = room_outline_points(*project.room);
    if (corner >= outline.size()) return;
    outline[corner] = target;
    project.room->outline = std::move(outline);
}

void drag_wall_frame(Project& project, const PlanDrag::Wall& drag, PlanPoint pointer, bool alt) {
    const std::size_t n = drag.outline.size();
    if (!plan_drags_detail::finite(pointer) || n < 3 || drag.wall >= n) return;
    const PlanPoint a = drag.outline[drag.wall];
    const PlanPoint b = drag.outline[(drag.wall + 1) % n];
    const PlanPoint d{b.x - a.x, b.z - a.z};
    // The floor avoids a division by zero when both corners coincide; the direction is then zero
    // and the wall does not move.
    const double length = std::max(std::hypot(d.x, d.z), 1e-9);
    const PlanPoint m{-d.z / length, d.x / length};
    // The travel since the press is projected on the wall's unit normal, so movement along the
    // wall has no effect. For a wall from (0, 0) to (4000, 0) the normal is (0, 1); a pointer 237
    // further in z gives 237, rounded to 240.
    double shift = (pointer.x - drag.press.x) * m.x + (pointer.z - drag.press.z) * m.z;
    if (!alt) shift = round_to_step(shift, 10);
    // Starts from the corners at the press each frame, because the shift is the whole travel and
    // would add up if applied to the current outline.
    std::vector<PlanPoint> outline = drag.outline;
    outline[drag.wall] = {a.x + shift * m.x, a.z + shift * m.z};
    outline[(drag.wall + 1) % n] = {b.x + shift * m.x, b.z + shift * m.z};
    if (project.room) project.room->outline = std::move(outline);
}

void drag_bulge_frame(Project& project, const Room& before, std::uint16_t wall, PlanPoint pointer,
                      double straight_within, bool alt) {
    if (!plan_drags_detail::finite(pointer)) return;
    const WallFrameAndLength frame = wall_frame_and_length(before, wall);
    // The sign is turned: a pointer on the side opposite to the frame's normal gives a positive
    // bulge.
    double bulge = -((pointer.x - frame.frame.start.x) * frame.frame.normal.x +
                     (pointer.z - frame.frame.start.z) * frame.frame.normal.z);
    if (!alt) bulge = round_to_step(bulge, 10);
    // This also applies with Alt, so a wall can be made exactly straight again without the grid.
    if (std::fabs(bulge) < straight_within) bulge = 0;
    // An arc as high as half its chord is a semicircle, so the bend stops there, rounded down to a
    // whole millimetre: 1252 for a wall of 2505.
    const double limit = std::floor(frame.length / 2);
    bulge = std::clamp(bulge, -limit, limit);
    // A bend the room refuses (an arc that would cross another wall) is not shown.
    if (project.room) (void)set_wall_bulge(*project.room, wall, bulge);
}

std::optional<std::string> finish_outline_drag(Project& project, const Room& at_press) {
    const std::vector<PlanPoint> points =
        project.room ? room_outline_points(*project.room) : std::vector<PlanPoint>{};
    const Result<void> stored = set_project_room_outline(project, points, OutlinePoints::RoomWalls);
    if (stored) return std::nullopt;
    // A crossing or too small outline is never left in the project.
    if (project.room) project.room = at_press;
    return error_message(stored.error(), current_language());
}

bool add_corner_on_wall(Project& project, const Room& before, std::uint16_t wall, PlanPoint pointer) {
    if (!plan_drags_detail::finite(pointer)) return false;
    // The distance is measured on the room given as before, while the split is made in the
    // project, so the wall number must mean the same wall in both.
    const double along = round_to_step(distance_along_wall(before, wall, pointer.x, pointer.z), 10);
    return split_wall(project, wall, along);
}

std::optional<std::string> delete_room_corner(Project& project, std::size_t corner) {
    if (!project.room) return ui_text("Aucune pièce définie.");
    // A full copy, since the walls are merged in place before the outline is checked and a refusal
    // must undo both.
    const Room kept = *project.room;
    Room& room = *project.room;
    std::vector<PlanPoint> points = room_outline_points(room);
    const std::size_t n = points.size();
    // An unknown corner changes nothing and gives no message, so the caller cannot tell it from a
    // success.
    if (corner >= n) return std::nullopt;
    if (n <= 3) return ui_text("Une pièce garde au moins trois murs.");
    // Measured before the merge, while the wall leading to the corner still exists. For corner 0
    // of 5 that is wall 4.
    const double prev_length = wall_length(room, static_cast<std::uint16_t>((corner + n - 1) % n));
    merge_walls_at_corner(room, corner, n, prev_length);
    points.erase(points.begin() + static_cast<long>(corner));
    room.outline = points;
    const Result<void> stored = set_project_room_outline(project, points, OutlinePoints::RoomWalls);
    if (stored) return std::nullopt;
    project.room = kept;
    return error_message(stored.error(), current_language());
}

void nudge_cabinet(Project& project, std::uint32_t id, int dx, int dz, bool shift) {
    if (dx == 0 && dz == 0) return;
    Cabinet* cabinet = plan_drags_detail::find_by_id(project.cabinets, id);
    if (!cabinet) return;
    const double step = shift ? 1.0 : 10.0;
    // Added to the current position without snapping or rounding: a cabinet at 1003 goes to 1013,
    // not to 1010.
    cabinet->placement.position.x += dx * step;
    cabinet->placement.position.z += dz * step;
}

}  // namespace vq
