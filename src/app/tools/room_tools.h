#pragma once
// The room tools: the room created, replaced, edited or removed (`set_room`),
// read (`get_room`), its openings and obstacles added and removed, the
// cabinets placed against one of its walls (`place_in_room`), and the room's
// description that these replies share: walls numbered as every `wall`
// argument expects them, with the rotation of a cabinet backed against each.

#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
struct Room;
}  // namespace vq

namespace vq::mcp {

// The room as the assistant's map: walls, openings with the openings they
// overlap, counts of obstacles and of low-ceiling areas. Wall names come in
// the calling thread's language.
nlohmann::json room_description(const Room& room);

ToolResult set_room_tool(App& app, nlohmann::json& arguments);
ToolResult get_room_tool(App& app, nlohmann::json& arguments);
ToolResult add_room_item_tool(App& app, nlohmann::json& arguments);
ToolResult remove_room_item_tool(App& app, nlohmann::json& arguments);
ToolResult place_in_room_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
