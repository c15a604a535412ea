#pragma once
// The assistant's tools that dress cabinets in the library's materials and
// edit one sheet material: `apply_material` (one material on one role),
// `apply_finish` (body, fronts and edge bands of a set of cabinets) and
// `update_material` (a material's fields and its name, every reference
// following). Each change is one undo step of its own.

#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

ToolResult apply_material_tool(App& app, nlohmann::json& arguments);
ToolResult apply_finish_tool(App& app, nlohmann::json& arguments);
ToolResult update_material_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
