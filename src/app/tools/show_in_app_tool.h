#pragma once
// `show_in_app`: the assistant shows the user something in the window (a
// tab, a cabinet, a part or an appliance, the room or materials window, the
// 3-D view framed on the selection). It changes what the window shows,
// never the project, and records nothing in the undo history.

#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

ToolResult show_in_app_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
