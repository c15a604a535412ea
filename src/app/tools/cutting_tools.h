#pragma once
// The assistant's cutting tools: the cutting optimisation of the cut list
// with its statistics per material, and the saw's cutting order of every
// sheet layout. Both run the nesting inside the call, on the interface thread.

#include <nlohmann/json_fwd.hpp>
#include <span>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
struct NestingResult;
struct NestingSettings;
}  // namespace vq

namespace vq::mcp {

// `optimize_cutting`: the call's settings stored in the project's nesting
// settings (recorded with the next undo step), then the plans and totals.
ToolResult optimize_cutting_tool(App& app, nlohmann::json& arguments);

// `get_cutting_order`: every sheet layout's pieces and saw cuts in cutting
// order, as a compact table or as records; reads only.
ToolResult get_cutting_order_tool(App& app, nlohmann::json& arguments);

// One object per plan: sheets, fill, cost, lower bound, reusable offcuts,
// saw-level warnings and unplaced parts, computed with `settings`.
nlohmann::json nesting_result_to_value(std::span<const NestingResult> plans, const NestingSettings& settings);

// A JSON number, or null when the value is not finite (the reply's rounding
// would otherwise make it 0).
nlohmann::json finite_or_null(double value);

}  // namespace vq::mcp
