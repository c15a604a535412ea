#pragma once
// The gallery of room shapes: seven ready-made floor plans computed from the
// room's width and depth, the shape a room has now, and the small clickable
// drawing of a shape offered in the room window and the room form.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "error.h"
#include "geom/point.h"

namespace vq {

struct Room;

enum class RoomShape : std::uint8_t { Rectangle, LShape, CutCorner, Recess, TShape, UShape, CurvedWall };
inline constexpr int room_shape_count = 7;

// "Rectangle", "En L"…, translated.
std::string room_shape_label(RoomShape shape);

// The corners of the shape for a width × depth room, wall 0 along +x from (0, 0).
std::vector<PlanPoint> room_shape_outline(RoomShape shape, double width, double depth);

// Gives the room the shape's outline (sized from its width and depth) and
// bends the back wall of the rounded shape, straightening the others. The
// shift the outline took, or the refusal.
Result<PlanPoint> apply_room_shape(Room& room, RoomShape shape);

// The shape the room has now, if it is one of the gallery's.
std::optional<RoomShape> current_room_shape(const Room& room);

// The thumbnail, 54 × 44 points; whether it was clicked.
bool room_shape_thumbnail(RoomShape shape, bool selected);

}  // namespace vq
