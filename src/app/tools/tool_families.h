#pragma once
// The families of tools beside the general ones. Each gives its definitions
// for the tool list and a dispatcher that answers `ToolResult::not_mine()`,
// having read and changed nothing, for a name that is none of its tools.

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>

#include "app/mcp/tool_result.h"
#include "app/tools/tool_route.h"

namespace vq {
struct App;
}

namespace vq::mcp {

struct ToolFamily {
    nlohmann::json (*definitions)();
    ToolResult (*dispatch)(App& app, std::string_view name, nlohmann::json& arguments);
    // The names the family claims, in the order of its definitions; its
    // unlisted aliases; and its table of handlers (`dispatch_family_tool`).
    std::span<const std::string_view> names;
    std::span<const ToolAlias> aliases;
    std::span<const ToolRoute> routes;
};

// Each family, as its own file describes it.
ToolFamily design_family();
ToolFamily decor_family();
ToolFamily library_family();
ToolFamily project_family();
ToolFamily production_family();

// The families in the order their definitions follow the general ones and
// their dispatchers are asked: design, decor, library, project, production.
std::span<const ToolFamily> tool_families();

}  // namespace vq::mcp
