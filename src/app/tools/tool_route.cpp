#include "app/tools/tool_route.h"

namespace vq::mcp {

ToolHandler find_tool_route(std::span<const ToolRoute> routes, std::string_view name) {
    for (const ToolRoute& route : routes) {
        if (route.name == name) return route.run;
    }
    return nullptr;
}

}  // namespace vq::mcp
