#include "app/tools/design_family.h"

#include <nlohmann/json.hpp>

#include "app/tools/material_tools.h"
#include "app/tools/show_in_app_tool.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace design_family_detail {

constexpr ToolRoute routes[] = {
    {"update_material", &update_material_tool},
    {"show_in_app", &show_in_app_tool},
};

}  // namespace design_family_detail

nlohmann::json design_tool_definitions() { return nlohmann::json::array(); }

ToolResult dispatch_design_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    const ToolHandler handler = find_tool_route(design_family_detail::routes, name);
    if (handler == nullptr) return ToolResult::not_mine();
    return handler(app, arguments);
}

}  // namespace vq::mcp
