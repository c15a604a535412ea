#pragma once
// The families of tools beside the general ones. Each gives its definitions
// for the tool list and a dispatcher that answers `ToolResult::not_mine()`,
// having read and changed nothing, for a name that is none of its tools.

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

struct ToolFamily {
    nlohmann::json (*definitions)();
    ToolResult (*dispatch)(App& app, std::string_view name, nlohmann::json& arguments);
};

// The families in the order their definitions follow the general ones and
// their dispatchers are asked: design, decor, library, project, production.
std::span<const ToolFamily> tool_families();

}  // namespace vq::mcp
