#pragma once
// Small builders for the property schemas of the tool definitions, so that a
// definition reads like its table: one call per property, the type first,
// then the allowed values or bounds, then the description. Every object they
// build keeps its members in key order, as every JSON object of the program.

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace vq::mcp {

using SchemaPair = std::pair<std::string_view, nlohmann::json>;

// A new object holding a copy of each (key, value) pair.
nlohmann::json json_object_from_pairs(std::initializer_list<SchemaPair> pairs);

// {"type": type} and, when `description` is not empty, its "description".
// `type` is a type name or a list of them (see `type_names`).
nlohmann::json typed_param(const nlohmann::json& type, std::string_view description = {});

// A list of type names, for a value that may take one of several JSON types.
nlohmann::json type_names(std::initializer_list<std::string_view> names);

// A text property restricted to `values`, in their order.
nlohmann::json enum_param(std::initializer_list<std::string_view> values, std::string_view description = {});

// `schema` with a "minimum" and, unless null, a "maximum". The bounds keep
// their JSON kind: an integer is written 0, a fraction 0.5.
nlohmann::json bounded(nlohmann::json schema, const nlohmann::json& minimum,
                       const nlohmann::json& maximum = nullptr);

// {"type": "array", "items": items} and its description when not empty.
nlohmann::json array_param(nlohmann::json items, std::string_view description = {});

// A property taking either a list of values of `item_type` or the text
// "all": {"description", "oneOf": [{"items", "type": "array"}, {"enum":
// ["all"], "type": "string"}]}, with no "type" of its own.
nlohmann::json list_or_all_param(std::string_view item_type, std::string_view description);

// The path of a sub-folder of the user's documents root as the tool
// descriptions show it (the folder is neither created nor looked at); bytes
// that are not UTF-8 become U+FFFD.
std::string documents_folder_text(std::string_view subfolder);

}  // namespace vq::mcp
