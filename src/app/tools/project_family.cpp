/*
 * Describes the project tools to the assistant as JSON schemas and sends a call, by tool name, to
 * the function that runs it. project_tool_definitions builds the schemas with their French
 * descriptions, while dispatch_project_tool hands the names and routes tables to the shared
 * dispatcher. project_family bundles both functions and both tables into one value for the
 * registry of tools. There is no changing state: the tables are constexpr and the definitions are
 * rebuilt on each call. The limits in a schema only tell the assistant what to send, so a handler
 * such as new_project_tool checks its arguments itself.
 */
#include "app/tools/project_family.h"

#include <nlohmann/json.hpp>

#include "app/tools/schema_builders.h"
#include "app/tools/tool_families.h"
#include "app/tools/tool_list.h"
#include "app/tools/project_file_tools.h"
#include "app/tools/rules_tools.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace project_family_detail {

// Pairs a tool name with its handler's address. The spelling must be the one used in names and in
// the tool's definition, since that text is the only link between the three.
constexpr ToolRoute routes[] = {
    {"list_recent_projects", &list_recent_projects_tool},
    {"get_rules", &get_rules_tool},
    {"set_rules", &set_rules_tool},
    {"get_checks", &get_checks_tool},
    {"fix_check", &fix_check_tool},
    {"set_clearances", &set_clearances_tool},
    {"generate_plinths", &generate_plinths_tool},
    {"set_drawer_heights", &set_drawer_heights_tool},
};

// Passed both to the dispatcher and to project_family. The order differs from that of routes and
// of the definitions, so nothing may pair these lists by index.
constexpr std::string_view names[] = {"new_project", "list_recent_projects", "generate_plinths",
                                      "set_clearances", "set_drawer_heights", "get_rules",
                                      "set_rules",   "get_checks",           "fix_check"};

using nlohmann::json;

// Shared by generate_plinths and set_clearances, so that both describe the choice of cabinets in
// the same words. A raw literal ends at the first closing parenthesis followed by a double quote;
// the text may hold plain quotes but must not contain that pair.
json cabinet_ids_property() {
    return list_or_all_param("integer", R"(Identifiants des meubles (voir get_project) ou "all" (défaut))");
}

// Only the name is required. The closed lists for market and room_template repeat the keys
// new_project_tool accepts, so a key added here must be added there too.
json new_project_definition() {
    json name = typed_param("string", "Nom du projet");
    // The same 1 to 120 as in new_project_tool, which counts after trimming: a name of three
    // spaces satisfies this schema yet is refused there.
    name["minLength"] = 1;
    name["maxLength"] = 120;
    return tool_def(
        "new_project",
        R"(Nouveau projet vide (remplace le projet ouvert ; non annulable : refusé s'il a des modifications non enregistrées, sauf discard_changes = true). Exemple : {"name":"Cuisine Martin","market":"fr","room_template":"kitchen"} → {"created":"Cuisine Martin","market":"fr","room":{…}}.)",
        json_object_from_pairs({
            {"name", std::move(name)},
            {"market", enum_param({"fr", "us"}, "Marché : catalogue, devise, TVA et unités (défaut : celui des "
                                                "préférences)")},
            {"room_template", enum_param({"kitchen", "studio", "bedroom", "garage"},
                                         "Pièce de départ (défaut : aucune pièce)")},
            {"discard_changes",
             typed_param("boolean", "Abandonner les modifications non enregistrées du projet courant")},
        }),
        {"name"});
}

// Only cabinet_id is required. heights and preset are two ways to describe the same fronts, and
// the schema leaves both optional, the choice between them being told in the text alone.
json set_drawer_heights_definition() {
    // One element is a height in mm or null. Numeric limits in JSON Schema bind numbers only, so
    // null still passes them. With [150,250,null] the last front takes all that remains, being the
    // only one to share it.
    json height = bounded(typed_param(type_names({"number", "null"})), 40, 1500);
    json heights = array_param(std::move(height), "Hauteurs de façade en mm, de haut en bas");
    // The length of the list also sets the number of drawers, so an empty list would have no
    // meaning.
    heights["minItems"] = 1;
    heights["maxItems"] = 20;
    return tool_def(
        "set_drawer_heights",
        R"(Hauteurs des façades de tiroir d'un meuble, de HAUT en BAS (fixe aussi leur nombre), sans toucher au reste de la disposition ; null = part égale du reste. Refusé si la somme dépasse la hauteur disponible (écart exact donné). Annulable par undo. Exemple : {"cabinet_id":3,"heights":[150,250,null]} → {"updated":{"id":3,…}}.)",
        json_object_from_pairs({
            {"cabinet_id", typed_param("integer", "Identifiant du meuble à tiroirs")},
            {"heights", std::move(heights)},
            {"preset", enum_param({"casserolier", "equal3", "graduated4"}, "Modèle prêt, à la place de heights")},
        }),
        {"cabinet_id"});
}

// Nothing is required, because the three arguments are separate ways to change rules and can be
// combined: the example sets one rule and resets another, hence its "changed":2.
json set_rules_definition() {
    json values = typed_param("object", "Clé de règle (voir get_rules) → nouvelle valeur");
    // Makes values an open map: the schema takes any key, provided its value is a number. The rule
    // keys are therefore not repeated here, and the assistant learns them from get_rules.
    values["additionalProperties"] = typed_param("number");
    return tool_def(
        "set_rules",
        R"(Modifie, réinitialise ou importe des règles métier (seuils du bilan). Toutes les valeurs sont contrôlées avant d'être appliquées (tout ou rien). Annulable par undo. Exemple : {"values":{"ergonomie.taille":1850},"reset":["electro.triangle_max"]} → {"changed":2,"rules":[…]}.)",
        json_object_from_pairs({
            {"values", std::move(values)},
            {"reset", list_or_all_param("string", R"(Clés à remettre à leur valeur par défaut, ou "all")")},
            {"import_json",
             typed_param("string", "Contenu d'un fichier de règles exporté (format corvalinde-regles)")},
        }),
        {});
}

}  // namespace project_family_detail

nlohmann::json project_tool_definitions() {
    using namespace project_family_detail;
    json definitions = json::array();
    definitions.push_back(new_project_definition());
    // This tool takes no argument, hence an empty properties object and an empty list of required
    // names.
    definitions.push_back(tool_def(
        "list_recent_projects",
        R"(Projets récents (10 au plus) et projets du dossier des projets, avec chemin, date de modification et présence du fichier. Exemple de réponse : {"recent":[{"path":"…/Cuisine.quorde","exists":true}],"projects_folder":"…"}.)",
        json::object(), {}));
    // All arguments are optional. Their defaults are told only in the descriptions and are not
    // given to the schema builders, so a default changed in the handler must be changed in these
    // texts as well.
    definitions.push_back(tool_def(
        "generate_plinths",
        R"(Génère la plinthe des meubles bas (le long des façades, angles et meubles tournés compris) ; remplace la plinthe générée précédemment, celles saisies à la main restent. Annulable par undo. Exemple : {"cabinet_ids":"all","height":100,"setback":50} → {"plinth":{"id":…,"segments":2,"length_mm":2400,"height":100}}.)",
        json_object_from_pairs({
            {"cabinet_ids", cabinet_ids_property()},
            {"height", bounded(typed_param("number", "Hauteur de plinthe en mm : surélève les meubles bas concernés "
                                                     "(défaut : leur hauteur de socle actuelle, 100 mm si nulle)"),
                               30, 300)},
            {"setback",
             bounded(typed_param("number", "Recul de la plinthe derrière la façade en mm (défaut 50)"), 0, 150)},
            {"thickness", bounded(typed_param("number", "Épaisseur de la planche en mm (défaut 19)"), 6, 40)},
            {"material",
             typed_param("string", "Matériau de la plinthe (défaut : celui des plinthes du premier meuble)")},
        }),
        {}));
    // The gaps depend on one another as the texts say: door_leaves falls back on doors, and the
    // gap at the edge is half of drawers, so 2.5 between fronts leaves 1.25 at the edge.
    definitions.push_back(tool_def(
        "set_clearances",
        R"(Jeux de fabrication : autour des portes, entre vantaux, autour et entre les façades de tiroir (par meuble) et jeu latéral des étagères mobiles (réglage du projet, ou surcharge des meubles donnés). Annulable par undo. Exemple : {"doors":2,"drawers":2.5,"shelves":1} → {"cabinets":[…],"shelves":{"project":1}}.)",
        json_object_from_pairs({
            {"cabinet_ids", cabinet_ids_property()},
            {"doors", bounded(typed_param("number", "Jeu autour des portes (applique et encastrées) en mm (défaut "
                                                    "usuel 3)"),
                              0, 10)},
            {"door_leaves", bounded(typed_param("number", "Jeu entre les deux vantaux d'une porte double en mm "
                                                          "(défaut : celui de doors)"),
                                    0, 10)},
            {"drawers", bounded(typed_param("number", "Jeu entre deux façades de tiroir en mm, la moitié en rive "
                                                      "(défaut 3, soit 1,5 en rive)"),
                                0, 10)},
            {"shelves", bounded(typed_param("number", "Jeu latéral des étagères mobiles en mm par côté (défaut 1) ; "
                                                      "sans cabinet_ids : réglage du projet"),
                                0, 5)},
        }),
        {}));
    definitions.push_back(set_drawer_heights_definition());
    definitions.push_back(tool_def(
        "get_rules",
        R"(Règles métier éditables (seuils du bilan) : clé, famille, libellé, valeur, valeur par défaut, unité, bornes, source, modifiée ; plus la hauteur de plan conseillée et les zones de rangement. Exemple de réponse : {"rules":[{"key":"ergonomie.etagere_haute","value":1900,"default":1900,"unit":"mm"}],"ergonomics":{"recommended_worktop":935}}.)",
        json_object_from_pairs({{"group", enum_param({"spans", "weights", "hinges", "appliances", "fixing", "ergonomics"},
                                                     "Famille de règles (défaut : toutes)")}}),
        {}));
    definitions.push_back(set_rules_definition());
    definitions.push_back(tool_def(
        "get_checks",
        R"(Bilan des contrôles du projet, du plus grave au moins grave : identifiant stable de l'alerte, gravité, règle, objet, message et corrections proposées (numérotées). Exemple de réponse : {"checks":[{"id":"c1a2b3c4d","level":"warning","message":"…","fixes":[{"fix":0,"label":"Diviser en deux portes"}]}]}.)",
        json_object_from_pairs({{"level", enum_param({"error", "warning", "info"}, "Ne garder que cette gravité")}}),
        {}));
    // fix has a lower limit only, since the number of corrections varies from one alert to the
    // next; it is the zero-based number get_checks shows in fixes. id stays required even to apply
    // everything, so that "all" has to be asked for explicitly.
    definitions.push_back(tool_def(
        "fix_check",
        R"(Applique une correction proposée par get_checks (id de l'alerte, fix = numéro de la correction, défaut 0), ou toutes les corrections avec id = "all". Annulable par undo (une étape par correction). Exemple : {"id":"c1a2b3c4d","fix":0} → {"applied":"Diviser en deux portes","remaining":3}.)",
        json_object_from_pairs({
            {"fix", bounded(typed_param("integer", "Numéro de la correction (défaut 0)"), 0)},
            {"id", typed_param("string", R"(Identifiant de l'alerte (get_checks) ou "all")")},
        }),
        {"id"}));
    return definitions;
}

ToolResult dispatch_project_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    return dispatch_family_tool(project_family_detail::names, {}, project_family_detail::routes, app, name,
                                arguments);
}

// The tables have static storage, so a view of them kept by the returned value stays valid for the
// whole run.
ToolFamily project_family() {
    return {&project_tool_definitions, &dispatch_project_tool, project_family_detail::names, {},
            project_family_detail::routes};
}

}  // namespace vq::mcp
