#pragma once
// The catalogue of the MCP tools as "tools/list" gives it: one ordered list
// of definitions, the general tools first, then the design, decor, library,
// project and production families, each in its own order. A definition is
// {"description", "inputSchema", "name"}; every input schema is an object
// schema with "additionalProperties" false, its "required" names and its
// "properties", among which the `lang` of the reply. Descriptions are French
// and sent unchanged in every language.
//
// Building the list touches no project state: any thread may ask for it.

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>

namespace vq::mcp {

// One definition: {"description", "inputSchema": {"additionalProperties":
// false, "properties", "required" (in the given order; [] when none),
// "type": "object"}, "name"}.
nlohmann::json tool_def(std::string_view name, std::string_view description, nlohmann::json properties,
                        std::initializer_list<std::string_view> required);

// The `lang` property every input schema receives.
nlohmann::json lang_property();

// Schema pieces that several definitions share: the view point, the
// cabinets to frame, and the properties map holding the cabinet id alone.
nlohmann::json view_point_param();
nlohmann::json focus_cabinets_param();
nlohmann::json cabinet_id_properties();

// The general tools' definitions, in their catalogue order, and their names
// in the same order.
nlohmann::json general_tool_definitions();
std::span<const std::string_view> general_tool_names();

// Puts `lang` into the "properties" object of every definition's input
// schema, replacing a `lang` already there; a definition without such a
// schema is left as it is.
void put_lang_properties(nlohmann::json& definitions);

// The whole list: the general definitions, then each family's, each schema
// with its `lang`.
nlohmann::json tools_list();

}  // namespace vq::mcp
