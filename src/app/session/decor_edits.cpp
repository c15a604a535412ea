/*
 * Turns the decor editor's requests into changes of the project, looking up models and objects by
 * id and leaving the project as it is when the id is not found. Part edits replace a model's
 * shared mesh, while the push rewrites one object's rotation and its x and z. The action runner
 * chains push, duplicate and delete on the same object id, then updates the selection and the undo
 * merging.
 */
#include "app/session/decor_edits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "finishing/walls.h"
#include "i18n/placeholders.h"
#include "room/decor_objects.h"
#include "room/room_model.h"

namespace vq {

double decor_scale_for_height(double scale, double current_height, double new_height) {
    // Written as a negation so that a NaN height is turned away along with zero and negative ones.
    if (!(current_height > 0)) return scale;
    // A scale of 2 at height 500 becomes 3 for a height of 750.
    return scale * new_height / current_height;
}

void apply_decor_part_edits(Project& project, std::uint32_t model_id, std::span<const DecorPartEdit> edits) {
    if (edits.empty()) return;
    const auto model = std::find_if(project.decor_models.begin(), project.decor_models.end(),
                                    [&](const DecorModel& m) { return m.id == model_id; });
    if (model == project.decor_models.end() || !model->mesh) return;
    auto mesh = std::make_shared<DecorMesh>(*model->mesh);
    for (const DecorPartEdit& edit : edits) {
        // A part number past the end is skipped alone; the other edits still apply.
        if (edit.part >= mesh->parts.size()) continue;
        mesh->parts[edit.part].color = edit.color;
        mesh->parts[edit.part].surface = edit.surface;
    }
    model->mesh = std::move(mesh);
}

std::optional<std::uint16_t> push_decor_against_wall(Project& project, std::uint32_t object_id) {
    if (!project.room) return std::nullopt;
    const auto object = std::find_if(project.decor.begin(), project.decor.end(),
                                     [&](const DecorObject& o) { return o.id == object_id; });
    if (object == project.decor.end()) return std::nullopt;
    const V3 size = decor_model_size(project.decor_models, object->model, object->scale);
    const double turn = object->rotation_y_deg * std::numbers::pi / 180;
    // The position is a corner of the footprint, so the centre lies half the width along (cos,
    // -sin) plus half the depth along (sin, cos). At 90° a 600 by 400 footprint has its centre at
    // +200 in x and -300 in z.
    const PlanPoint centre{object->position.x + std::cos(turn) * size.x / 2 + std::sin(turn) * size.z / 2,
                           object->position.z - std::sin(turn) * size.x / 2 + std::cos(turn) * size.z / 2};
    const Room& room = *project.room;
    std::optional<std::uint16_t> nearest;
    double best = std::numeric_limits<double>::infinity();
    double along_best = 0;
    for (const std::uint16_t wall : wall_indices(room.outline.size())) {
        const WallFrameAndLength frame = wall_frame_and_length(room, wall);
        const double along = (centre.x - frame.frame.start.x) * frame.frame.direction.x +
                             (centre.z - frame.frame.start.z) * frame.frame.direction.z;
        // Distance is measured to the wall segment, not its endless line: at 3500 along a 3000
        // wall, it is taken to the end at 3000.
        const double clamped = std::clamp(along, 0.0, frame.length);
        const double dx = frame.frame.start.x + frame.frame.direction.x * clamped - centre.x;
        const double dz = frame.frame.start.z + frame.frame.direction.z * clamped - centre.z;
        const double distance = std::hypot(dx, dz);
        // The strict comparison keeps the first wall on a tie.
        if (distance < best) {
            best = distance;
            nearest = wall;
            along_best = along;
        }
    }
    if (!nearest) return std::nullopt;
    const WallFrame frame = wall_frame(room, *nearest);
    // The object's width runs along the wall and its depth into the room.
    object->rotation_y_deg = std::atan2(-frame.direction.z, frame.direction.x) * 180 / std::numbers::pi;
    // A centre 1000 along the wall with a width of 600 starts at 700, so the centre keeps its
    // place along the wall.
    const double start = along_best - size.x / 2;
    object->position.x = frame.start.x + frame.direction.x * start;
    object->position.z = frame.start.z + frame.direction.z * start;
    return nearest;
}

void apply_decor_actions(Session& session, std::uint32_t object_id, const DecorActions& actions) {
    if (actions.push) {
        if (const auto wall = push_decor_against_wall(session.project, object_id)) {
            // The room can be dereferenced here because a wall is only returned when the project
            // has one.
            notify(session, translate_and_fill("Plaqué contre : {}",
                                               {wall_display_name(session.project.room->outline.size(), *wall)}));
        }
    }
    if (actions.duplicate) {
        if (const auto copy = duplicate_decor_object(session.project, object_id)) {
            session.selected_decor = *copy;
            session.history.break_merge();
        }
    }
    // Runs last because the steps above need the object; after a duplicate in the same call, the
    // copy's selection is cleared too.
    if (actions.remove) {
        remove_decor_object(session.project, object_id);
        session.selected_decor.reset();
        session.history.break_merge();
    }
}

}  // namespace vq
