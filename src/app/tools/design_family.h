#pragma once
// The design family of tools: its definitions, in the family's catalogue
// order, and its dispatcher, which answers `ToolResult::not_mine()` for a
// name that is none of its tools.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

nlohmann::json design_tool_definitions();
ToolResult dispatch_design_tool(App& app, std::string_view name, nlohmann::json& arguments);

// The input properties of add_appliance (`update` false: with "cabinet_id")
// and of update_appliance (`update` true: with "id"); the other eighteen are
// the same in both.
nlohmann::json appliance_properties(bool update);

}  // namespace vq::mcp
