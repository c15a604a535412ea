#pragma once
// The decor family of tools: its definitions, in the family's catalogue
// order, and its dispatcher, which answers `ToolResult::not_mine()` for a
// name that is none of its tools.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

nlohmann::json decor_tool_definitions();
ToolResult dispatch_decor_tool(App& app, std::string_view name, nlohmann::json& arguments);

}  // namespace vq::mcp
