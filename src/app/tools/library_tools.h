#pragma once
// The assistant's tools on the materials library as a whole: the market
// catalogues (`search_catalogue`, `add_from_catalogue`), the currency and
// the market (`set_currency`, `switch_market`, also called `set_region`),
// the replacement by market equivalents and the library files in the
// "Bibliothèques" folder (`export_library`, `import_library`).

#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

ToolResult search_catalogue_tool(App& app, nlohmann::json& arguments);
ToolResult add_from_catalogue_tool(App& app, nlohmann::json& arguments);
ToolResult set_currency_tool(App& app, nlohmann::json& arguments);
ToolResult switch_market_tool(App& app, nlohmann::json& arguments);
ToolResult replace_with_market_equivalents_tool(App& app, nlohmann::json& arguments);
ToolResult export_library_tool(App& app, nlohmann::json& arguments);
ToolResult import_library_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
