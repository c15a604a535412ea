#pragma once
// Reading the room and its walls, openings, obstacles, ceiling zones and roof
// slopes from JSON.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/room.h"

namespace vq {

// The project's `room`: null gives no room; a `Room` in object or array form.
JsonResult<std::optional<Room>> room_from_value(nlohmann::json&& value);

// The room's lists, each element in object or array form.
JsonResult<std::vector<Opening>> openings_from_value(nlohmann::json&& value);
JsonResult<std::vector<Obstacle>> obstacles_from_value(nlohmann::json&& value);
JsonResult<std::vector<WallSpec>> wall_specs_from_value(nlohmann::json&& value);
JsonResult<std::vector<CeilingZone>> ceiling_zones_from_value(nlohmann::json&& value);
JsonResult<std::vector<RoofSlope>> roof_slopes_from_value(nlohmann::json&& value);
// The room's `wall_colors`: each entry null (none) or a colour.
JsonResult<std::vector<std::optional<Rgb>>> f32_triples_from_value(nlohmann::json&& value);

// A wall reference: "North", "East", "South", "West" for walls 0 to 3, a
// decimal text ("+2", "0002") or an integer, up to 65535.
JsonResult<std::uint16_t> wall_index_from_value(nlohmann::json&& value);

JsonResult<OpeningKind> opening_kind_from_value(nlohmann::json&& value);
JsonResult<ObstacleKind> obstacle_kind_from_value(nlohmann::json&& value);
JsonResult<FloorKind> floor_kind_from_value(nlohmann::json&& value);
JsonResult<WallMaterial> wall_material_from_value(nlohmann::json&& value);

// The outline's points, each the pair [x, z].
JsonResult<std::vector<PlanPoint>> point_pairs_from_value(nlohmann::json&& value);

// The room as a JSON value, keys in byte order: `openings`, `wall_colors` and
// `obstacles` always written, `outline`, `wall_specs`, `ceiling_zones` and
// `roof_slopes` left out when empty, walls 0 to 3 named "North" to "West".
nlohmann::json room_to_value(const Room& room);
nlohmann::json ceiling_zones_to_value(const std::vector<CeilingZone>& zones);
nlohmann::json roof_slopes_to_value(const std::vector<RoofSlope>& slopes);

// The kind of an opening by the name it is written with: "Door", "Window" or "Passage".
std::string_view opening_kind_text(OpeningKind kind);

}  // namespace vq

namespace vq::json {

// The reader of every `wall` key: fails with "mur inconnu : <text>" for a text
// that names no wall, and with "data did not match any variant of untagged
// enum Raw" for any other value that is not an integer up to 65535.
bool read_wall_index(ValueIn& in, std::uint16_t& out);

bool read_value(ValueIn& in, OpeningKind& out);
bool read_value(ValueIn& in, ObstacleKind& out);
bool read_value(ValueIn& in, FloorKind& out);
bool read_value(ValueIn& in, WallMaterial& out);
bool read_value(ValueIn& in, Opening& out);
bool read_value(ValueIn& in, Obstacle& out);
bool read_value(ValueIn& in, WallSpec& out);
bool read_value(ValueIn& in, CeilingZone& out);
bool read_value(ValueIn& in, RoofSlope& out);
bool read_value(ValueIn& in, Room& out);

// A wall reference: "North", "East", "South", "West" for walls 0 to 3, the integer above.
void write_wall_index(JsonOut& out, std::uint16_t wall);

void write_value(JsonOut& out, OpeningKind in);
void write_value(JsonOut& out, ObstacleKind in);
void write_value(JsonOut& out, FloorKind in);
void write_value(JsonOut& out, WallMaterial in);
void write_value(JsonOut& out, const Opening& in);
void write_value(JsonOut& out, const Obstacle& in);
void write_value(JsonOut& out, const WallSpec& in);
void write_value(JsonOut& out, const CeilingZone& in);
void write_value(JsonOut& out, const RoofSlope& in);
void write_value(JsonOut& out, const Room& in);

}  // namespace vq::json
