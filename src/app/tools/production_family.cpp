#include "app/tools/production_family.h"

#include <nlohmann/json.hpp>

#include "app/tools/production_tools.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace production_family_detail {

constexpr ToolRoute routes[] = {
    {"offcut_stock", &offcut_stock_tool},
    {"production_status", &production_status_tool},
};

}  // namespace production_family_detail

nlohmann::json production_tool_definitions() { return nlohmann::json::array(); }

ToolResult dispatch_production_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    const ToolHandler handler = find_tool_route(production_family_detail::routes, name);
    if (handler == nullptr) return ToolResult::not_mine();
    return handler(app, arguments);
}

}  // namespace vq::mcp
