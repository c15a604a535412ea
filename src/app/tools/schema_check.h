#pragma once
// The check of a tool call's arguments against the tool's input schema: the
// JSON types of the values, descending through "properties" and "items".
// Missing or unknown arguments, values outside an "enum" and numeric ranges
// are left to the argument bounds and to the tools themselves; null always
// passes. The first mismatch is reported, with the path of the value
// ("cabinet_ids[1]", "zones[2].width") and in the calling thread's language.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq::mcp {

// The input schema of each tool of `tools_list`, gathered once on first use
// and kept for the life of the process; none for a name that has no
// definition (null for a definition without "inputSchema").
const nlohmann::json* tool_input_schemas(std::string_view tool);

// The mismatch message of the first value under `path` that `schema` refuses.
std::optional<std::string> check_against_schema(const std::string& path, const nlohmann::json& schema,
                                                 const nlohmann::json& value);

// The message of a value under `path` whose JSON type is none of `types`,
// worded as the check's mismatches: for a tool that refuses a value the check
// lets pass (a text or a number given for a boolean).
std::string type_mismatch_message(const std::string& path, const nlohmann::json& value,
                                  const std::vector<std::string>& types);

}  // namespace vq::mcp
