#pragma once
// The assistant's decor tools: the built-in objects and the placed ones
// (`list_decor`), a 3-D file chosen by the user (`pick_decor_file`, which
// hands out a token valid until the program ends), placing a built-in or
// imported object (`add_decor`), and changing or removing one
// (`update_decor`, `delete_decor`). Files named by the assistant must lie in
// the "Décor" folder; anything else has to be chosen by the user.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
struct DecorObject;
struct DecorModel;
}  // namespace vq

namespace vq::mcp {

ToolResult list_decor_tool(App& app, nlohmann::json& arguments);
ToolResult pick_decor_file_tool(App& app, nlohmann::json& arguments);
ToolResult add_decor_tool(App& app, nlohmann::json& arguments);
ToolResult update_decor_tool(App& app, nlohmann::json& arguments);
ToolResult delete_decor_tool(App& app, nlohmann::json& arguments);

// A file the user picked: its new token ("fichier-<n>-<8 hex digits>"),
// recorded for the life of the process.
std::string register_picked_file(const std::filesystem::path& path);
// The path a token was handed out for; none for a token never handed out.
std::optional<std::filesystem::path> picked_file(std::string_view token);

// The file of a relative name inside `folder`: refused when the name is
// empty, holds ":" or a ".." segment, starts with "/" or "\", or leads (by
// a symbolic link) outside the folder, or when it is not a regular file.
std::optional<std::filesystem::path> file_inside_folder(const std::filesystem::path& folder, std::string_view name);

}  // namespace vq::mcp
