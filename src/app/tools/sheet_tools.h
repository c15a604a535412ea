#pragma once
// The assistant's view of the workshop sheets: the parts the workshop makes,
// one entry per sheet (a cut-list row's parts machined alike), and the
// content of one part's sheet. Both read only.

#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

ToolResult list_parts_tool(App& app, nlohmann::json& arguments);
ToolResult get_workshop_sheet_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
