/*
 * Builds the JSON definitions of seventeen tools for panels, workshop sheets, appliances, the
 * room, materials and the application's view, and sends a call by name to the function that runs
 * it. design_family hands out the catalogue builder, the dispatcher and two constant tables. The
 * catalogue is built anew at each request, while the tables never change. A call enters through
 * dispatch_design_tool, which passes the tables on with the name and the arguments, so the tool's
 * own work happens elsewhere. What ties these parts together is the spelling of the tool name,
 * which must be the same in a definition, in names and in routes.
 */
#include "app/tools/design_family.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/tools/argument_readers.h"
#include "app/tools/schema_builders.h"
#include "app/tools/tool_families.h"
#include "app/tools/tool_list.h"
#include "app/tools/panel_tools.h"
#include "app/tools/cutting_tools.h"
#include "app/tools/export_tools.h"
#include "app/tools/sheet_tools.h"
#include "app/tools/appliance_tools.h"
#include "app/tools/room_tools.h"
#include "app/tools/material_tools.h"
#include "app/tools/show_in_app_tool.h"
#include "app/tools/tool_route.h"

namespace vq::mcp {

namespace design_family_detail {

// Pairs a tool name with the function that runs it. The order is not that of names: the first
// entry here is set_panel_shape, the first there is list_appliance_types. The two tables can
// therefore be matched by the string only, never by index. A new tool needs an entry in both
// tables and a definition.
constexpr ToolRoute routes[] = {
    {"set_panel_shape", &set_panel_shape_tool},
    {"update_simple_panel", &update_simple_panel_tool},
    {"get_cutting_order", &get_cutting_order_tool},
    {"export_workshop_sheets", &export_workshop_sheets_tool},
    {"list_parts", &list_parts_tool},
    {"get_workshop_sheet", &get_workshop_sheet_tool},
    {"get_room", &get_room_tool},
    {"add_room_item", &add_room_item_tool},
    {"remove_room_item", &remove_room_item_tool},
    {"list_appliance_types", &list_appliance_types_tool},
    {"list_appliances", &list_appliances_tool},
    {"add_appliance", &add_appliance_tool},
    {"update_appliance", &update_appliance_tool},
    {"delete_appliance", &delete_appliance_tool},
    {"check_layout", &check_layout_tool},
    {"update_material", &update_material_tool},
    {"show_in_app", &show_in_app_tool},
};

// The tool names in the order in which design_tool_definitions adds them, read row by row: six
// appliance and layout tools, two panel tools, four workshop tools, three room tools, then
// update_material and show_in_app. Moving a definition means moving its name here too if the two
// orders are to stay the same.
constexpr std::string_view names[] = {
    "list_appliance_types", "list_appliances", "add_appliance",     "update_appliance",   "delete_appliance",
    "check_layout",         "update_simple_panel", "set_panel_shape", "list_parts",        "get_workshop_sheet",
    "export_workshop_sheets", "get_cutting_order", "add_room_item",   "remove_room_item",  "get_room",
    "update_material",      "show_in_app",
};

using nlohmann::json;

// The tail of the description of set_panel_shape: how a compound shape is written.
constexpr std::string_view shape_help_text =
    R"(Forme composée. corners : 4 coins dans l'ordre bas gauche, haut gauche, haut droit, bas droit (pièce vue de sa face 1, 1re cote verticale) ; chaque coin {"type":"square"} | {"type":"chamfer","a":vertical,"b":horizontal} ou {"type":"chamfer","a":vertical,"angle_deg":angle avec le bord horizontal} | {"type":"radius","r":rayon} | {"type":"inset","a":vertical,"b":horizontal} (angle rentrant, pièce en L). notches : [{"edge":"long_front|long_back|short_left|short_right" (déterminés par la géométrie : les longs côtés sont les plus longs, l'avant est le côté vu ; ancienne convention left|top|right|bottom acceptée, left/right = bords de la 1re cote),"at":centre (long côté : depuis le petit côté gauche ; petit côté : depuis le long côté arrière),"width","depth"}]. cutouts : [{"type":"rect","u":centre depuis le bas,"v":centre depuis la gauche,"du":hauteur,"dv":largeur} | {"type":"circle","u","v","d":diamètre}].)";

// Schema of an array whose entries are objects. The fields of an entry are not described here, so
// the caller learns them from shape_help_text, which is why notches and cutouts can leave the
// description out.
json object_list(std::string_view description = {}) { return array_param(typed_param("object"), description); }

// Only "id" is required, which is what allows a partial change: {"id": 7, "thickness": 19} is a
// complete call and names one field to change. The text of "edges" is a raw string because it
// holds quotes; such a string ends at the first closing parenthesis followed directly by a quote,
// so that pair must not appear inside the text.
json update_simple_panel_definition() {
    return tool_def(
        "update_simple_panel",
        "Modifie un panneau simple existant (dimensions, matériau, position, orientation, chants, forme) ; seuls les "
        "champs donnés changent.",
        json_object_from_pairs({
            {"id", typed_param("integer", "Identifiant du panneau simple (voir get_project)")},
            {"name", typed_param("string")},
            {"material", typed_param("string")},
            {"length", typed_param("number")},
            {"width", typed_param("number")},
            {"thickness", typed_param("number")},
            {"orientation", enum_param({"horizontal_x", "horizontal_z", "front_y", "side_y"})},
            {"x", typed_param("number")},
            {"y", typed_param("number")},
            {"z", typed_param("number")},
            {"edges", typed_param("object", R"(Chants : {"all":nom} ou {"top","bottom","left","right"} (nom de chant de la bibliothèque, ou null pour aucun))")},
        }),
        {"id"});
}

// The description is an introduction followed by shape_help_text, the only place where the fields
// of corners, notches and cutouts are spelled out. The string_view is turned into a std::string
// first because the + operator is used between two strings. With "id" alone required, {"id": 12,
// "rectangle": true} is a valid way to go back to a plain rectangle without sending corners.
json set_panel_shape_definition() {
    return tool_def("set_panel_shape",
                    std::string("Donne une forme composée à un panneau simple (coins traités, encoches, découpes "
                                "intérieures pour obstacles : tuyau, prise, passe-câble). Valide la forme et renvoie "
                                "le contour obtenu. ") +
                        std::string(shape_help_text),
                    json_object_from_pairs({
                        {"id", typed_param("integer", "Identifiant du panneau simple")},
                        {"corners", object_list("4 coins (bas gauche, haut gauche, haut droit, bas droit)")},
                        {"notches", object_list()},
                        {"cutouts", object_list()},
                        {"rectangle", typed_param("boolean", "Revient au rectangle simple")},
                    }),
                    {"id"});
}

// Appends four definitions to the caller's array, in the order list_parts, get_workshop_sheet,
// export_workshop_sheets, get_cutting_order. They land wherever the array has got to, so the place
// of the call in design_tool_definitions decides their rank in the catalogue.
void add_workshop_definitions(json& definitions) {
    json list_parts = json::object();
    // The paging properties are added in place, so this must come before the object is moved into
    // the definition below. The 50 is repeated in words in the description ("Par pages de 50");
    // change both together.
    add_paging_properties(list_parts, 50);
    definitions.push_back(tool_def(
        "list_parts",
        "Pièces fabriquées du projet (une entrée par fiche d'atelier) : identifiant de pièce, meuble, repère, "
        "désignation, variante, dimensions, matériau, nombre d'usinages. Par pages de 50 (page.next_offset) ; detail "
        "= full pour les objets complets.",
        std::move(list_parts), {}));
    // "panel_id" is a string taken from a list_parts answer, so that tool has to be called first.
    // It is required here, whereas export_workshop_sheets takes the same property as optional and
    // exports the whole project's sheets without it.
    definitions.push_back(tool_def(
        "get_workshop_sheet",
        "Contenu de la fiche d'atelier d'une pièce : cartouche (repère, matériau, dimensions finies et de débit, fil, "
        "chants, orientation dans le meuble), échelle d'impression et tableau d'usinage (X, Y dans le repère de la "
        "vue de chaque face, diamètre, profondeur, position dans l'épaisseur). Permet de vérifier les cotes.",
        json_object_from_pairs({{"panel_id", typed_param("string", "Identifiant de pièce (voir list_parts)")}}),
        {"panel_id"}));
    // The folder is the one in force at each listing.
    definitions.push_back(tool_def(
        "export_workshop_sheets",
        "Écrit en PDF la fiche d'atelier d'une pièce (panel_id) ou toutes les fiches du projet, dans " +
            documents_folder_text("Exports") + "/<projet>. Renvoie le chemin.",
        json_object_from_pairs({{"panel_id", typed_param("string", "Facultatif : une seule pièce")}}), {}));
    // Starts with the optional material filter, and the paging properties then join it in the same
    // object. Neither is required, so an empty argument object is a valid call.
    json cutting_order =
        json_object_from_pairs({{"material", typed_param("string", "Facultatif : un seul matériau")}});
    add_paging_properties(cutting_order, 20);
    definitions.push_back(tool_def(
        "get_cutting_order",
        "Plans de coupe avec l'ordre des traits de scie (guillotine) : pour chaque panneau brut, les pièces posées et "
        "la suite numérotée des coupes (rognage, coupes traversantes, recoupes).",
        std::move(cutting_order), {}));
}

}  // namespace design_family_detail

// Builds one property set for two tools so that their shared fields can't drift apart: eighteen
// common properties plus one that depends on `update`, nineteen in all. Which of them are required
// is not decided here but by the caller, "type" for add_appliance and "id" for update_appliance.
// It stands outside design_family_detail because the header declares it, hence its own using
// declaration for json.
nlohmann::json appliance_properties(bool update) {
    using nlohmann::json;
    // "clearance" and "cutout" are written as bare nested lists. nlohmann::json makes an object of
    // a list when each element is a pair starting with a string, so an element of another form
    // would turn the whole value into an array. "cutout" accepts null as well as an array: null
    // asks for no cutout, while leaving the field out of an update means no change. Keys are
    // stored sorted, so the order of the lines doesn't show in the output.
    json properties = json_object_from_pairs({
        {"type", enum_param({"fridge", "fridge_built_in", "freezer", "dishwasher", "oven", "microwave", "hob", "hood",
                             "sink", "range", "washing_machine", "dryer", "other"},
                            "Type d'appareil")},
        {"name", typed_param("string")},
        {"width", typed_param("number", "Largeur (X) en mm")},
        {"depth", typed_param("number", "Profondeur (Z) en mm")},
        {"height", typed_param("number", "Hauteur (Y) en mm")},
        {"x", typed_param("number", "Coin arrière gauche, en mm (repère des meubles)")},
        {"y", typed_param("number", "Hauteur de pose depuis le sol, en mm")},
        {"z", typed_param("number", "Coin arrière gauche, en mm (z = 0 contre le mur du fond)")},
        {"rotation_y_deg", typed_param("number", "Rotation (0 : face avant vers +Z)")},
        {"clearance",
         {{"description",
           "Dégagements de la notice en mm : {top, back, left, right, front} (front = ouverture de porte)"},
          {"properties", json_object_from_pairs({{"top", typed_param("number")},
                                                 {"back", typed_param("number")},
                                                 {"left", typed_param("number")},
                                                 {"right", typed_param("number")},
                                                 {"front", typed_param("number")}})},
          {"type", "object"}}},
        {"cutout", {{"description", "Découpe d'encastrement dans le plan de travail [largeur, profondeur] en mm, ou "
                                    "null pour aucune"},
                    {"items", typed_param("number")},
                    {"type", type_names({"array", "null"})}}},
        {"flush", typed_param("boolean", "Plaque ou évier : pose à fleur du plan de travail (feuillure usinée autour "
                                         "de la découpe) ; faux = posé, le rebord repose sur le plan. La hauteur suit "
                                         "automatiquement le plan de travail")},
        {"integration", enum_param({"built_in", "semi_integrated", "fully_integrated"},
                                   "Lave-vaisselle : built_in = porte de l'appareil visible ; semi_integrated = "
                                   "bandeau visible et façade du décor ; fully_integrated = façade du décor sur toute "
                                   "la hauteur. La façade est ajoutée au débit")},
        {"supplied", typed_param("boolean", "Fourni et installé par l'entreprise : porté au devis client à « price » "
                                            "; faux = « fourni par le client »")},
        {"price", typed_param("number", "Prix de vente HT de l'appareil fourni (devise du projet)")},
        {"purchase_price", typed_param("number", "Prix d'achat HT de l'appareil fourni (coût de revient)")},
        {"color", typed_param("string", "Couleur #rrggbb")},
        {"wall", typed_param(type_names({"string", "integer"}),
                             "Mur imposé (north, east, south, west, ou numéro de mur, voir get_room) : sans x/z, "
                             "l'appareil va à la première place libre de ce mur, au plus près des meubles, ou il est "
                             "refusé ; avec x/z, il est plaqué contre ce mur à cette position (dos au mur, dégagement "
                             "arrière laissé)")},
    });
    // The two tools differ by a single key, which operator[] inserts since it isn't among the
    // common ones. An update has to say which existing appliance it means; an addition has no
    // identifier yet.
    if (update) {
        properties["id"] = typed_param("integer", "Identifiant de l'appareil (voir list_appliances)");
    } else {
        // Offered at creation only and never required: without it the first compatible cabinet is
        // taken, as the description tells the caller. An update moves an appliance through x, y, z
        // or "wall" instead.
        properties["cabinet_id"] = typed_param(
            "integer", "Facultatif : meuble qui doit recevoir l'appareil (caisson de l'évier ou de la plaque, colonne "
                       "four…) ; sans lui, le premier meuble compatible");
    }
    return properties;
}

// Returns a fresh array at each call. Keeping the result for later would freeze the export folder
// written into the description of export_workshop_sheets, which is read while the array is built.
// The using directive also brings in the json alias declared in design_family_detail.
nlohmann::json design_tool_definitions() {
    using namespace design_family_detail;
    // An explicit empty object, since a default-constructed json would be null and not {}. It is
    // const because four definitions share it: list_appliance_types, list_appliances, check_layout
    // and get_room.
    const json none = json::object();
    json definitions = json::array();
    definitions.push_back(tool_def("list_appliance_types",
                                   "Types d'électroménager disponibles avec leurs dimensions, dégagements et découpes "
                                   "par défaut (indicatifs : la notice de l'appareil fait foi).",
                                   none, {}));
    definitions.push_back(tool_def("list_appliances",
                                   "Appareils du projet (position, dimensions, dégagements, découpe) et points à "
                                   "vérifier les concernant.",
                                   none, {}));
    // Only "type" is required, so {"type": "oven"} is a complete call; the description tells the
    // caller where an appliance without a position goes and when it is refused. These placement
    // rules are text sent to the caller, so a change in the placement behaviour has to be carried
    // over here.
    definitions.push_back(tool_def(
        "add_appliance",
        "Ajoute un appareil électroménager. Sans position, il est placé là où il doit aller : évier centré sur le "
        "caisson bas sans tiroir haut le plus proche de l'arrivée d'eau, plaque centrée sur un caisson (ni sous une "
        "fenêtre, ni à moins de 300 mm d'un mur ou d'une colonne), four dans la niche de la colonne four, "
        "lave-vaisselle dans une niche libre de 600 à moins de 1 200 mm de l'évier, réfrigérateur intégrable dans une "
        "colonne de sa hauteur, appareils posables en bout de rangée, hotte au-dessus de la plaque ; jamais à cheval "
        "sur deux caissons, hors de la pièce ou en collision, sinon refus avec la raison et la solution. "
        "« cabinet_id » impose le meuble. Renvoie l'appareil et les contrôles (collisions, dégagements).",
        appliance_properties(false), {"type"}));
    // The same properties with "id" in place of "cabinet_id". "type" is still offered but is no
    // longer required, so {"id": 3, "x": 1200} is enough to shift an appliance.
    definitions.push_back(tool_def("update_appliance",
                                   "Modifie un appareil : seuls les champs donnés changent ; « wall » le plaque contre "
                                   "un mur de la pièce.",
                                   appliance_properties(true), {"id"}));
    definitions.push_back(tool_def("delete_appliance", "Supprime un appareil.",
                                   json_object_from_pairs({{"id", typed_param("integer")}}), {"id"}));
    definitions.push_back(tool_def("check_layout",
                                   "Bilan complet des contrôles : erreurs de conception, façades bloquées, "
                                   "implantation dans la pièce (débordements, fenêtres, portes, obstacles) et "
                                   "électroménager (collisions, dégagements, découpes). À appeler après chaque "
                                   "modification d'implantation.",
                                   none, {}));
    definitions.push_back(update_simple_panel_definition());
    definitions.push_back(set_panel_shape_definition());
    // Called at this point, between set_panel_shape and add_room_item, so that the four workshop
    // tools take the ninth to twelfth places, as they do in names.
    add_workshop_definitions(definitions);
    // "wall" takes a string or an integer because a rectangular room has named walls while other
    // outlines number theirs from 0: "north" and 2 are both accepted types. The sizes are
    // optional, and some fields concern one kind of item only, such as "sill" for a window; the
    // schema says so in the descriptions and does not tie them to "kind".
    definitions.push_back(tool_def(
        "add_room_item",
        "Ajoute à la pièce une ouverture (door, window, passage) ou un obstacle / point technique (pillar, boxing, "
        "beam, radiator, water, socket) sur un mur.",
        json_object_from_pairs({
            {"kind", enum_param({"door", "window", "passage", "pillar", "boxing", "beam", "radiator", "water",
                                 "socket"})},
            {"wall", typed_param(type_names({"string", "integer"}),
                                 "Mur : north, east, south, west pour une pièce rectangulaire, ou numéro du mur (0, 1, "
                                 "2… dans l'ordre du contour, voir get_room)")},
            {"offset", typed_param("number", "Distance depuis l'extrémité gauche du mur vue de l'intérieur, en mm")},
            {"width", typed_param("number")},
            {"height", typed_param("number")},
            {"sill", typed_param("number", "Fenêtre : hauteur d'allège")},
            {"elevation", typed_param("number", "Obstacle : hauteur du bas depuis le sol")},
            {"depth", typed_param("number", "Obstacle : avancée depuis le mur")},
        }),
        {"kind", "wall", "offset"}));
    // An index means nothing without its list: index 0 of "openings" and index 0 of "obstacles"
    // are two different items, so both arguments are required. The numbers come from a get_room
    // answer.
    definitions.push_back(tool_def(
        "remove_room_item",
        "Supprime une ouverture ou un obstacle de la pièce (index dans la liste renvoyée par get_room).",
        json_object_from_pairs({{"list", enum_param({"openings", "obstacles"})}, {"index", typed_param("integer")}}),
        {"list", "index"}));
    definitions.push_back(tool_def(
        "get_room", "Pièce d'implantation : dimensions, ouvertures et obstacles (avec leur index).", none, {}));
    // The current name is the key to the panel, so it is required and a rename needs a second
    // field: {"name": "A", "new_name": "B"}. Putting the new name in "name" would look for another
    // panel.
    definitions.push_back(tool_def(
        "update_material",
        "Modifie un panneau de la bibliothèque : nom (les meubles suivent), famille de classement, épaisseur, prix au "
        "m², couleur, finition, fil, note, favori.",
        json_object_from_pairs({
            {"name", typed_param("string", "Nom actuel du panneau")},
            {"new_name", typed_param("string")},
            {"category", typed_param("string")},
            {"thickness", typed_param("number")},
            {"price_per_m2", typed_param("number")},
            {"color", typed_param("string", "#rrggbb")},
            {"finish", enum_param({"matt", "satin", "gloss", "textured", "brushed"})},
            {"grain", typed_param("boolean")},
            {"note", typed_param("string")},
            {"favorite", typed_param("boolean")},
        }),
        {"name"}));
    // Nothing is required, since each argument asks for a separate effect and they can be
    // combined. Note the types: "panel_id" is a string, as in the workshop tools, while
    // "cabinet_id" and "appliance_id" are integers.
    definitions.push_back(tool_def(
        "show_in_app",
        "Montre quelque chose à l'utilisateur dans l'application : change d'onglet, sélectionne un meuble, une pièce "
        "ou un appareil, cadre la vue, ouvre une fenêtre (électroménager, pièce, matériaux).",
        json_object_from_pairs({
            {"tab", enum_param({"3d", "front", "top", "side", "sheet", "cutlist", "nesting", "documents"})},
            {"cabinet_id", typed_param("integer")},
            {"panel_id", typed_param("string")},
            {"appliance_id", typed_param("integer")},
            {"window", enum_param({"appliances", "room", "materials", "none"})},
            {"frame", typed_param("boolean", "Cadre la vue 3D sur la sélection")},
        }),
        {}));
    return definitions;
}

// Passes on the same names, empty list and routes that design_family publishes, so a change to one
// of the two calls must be made in the other. The arguments go by non-const reference, down to the
// tool function.
ToolResult dispatch_design_tool(App& app, std::string_view name, nlohmann::json& arguments) {
    return dispatch_family_tool(design_family_detail::names, {}, design_family_detail::routes, app, name, arguments);
}

// The tables are constants at namespace scope and live as long as the program, so a family that
// merely refers to them stays valid after this returns. The definitions are given as a function
// and not as a finished array, which lets each listing build them again.
ToolFamily design_family() {
    return {&design_tool_definitions, &dispatch_design_tool, design_family_detail::names, {},
            design_family_detail::routes};
}

}  // namespace vq::mcp
