#pragma once
// The assistant's exports: every production document of the open project
// written in one call into a folder confined to the documents root, and the
// workshop sheets alone. Files are never replaced: a name already taken gets
// " (2)", " (3)"… before its extension, and each file is written through a
// temporary file renamed over it.

#include <expected>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}

namespace vq::mcp {

// `export_documents`: the documents of `formats` (or `kinds`), by default the
// cut-list CSV, the cut list with plans and the detailed quote.
ToolResult export_documents_tool(App& app, nlohmann::json& arguments);

// `export_workshop_sheets`: the sheet of one part (`panel_id`) or every sheet, as one PDF.
ToolResult export_workshop_sheets_tool(App& app, nlohmann::json& arguments);

// The destination a `folder` argument names: absent, not a text or blank, the
// project's own folder under "Exports"; a relative path below "Exports"; an
// absolute path as given. Refused when a component is "..", or when the path,
// its symbolic links followed, does not lie inside the documents root.
std::expected<std::filesystem::path, std::string> export_folder_arg(const nlohmann::json& arguments,
                                                                    std::string_view project_name);

}  // namespace vq::mcp
