#pragma once
// The room as a model: rooms made from the four templates, the replacement of
// the outline with its checks, the floor area, the wall numbering and the
// display names of walls.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "error.h"
#include "finishing/walls.h"
#include "model/common.h"
#include "model/room.h"

namespace vq {

// The rooms a new project can start from; the MCP tools name them "kitchen",
// "studio", "bedroom" and "garage", in this order.
enum class RoomTemplate : std::uint8_t { Kitchen, Studio, Bedroom, Garage };

inline constexpr int room_template_count = 4;

Room room_from_template(RoomTemplate room_template);
// The template's label in the current language ("Cuisine 3,6 × 3,0 m"…).
std::string_view room_template_label(RoomTemplate room_template);
// The template named by its keyword (exact, lower case); none otherwise.
std::optional<RoomTemplate> parse_room_template(std::string_view keyword);

// Whether the closed outline is a simple polygon: three points at least, an
// area of 1e-9 at least, no edge of zero length, no two edges that are not
// neighbours crossing each other (touching does not count).
bool polygon_is_simple(std::span<const PlanPoint> outline);

// What the points of a new outline stand for. `RoomWalls`: the room's own
// corners, in order, some of them moved (a corner or a wall dragged, a
// wall's length typed): a corner dropped takes its wall out and what stands
// on the walls follows them, also when the outline is turned round. `New`:
// an outline of its own (traced, a shape, an assistant's), sharing no wall
// with the former one: the doors, windows and obstacles keep their wall
// numbers, brought within the new walls.
enum class OutlinePoints : std::uint8_t { New, RoomWalls };

// Replaces the room's outline by the cleaned points, brought to positive
// area and moved so that their box starts at (0, 0); four points that make
// that box fold back into a width × depth rectangle. Gives the shift applied
// to the points; on failure the room is untouched.
Result<PlanPoint> set_room_outline(Room& room, std::span<const PlanPoint> points,
                                   OutlinePoints kind = OutlinePoints::New);

// Merges the two walls that meet at `corner` of an outline of `wall_count`
// walls into one straight wall starting at the previous corner, before the
// corner leaves the outline: the doors, windows, obstacles and roof slopes
// of the walls behind it follow their wall, those of the removed wall move
// `previous_length` further along the merged one; the removed wall's colour
// and spec go.
void merge_walls_at_corner(Room& room, std::size_t corner, std::size_t wall_count, double previous_length);

// The floor area in m², curved walls' segments included.
double room_floor_area(const Room& room);

// "Mur nord (fond)"… for the four walls of a rectangle room, "Mur 3" otherwise;
// translated.
std::string wall_display_name(std::size_t outline_points, std::uint16_t wall);

// 0 to n − 1, n the wall count (4 for fewer than three outline points).
std::vector<std::uint16_t> wall_indices(std::size_t outline_points);

// The wall count of the room.
std::size_t room_wall_count(const Room& room);

struct WallFrameAndLength {
    WallFrame frame;
    double length = 0;

    bool operator==(const WallFrameAndLength&) const = default;
};
WallFrameAndLength wall_frame_and_length(const Room& room, std::uint16_t wall);

// The thickness of the wall used by the geometry: its own or the room's, at least 10 mm.
double wall_thickness_at(const Room& room, std::uint16_t wall);

// The colour of the wall: its own entry of `wall_colors`, else `wall_color`.
Rgb wall_color_at(const Room& room, std::uint16_t wall);

}  // namespace vq
