#include "app/tools/design_family.h"

#include <nlohmann/json.hpp>

#include "app/tools/appliance_tools.h"
#include "app/tools/room_tools.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace design_family_detail {

constexpr ToolRoute routes[] = {
    {"get_room", &get_room_tool},
    {"add_room_item", &add_room_item_tool},
    {"remove_room_item", &remove_room_item_tool},
    {"list_appliance_types", &list_appliance_types_tool},
    {"list_appliances", &list_appliances_tool},
    {"add_appliance", &add_appliance_tool},
    {"update_appliance", &update_appliance_tool},
    {"delete_appliance", &delete_appliance_tool},
    {"check_layout", &check_layout_tool},
};

}  // namespace design_family_detail

nlohmann::json design_tool_definitions() { return nlohmann::json::array(); }

ToolResult dispatch_design_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    const ToolHandler handler = find_tool_route(design_family_detail::routes, name);
    if (handler == nullptr) return ToolResult::not_mine();
    return handler(app, arguments);
}

}  // namespace vq::mcp
