#pragma once
// The room window, "Implantation — pièce à aménager": while the project has
// no room it offers to create one (a shape of the gallery, the walls drawn by
// hand, or a furnished template); once it has one, the room form beside the
// top plan.

#include <optional>

namespace vq {

struct App;
struct Room;
enum class RoomShape : std::uint8_t;

// The window, drawn while `room_window_open` is set; its close button clears it.
void show_room_window(App& app);

// The window's body for one frame.
void room_window(App& app);

// The room a gallery tile creates: the kitchen template without openings,
// made a 4200 × 3400 rectangle, then given the shape (a refusal leaves the
// rectangle).
Room room_created_with_shape(RoomShape shape);

// Creates the project's room from a shape, or from template `room_template`
// with its openings, and aims the 3-D view at it.
void create_room_with_shape(App& app, RoomShape shape);
void create_room_from_template(App& app, int room_template);
// The kitchen template without openings, walls then traced by hand.
void create_room_to_trace(App& app);

}  // namespace vq
