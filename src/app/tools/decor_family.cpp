/*
 * Builds the JSON definitions of the decor and photo tools and sends a call, by its name, to the
 * function that carries it out. `decor_family` bundles the definition builder and the dispatcher
 * with the tables of names and routes, and the dispatcher works from those same tables. A tool
 * thus appears in three places that must agree: its definition, its entry in `names` and its
 * route. The definitions only describe the arguments; reading and checking them is left to the
 * tool functions.
 */
#include "app/tools/decor_family.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/tools/schema_builders.h"
#include "app/tools/tool_families.h"
#include "app/tools/tool_list.h"
#include "app/tools/decor_tools.h"
#include "app/tools/photo_tools.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace decor_family_detail {

// The name must be spelled here as in `names` and in the definition, because the text is all that
// ties a listed tool to its function.
constexpr ToolRoute routes[] = {
    {"list_decor", &list_decor_tool},
    {"pick_decor_file", &pick_decor_file_tool},
    {"add_decor", &add_decor_tool},
    {"update_decor", &update_decor_tool},
    {"delete_decor", &delete_decor_tool},
    {"render_photo", &render_photo_tool},
};

// Holds the same six tools as the routes, in the order in which `decor_tool_definitions` lists
// them.
constexpr std::string_view names[] = {"list_decor",   "pick_decor_file", "add_decor",
                                      "update_decor", "delete_decor",    "render_photo"};

using nlohmann::json;

// The placement properties that add_decor and update_decor share.
void put_placement_properties(json& properties) {
    // The position is a corner and an underside, not a centre: an object standing on a worktop 900
    // mm high has y = 900, whatever its own height.
    properties["x"] = typed_param("number", "Coin arrière gauche de l'emprise (mm)");
    properties["y"] = typed_param(
        "number", "Hauteur du dessous de l'objet (mm) : 0 au sol, hauteur du plan de travail pour le poser dessus");
    // Needs no text of its own, since the corner described under x fixes both floor coordinates.
    properties["z"] = typed_param("number");
    properties["rotation_y_deg"] = typed_param("number");
    // `apply_decor_placement` turns this into a scale, so width and depth follow: an object 400 mm
    // high, asked for at 200, is halved on all sides.
    properties["height"] = typed_param("number", "Hauteur voulue en mm (l'objet garde ses proportions)");
}

// The model, the file and the token are alternatives, so none can be marked as required;
// `add_decor_tool` itself refuses a call that has none of them. If several are given, it takes the
// token first, then the file, then the model.
json add_decor_definition() {
    json properties = json_object_from_pairs({
        {"model", typed_param("string", "Objet intégré (voir list_decor) : vase, fruit_bowl, books, bottles, "
                                        "pendant_lamp, table_lamp, stool, chair, rug, frame. Noms acceptés aussi dans "
                                        "les 6 langues (chaise, Stuhl, silla, sedia…)")},
        {"file", typed_param("string", "Ou nom d'un fichier 3D du dossier Décor (.obj, .stl, .gltf, .glb, .ply), "
                                       "sous-dossier permis ; chemins absolus, réseau et « .. » refusés")},
        {"file_token", typed_param("string", "Ou jeton d'un fichier choisi par l'utilisateur (voir pick_decor_file)")},
        {"unit", enum_param({"mm", "cm", "m", "inch"},
                            "Unité du fichier (sinon lue dans l’en-tête du fichier, « units: inch » par ex., ou "
                            "devinée : glTF en mètres, STL en mm, OBJ/PLY selon la taille). La réponse donne la "
                            "taille réelle obtenue")},
        {"z_up", typed_param("boolean", "Le fichier a l'axe Z vertical (STL en général)")},
        {"name", typed_param("string")},
    });
    // Must come before the return, which moves the properties away.
    put_placement_properties(properties);
    return tool_def("add_decor",
                    "Pose un objet de décor (intégré ou importé d'un fichier 3D). Sans position, il est placé au "
                    "centre de la pièce sans chevauchement (une suspension est accrochée au plafond). Le décor "
                    "n'entre pas dans le débit ni le devis.",
                    std::move(properties), {});
}

// Only the id is required. `scale` is a factor on the model's own size, whereas `height` is a
// target in millimetres.
json update_decor_definition() {
    json properties = json_object_from_pairs({
        {"id", typed_param("integer")},
        {"scale", typed_param("number")},
        {"name", typed_param("string")},
        {"hidden", typed_param("boolean")},
    });
    put_placement_properties(properties);
    return tool_def("update_decor",
                    "Déplace, tourne, redimensionne ou renomme un objet de décor ; seuls les champs donnés changent.",
                    std::move(properties), {"id"});
}

// No parameter is required. The defaults for size and passes are stated in the description texts,
// for the assistant to read, and not as schema values.
json render_photo_definition() {
    // The folder is the one in force at each listing; it is not created here.
    return tool_def(
        "render_photo",
        "Rendu photoréaliste (lancer de rayons sur la carte graphique, accéléré en matériel si possible ; sans carte "
        "graphique utilisable, rendu sur le processeur, plus lent). Par défaut vue iso cadrée sur tout le projet. "
        "Enregistre un PNG dans " +
            documents_folder_text("Rendus") + " et renvoie l'image.",
        json_object_from_pairs({
            {"width", typed_param("integer", "Largeur en pixels (défaut 1280)")},
            {"height", typed_param("integer", "Hauteur en pixels (défaut 720)")},
            {"samples", typed_param("integer", "Passes par pixel (défaut 200 ; plus = moins de bruit)")},
            {"lighting", enum_param({"day", "studio", "evening"})},
            {"sun_azimuth_deg", typed_param("number")},
            {"sun_elevation_deg", typed_param("number")},
            {"view", view_point_param()},
            {"cabinet_ids", focus_cabinets_param()},
        }),
        {});
}

}  // namespace decor_family_detail

nlohmann::json decor_tool_definitions() {
    using namespace decor_family_detail;
    // An explicit empty object, because a default-constructed JSON value would be null and not an
    // empty set of properties.
    const json none = json::object();
    json definitions = json::array();
    definitions.push_back(tool_def("list_decor",
                                   "Objets de décor intégrés disponibles (identifiant stable en anglais, nom traduit, "
                                   "alias acceptés, catégorie, taille) et objets de décor posés dans le projet.",
                                   none, {}));
    definitions.push_back(tool_def("pick_decor_file",
                                   "Ouvre la boîte de dialogue « Choisir un objet 3D » : l'utilisateur choisit "
                                   "lui-même un fichier, n'importe où sur son ordinateur. Renvoie un jeton "
                                   "(file_token) à passer à add_decor, ou cancelled = true.",
                                   none, {}));
    definitions.push_back(add_decor_definition());
    definitions.push_back(update_decor_definition());
    definitions.push_back(tool_def("delete_decor", "Supprime un objet de décor.",
                                   json_object_from_pairs({{"id", typed_param("integer")}}), {"id"}));
    definitions.push_back(render_photo_definition());
    return definitions;
}

// The tables go whole to the shared dispatcher, so a new tool needs entries in them and no branch
// here.
ToolResult dispatch_decor_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    return dispatch_family_tool(decor_family_detail::names, {}, decor_family_detail::routes, app, name, arguments);
}

// The definitions are handed over as a function and not as a value, so they are built at each
// listing and the photo folder named in them is the current one.
ToolFamily decor_family() {
    return {&decor_tool_definitions, &dispatch_decor_tool, decor_family_detail::names, {},
            decor_family_detail::routes};
}

}  // namespace vq::mcp
