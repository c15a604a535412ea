#pragma once
// The pricing tools: the quote with the settings it depends on (`get_quote`),
// the customer quote as the client receives it, the labour rates and posts
// (`set_labor_rates`), and the company record with the quote numbering
// (`set_company`). Money stays in whole cents until a reply divides it by 100.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
struct LaborLine;
struct Offer;
}  // namespace vq

namespace vq::mcp {

// The calendar year of today's date in UTC.
std::int32_t current_utc_year();

// One object per labour line: post, label, quantities, hours, rate, amount.
nlohmann::json labor_breakdown_json(std::span<const LaborLine> lines);

// The customer quote of the open project as the client receives it: terms,
// client, purchase, cost and margin, totals with the VAT by rate, deposit,
// balance and the shown lines. `offer` is the open project's, as
// `quote_and_offer(app.project, app.builds, app.cut_list_rows)` gives it.
nlohmann::json customer_quote_to_value(const App& app, const Offer& offer);

ToolResult get_quote_tool(App& app, nlohmann::json& arguments);
ToolResult set_labor_rates_tool(App& app, nlohmann::json& arguments);
ToolResult set_company_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
