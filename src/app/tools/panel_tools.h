#pragma once
// The assistant's free panels: adding one (plain, framed or barred, shaped),
// changing its sizes, material, position and edge bands, giving it a
// composed outline, and deleting it. Every argument is checked before the
// first change; each change is one undo step of its own.

#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

ToolResult add_simple_panel_tool(App& app, nlohmann::json& arguments);
ToolResult delete_simple_panel_tool(App& app, nlohmann::json& arguments);
ToolResult update_simple_panel_tool(App& app, nlohmann::json& arguments);
ToolResult set_panel_shape_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
