/*
 * Composes JSON Schema fragments by value: typed_param makes the base object, and the enum, array
 * and list-or-all builders extend what it returns. A builder that takes a schema works on its own
 * copy, so one fragment can serve several definitions.
 */
#include "app/tools/schema_builders.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "json/json_out.h"
#include "platform/folders.h"

namespace vq::mcp {

nlohmann::json json_object_from_pairs(std::initializer_list<SchemaPair> pairs) {
    nlohmann::json object = nlohmann::json::object();
    // Assignment rather than insertion: a key given twice keeps its last value.
    for (const auto& [key, value] : pairs) object[std::string(key)] = value;
    return object;
}

nlohmann::json typed_param(const nlohmann::json& type, std::string_view description) {
    nlohmann::json schema = {{"type", type}};
    if (!description.empty()) schema["description"] = description;
    return schema;
}

nlohmann::json type_names(std::initializer_list<std::string_view> names) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string_view name : names) list.push_back(name);
    return list;
}

nlohmann::json enum_param(std::initializer_list<std::string_view> values, std::string_view description) {
    nlohmann::json schema = typed_param("string", description);
    schema["enum"] = type_names(values);
    return schema;
}

nlohmann::json bounded(nlohmann::json schema, const nlohmann::json& minimum, const nlohmann::json& maximum) {
    schema["minimum"] = minimum;
    // Null means no upper bound, so the member is left out altogether: a minimum of 0 alone adds
    // just "minimum": 0.
    if (!maximum.is_null()) schema["maximum"] = maximum;
    return schema;
}

nlohmann::json array_param(nlohmann::json items, std::string_view description) {
    nlohmann::json schema = typed_param("array", description);
    schema["items"] = std::move(items);
    return schema;
}

nlohmann::json list_or_all_param(std::string_view item_type, std::string_view description) {
    return {{"description", description},
            {"oneOf",
             nlohmann::json::array({array_param(typed_param(item_type)), enum_param({"all"})})}};
}

std::string documents_folder_text(std::string_view subfolder) {
    // The path operator lets an absolute sub-folder replace the root, so callers pass a relative
    // one.
    return vq::json::valid_utf8((documents_root() / std::filesystem::path(std::string(subfolder))).string());
}

}  // namespace vq::mcp
