#pragma once
// The assistant's cabinet tools: the project summary, one cabinet in detail,
// creation, update, replacement from a complete description, deletion and
// the list of templates. Each change goes through the shared undo history as
// one step of its own; a refused call changes nothing.

#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

ToolResult get_project_tool(App& app, nlohmann::json& arguments);
ToolResult get_cabinet_tool(App& app, nlohmann::json& arguments);
ToolResult create_cabinet_tool(App& app, nlohmann::json& arguments);
ToolResult update_cabinet_tool(App& app, nlohmann::json& arguments);
ToolResult set_cabinet_json_tool(App& app, nlohmann::json& arguments);
ToolResult delete_cabinet_tool(App& app, nlohmann::json& arguments);
ToolResult list_templates_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
