#pragma once
// The assistant's project files: opening and saving with the window's
// safeguards (unsaved work is never dropped and another file never replaced
// unasked), and the list of recent projects and of the projects folder.
// Every path the assistant names stays inside the user's documents root, or
// is exactly a recent project or the open project's file.

#include <expected>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
struct Session;
}  // namespace vq

namespace vq::mcp {

// The file a `path` argument names: trimmed; a relative path inside
// "Projets" of the documents root; ".quorde" added to a name without
// extension. Refused ("Chemin refusé : …") when a component is "..", or when
// the path, its symbolic links resolved, lies outside the documents root
// (resolved as well) and is neither a recent project nor the open project's
// file by its exact path (no other letter case, no link leading to it). The
// result is the resolved path inside the root, else the path as given.
std::expected<std::filesystem::path, std::string> resolve_project_path(const Session& session,
                                                                      std::string_view text);

ToolResult open_project_tool(App& app, nlohmann::json& arguments);
ToolResult save_project_tool(App& app, nlohmann::json& arguments);
ToolResult list_recent_projects_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
