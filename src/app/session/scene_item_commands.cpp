/*
 * Selects, deletes, duplicates and places the items of the scene, choosing by kind. Appliances and
 * decor objects are handled here by their id, while deleting or duplicating a cabinet or panel
 * goes to the commands that act on the session's selection. Placement first finds the wall nearest
 * to the item's footprint, then sets the item against it and tells the user which wall was taken.
 */
#include "app/session/scene_item_commands.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/session/edit_commands.h"
#include "finishing/walls.h"
#include "i18n/placeholders.h"
#include "room/appliance_walls.h"
#include "room/decor_objects.h"
#include "room/room_model.h"
#include "room/wall_placement.h"

namespace vq {

void select_item(Session& session, ItemKind kind, std::uint32_t item) {
    switch (kind) {
        case ItemKind::Appliance:
        case ItemKind::Decor:
            session.selection.reset();
            session.multi_selection.clear();
            session.selected_zone.reset();
            session.selected_parts.clear();
            if (kind == ItemKind::Appliance) {
                session.selected_appliance = item;
                session.selected_decor.reset();
            } else {
                session.selected_decor = item;
                session.selected_appliance.reset();
            }
            return;
        case ItemKind::Cabinet:
        case ItemKind::Panel:
            // Another cabinet chosen ends a multiple selection, which would
            // otherwise come back in force once its first is chosen again.
            if (session.selection != item) {
                session.selected_parts.clear();
                session.selected_zone.reset();
                session.multi_selection.clear();
                session.selection = item;
            }
            // Outside the test above: even when the same cabinet is chosen again, an appliance or
            // decor object must not stay selected beside it.
            session.selected_appliance.reset();
            session.selected_decor.reset();
            return;
    }
}

void delete_item(Session& session, ItemKind kind, std::uint32_t item) {
    switch (kind) {
        case ItemKind::Appliance:
            std::erase_if(session.project.appliances, [&](const Appliance& a) { return a.id == item; });
            session.history.break_merge();
            session.selected_appliance.reset();
            return;
        case ItemKind::Decor:
            remove_decor_object(session.project, item);
            session.history.break_merge();
            session.selected_decor.reset();
            return;
        case ItemKind::Cabinet:
        case ItemKind::Panel:
            // `item` is not used for these kinds: what goes is the current selection, so the
            // caller must have selected the item first.
            delete_selected(session);
            return;
    }
}

void duplicate_item(Session& session, ItemKind kind, std::uint32_t item) {
    switch (kind) {
        case ItemKind::Appliance: {
            auto& appliances = session.project.appliances;
            const auto found =
                std::find_if(appliances.begin(), appliances.end(), [&](const Appliance& a) { return a.id == item; });
            if (found == appliances.end()) return;
            // A copy by value, since adding to the list below may move its elements and leave
            // `found` dangling.
            Appliance copy = *found;
            std::uint32_t largest = 0;
            for (const Appliance& a : appliances) largest = std::max(largest, a.id);
            // One above the largest id in use, so it cannot clash and gaps are not refilled: ids
            // 1, 2 and 5 give 6.
            copy.id = largest + 1;
            const PlanPoint x = item_x_axis(copy.rotation_y_deg);
            // The copy moves along the appliance's own width axis, whatever its rotation: for a
            // width of 600 it lands 620 further, which leaves a gap of 20.
            copy.position.x += (copy.width + 20) * x.x;
            copy.position.z += (copy.width + 20) * x.z;
            appliances.push_back(copy);
            session.selected_appliance = copy.id;
            session.history.break_merge();
            return;
        }
        case ItemKind::Decor:
            if (const auto copy = duplicate_decor_object(session.project, item)) {
                session.selected_decor = *copy;
                session.history.break_merge();
            }
            return;
        case ItemKind::Cabinet:
        case ItemKind::Panel:
            duplicate_selected(session);
            return;
    }
}

std::optional<ItemRef> selected_object(const Session& session) {
    const std::optional<ItemRef> item =
        selected_item(session.project, session.selection, session.selected_appliance, session.selected_decor);
    if (item && (item->kind == ItemKind::Appliance || item->kind == ItemKind::Decor)) return item;
    return std::nullopt;
}

std::optional<std::uint16_t> nearest_wall(const Project& project, ItemKind kind, std::uint32_t item) {
    if (!project.room) return std::nullopt;
    const std::optional<ItemPose> pose = item_pose(project, kind, item);
    if (!pose) return std::nullopt;
    const Room& room = *project.room;
    // An outline of fewer than three points encloses nothing; the room then counts as having four
    // walls.
    const std::size_t walls = room.outline.size() < 3 ? 4 : room.outline.size();
    const PlanPoint c = footprint_centre(*pose);
    std::optional<std::uint16_t> best;
    double best_distance = 0;
    for (std::size_t k = 0; k < walls; ++k) {
        const auto wall = static_cast<std::uint16_t>(k);
        const WallFrame f = wall_frame(room, wall);
        const double length = wall_length(room, wall);
        const double a = (c.x - f.start.x) * f.direction.x + (c.z - f.start.z) * f.direction.z;
        const double b = (c.x - f.start.x) * f.normal.x + (c.z - f.start.z) * f.normal.z;
        // What the centre lacks to stand level with the wall: 0 between its ends, else the way
        // back to the nearer end. For a wall of 4000, a centre at a = 4300 and b = 400 gives -300,
        // hence a distance of 500, so the wall counts as a segment and not as an endless line.
        const double along = std::min(std::max(a, 0.0), length) - a;
        const double distance = std::sqrt(b * b + along * along);
        // Strictly less, so between walls at equal distance the one with the lowest index is kept.
        if (!best || distance < best_distance) {
            best = wall;
            best_distance = distance;
        }
    }
    return best;
}

void place_against_nearest_wall(Session& session, ItemKind kind, std::uint32_t item) {
    const std::optional<std::uint16_t> wall = nearest_wall(session.project, kind, item);
    if (!wall) return;
    Project& project = session.project;
    // A wall was found, so the project has a room and the item has a pose; the dereferences here
    // and in the decor case rely on that early return.
    const Room& room = *project.room;
    switch (kind) {
        case ItemKind::Cabinet:
            place_cabinet_against_wall(project, item, *wall);
            break;
        case ItemKind::Appliance:
            place_appliance_against_wall(project, item, *wall);
            break;
        case ItemKind::Decor: {
            const auto object = std::find_if(project.decor.begin(), project.decor.end(),
                                             [&](const DecorObject& d) { return d.id == item; });
            const ItemPose pose = *item_pose(project, kind, item);
            const WallFrame f = wall_frame(room, *wall);
            const double length = wall_length(room, *wall);
            // Turns the object to face along the wall's normal: a normal of (0, 1) in x and z
            // gives 0°, (1, 0) gives 90°, and (-1, 0) gives -90°, brought to 270° by the next
            // line.
            double rotation = std::atan2(f.normal.x, f.normal.z) * 180 / std::numbers::pi;
            if (rotation < 0) rotation += 360;
            // A tiny negative angle from rounding has just become almost 360; it is brought back
            // to 0. Other angles are rounded to six decimals.
            if (std::abs(rotation - 360) < 1e-6) rotation = 0;
            else rotation = std::round(rotation * 1e6) / 1e6;
            // Keeps the object's place along the wall, held back so that its width fits: at 3700
            // on a wall of 4000, a width of 600 gives 3400. When the object is wider than the
            // wall, the upper bound is raised to 0, because `std::clamp` needs bounds in order,
            // and it starts at the wall's start.
            const double t = std::clamp((object->position.x - f.start.x) * f.direction.x +
                                            (object->position.z - f.start.z) * f.direction.z,
                                        0.0, std::max(length - pose.width, 0.0));
            object->rotation_y_deg = rotation;
            object->position.x = f.start.x + t * f.direction.x;
            object->position.z = f.start.z + t * f.direction.z;
            break;
        }
        case ItemKind::Panel:
            // Leaves without the notice below, since a panel is not moved.
            return;
    }
    notify(session, translate_and_fill("Plaqué contre : {}", {wall_display_name(room.outline.size(), *wall)}));
}

}  // namespace vq
