#include "app/tools/decor_family.h"

#include <nlohmann/json.hpp>

#include "app/tools/decor_tools.h"
#include "app/tools/photo_tools.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace decor_family_detail {

constexpr ToolRoute routes[] = {
    {"list_decor", &list_decor_tool},
    {"pick_decor_file", &pick_decor_file_tool},
    {"add_decor", &add_decor_tool},
    {"update_decor", &update_decor_tool},
    {"delete_decor", &delete_decor_tool},
    {"render_photo", &render_photo_tool},
};

}  // namespace decor_family_detail

nlohmann::json decor_tool_definitions() { return nlohmann::json::array(); }

ToolResult dispatch_decor_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    const ToolHandler handler = find_tool_route(decor_family_detail::routes, name);
    if (handler == nullptr) return ToolResult::not_mine();
    return handler(app, arguments);
}

}  // namespace vq::mcp
