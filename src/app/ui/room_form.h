#pragma once
// The room form beside the top plan: the room's shape and dimensions, the
// walls one by one, colours, floor and ceiling, sloping and lowered
// ceilings, openings and obstacles, and the room-wide commands. The form
// edits a copy of the room and writes it back at its end; the edits that
// change more than the room are carried out after that write-back.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/ui/room_shapes.h"
#include "error.h"
#include "geom/point.h"
#include "model/room.h"

namespace vq {

struct App;
struct Project;
struct Session;
struct PlanState;

// The narrowest the form can be with every label and field whole, in the
// language shown.
float room_form_minimum_width();

// What one frame of the form asks for.
struct RoomFormState {
    Room before;
    Room edited;
    std::optional<RoomShape> shape_choice;
    bool delete_room = false;
    bool frame_room = false;
    std::optional<std::pair<std::uint16_t, double>> wall_length_edit;  // wall, new inner length
    std::optional<std::size_t> slope_to_remove;
    std::optional<std::size_t> zone_to_remove;
    std::optional<std::size_t> opening_to_remove;
    std::optional<std::size_t> obstacle_to_remove;
};

// An obstacle of that kind on the wall, 200 mm from its start, with the
// kind's usual size (pillars and boxings as high as the room, a beam under
// the ceiling).
Obstacle new_obstacle(ObstacleKind kind, std::uint16_t wall, double room_height);

// Moves the cabinets, free panels, appliances and decor objects by the
// shift a new outline took, so that they keep their place against the walls.
void shift_room_furniture(Project& project, PlanPoint shift);

// A wall given a new inner length: a rectangle room takes it as its width
// (even walls) or depth (odd walls), at least 500 mm; an outline room moves
// the wall's end corner, and the following corners joined to it by sides
// nearly square to the wall, then checks the outline. The shift the outline
// took, or the refusal (the room then unchanged).
Result<PlanPoint> set_wall_inner_length(Room& room, std::uint16_t wall, double length);

// The pitch that joins the slope's knee to its ridge (the ceiling height
// when it has none) across the room, or across half of it when another
// slope rises from the facing wall; rounded to a tenth of a degree. None
// when the ridge is not above the knee or the wall is not the room's.
std::optional<double> slope_angle_from_ridge(const Room& room, std::size_t slope);

// Carries out what the frame asked: deletion, the edited copy, the shape,
// the typed wall length, the framing; refusals are notified.
void commit_room_form(Session& session, RoomFormState& form);

// "{} m² · {} murs" of the wall-drawing row.
std::string room_area_and_walls(const Room& room);

// "✏ Dessiner les murs", which starts or stops tracing with no corner, and
// the room's area and wall count.
void wall_drawing_row(PlanState& plan, const Room& room);

// The form, for the open project's room; nothing without one.
void room_form(App& app);

}  // namespace vq
