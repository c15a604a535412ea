#pragma once
// The workshop floor's tools: the project's offcut stock (list, add, remove,
// keep the offcuts of the current cutting plan, take out those it uses, and
// the switch that places parts in offcuts first) and the piece-by-piece
// production tracking by label code. Every change is one undo step.

#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

ToolResult offcut_stock_tool(App& app, nlohmann::json& arguments);
ToolResult production_status_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
