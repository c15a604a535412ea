#include "app/tools/tool_list.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "app/tools/tool_families.h"

namespace vq::mcp {

nlohmann::json tool_def(std::string_view name, std::string_view description, nlohmann::json properties,
                        std::initializer_list<std::string_view> required) {
    nlohmann::json names = nlohmann::json::array();
    for (const std::string_view argument : required) names.push_back(argument);
    if (!properties.is_object()) properties = nlohmann::json::object();
    return {{"description", description},
            {"inputSchema",
             {{"additionalProperties", false},
              {"properties", std::move(properties)},
              {"required", std::move(names)},
              {"type", "object"}}},
            {"name", name}};
}

nlohmann::json lang_property() {
    return {{"description", "Langue des messages, des noms et des erreurs de la réponse (défaut : langue de "
                            "l'interface)"},
            {"enum", {"fr", "en", "es", "de", "it", "pt"}},
            {"type", "string"}};
}

nlohmann::json view_point_param() {
    return {{"description", "Point de vue (défaut iso, cadré sur tout le projet) : iso (3d, perspective), front "
                            "(face), top (dessus), side (côté), left, right, back, ou current (caméra de l'écran). "
                            "Noms acceptés aussi en allemand, espagnol, italien et portugais."},
            {"type", "string"}};
}

nlohmann::json focus_cabinets_param() {
    return {{"description", "Cadre la vue sur ces meubles (sinon tout le projet)"},
            {"items", {{"type", "integer"}}},
            {"type", "array"}};
}

nlohmann::json cabinet_id_properties() {
    return {{"id", {{"description", "Identifiant du meuble (voir get_project)"}, {"type", "integer"}}}};
}

nlohmann::json general_tool_definitions() {
    nlohmann::json definitions = nlohmann::json::array();
    const nlohmann::json none = nlohmann::json::object();
    definitions.push_back(tool_def("get_folders",
                                   "Chemins réels des dossiers de l'utilisateur (racine, projets, exports, rendus, "
                                   "bibliothèques, décor, extensions), tels que choisis dans Options → Dossiers.",
                                   none, {}));
    definitions.push_back(tool_def("undo", "Annule la dernière modification.", none, {}));
    definitions.push_back(tool_def("redo", "Rétablit la modification annulée.", none, {}));
    return definitions;
}

nlohmann::json tools_list() {
    nlohmann::json list = general_tool_definitions();
    for (const ToolFamily& family : tool_families()) {
        nlohmann::json definitions = family.definitions();
        if (!definitions.is_array()) continue;
        for (nlohmann::json& definition : definitions) list.push_back(std::move(definition));
    }
    put_lang_properties(list);
    return list;
}

void put_lang_properties(nlohmann::json& definitions) {
    for (nlohmann::json& definition : definitions) {
        if (!definition.is_object()) continue;
        const auto schema = definition.find("inputSchema");
        if (schema == definition.end() || !schema->is_object()) continue;
        const auto properties = schema->find("properties");
        if (properties == schema->end() || !properties->is_object()) continue;
        (*properties)["lang"] = lang_property();
    }
}

}  // namespace vq::mcp
