#pragma once
// The assistant's cabinet tools: the project summary, one cabinet in detail,
// creation, update, replacement from a complete description, deletion and
// the list of templates. Each change goes through the shared undo history as
// one step of its own; a refused call changes nothing.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/mcp/tool_result.h"
#include "json/text_reader.h"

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

// The refusal (French) of a call whose arguments' text wrote a key twice,
// for the tool that reads a cabinet's description as a file's reader does,
// refusing such a key: `set_cabinet_json`, for a key in its `cabinet`. None
// for the other tools and places, which take the later value.
std::optional<std::string> repeated_keys_refusal(std::string_view tool, std::span<const JsonPath> repeated_keys);

}  // namespace vq::mcp
