#include "app/tools/design_family.h"

#include <nlohmann/json.hpp>

#include "app/tools/cutting_tools.h"
#include "app/tools/export_tools.h"
#include "app/tools/sheet_tools.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace design_family_detail {

constexpr ToolRoute routes[] = {
    {"get_cutting_order", &get_cutting_order_tool},
    {"export_workshop_sheets", &export_workshop_sheets_tool},
    {"list_parts", &list_parts_tool},
    {"get_workshop_sheet", &get_workshop_sheet_tool},
};

}  // namespace design_family_detail

nlohmann::json design_tool_definitions() { return nlohmann::json::array(); }

ToolResult dispatch_design_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    const ToolHandler handler = find_tool_route(design_family_detail::routes, name);
    if (handler == nullptr) return ToolResult::not_mine();
    return handler(app, arguments);
}

}  // namespace vq::mcp
