#pragma once
// The assistant's cutting tools: the cutting optimisation of the cut list
// with its statistics per material, and the saw's cutting order of every
// sheet layout. Both run the nesting inside the call, on the interface thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <vector>

#include "app/mcp/tool_result.h"
#include "nesting/search.h"

namespace vq {
struct App;
struct CutListRow;
struct NestingResult;
struct NestingSettings;
struct PanelMaterial;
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

// The wall clock of one tool call's nesting: true time until `limit` has
// passed since it was made, then every reading an hour further than the last,
// so that each search still running stops at its next look and keeps the best
// layout found (its plan then says it was limited by time). Shared by the
// threads of one nesting.
class CallClock final : public NestClock {
public:
    explicit CallClock(std::chrono::nanoseconds limit);
    std::chrono::nanoseconds now() override;

private:
    std::chrono::nanoseconds end_;
    std::atomic<std::int64_t> jumps_{0};
};

// The longest a tool call spends nesting: the assistant waits 60 s for the
// reply, and the call still has to write what it made of the plans.
inline constexpr std::chrono::milliseconds call_nesting_limit{40'000};

// The cutting plans of the rows as `nest_parts` makes them, on a `CallClock`
// of `limit` and the process-wide layout cache.
std::vector<NestingResult> nest_within_call(std::span<const CutListRow> rows, std::span<const PanelMaterial> panels,
                                            const NestingSettings& settings,
                                            std::chrono::nanoseconds limit = call_nesting_limit);

}  // namespace vq::mcp
