/*
 * Presents the two workshop tools to the rest of the program: a JSON definition with its
 * parameters for each, and the tables that lead from a tool's name to its function. A call comes
 * in by name through the dispatch function, which hands it on to the shared family dispatcher
 * together with these tables. The family record bundles the same tables with pointers to the
 * definition builder and the dispatcher, so both paths rest on one set of names.
 */
#include "app/tools/production_family.h"

#include <nlohmann/json.hpp>

#include "app/tools/schema_builders.h"
#include "app/tools/tool_families.h"
#include "app/tools/tool_list.h"
#include "app/tools/production_tools.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace production_family_detail {

// Each name is paired with the function that serves it. The same text is written out again in the
// list below and in the definitions, so adding or renaming a tool means changing all three.
constexpr ToolRoute routes[] = {
    {"offcut_stock", &offcut_stock_tool},
    {"production_status", &production_status_tool},
};

constexpr std::string_view names[] = {"offcut_stock", "production_status"};

}  // namespace production_family_detail

nlohmann::json production_tool_definitions() {
    using nlohmann::json;
    // Built ahead of the definition because the length limit is set on it as an extra key. It is
    // moved into the parameter list afterwards, so it must not be read after that.
    json location = typed_param("string", "Emplacement à l'atelier");
    location["maxLength"] = 80;
    json definitions = json::array();
    // The action values must match the texts compared in offcut_stock_tool, which refuses any
    // other text and takes a missing action as list.
    definitions.push_back(tool_def(
        "offcut_stock",
        R"(Stock de chutes de l'atelier, utilisé en priorité par les plans de coupe et déduit du devis. action : list (défaut), add (material, length, width, location ; côtés ≥ 300 mm), remove (id), keep_from_plan (met au stock les chutes du plan de coupe courant ≥ 300 × 300, location commune), consume (débit fait : retire les chutes utilisées par le plan), set_use (use_stock). Annulable par undo. Exemple : {"action":"add","material":"Mélaminé blanc 19","length":1200,"width":600,"location":"rack 2"} → {"added":3,"stock":[…]}.)",
        json_object_from_pairs({
            {"action", enum_param({"list", "add", "remove", "keep_from_plan", "consume", "set_use"})},
            {"material", typed_param("string", "Matériau de la chute (nom de la bibliothèque)")},
            {"length", bounded(typed_param("number", "Longueur le long du fil en mm"), 300, 6000)},
            {"width", bounded(typed_param("number", "Largeur en mm"), 300, 3000)},
            {"location", std::move(location)},
            {"id", typed_param("integer", "Numéro de la chute (remove)")},
            {"use_stock", typed_param("boolean", "Placer les pièces d'abord dans les chutes (set_use)")},
        }),
        {}));
    // The listing's default of 50 and its range of 1 to 200 are written again in piece_listing;
    // change both together.
    definitions.push_back(tool_def(
        "production_status",
        R"(Suivi de fabrication pièce par pièce (code d'étiquette « M1-3-2 » = meuble 1, pièce n° 3, exemplaire 2). Sans step : avancement et pièces (offset/limit). Avec step (cut, edged, machined, assembled) et done : coche ou décoche l'étape des pièces codes (ou "all"). Annulable par undo. Exemple : {"codes":["M1-3-1"],"step":"cut","done":true} → {"updated":1,"progress":{"cut":[1,24],…}}.)",
        json_object_from_pairs({
            {"codes", list_or_all_param("string", R"(Codes des pièces ou "all")")},
            {"step", enum_param({"cut", "edged", "machined", "assembled"})},
            {"done", typed_param("boolean", "Étape faite (défaut true)")},
            {"offset", bounded(typed_param("integer"), 0)},
            {"limit", bounded(typed_param("integer", "Pièces listées (défaut 50)"), 1, 200)},
        }),
        {}));
    return definitions;
}

ToolResult dispatch_production_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    return dispatch_family_tool(production_family_detail::names, {}, production_family_detail::routes, app, name,
                                arguments);
}

ToolFamily production_family() {
    return {&production_tool_definitions, &dispatch_production_tool, production_family_detail::names, {},
            production_family_detail::routes};
}

}  // namespace vq::mcp
