#include "app/tools/project_family.h"

#include <nlohmann/json.hpp>

#include "app/tools/rules_tools.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace project_family_detail {

constexpr ToolRoute routes[] = {
    {"get_rules", &get_rules_tool},
    {"set_rules", &set_rules_tool},
    {"get_checks", &get_checks_tool},
    {"fix_check", &fix_check_tool},
    {"set_clearances", &set_clearances_tool},
    {"generate_plinths", &generate_plinths_tool},
    {"set_drawer_heights", &set_drawer_heights_tool},
};

}  // namespace project_family_detail

nlohmann::json project_tool_definitions() { return nlohmann::json::array(); }

ToolResult dispatch_project_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    const ToolHandler handler = find_tool_route(project_family_detail::routes, name);
    if (handler == nullptr) return ToolResult::not_mine();
    return handler(app, arguments);
}

}  // namespace vq::mcp
