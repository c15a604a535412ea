#pragma once
// The tools that finish a kitchen: worktops over the rows of base cabinets
// (`generate_worktop`), the finishing parts that follow the cabinets
// (`generate_finishes`) and the handles of the project, a cabinet or a front
// (`set_handles`).

#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

ToolResult generate_worktop_tool(App& app, nlohmann::json& arguments);
ToolResult generate_finishes_tool(App& app, nlohmann::json& arguments);
ToolResult set_handles_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
