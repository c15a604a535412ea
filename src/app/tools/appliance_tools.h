#pragma once
// The appliance tools (kinds, listing, addition, change, deletion), the
// reader of their shared arguments, the records their replies show, and the
// layout check that hands over the whole design report.

#include <cstdint>
#include <expected>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
struct Appliance;
}  // namespace vq

namespace vq::mcp {

// Copies the call's appliance arguments (name, sizes, position, rotation,
// clearances, cut-out, flush, integration, supply, prices, colour) onto the
// working record, in that order; the first refusal ends it, leaving what came
// before applied. Arguments that are not an object change nothing.
std::expected<void, std::string> apply_appliance_args(const nlohmann::json& arguments, Appliance& appliance);

// The appliance with the keys and units of the appliance arguments.
nlohmann::json appliance_to_value(const Appliance& appliance);

// The appliance findings of the design check as {appliance, level, message}
// items, appliance by appliance in project order; only those of `only` when given.
nlohmann::json appliance_check_items(const App& app, std::optional<std::uint32_t> only);

ToolResult list_appliance_types_tool(App& app, nlohmann::json& arguments);
ToolResult list_appliances_tool(App& app, nlohmann::json& arguments);
ToolResult add_appliance_tool(App& app, nlohmann::json& arguments);
ToolResult update_appliance_tool(App& app, nlohmann::json& arguments);
ToolResult delete_appliance_tool(App& app, nlohmann::json& arguments);
ToolResult check_layout_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
