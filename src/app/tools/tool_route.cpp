/*
 * Resolves a called name in two steps, first to one of the family's tools and then to that tool's
 * handler, which keeps a foreign name, a tool without a handler and a handler's own failure apart.
 */
#include "app/tools/tool_route.h"

#include <algorithm>

#include "i18n/placeholders.h"

namespace vq::mcp {

ToolHandler find_tool_route(std::span<const ToolRoute> routes, std::string_view name) {
    for (const ToolRoute& route : routes) {
        if (route.name == name) return route.run;
    }
    return nullptr;
}

ToolResult dispatch_family_tool(std::span<const std::string_view> names, std::span<const ToolAlias> aliases,
                                std::span<const ToolRoute> routes, App& app, std::string_view name,
                                nlohmann::json& arguments) {
    std::string_view tool = name;
    // Aliases are looked up first, and `names` is consulted when no alias matches.
    if (const auto alias = std::ranges::find(aliases, name, &ToolAlias::alias); alias != aliases.end()) {
        tool = alias->tool;
    } else if (std::ranges::find(names, name) == names.end()) {
        return ToolResult::not_mine();
    }
    const ToolHandler handler = find_tool_route(routes, tool);
    if (handler == nullptr) {
        // The message quotes the name the caller sent, even when an alias led to another tool.
        return ToolResult::fail(fill_placeholders("L'outil « {} » n'est pas disponible dans cette version.", {name}));
    }
    return handler(app, arguments);
}

}  // namespace vq::mcp
