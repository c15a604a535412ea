#pragma once
// The edits of the decor object editor that are more than writing a field:
// the height typed for an object, the colours and surfaces of its model's
// parts, and its three actions (against the nearest wall, duplicate,
// delete), carried out after the editor is drawn.

#include <cstdint>
#include <optional>
#include <span>

#include "app/session/session.h"
#include "model/decor.h"

namespace vq {

// The scale that gives the object the new height, its proportions kept;
// the scale unchanged when the current height is not above 0.
double decor_scale_for_height(double scale, double current_height, double new_height);

struct DecorPartEdit {
    std::size_t part = 0;  // in the model's part list
    Rgb color;
    DecorSurface surface = DecorSurface::Matte;
};

// Applies the edits to the model's mesh: a new mesh when there is any, so
// that the undo snapshots sharing the old one keep their look. Every object
// of the model shows the change.
void apply_decor_part_edits(Project& project, std::uint32_t model_id, std::span<const DecorPartEdit> edits);

// Turns the object along the wall nearest to the centre of its footprint and
// sets its back on that wall at its place along it, its height kept; gives
// the wall, or none without a room or without the object.
std::optional<std::uint16_t> push_decor_against_wall(Project& project, std::uint32_t object_id);

struct DecorActions {
    bool push = false;
    bool duplicate = false;
    bool remove = false;
};

// In this order: against the wall (with the notice "Plaqué contre : {}"),
// duplicate (the copy selected, a step of its own), delete (with the models
// no object shows any more; the selection cleared, a step of its own).
void apply_decor_actions(Session& session, std::uint32_t object_id, const DecorActions& actions);

}  // namespace vq
