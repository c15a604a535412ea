#pragma once
// The assistant's cut-list tools: the cut list with the workshop settings
// and hardware rule tables that shape it, and the project's materials list.

#include <nlohmann/json_fwd.hpp>
#include <span>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
struct CutListRow;
}  // namespace vq

namespace vq::mcp {

// `get_cutlist`: applies the settings arguments in their order (the first
// failure ends the call, what came before it stays), records the project's
// change as one step, then answers one page of rows.
ToolResult get_cutlist_tool(App& app, nlohmann::json& arguments);

// `list_materials`: the sheet materials, then the edge bands, filtered by a
// loose search and a category, paged, with the project's pricing context.
ToolResult list_materials_tool(App& app, nlohmann::json& arguments);

// One reply element per row that is not excluded: an object (`full`) or the
// twelve cells of the summary table; lengths rounded to 0.01 mm (`exact`) or
// to the dimension step in force.
std::vector<nlohmann::json> cut_list_rows_json(std::span<const CutListRow> rows, bool full, bool exact);

}  // namespace vq::mcp
