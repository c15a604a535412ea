/*
 * Declares the material library tools to the assistant and routes their calls. The definitions
 * give the name, description and argument schema of each tool, while the routes link the same
 * names to the functions that do the work. library_family bundles the definitions, the dispatcher
 * and the tables into one ToolFamily. A tool therefore has to appear under the same spelling in
 * its definition, in the names and in the routes.
 */
#include "app/tools/library_family.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/tools/schema_builders.h"
#include "app/tools/tool_families.h"
#include "app/tools/tool_list.h"
#include "app/tools/library_tools.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace library_family_detail {

// Links each tool name to its handler. The handlers share one signature, taking the application
// and the JSON arguments, which lets a single table hold them all.
constexpr ToolRoute routes[] = {
    {"search_catalogue", &search_catalogue_tool},
    {"add_from_catalogue", &add_from_catalogue_tool},
    {"set_currency", &set_currency_tool},
    {"switch_market", &switch_market_tool},
    {"replace_with_market_equivalents", &replace_with_market_equivalents_tool},
    {"export_library", &export_library_tool},
    {"import_library", &import_library_tool},
};

// The current names only, in the same order as the routes and the definitions. The alias is kept
// in its own table and does not appear here.
constexpr std::string_view names[] = {"search_catalogue", "add_from_catalogue", "set_currency",  "switch_market",
                                      "replace_with_market_equivalents", "export_library", "import_library"};

// set_region is switch_market under its former name, kept for the assistants
// that still call it; it is not listed.
constexpr ToolAlias aliases[] = {{"set_region", "switch_market"}};

using nlohmann::json;

// Appends to the caller's array the two tools whose descriptions quote a folder. Since that text
// is built at run time, these definitions cannot be constants.
void add_library_file_definitions(json& definitions) {
    // The folder is the one in force at each listing.
    const std::string folder = documents_folder_text("Bibliothèques");
    // Only "file" is required. The defaults are stated in the descriptions alone and not as schema
    // values, so a change of default in the handler has to be repeated in these texts.
    definitions.push_back(tool_def(
        "export_library",
        "Exporte la bibliothèque dans " + folder +
            " : fichier .qdlib (complet) ou tableur CSV des panneaux ou des chants.",
        json_object_from_pairs({
            {"file", typed_param("string", "Nom du fichier sans dossier (extension ajoutée si absente)")},
            {"format", enum_param({"qdlib", "panels_csv", "edges_csv"}, "Défaut : qdlib")},
            {"include_hardware",
             typed_param("boolean", "qdlib : inclut quincaillerie et tarifs d'usinage (défaut true)")},
        }),
        {"file"}));
    // The rate goes from the file's currency to the project's: with 0.5, a price of 10 in the file
    // is described as becoming 5 in the project.
    definitions.push_back(tool_def(
        "import_library",
        "Importe un fichier .qdlib ou CSV depuis " + folder +
            " et le fusionne dans la bibliothèque (prix convertis si la devise du fichier diffère).",
        json_object_from_pairs({
            {"file", typed_param("string", "Nom du fichier sans dossier")},
            {"mode", enum_param({"keep", "overwrite"},
                                "keep : garde les matériaux de même nom (défaut) ; overwrite : les remplace")},
            {"rate", typed_param("number", "Taux de conversion fichier → projet (défaut : indicatif)")},
            {"include_hardware", typed_param("boolean", "qdlib : importe aussi la quincaillerie (défaut true)")},
        }),
        {"file"}));
}

}  // namespace library_family_detail

// Builds a new array at each call, seven definitions in all, with the two file tools last.
nlohmann::json library_tool_definitions() {
    using namespace library_family_detail;
    json definitions = json::array();
    // The empty list at the end means that no argument is required: the market and the maximum
    // have a stated default, and the others only narrow the search.
    definitions.push_back(tool_def(
        "search_catalogue",
        "Cherche dans le catalogue de matériaux courants d'un marché (fr : France, euros, mm ; us : États-Unis, "
        "dollars, pouces) avec des prix moyens indicatifs. Renvoie nom, catégorie, nature, épaisseur, format, prix au "
        "m² et origine du prix.",
        json_object_from_pairs({
            {"region", enum_param({"fr", "us"}, "Marché (défaut : celui du projet)")},
            {"query", typed_param("string", "Texte à chercher dans le nom (ex. « chêne », « OSB », « birch »)")},
            {"category", typed_param("string", "Catégorie exacte (ex. « MDF », « Contreplaqué », « Mélaminés unis »)")},
            {"kind", enum_param({"melamine", "particleboard", "mdf", "osb", "plywood", "wood", "glass", "metal", "stone",
                                 "cork", "textile"})},
            {"max", typed_param("integer", "Nombre maximal de résultats (défaut 40)")},
        }),
        {}));
    definitions.push_back(tool_def(
        "add_from_catalogue",
        "Ajoute des matériaux du catalogue à la bibliothèque du projet (prix convertis dans la devise du projet).",
        json_object_from_pairs({
            {"names", array_param(typed_param("string"), "Noms exacts (voir search_catalogue)")},
            {"region", enum_param({"fr", "us"}, "Marché du catalogue (défaut : celui du projet)")},
        }),
        {"names"}));
    // The rate is the number of new units for one old unit: with 1.1, a price of 20 becomes 22.
    // The description must keep this direction, as a rate given the other way round would still
    // look plausible.
    definitions.push_back(tool_def(
        "set_currency",
        "Change la devise du projet. Par défaut tous les prix (panneaux, chants, usinages, quincaillerie) sont "
        "convertis au taux donné ou au taux indicatif, depuis leur prix saisi et arrondis une seule fois (retour "
        "exact à la devise de saisie).",
        json_object_from_pairs({
            {"currency", enum_param({"EUR", "USD", "GBP", "CAD", "AUD", "CHF"})},
            {"rate", typed_param("number", "1 unité de l'ancienne devise = rate unités de la nouvelle (défaut : taux "
                                           "indicatif)")},
            {"convert", typed_param("boolean", "false : change seulement le symbole, les chiffres restent (défaut "
                                               "true)")},
            {"rate_date", typed_param("string", "Date du taux appliqué (texte libre, ex. 2026-10-18)")},
        }),
        {"currency"}));
    // The former name is mentioned in the description, but calls under it are resolved through the
    // aliases table.
    definitions.push_back(tool_def(
        "switch_market",
        "Change de marché : devise (prix convertis), taxe, unités de prix et catalogue proposé. Ne remplace JAMAIS "
        "les matériaux ni les chants du projet ; un retour au marché d'origine retrouve les prix exacts. Alias : "
        "set_region.",
        json_object_from_pairs({
            {"region", enum_param({"fr", "us"})},
            {"rate", typed_param("number", "Taux de conversion des prix (défaut : indicatif)")},
            {"catalogue_prices", typed_param("boolean", "true : les matériaux présents sous le même nom dans le "
                                                        "catalogue du marché en reprennent le prix (défaut false)")},
        }),
        {"region"}));
    // The description presents a call without arguments as a preview that modifies nothing;
    // applying the replacement takes an explicit preview=false.
    definitions.push_back(tool_def(
        "replace_with_market_equivalents",
        "Remplace les matériaux et chants par leurs équivalents du catalogue du marché courant, ou restaure les "
        "matériaux d'origine d'un remplacement précédent. preview=true (défaut) renvoie le tableau Avant → Après sans "
        "rien modifier. Un changement d'épaisseur de corps ou de fond est refusé sauf force=true.",
        json_object_from_pairs({
            {"preview", typed_param("boolean", "true (défaut) : aperçu seulement")},
            {"only", array_param(typed_param("string"), "Noms « Avant » à remplacer (défaut : toutes les lignes)")},
            {"force", typed_param("boolean", "Autorise les changements d'épaisseur de corps ou de fond (meubles "
                                             "recalculés)")},
        }),
        {}));
    add_library_file_definitions(definitions);
    return definitions;
}

// Passes this family's tables to the shared dispatcher, which receives the arguments by reference,
// so the handler works on the caller's JSON object and not on a copy.
ToolResult dispatch_library_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    return dispatch_family_tool(library_family_detail::names, library_family_detail::aliases,
                                library_family_detail::routes, app, name, arguments);
}

// The tables have static storage, so whatever the returned value refers to in them stays valid for
// the whole run.
ToolFamily library_family() {
    return {&library_tool_definitions, &dispatch_library_tool, library_family_detail::names,
            library_family_detail::aliases, library_family_detail::routes};
}

}  // namespace vq::mcp
