#pragma once
// A tool's handler and the table by which a dispatcher finds it by name.
// Each family keeps one table; a name absent from it is not the family's.

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

using ToolHandler = ToolResult (*)(App& app, nlohmann::json& arguments);

struct ToolRoute {
    std::string_view name;
    ToolHandler run;
};

// The handler of `name` in `routes`, or nullptr.
ToolHandler find_tool_route(std::span<const ToolRoute> routes, std::string_view name);

}  // namespace vq::mcp
