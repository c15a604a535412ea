#include "app/tools/library_family.h"

#include <nlohmann/json.hpp>

#include "app/tools/library_tools.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace library_family_detail {

constexpr ToolRoute routes[] = {
    {"search_catalogue", &search_catalogue_tool},
    {"add_from_catalogue", &add_from_catalogue_tool},
    {"set_currency", &set_currency_tool},
    {"switch_market", &switch_market_tool},
    {"replace_with_market_equivalents", &replace_with_market_equivalents_tool},
    {"export_library", &export_library_tool},
    {"import_library", &import_library_tool},
};

}  // namespace library_family_detail

nlohmann::json library_tool_definitions() { return nlohmann::json::array(); }

ToolResult dispatch_library_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    const ToolHandler handler = find_tool_route(library_family_detail::routes, name);
    if (handler == nullptr) return ToolResult::not_mine();
    return handler(app, arguments);
}

}  // namespace vq::mcp
