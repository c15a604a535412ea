#pragma once
// The assistant's project tools on the workshop's rules and the design
// report: business rules (`get_rules`, `set_rules`), the design checks and
// their corrections (`get_checks`, `fix_check`), fabrication clearances
// (`set_clearances`), the generated plinth (`generate_plinths`) and the
// drawer fronts of one cabinet (`set_drawer_heights`). Every change is one
// undo step; a refused change leaves the project as it was.

#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

ToolResult get_rules_tool(App& app, nlohmann::json& arguments);
ToolResult set_rules_tool(App& app, nlohmann::json& arguments);
ToolResult get_checks_tool(App& app, nlohmann::json& arguments);
ToolResult fix_check_tool(App& app, nlohmann::json& arguments);
ToolResult set_clearances_tool(App& app, nlohmann::json& arguments);
ToolResult generate_plinths_tool(App& app, nlohmann::json& arguments);
ToolResult set_drawer_heights_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
