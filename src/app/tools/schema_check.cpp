/*
 * Checks a tool call's arguments by walking value and schema together, depth first, and stops at
 * the first mismatch. tool_input_schemas looks the schema up in an index filled from tools_list;
 * check_against_schema recurses through it, lengthening the path as it descends, and hands a
 * refused value to mismatch for the wording. type_mismatch_message reaches the same wording
 * without a schema, so its text carries no list of allowed values. The index is the one piece of
 * shared state and does not change once filled.
 */
#include "app/tools/schema_check.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/tools/tool_list.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/json_out.h"

namespace vq::mcp {

namespace schema_check_detail {

using SchemaIndex = std::map<std::string, nlohmann::json, std::less<>>;

// call_once makes concurrent first calls wait for a single fill. Later calls read without a lock,
// which holds only as long as nothing changes the map afterwards; the pointers tool_input_schemas
// gives out rely on this too.
const SchemaIndex& schema_index() {
    static std::once_flag once;
    static SchemaIndex index;
    std::call_once(once, [] {
        for (const nlohmann::json& definition : tools_list()) {
            if (!definition.is_object()) continue;
            const auto name = definition.find("name");
            if (name == definition.end() || !name->is_string()) continue;
            const auto schema = definition.find("inputSchema");
            // If two definitions share a name, the later one wins.
            index.insert_or_assign(name->get<std::string>(),
                                   schema == definition.end() ? nlohmann::json(nullptr) : *schema);
        }
    });
    return index;
}

// The type names a schema declares, in order.
std::vector<std::string> declared_types(const nlohmann::json& schema) {
    std::vector<std::string> types;
    if (!schema.is_object()) return types;
    const auto type = schema.find("type");
    if (type == schema.end()) return types;
    if (type->is_string()) {
        types.push_back(type->get<std::string>());
    } else if (type->is_array()) {
        for (const nlohmann::json& name : *type) {
            if (name.is_string()) types.push_back(name.get<std::string>());
        }
    }
    return types;
}

// True for an empty list as well, so check_against_schema tests for declared types before asking.
bool all_among(const std::vector<std::string>& types, std::initializer_list<std::string_view> names) {
    return std::ranges::all_of(types, [&](const std::string& type) {
        return std::ranges::find(names, std::string_view(type)) != names.end();
    });
}

std::string_view type_label(std::string_view type) {
    if (type == "integer") return "nombre entier";
    if (type == "boolean") return "booléen (true ou false)";
    if (type == "number") return "nombre";
    if (type == "string") return "texte";
    if (type == "array") return "liste";
    // The fallback for "object" and for any name not listed above.
    return "objet";
}

std::string mismatch(const std::string& path, const nlohmann::json& schema, const nlohmann::json& value,
                     const std::vector<std::string>& types) {
    const Language language = current_language();
    std::string received;
    if (value.is_boolean()) {
        received = std::string(translate("booléen", language)) + (value.get<bool>() ? " true" : " false");
    } else if (value.is_string() || value.is_number()) {
        received = translate(value.is_string() ? "texte" : "nombre", language);
    } else {
        // Anything that is not a boolean, text, number or list is worded as an object. That
        // includes null, which can arrive here only through type_mismatch_message.
        received = translate(value.is_array() ? "liste" : "objet", language);
    }
    std::string expected;
    for (const std::string& type : types) {
        if (!expected.empty()) expected += translate(" ou ", language);
        expected += translate(type_label(type), language);
    }
    // For example, true given for "cabinet_ids" declared as an array reads in French « cabinet_ids
    // » : booléen true reçu, liste attendu. Several declared types are joined with "ou".
    std::string message = fill_placeholders(translate("« {} » : {} reçu, {} attendu.", language),
                                            {std::string_view(path), std::string_view(received),
                                             std::string_view(expected)});
    // With the null schema of type_mismatch_message, find returns end and this part is skipped.
    if (const auto values = schema.find("enum"); values != schema.end() && values->is_array()) {
        std::string listed;
        for (const nlohmann::json& allowed : *values) {
            if (!listed.empty()) listed += ", ";
            listed += allowed.is_string() ? allowed.get<std::string>() : vq::json::compact_json_text(allowed);
        }
        message += " " + fill_placeholders(translate("Valeurs possibles : {}.", language), {std::string_view(listed)});
    }
    return message;
}

}  // namespace schema_check_detail

std::string type_mismatch_message(const std::string& path, const nlohmann::json& value,
                                  const std::vector<std::string>& types) {
    return schema_check_detail::mismatch(path, nlohmann::json(nullptr), value, types);
}

const nlohmann::json* tool_input_schemas(std::string_view tool) {
    const auto& index = schema_check_detail::schema_index();
    const auto found = index.find(tool);
    return found == index.end() ? nullptr : &found->second;
}

std::optional<std::string> check_against_schema(const std::string& path, const nlohmann::json& schema,
                                                 const nlohmann::json& value) {
    using namespace schema_check_detail;
    if (value.is_null()) return std::nullopt;
    // The root has an empty path and its own type is not checked; the walk goes straight to its
    // members.
    if (!path.empty()) {
        const std::vector<std::string> types = declared_types(schema);
        if (!types.empty()) {
            // Two kinds of value are refused: a boolean where no boolean is declared, and a list
            // or object where neither is declared. A text or a number passes whatever the type,
            // and so does a list given for an object. A declared name outside these lists, such as
            // "null", makes all_among false and lets the value through.
            const bool refused =
                (value.is_boolean() && all_among(types, {"array", "string", "number", "object", "integer"})) ||
                (value.is_structured() && all_among(types, {"string", "number", "integer", "boolean"}));
            if (refused) return mismatch(path, schema, value, types);
        }
    }
    if (!schema.is_object()) return std::nullopt;
    if (value.is_array()) {
        const auto items = schema.find("items");
        if (items == schema.end()) return std::nullopt;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The path grows by index here and by key below: element 2 of "zones" is "zones[2]",
            // and its member becomes "zones[2].width".
            if (auto failure = check_against_schema(path + "[" + std::to_string(i) + "]", *items, value[i])) {
                return failure;
            }
        }
    } else if (value.is_object()) {
        const auto properties = schema.find("properties");
        if (properties == schema.end() || !properties->is_object()) return std::nullopt;
        for (const auto& [key, member] : value.items()) {
            const auto property = properties->find(key);
            // A key the schema does not describe is skipped with everything beneath it.
            if (property == properties->end()) continue;
            if (auto failure = check_against_schema(path.empty() ? key : path + "." + key, *property, member)) {
                return failure;
            }
        }
    }
    return std::nullopt;
}

}  // namespace vq::mcp
