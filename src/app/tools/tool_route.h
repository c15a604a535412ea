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

// A second name under which a family answers a tool, running its handler
// unchanged; the alias is not listed in tools/list.
struct ToolAlias {
    std::string_view alias;
    std::string_view tool;
};

// The dispatch rule every family follows. A name that is none of the
// family's `names` nor of its `aliases` (exact, case-sensitive bytes) is not
// the family's: `ToolResult::not_mine()`, with no argument read and nothing
// changed. A family name runs its handler from `routes` (an alias, the
// handler of its tool); a family name whose handler is missing fails with a
// clear text instead of passing as unknown.
ToolResult dispatch_family_tool(std::span<const std::string_view> names, std::span<const ToolAlias> aliases,
                                std::span<const ToolRoute> routes, App& app, std::string_view name,
                                nlohmann::json& arguments);

}  // namespace vq::mcp
