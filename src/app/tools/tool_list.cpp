/*
 * Builds the catalogue of tools as JSON: for each general tool a name, a French description and a
 * closed schema of its arguments. The functions of tool_list_detail prepare the properties and
 * hand them to tool_def, which wraps them; general_tool_definitions joins the results in listing
 * order. tools_list then appends the tools of the other families and, last, gives the schemas
 * their common lang argument. Nothing is cached, so each call builds a new list. The types, bounds
 * and defaults written here only describe the tools: no argument is read or applied in these
 * functions.
 */
#include "app/tools/tool_list.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/tools/argument_readers.h"
#include "app/tools/schema_builders.h"
#include "app/tools/tool_families.h"

namespace vq::mcp {

namespace tool_list_detail {

using nlohmann::json;

// The target narrows with the arguments, as the texts describe: the project without cabinet_id,
// one cabinet with it, one front when zone_id is added, and one drawer of that zone with drawer.
// The schema does not express that zone_id needs cabinet_id or that drawer needs zone_id; the
// descriptions alone say so.
json set_handles_definition() {
    // An empty string and null are different answers for handle: the first means no handle, the
    // second goes back to the inherited one. That is why the type lists both string and null. The
    // raw string literal keeps the quotation marks of the text unescaped.
    json properties = json_object_from_pairs({
        {"handle",
         typed_param(type_names({"string", "null"}),
                     R"(Modèle du catalogue (ex. « Poignée barre 128 mm », « Bouton Ø30 », « Poignée coquille encastrée 96 mm », « Profil gorge aluminium », « Sans poignée (pousse-lâche) ») ; "" = aucune poignée ; null = hériter (meuble ou façade). Sans cabinet_id : poignée du projet.)")},
        {"cabinet_id", typed_param("integer", "Meuble visé (surcharge du projet)")},
        {"zone_id", typed_param("integer", "Avec cabinet_id : zone de la porte ou des tiroirs (surcharge par façade)")},
        {"drawer", bounded(typed_param("integer", "Avec zone_id : rang du tiroir (1 = en bas)"), 1)},
        {"door_orientation", enum_param({"vertical", "horizontal"})},
        {"drawer_position", enum_param({"top", "centered"})},
    });
    // These measurements share one type and have no bounds in the schema, so a name and a
    // description are enough for each; the type is given in the loop. All the texts are literals,
    // which outlive the string_view pairs.
    constexpr std::pair<std::string_view, std::string_view> measurements[] = {
        {"edge_distance", "Distance de l'axe au bord côté ouverture et au bord haut/bas (mm, défaut 35)"},
        {"drawer_top", "Axe des poignées de tiroir sous le haut de la façade (mm, défaut 30)"},
        {"column_height", "Hauteur au sol des poignées de colonne (mm, défaut 1000)"},
        {"double_above", "Deux poignées au-delà de cette largeur de façade (mm, défaut 900)"},
        {"hole_diameter", "Ø des perçages traversants (mm, défaut 5)"},
    };
    // operator[] adds the property when it is absent. A name already used in the object above
    // would be overwritten without notice, so the names of the table have to differ from those.
    for (const auto& [name, description] : measurements) properties[std::string(name)] = typed_param("number", description);
    // The list of required arguments is empty, so a call without arguments fits the schema. By the
    // description it still returns the settings, the catalogue and the handles in place.
    return tool_def("set_handles",
                    "Poignées et boutons : modèle du projet, d'un meuble ou d'une façade, position (porte côté opposé aux "
                    "charnières, en haut des bas, en bas des hauts, à 1 000 mm du sol sur les colonnes ; tiroir centré), "
                    "Ø des perçages. Renvoie les réglages, le catalogue (prix) et les poignées posées par meuble.",
                    std::move(properties), {});
}

// The general amounts come from a table, while the settings of the work items share the single
// object argument posts. A further work item therefore changes the text of posts and not the list
// of properties.
json set_labor_rates_definition() {
    json properties = json::object();
    constexpr std::pair<std::string_view, std::string_view> amounts[] = {
        {"workshop_rate", "Taux horaire atelier (devise du projet / h)"},
        {"site_rate", "Taux horaire de pose sur site (devise du projet / h)"},
        {"margin_pct", "Marge sur la main-d'œuvre (%), distincte de la marge matière"},
        {"delivery_flat", "Forfait de livraison"},
        {"delivery_per_km", "Prix par km de livraison"},
    };
    for (const auto& [name, description] : amounts) {
        properties[std::string(name)] = bounded(typed_param("number", description), -90);
    }
    // The inner keys of posts are given in the text alone: the type asks for an object and says
    // nothing of its content. A code added or renamed where posts is read has to be carried into
    // this text by hand. For quantity, null means the computed value, so null and 0 are not the
    // same; for delivery it is a number of kilometres.
    properties["posts"] = typed_param(
        "object",
        "Réglage par poste, clé = code (cutting, edging, machining, assembly_base, assembly_wall, assembly_tall, "
        "drawers, doors, handles, installation, worktop_cutouts, worktop_fitting, worktop_joints, delivery) : { "
        "enabled, minutes (par unité), quantity (forcée ; null = calculée ; livraison = km) }");
    // The text fixes an order: the reset comes first and the other fields apply on top of it. With
    // reset true and workshop_rate 60, the workshop rate ends at 60 and the other settings at
    // their defaults.
    properties["reset"] =
        typed_param("boolean", "Revenir aux réglages par défaut avant d'appliquer les autres champs");
    return tool_def("set_labor_rates",
                    "Main-d'œuvre : taux atelier et pose, marge propre, livraison, et par poste activation, temps "
                    "unitaire, quantité forcée. Renvoie la ventilation (quantité calculée et retenue, heures, taux, "
                    "montant). Enregistré dans le projet.",
                    std::move(properties), {});
}

// These settings belong to the company and not to the project: the description says that they are
// stored in the preferences, whereas those of set_labor_rates and get_quote go into the project.
// Opening another project should thus not be expected to change them.
json set_company_definition() {
    json properties = json::object();
    // Registration numbers are declared as strings, like the name and the address. As JSON numbers
    // they would lose leading zeros, and an IBAN or a VAT number holds letters as well.
    constexpr std::pair<std::string_view, std::string_view> texts[] = {
        {"name", "Raison sociale"},
        {"logo_path", "Logo PNG ou JPG (chemin)"},
        {"address", "Adresse"},
        {"phone", "Téléphone"},
        {"email", "E-mail"},
        {"siret", "SIRET"},
        {"vat_number", "N° de TVA intracommunautaire"},
        {"registry", "RCS ou RM"},
        {"insurance", "Assurance décennale (assureur, contrat, zone)"},
        {"iban", "IBAN (facultatif)"},
        {"ein", "EIN (USA)"},
        {"license", "Licence d'entrepreneur (USA)"},
        {"quote_prefix", "Préfixe des numéros de devis"},
    };
    for (const auto& [name, description] : texts) properties[std::string(name)] = typed_param("string", description);
    // The counter settings stand outside the table because they are integers with limits: one to
    // nine digits, and a next number of at least 1.
    properties["quote_digits"] = bounded(typed_param("integer", "Chiffres du compteur"), 1, 9);
    properties["quote_next"] = bounded(typed_param("integer", "Prochain compteur"), 1);
    return tool_def("set_company",
                    "Fiche entreprise imprimée sur les devis clients (raison sociale, logo, adresse, SIRET, TVA, "
                    "RCS/RM, assurance décennale, IBAN ; EIN et licence aux USA) et numérotation des devis. "
                    "Enregistré dans les préférences, hors projet.",
                    std::move(properties), {});
}

json list_materials_definition() {
    // category takes three sorts of value in one string: panels, edges, or the code of a material
    // kind such as mdf. An enum would have to name each kind here and follow each change of the
    // kinds, so a plain string with an explanation is used.
    json properties = json_object_from_pairs({
        {"query", typed_param("string", "Texte cherché dans le nom ou la référence, sans casse ni accents (« chene » "
                                        "trouve « Chêne »)")},
        {"category", typed_param("string", "panels, edges ou une sorte de matériau (code kind, ex. mdf)")},
    });
    // The paging arguments come from a shared helper, so they are described alike here and in
    // get_cutlist. Only the number passed differs: 60 here, 50 there.
    add_paging_properties(properties, 60);
    return tool_def("list_materials",
                    "Matériaux de panneaux (épaisseur, prix, format) et chants de la bibliothèque, filtrables (query, "
                    "category) et paginés.",
                    std::move(properties), {});
}

// The 49 properties that create_cabinet and update_cabinet share.
json cabinet_properties() {
    // The schema of one entry of compartments. It is closed like the outer one, so a misspelt key
    // does not fit, but nothing is required: an empty object fits and, by the text of
    // compartments, takes front, drawers and mobile_shelves from the cabinet. rail can be given
    // only here, since the cabinet itself has just rail_height.
    const json compartment = {
        {"additionalProperties", false},
        {"properties",
         json_object_from_pairs({
             {"front", enum_param({"open", "door", "double_door", "drawers", "sliding"})},
             {"drawers", typed_param("integer")},
             {"mobile_shelves", typed_param("integer")},
             {"rail", enum_param({"single", "double", "none"},
                                 "Penderie : tringle ovale à 1 700 mm du sol (ou sous la tablette haute − 60), double "
                                 "= 1 000 et 2 000 mm ; supports comptés au devis")},
         })},
        {"type", "object"}};
    // A property added here shows up in both tools at once. id must stay out, as create_cabinet
    // has no use for it. Some numbers carry bounds in the schema; others, such as columns (1 to
    // 12), give their range in the text only, so a value outside it still fits the schema.
    // Compartments are numbered row by row from the top: with 3 columns, the last one of the
    // second row has index 1 × 3 + 2 = 5. An automatic drawer side is at most the front less 50: a
    // front of 189 allows 139, and the text gives 120.
    return json_object_from_pairs({
        {"name", typed_param("string", "Nom du meuble")},
        {"template", typed_param("string", "Modèle de départ : empty, base_doors, base_drawers, wall, column, "
                                           "bookcase, base_two_bays, corner, sloped, sliding_wardrobe, oven_column")},
        {"width", typed_param("number", "Largeur hors tout en mm")},
        {"height", typed_param("number", "Hauteur hors tout en mm")},
        {"depth", typed_param("number", "Profondeur hors tout en mm")},
        {"plinth_elevation", typed_param("number", "Hauteur de plinthe / pieds en mm")},
        {"reserve_front",
         typed_param("boolean", "Joues reculées de l'épaisseur de façade même sans porte ni tiroir (place d'une "
                                "future porte). Par défaut : retrait seulement s'il y a une façade en applique ; "
                                "caisson ouvert de 400 → joues de 400")},
        {"feet", enum_param({"feet", "none"},
                            "Meuble au sol : vérins réglables 100–150 mm (défaut ; 4 jusqu'à 1 000 mm de large, 6 "
                            "au-delà, +2 pour une colonne, 2 clips de plinthe par pied avant) ou none (socle maçonné / "
                            "sans pied)")},
        {"hanging", enum_param({"rail", "screws", "none"},
                               "Meuble haut : rail (défaut : paire de suspentes réglables + rail au mètre cumulé sur "
                               "la rangée + vis tous les 400 mm), screws (4 vis directes) ou none")},
        {"dampers", enum_param({"integrated", "added", "none"},
                               "Amortisseurs de porte : integrated (défaut, dans les charnières), added (1 par porte, "
                               "2 au-delà de 1 600 mm) ou none. Les coulisses de tiroir sont à amortisseur intégré")},
        {"anti_tip",
         typed_param("boolean", "Fixation murale anti-basculement (équerre, 2 vis, chevilles au devis, rappel au "
                                "bilan et sur le plan) pour un meuble au sol de plus de 1 500 mm ou plus haut que 2 × "
                                "sa profondeur (défaut true) ; false = fixé à un autre meuble")},
        {"slope_joint", enum_param({"fastener"}, "Assemblage d'un toit en pente sur les joues : fastener (fixation "
                                                 "du meuble dans l'axe du joint, perçage incliné, à la main).")},
        {"mitre_joint", enum_param({"biscuits", "dowels", "glued"},
                                   "Assemblage des onglets si assembly = mitre : biscuits (défaut, lamelles), dowels "
                                   "(tourillons) ou glued (collé, aucun usinage). Lamelles et tourillons sont usinés "
                                   "à la main.")},
        {"shelf_clearance",
         bounded(typed_param("number", "Jeu latéral des étagères mobiles de ce meuble en mm par côté (défaut : "
                                       "réglage du projet, 1 mm : intérieur 562 → étagère 560). Les étagères fixes "
                                       "gardent la cote exacte"),
                 0, 5)},
        {"columns", typed_param("integer", "Compartiments côte à côte séparés par des montants verticaux (1 à 12). "
                                           "N compartiments = N-1 montants")},
        {"rows", typed_param("integer", "Compartiments empilés séparés par des étagères FIXES (1 à 20). N "
                                        "compartiments = N-1 étagères fixes")},
        {"mobile_shelves", typed_param("integer", "Étagères mobiles (réglables) par compartiment (0 à 30)")},
        {"front", enum_param({"open", "door", "double_door", "drawers", "sliding"},
                             "Façade de chaque compartiment (voir compartments pour une façade différente par "
                             "compartiment)")},
        {"drawers", typed_param("integer", "Nombre de tiroirs par compartiment (front = drawers ; sans front, la "
                                           "façade devient drawers)")},
        {"column_widths",
         array_param(typed_param("number"), "Largeurs intérieures des colonnes en mm, de GAUCHE à DROITE. On peut "
                                            "en donner moins que de colonnes : les colonnes sans valeur, et toujours "
                                            "la dernière, se partagent le reste")},
        {"row_heights",
         array_param(typed_param("number"),
                     "Hauteurs intérieures des rangées en mm, de HAUT en BAS (1re valeur = rangée du haut). On peut "
                     "en donner moins que de rangées : les rangées sans valeur, et toujours celle du bas, se partagent "
                     "le reste. Ex. rows=2, row_heights=[1500] : haut 1500 mm, bas = le reste")},
        {"compartments",
         array_param(compartment,
                     R"(Réglages propres à chaque compartiment, dans l'ordre de lecture : rangée du HAUT d'abord, de gauche à droite (index = rangée × columns + colonne). Les champs absents (ou {}) reprennent front, drawers, mobile_shelves. Ex. vaisselier rows=2 : [{"front":"double_door","mobile_shelves":2},{"front":"drawers","drawers":3}])")},
        {"back", enum_param({"none", "applied", "grooved", "rebated"}, "Fond : aucun, plaqué, rainuré, en feuillure")},
        {"back_groove_depth",
         bounded(typed_param("number", "Fond rainuré : profondeur de la rainure en mm (défaut selon le matériau des "
                                       "joues : 8 en aggloméré ou contreplaqué, 9 en MDF, 10 en massif, 7 en 16 mm ; "
                                       "fond = intérieur + 2 × (profondeur − 0,5)). 0 = selon le matériau"),
                 0, 18)},
        {"back_setback",
         bounded(typed_param("number", "Fond rainuré : distance de la rainure au chant arrière en mm (défaut 10)"), 0,
                 100)},
        {"assembly", enum_param({"sides_over", "top_bottom_over", "mitre"}, "Assemblage du caisson")},
        {"body_material", typed_param("string", "Matériau du caisson (voir list_materials)")},
        {"faces_material", typed_param("string", "Matériau des façades")},
        {"back_material", typed_param("string", "Matériau du fond")},
        {"shelf_material", typed_param("string", "Matériau des étagères réglables (voir list_materials) ; body = "
                                                 "comme le corps (défaut)")},
        {"shelf_load", enum_param({"light", "dishes", "books"},
                                  "Usage des étagères, pour la portée maximale contrôlée par check_layout : light "
                                  "(linge, 15 kg/m ; défaut), dishes (vaisselle, 30 kg/m ; modèle wall), books "
                                  "(livres, 45 kg/m ; modèle bookcase). Aggloméré 19 : 900 / 850 / 750 mm")},
        {"shelf_stiffener",
         typed_param("boolean", "Raidisseur (chant massif ou tasseau) sous les étagères : portée × 1,25")},
        {"back_split", typed_param("boolean", "Fond en deux parties (fond plus grand que le panneau) : joint derrière "
                                              "le montant le plus proche du milieu, sinon sur une traverse de fond")},
        {"back_grain_across",
         typed_param("boolean", "Fil du fond horizontal : le fond se pose tourné sur le panneau")},
        {"rail_height", bounded(typed_param("number", "Hauteur de la tringle haute des penderies (mm du sol, 300 à 2 "
                                                      "600) ; 0 = automatique"),
                                0, 2600)},
        {"drawer_bottom_material",
         typed_param("string", "Matériau du fond des tiroirs (voir list_materials) ; auto = mélaminé blanc 16 mm "
                               "sous coffre préfabriqué, 10 mm dans un coffre en bois (défaut)")},
        {"drawer_box_material",
         typed_param("string", "Matériau des côtés, du dos et de la contre-façade d'un coffre de tiroir en bois "
                               "(voir list_materials) ; le coffre est coté à l'épaisseur de ce matériau. auto = décor "
                               "de l'intérieur de tiroir à l'épaisseur du système, 16 mm (défaut)")},
        {"drawer_system",
         typed_param("string", "Système des tiroirs : Coulisse à billes (jeu 12,5 mm par côté, coffre bois), "
                               "Coulisse invisible sous tiroir (5 mm, coffre = coulisse − 10), Coffre métal "
                               "préfabriqué (13 mm), ou un système ajouté à la table ; auto = coffre métal pour les "
                               "tiroirs préfabriqués, coulisse à billes pour les tiroirs en bois")},
        {"drawer_box_height",
         typed_param("number", "Hauteur des côtés de tous les tiroirs en mm ; 0 = automatique : plus grande hauteur "
                               "du système ≤ façade − 50 mm (façade 189 → 120, 237 → 180)")},
        {"drawer_slide_length",
         typed_param("number", "Longueur de coulisse de tous les tiroirs en mm (côtés de cette longueur) ; 0 = "
                               "automatique : la plus longue coulisse qui tient dans la profondeur intérieure − fond "
                               "− 5 mm")},
        {"drawer_heights",
         array_param(typed_param(type_names({"number", "null"})),
                     "Hauteurs des façades de tiroir en mm, de HAUT en BAS, appliquées à chaque compartiment à "
                     "tiroirs (fixe aussi leur nombre) ; null = part égale du reste. Somme + jeux = hauteur "
                     "disponible, sinon le bilan donne l'écart exact. Ex. casserolier [150, 250, 400] ou [150, 250, "
                     "null]")},
        {"drawer_preset", enum_param({"casserolier", "equal3", "graduated4"},
                                     "Modèle prêt de hauteurs (ignoré si drawer_heights est donné) : casserolier = 150 "
                                     "/ 250 / reste (de haut en bas), equal3 = 3 tiroirs égaux, graduated4 = 140 / 180 "
                                     "/ 220 / reste")},
        {"drawer_bottom_fixing",
         enum_param({"groove", "screwed"}, "Tiroirs fabriqués : fond en rainure (8,5 × 8 mm à 12 mm du bas, le dos se "
                                           "pose dessus ; défaut) ou vissé sous le coffre (aux cotes extérieures)")},
        {"roof_low_height", typed_param("number", "Toit incliné : hauteur du côté bas en mm")},
        {"roof_low_side", enum_param({"left", "right", "back", "front"}, "Toit incliné : côté bas")},
        {"x", typed_param("number")},
        {"y", typed_param("number")},
        {"z", typed_param("number")},
        {"rotation_y_deg", typed_param("number", "Rotation autour de la verticale en degrés")},
    });
}

// Adds the five tools that act on a cabinet: create, update, read, replace and delete. The first
// two start from the long shared property list, the other three from the single id property.
void add_cabinet_definitions(json& definitions) {
    // Each of the two tools asks cabinet_properties for an object of its own, because its extra
    // arguments are written into that object, which is then moved away. create ends with 49 + 4 =
    // 53 properties and update with 49 + 1 = 50, before lang is added.
    json create = cabinet_properties();
    // Placement arguments are offered for creation alone, next to the x, y and z of the shared
    // list. By the text, automatic placement holds when neither x nor z is given, so a caller who
    // sends only y still falls under it and merely fixes the height.
    create["auto_place"] = typed_param(
        "boolean", "Sans x ni z : première place libre le long des murs (dos au mur, jamais devant une porte, haut "
                   "au-dessus des bas, colonne en bout de rangée) ; sans pièce, à la suite des meubles (retour à la "
                   "ligne après 6 m). Défaut vrai");
    // Walls are counted from 0, as in set_room and place_in_room. The number says where the search
    // begins, not where the cabinet must end up.
    create["wall_index"] = typed_param(
        "integer", "Mur où chercher la place en premier (0 = premier mur) ; défaut : le plus long");
    // Unlike the arguments around it, this one outlives the call: the text says that the height is
    // stored in the project. It gives way to y when y is given.
    create["wall_unit_elevation"] = typed_param(
        "number", "Hauteur du dessous des meubles hauts au-dessus du sol en mm (défaut 1450), utilisée quand y "
                  "n'est pas donné ; enregistrée dans le projet");
    create["after_cabinet_id"] = typed_param(
        "integer", "Poser juste à droite de ce meuble (à défaut à sa gauche), même orientation");
    // rows counts compartments and not shelves. N compartments have N - 1 fixed shelves between
    // them, so the five shelves of the example need rows = 6. No argument is required, so even the
    // dimensions may be left out as far as the schema goes.
    definitions.push_back(tool_def("create_cabinet",
                                   "Crée un meuble à partir de dimensions et d'une disposition (colonnes, rangées, "
                                   "étagères, façade). Renvoie son identifiant et un résumé. Exemple : bibliothèque "
                                   "600×2000×300 avec 5 étagères fixes → rows = 6.",
                                   std::move(create), {}));

    json update = cabinet_properties();
    // id is added here and not in the shared list, and it has to keep the same name as the entry
    // in the required list below.
    update["id"] = typed_param("integer", "Identifiant du meuble à modifier");
    // The layout fields act as one block, unlike the others: sending a single one of them replaces
    // the whole interior. For a cabinet of 3 columns and 2 rows, a call that only wants other
    // drawers has to send columns = 3 and rows = 2 again.
    definitions.push_back(tool_def("update_cabinet",
                                   "Modifie un meuble : seuls les champs donnés changent ; les champs de disposition "
                                   "(columns, rows, mobile_shelves, front, drawers, column_widths, row_heights, "
                                   "compartments) remplacent toute la disposition intérieure : redonner columns et "
                                   "rows.",
                                   std::move(update), {"id"}));

    json get = cabinet_id_properties();
    // The complete model is sent only on request. It is also the starting point for
    // set_cabinet_json below: read the cabinet with include_json, change the model, then send it
    // back as the cabinet argument.
    get["include_json"] = typed_param("boolean", "Joint la description complète du meuble (modèle de données)");
    definitions.push_back(tool_def("get_cabinet",
                                   "Détail d'un meuble : dimensions, pièces (nom, dimensions, matériau, quantité), "
                                   "quincaillerie, diagnostics.",
                                   std::move(get), {"id"}));

    json replace = cabinet_id_properties();
    // The schema asks for an object and does not describe the data model, so a wrong key inside it
    // goes unnoticed at this level. The refusal of a cabinet with errors, promised in the
    // description, is left to the tool itself.
    replace["cabinet"] = typed_param(
        "object", "Meuble complet au format du modèle de données (partir de get_cabinet avec include_json)");
    definitions.push_back(tool_def("set_cabinet_json",
                                   "Remplace un meuble par une description complète (usage avancé : zones imbriquées, "
                                   "portes, tiroirs particuliers…). Refusé si le meuble contient des erreurs.",
                                   std::move(replace), {"id", "cabinet"}));

    // cabinet_id_properties only describes id. Making it compulsory is up to each user of that
    // function, through the last argument of tool_def.
    definitions.push_back(tool_def("delete_cabinet", "Supprime un meuble.", cabinet_id_properties(), {"id"}));
}

// Two tools for panels that stand outside any cabinet. structure and shape are objects of the data
// model, explained by examples in their texts; the schema does not look into them. An example that
// no longer matches the model would mislead callers, so both have to change together.
void add_simple_panel_definitions(json& definitions) {
    // length and width are the first and second dimension of the panel and not fixed directions;
    // orientation decides which axis the length follows. A panel of 2000 by 600 runs 2000 along X
    // with horizontal_x and 2000 along Z with horizontal_z.
    json properties = json_object_from_pairs({
        {"name", typed_param("string")},
        {"material", typed_param("string")},
        {"length", typed_param("number", "1re cote en mm")},
        {"width", typed_param("number", "2e cote en mm")},
        {"thickness", typed_param("number", "Épaisseur en mm (défaut : celle du matériau)")},
        {"orientation", enum_param({"horizontal_x", "horizontal_z", "front_y", "side_y"},
                                   "horizontal_x : longueur en X ; horizontal_z : longueur en Z ; front_y : vertical de "
                                   "face ; side_y : vertical de côté")},
        {"x", typed_param("number")},
        {"y", typed_param("number")},
        {"z", typed_param("number")},
        {"structure",
         typed_param("object",
                     R"(Facultatif. Modèle de données PanelStructure, ex. {"Frame":{"stile":60,"rail":70,"mitre":false,"arch":0,"infill":null}} ou {"Bars":{"count":5,"bar":30,"border":0,"along_length":true}})")},
        {"shape", typed_param("object",
                              R"(Facultatif. Modèle de données PanelShape, ex. {"CornerCut":{"corner":2,"a":400,"b":300}})")},
    });
    definitions.push_back(tool_def("add_simple_panel",
                                   "Ajoute un panneau simple (plan de travail, joue, fileur, porte à cadre, "
                                   "claire-voie…), éventuellement structuré en cadre ou barres.",
                                   std::move(properties), {"length", "width"}));
    // This id is that of a simple panel, so the property is written out here. The one from
    // cabinet_id_properties has the same name, but its text speaks of cabinets.
    definitions.push_back(tool_def(
        "delete_simple_panel", "Supprime un panneau simple.",
        json_object_from_pairs({{"id", typed_param("integer", "Identifiant du panneau simple (voir get_project)")}}),
        {"id"}));
}

// The two tools name their targets in different ways. apply_finish takes a list of cabinets or the
// word all and handles body, fronts and edges in one call; apply_material takes one cabinet or
// none and sets a single panel material for a single role.
void add_finish_and_material_definitions(json& definitions) {
    // Nothing is required. Each material left out stays as it is, by the texts, but edges left out
    // does not mean unchanged: its default is auto, which picks matching bands. In edges, auto and
    // none are reserved words and other text is taken as the name of a band.
    definitions.push_back(tool_def(
        "apply_finish",
        "Habille des meubles : matériau du corps et des façades, chants assortis automatiquement (même décor, "
        "épaisseur selon l'usage) ou chant imposé. Signale les matériaux sans chant assorti au catalogue.",
        json_object_from_pairs({
            {"cabinet_ids", list_or_all_param("integer", R"(Meubles visés : liste d'identifiants ou "all" (défaut))")},
            {"body_material", typed_param("string", "Panneau du corps (voir list_materials) ; omis : inchangé")},
            {"front_material", typed_param("string", "Panneau des façades ; omis : inchangé")},
            {"edges",
             typed_param("string",
                         R"("auto" (défaut) : chants de même décor, 2 mm façades et avant vus, 0,8 mm intérieurs, 0,4 mm cachés (réglables) ; "none" : aucun chant ; sinon nom d'un chant de la bibliothèque posé partout)")},
        }),
        {}));
    // material and role have no default and are therefore required. Leaving out cabinet_id widens
    // the effect to all cabinets of the project, and the role fronts also overwrites the materials
    // that single doors have of their own.
    definitions.push_back(tool_def(
        "apply_material",
        "Applique un matériau de panneau à un rôle (façades, corps, fonds, tiroirs, plinthes, tout) d'un meuble ou de "
        "tous les meubles.",
        json_object_from_pairs({
            {"material", typed_param("string", "Nom du panneau (voir list_materials)")},
            {"role", enum_param({"fronts", "body", "back", "drawer_inner", "drawer_bottom", "plinth", "everything"},
                                "fronts : façades (portes, tiroirs ; écrase les matériaux propres des portes) ; body : "
                                "corps du meuble ; back : fonds ; drawer_inner : intérieur des tiroirs ; plinth : "
                                "plinthes ; everything : tout")},
            {"cabinet_id", typed_param("integer", "Meuble visé (omis : tous les meubles du projet)")},
            {"match_edges", typed_param("boolean", "Chants assortis à la teinte du panneau (façades : pourtour ; "
                                                   "corps : chants avant). Défaut vrai")},
        }),
        {"material", "role"}));
}

void add_room_definitions(json& definitions) {
    // A point is a pair [x, z], held to exactly two numbers by minItems and maxItems. Both limits
    // have to be set before the point is moved into the outline schema, because the variable must
    // not be relied on afterwards.
    json point = array_param(typed_param("number"));
    point["minItems"] = 2;
    point["maxItems"] = 2;
    // Walls take their numbers from the order of the points. In the L-shaped example, wall 0 goes
    // from [0,0] to [4000,0] and is 4000 mm long, wall 1 goes on to [4000,2000] and is 2000 mm
    // long, and wall 5 closes the outline. Starting the same outline from another point renumbers
    // the walls, which matters to place_in_room and to wall_index of create_cabinet.
    json outline = array_param(
        std::move(point),
        "Pièce de forme libre : sommets [x, z] en mm du contour intérieur, un par angle, dans l'ordre (sens "
        "indifférent). Les murs sont numérotés dans cet ordre : le mur i va du sommet i au sommet i+1. Exemple en L : "
        "[[0,0],[4000,0],[4000,2000],[2000,2000],[2000,3500],[0,3500]]. Les meubles existants suivent le recadrage.");
    // Three points are the least that can enclose a surface. No upper limit is given.
    outline["minItems"] = 3;
    // preset, room and outline are three ways to describe the same room, and none is required. By
    // the texts, room goes before preset, and without either of them the existing room is changed.
    // The default of default_openings depends on the others: true with a preset and no outline,
    // false otherwise, so an outline alone makes a room without doors or windows.
    definitions.push_back(tool_def(
        "set_room",
        "Crée ou modifie la pièce d'implantation : modèle de départ, description complète, ou forme libre (outline : "
        "un sommet par angle, murs obliques et pièces en L, en U… possibles). Sans preset ni room, modifie la pièce "
        "existante. Renvoie les murs numérotés.",
        json_object_from_pairs({
            {"preset", enum_param({"kitchen", "studio", "bedroom", "garage"},
                                  "Point de départ (cuisine 3,6×3 m, pièce de vie, chambre, atelier)")},
            {"room",
             typed_param("object",
                         "Pièce au format du modèle de données ; seuls les champs donnés comptent, les autres gardent "
                         "la valeur actuelle (ou une valeur par défaut) : width, depth, height en mm ; wall_color, "
                         "floor_color, ceiling_color [r,g,b] 0..1 ; floor : Parquet|Tile|Concrete|Plain ; "
                         "show_ceiling (défaut vrai) ; openings : [{kind:Door|Window|Passage, "
                         "wall:North|East|South|West, offset, width, height, sill, color}] ; wall_thickness (mm, "
                         "commune) ; wall_specs : réglages par mur dans l'ordre des murs [{height_start, height_end "
                         "(mur rampant), thickness, material:Paint|Tile|Concrete|Wood, bulge (flèche du mur courbe en "
                         "mm : 0 droit, > 0 arrondi vers l'extérieur, < 0 vers la pièce, au plus la moitié du mur ; "
                         "ouvertures et meubles cotés sur la corde)}] (champ absent = valeur commune) ; roof_slopes "
                         "(sous-pente) : [{wall (rang ou North…), knee (jambette, mm), angle_deg (pente), ridge "
                         "(hauteur au faîtage, facultatif)}] ; ceiling_zones (faux plafond) : [{x0, z0, x1, z1, "
                         "height}]. Prioritaire sur preset.")},
            {"remove", typed_param("boolean", "Supprime la pièce")},
            {"default_openings",
             typed_param("boolean", "Garde les portes et fenêtres du modèle (preset). Défaut : vrai si preset est "
                                    "donné sans outline, faux sinon (un contour seul crée une pièce sans ouverture). "
                                    "Les ouvertures sont détaillées dans la réponse (mur, position, largeur, "
                                    "chevauchements).")},
            {"outline", std::move(outline)},
            {"height", typed_param("number", "Hauteur sous plafond en mm")},
        }),
        {}));
    // wall takes two types because a compass name only suits a rectangular room, while a number in
    // outline order also suits a free shape. start counts in row mode alone. row lays the cabinets
    // side by side from the left end as seen from inside, so their order in cabinet_ids matters;
    // snap keeps the position of each one along the wall.
    definitions.push_back(tool_def(
        "place_in_room",
        "Place des meubles dans la pièce : les range en rangée le long d'un mur ou les plaque contre un mur, face avant "
        "vers l'intérieur.",
        json_object_from_pairs({
            {"wall", typed_param(type_names({"string", "integer"}),
                                 "Mur : north, east, south, west pour une pièce rectangulaire, ou numéro du mur (0, 1, "
                                 "2… dans l'ordre du contour, voir get_room)")},
            {"cabinet_ids", array_param(typed_param("integer"),
                                        "Meubles concernés (omis : tous, dans l'ordre du projet)")},
            {"mode", enum_param({"row", "snap"},
                                "row : range côte à côte le long du mur depuis son extrémité gauche (vue de "
                                "l'intérieur) ; snap : plaque chaque meuble contre le mur en gardant sa position le "
                                "long du mur")},
            {"start", typed_param("number", "Mode row : distance en mm depuis l'extrémité gauche du mur (défaut 0)")},
        }),
        {"wall"}));
}

// Both tools create parts that go on following the cabinets after the call, and both store
// settings in the project. A later move of a cabinet can thus change a worktop or a filler without
// a new call to either tool.
void add_worktop_and_finishes_definitions(json& definitions) {
    // depth_tolerance decides whether neighbours share a worktop. With the default of 5, depths of
    // 560 and 563 differ by 3 and get one worktop at 563, while 560 and 570 are too far apart.
    // panel_length works along the row: a run of 5000 exceeds the default of 4100 and gets a joint
    // at a cabinet border. replace is about worktops entered by hand in the same place: true swaps
    // them for the generated one, false refuses the call and changes nothing.
    definitions.push_back(tool_def(
        "generate_worktop",
        "Génère un plan de travail au-dessus de chaque rangée continue de meubles bas, lave-vaisselle compris "
        "(remplace les plans générés précédemment ; ceux saisis à la main sont conservés) : jonctions d'angle, joint "
        "automatique au-delà de la longueur de panneau, chants avant et bouts visibles. Ensuite le plan suit les "
        "meubles et les découpes de plaque et d'évier sont recalculées seules. Renvoie les jonctions (kind : butt, "
        "miter, bolted, run_joint ; bolts) et les notes.",
        json_object_from_pairs({
            {"material", typed_param("string", "Panneau du plan de travail (défaut : Plan de travail stratifié bois "
                                               "38mm ou premier panneau épais)")},
            {"front_overhang", typed_param("number", "Débord côté face avant en mm (défaut 20)")},
            {"side_overhang", typed_param("number", "Débord à chaque extrémité de la rangée en mm (défaut 0)")},
            {"replace", typed_param("boolean", "Plan de travail saisi à la main déjà posé au même endroit : true = le "
                                               "remplacer par le plan généré (défaut, listé dans « replaced ») ; "
                                               "false = refuser sans rien modifier. Jamais de plan en double.")},
            {"corner_joint",
             enum_param({"butt", "miter", "bolted"},
                        "Jonction des plans en angle (enregistrée dans le projet) : butt = joint droit, la rangée la "
                        "plus longue passe (défaut) ; miter = onglet 45° ; bolted = assemblage fraisé au gabarit (3 "
                        "entailles en os de chien pour boulons de serrage à 150 mm des bords, lamelles). Usinages sur "
                        "la fiche, la CN et le DXF ; boulons et temps au devis.")},
            {"depth_tolerance",
             bounded(typed_param("number", "Écart de profondeur (face avant) toléré entre meubles voisins, en mm "
                                           "(défaut 5) : en deçà, un seul plan les couvre, à la plus grande "
                                           "profondeur. Enregistré dans le projet."),
                     0.5, 50)},
            {"panel_length",
             bounded(typed_param("number", "Longueur du panneau brut de plan de travail en mm (défaut 4100) : au-delà, "
                                           "joint automatique sur une frontière de caissons, jamais au-dessus d'un "
                                           "lave-vaisselle ou d'une découpe. Enregistrée dans le projet."),
                     1000, 6000)},
            {"follow_cabinets", typed_param("boolean", "Le plan généré se refait seul quand les meubles bas bougent, "
                                                       "découpes comprises (défaut vrai). Enregistré dans le projet.")},
            {"auto_edges", typed_param("boolean", "Chant avant et bouts visibles posés automatiquement (chant assorti "
                                                  "au plan ; défaut vrai). Enregistré dans le projet.")},
        }),
        {}));

    // The arguments come from two tables, one for each type, and one string added by hand: 9
    // switches, 8 sizes and the backsplash material make 18 properties. A further switch or size
    // takes one line in the right table.
    json finishes = json::object();
    // Defaults are told in the texts alone, so a change of default elsewhere has to be repeated
    // here. They are not all alike: light_rail is off unless asked for, the other finishes are on.
    // remove is no finish at all; it takes away all the generated ones and ends their tracking.
    constexpr std::pair<std::string_view, std::string_view> switches[] = {
        {"remove", "Retire toutes les finitions générées et arrête leur suivi"},
        {"fillers", "Fileurs en bout de rangée contre un mur ou dans un angle (écart de 10 à 150 mm), défaut vrai"},
        {"end_panels", "Joues de finition aux bouts de rangée visibles, même décor que les façades, défaut vrai"},
        {"end_panel_to_floor",
         "Joue jusqu'au sol (cache la plinthe) ; faux = posée sur la plinthe avec plinthe de retour. Défaut vrai"},
        {"cornice", "Corniche sur les hauts et les colonnes, défaut vrai"},
        {"light_rail", "Cache-lumière sous les hauts, défaut faux"},
        {"led_strip", "Bandeau lumineux (ruban au mètre + alimentation) derrière le cache-lumière, défaut vrai"},
        {"backsplash", "Crédence entre le plan de travail et les hauts, rangées adossées à un mur, défaut vrai"},
        {"plinth_returns", "Plinthe de retour aux bouts visibles sans joue au sol, défaut vrai"},
    };
    // Sizes are in millimetres and have no bounds in the schema. For socket_spacing, 0 is a value
    // with a meaning of its own: no socket cut-outs. backsplash_height counts only where no wall
    // unit stands above; elsewhere the backsplash fills the space up to the units.
    constexpr std::pair<std::string_view, std::string_view> sizes[] = {
        {"corner_filler", "Fileur conseillé dans un angle en mm (défaut 50), cité par le bilan"},
        {"filler_oversize", "Surcote des fileurs à recouper sur place en mm (défaut 10)"},
        {"end_panel_thickness", "Épaisseur des joues, corniches et cache-lumière en mm (défaut 19)"},
        {"cornice_overhang", "Débord avant de la corniche en mm (défaut 20)"},
        {"light_rail_height", "Hauteur du cache-lumière en mm (défaut 40)"},
        {"backsplash_height", "Hauteur de crédence sans meuble haut au-dessus en mm (défaut 600)"},
        {"socket_spacing", "Une découpe de prise tous les … mm de crédence (défaut 1200, 0 = aucune)"},
        {"socket_height", "Hauteur du centre des prises au-dessus du plan en mm (défaut 150)"},
    };
    // The type is given by the loop and not by the entry, so an entry put into the wrong table
    // would be offered with the wrong type.
    for (const auto& [name, description] : switches) finishes[std::string(name)] = typed_param("boolean", description);
    for (const auto& [name, description] : sizes) finishes[std::string(name)] = typed_param("number", description);
    // An empty string is a real value here and stands for the panel of the worktop. It fits
    // neither table, being the only text argument of the tool.
    finishes["backsplash_material"] =
        typed_param("string", "Panneau de la crédence (chaîne vide = celui du plan de travail)");
    definitions.push_back(tool_def(
        "generate_finishes",
        "Génère les finitions d'agencement qui suivent ensuite les meubles : fileurs (bout de rangée contre un mur ou "
        "dans un angle, surcote à recouper), joues de finition (bouts visibles), corniche et cache-lumière avec "
        "bandeau lumineux sur les hauts, crédence entre plan et hauts avec découpes de prises, plinthes de retour. "
        "Chaque élément a son débit, sa fiche, sa quincaillerie, son devis et sa 3D. Réglages enregistrés dans le "
        "projet ; remove = tout retirer. Renvoie le nombre par sorte (filler, end_panel, cornice, light_rail, "
        "backsplash, plinth_return) et les éléments.",
        std::move(finishes), {}));
}

// By their texts, many of these arguments are settings that stay after the call, so a call that
// passes them is more than a read. Most of the tables and sizes go into the project, while
// dim_step and cnc_step belong to the application and hold for other projects too.
json get_cutlist_definition() {
    json properties = json::object();
    add_paging_properties(properties, 50);
    // The oversize is given per side and so counts twice in each direction: with 1 mm, a part of
    // 600 by 400 grows to 602 by 402 before any edge band is taken off. It concerns the parts of
    // the materials ticked in recut_materials.
    properties["recut_oversize"] = typed_param(
        "number", "Surcote de recoupe après placage en mm par côté (0 à 10), ajoutée au débit des pièces des "
                  "matériaux « à recouper » : 1 mm = +2 mm par sens. Enregistrée dans le projet.");
    // The keys are material names, which the schema cannot list in advance, so only the text
    // describes the content. null is a value to send, not an omission: it returns that material to
    // the workshop depth, for instance 9 for MDF.
    properties["groove_depths"] = typed_param(
        "object",
        R"(Profondeur de rainure de fond par matériau de joue : { "nom du matériau": mm | null } (null = valeur d'atelier : 8 aggloméré, 9 MDF, 10 massif, 7 en 16 mm).)");
    properties["recut_materials"] = typed_param(
        "object",
        R"(Matériaux de panneau à cocher ou décocher « pièces à recouper » : { "nom du matériau": true | false }.)");
    // The three spans of a thickness are ordered light, dishes, books, the same uses that
    // shelf_load names for a cabinet. Two limits follow from each: above the span a warning, above
    // span × error_ratio an error. With a span of 900 and a ratio of 1.3 the second limit is 1170,
    // so a shelf of 1000 gives a warning and one of 1200 an error.
    properties["shelf_spans"] = typed_param(
        "object",
        R"(Table des portées d'étagère du projet (champs facultatifs) : {"particle": [{"thickness": 19, "spans": [léger, vaisselle, livres]}], "glass": [...], "mdf_factor": 1.05, "plywood_factor": 1.2, "wood_factor": 1.3, "stiffener_factor": 1.25, "error_ratio": 1.3, "deflection": 200}. Au-delà de la portée : avertissement ; au-delà de error_ratio × portée : erreur (check_layout). La réponse rend la table.)");
    // An empty string is the way to drop the reference: the sheets then show the project name
    // alone.
    properties["project_reference"] = typed_param(
        "string", "N° de projet ou de dossier imprimé sur les fiches d'atelier (« n° — nom du projet »). Chaîne vide "
                  "= nom seul. Enregistré dans le projet.");
    // The thicknesses go by how visible the edge is. As only the fields given change, a call with
    // hidden set to 0 stops the bands on hidden edges and keeps front, inner and auto as they
    // were.
    properties["edge_matching"] = typed_param(
        "object", "Chants assortis automatiquement (enregistré dans le projet) : {auto: bool (défaut vrai), front: mm "
                  "façades et avant vus (2), inner: mm intérieurs vus (0,8), hidden: mm cachés (0,4 ; 0 = aucun)}. "
                  "Seuls les champs donnés changent.");
    // The clearance for the whole project. A cabinet with its own shelf_clearance goes before it.
    // Both properties carry the bounds 0 to 5, so a change of range has to be made in both places.
    properties["shelf_clearance"] =
        bounded(typed_param("number", "Jeu latéral des étagères mobiles du projet en mm par côté (défaut 1) ; un "
                                      "meuble peut le surcharger (create_cabinet / update_cabinet). Enregistré dans "
                                      "le projet."),
                0, 5);
    // Entries are matched by name: a known name replaces that system, a new one adds a system.
    // Some fields hold for metal boxes and others for wooden ones only. For a metal box with 500
    // mm inside and a slide of 500, the formulas in the text give a bottom 500 - 75 = 425 wide and
    // 500 - 24 = 476 long, and a back 500 - 87 = 413 wide.
    properties["drawer_systems"] = array_param(
        typed_param("object"),
        R"(Remplace ou ajoute des systèmes de tiroir dans la table du projet (par nom) : [{"name", "metal_box", "side_clearance", "length_deduction", "lengths": [mm], "side_heights": [mm], coffre métal seulement : "bottom_width_deduction" (fond = intérieur − 75), "back_width_deduction" (dos et contre-façade = intérieur − 87), "bottom_length_deduction" (fond = coulisse − 24) ; coffre bois seulement : "wood_joint" ("dowels" tourillons Ø8, défaut, ou "screws" vis Ø4 depuis l'extérieur des côtés), "undermount" (coulisse invisible : {"notch_width", "notch_height", "hook_diameter", "hook_depth", "hook_edge", "hook_height", "under_bottom_clearance", "top_clearance", "screw_above_bottom", "max_side_thickness"} en mm, dos encoché et percé) ; "runner" : référence de coulisse de la quincaillerie (prix au devis ; absent = celle du style du meuble)}]. Un coffre métal n'a pas de côtés débités (paire de côtés en quincaillerie). La réponse liste la table.)");
    // The number of hinges is the larger of two readings, by height and by weight, plus one for a
    // door wider than wide_door. If the height asks for 3 and the weight for 4, a door 650 wide
    // with the limit at 600 gets 4 + 1 = 5. The larger reading is used, not the sum.
    properties["hinge_chart"] = typed_param(
        "object",
        R"(Abaque des charnières de porte du projet (champs facultatifs) : {"by_height": [[hauteur max mm, nombre]], "height_step": mm, "by_weight": [[poids max kg, nombre]], "weight_step": kg, "wide_door": 600, "tall_door": 2000, "heavy_door": 25, "handle_kg": 0.2, "grid_pitch": 32}. Nombre retenu = max(hauteur, poids), +1 au-delà de wide_door ; intermédiaires calées sur grid_pitch. La réponse rend l'abaque.)");
    // The trim reduces what each band takes off the cut size. A 2 mm band with a trim of 0.5
    // counts as 1.5, so a part 600 wide with such a band on both sides is cut at 600 - 3 = 597,
    // against 596 without trim.
    properties["edge_trim"] = typed_param(
        "number", "Enlèvement de l'affleureuse en mm, retiré de l'épaisseur de chaque chant dans la cote de débit "
                  "(défaut : réglage du projet, 0). Enregistré dans le projet.");
    // exact lifts the rounding for the answer and is not described as a stored setting, unlike
    // dim_step. With a step of 0.5, a size of 597.3 reads 597.5; with exact true it stays 597.3.
    properties["exact"] = typed_param(
        "boolean",
        "true : cotes exactes au centième ; défaut : arrondies au pas des cotes (dim_step), comme les documents et le "
        "CSV.");
    // The choices are strings, "0.5" and not 0.5, so a caller sends text here although the other
    // sizes are numbers. The step changes what is shown and printed, while the calculations keep
    // the exact values.
    properties["dim_step"] = enum_param({"0.5", "0.1", "1"}, "Arrondi des cotes affichées et des documents en mm "
                                                             "(défaut 0.5) ; les calculs restent exacts. Réglage de "
                                                             "l'application.");
    // Sizes in the DXF have a step of their own, finer than the displayed one by default (0.1
    // against 0.5), so changing dim_step is no way to change the DXF.
    properties["cnc_step"] = enum_param(
        {"0.1", "0.01"}, "Arrondi des cotes écrites dans le DXF en mm (défaut 0.1). Réglage de l'application.");
    return tool_def("get_cutlist",
                    "Liste de débit du projet : désignation, cotes finies (chants compris) et cotes de débit "
                    "(cut_length × cut_width, chants retirés, surcote comprise), quantité, matériau, fil, chants.",
                    std::move(properties), {});
}

// The settings given here are kept in the project, so a later call without arguments uses them
// again. trim is taken off at each edge of the raw sheet: with 10 mm, a sheet of 2800 by 2070
// leaves 2780 by 2050 for the parts.
json optimize_cutting_definition() {
    // The lower bounds differ for a reason: 0 is allowed for max_levels, where it means no limit,
    // but not for effort, which starts at 1. The level limit is a wish and not a guarantee: by its
    // text, the layout keeps to it when that costs no extra sheet, and otherwise the warnings name
    // the cuts to make off the saw.
    return tool_def(
        "optimize_cutting",
        "Calepinage : place les pièces du débit sur les panneaux bruts (coupes en guillotine, trait de scie, "
        "rognage, sens du fil) et renvoie, par matériau, le nombre de panneaux, le taux d'utilisation, le coût des "
        "panneaux entiers et les pièces impossibles à placer. Les réglages donnés sont enregistrés dans le projet.",
        json_object_from_pairs({
            {"kerf", typed_param("number", "Trait de scie en mm (défaut : réglage du projet, 4)")},
            {"trim", typed_param("number", "Rognage de chaque bord du panneau brut en mm (défaut : réglage du projet, "
                                           "10)")},
            {"allow_rotation", typed_param("boolean", "Autorise la rotation des pièces sans fil (défaut : oui)")},
            {"saw", enum_param({"vertical", "horizontal"},
                               "Machine de l'atelier (défaut : vertical, scie à panneaux verticale). La disposition "
                               "des pièces et l'ordre des coupes la suivent.")},
            {"max_levels",
             bounded(typed_param("integer", "Scie verticale : niveaux de coupe acceptés sur la machine (défaut 3, "
                                            "affleurages non comptés ; 0 = sans limite). Le calepinage s'y tient "
                                            "quand il le peut sans panneau de plus ; sinon warnings donne les coupes "
                                            "à recouper hors scie."),
                     0, 9)},
            {"effort", bounded(typed_param("integer", "Effort de recherche de 1 (0,2 s) à 5 (8 s par matériau) ; "
                                                      "plus d'effort ne donne jamais plus de panneaux"),
                               1, 5)},
            {"min_offcut", bounded(typed_param("number", "Plus petit côté d'une chute réutilisable listée (mm, "
                                                         "défaut 300)"),
                                   50, 1500)},
        }),
        {});
}

// The properties are built in two groups, first the costing settings and then those of the
// customer quote, and joined into one object: 7 + 11 = 18 arguments, none of them required.
json get_quote_definition() {
    // waste_pct touches the panels only when they are counted by area, since whole sheets already
    // include their waste; the edge bands take it in any mode. margin_pct is applied to the cost
    // price and may be negative: a cost of 1000 becomes 1250 at 25 and 100 at the lower bound of
    // -90. For edge_roll_m, 0 means bands priced by the metre.
    json properties = json_object_from_pairs({
        {"panel_mode", enum_param({"whole_sheets", "area", "whole_sheets_resale"},
                                  "Panneaux comptés : entiers d'après le calepinage (défaut), au m² + chute, ou "
                                  "entiers avec reprise des chutes réutilisables")},
        {"waste_pct", bounded(typed_param("number", "Chute (%) : chants, et panneaux en mode au m²"), 0, 100)},
        {"margin_pct", bounded(typed_param("number", "Marge sur le coût de revient (%)"), -90, 500)},
        {"vat_pct", bounded(typed_param("number", "TVA ou taxe de vente (%)"), 0, 30)},
        {"offcut_reuse_pct",
         bounded(typed_param("number", "Part du prix des chutes réutilisables reprise (%)"), 0, 100)},
        {"edge_overlength_mm", bounded(typed_param("number", "Surlongueur par chant posé (mm)"), 0, 300)},
        {"edge_roll_m",
         bounded(typed_param("number", "Longueur d'un rouleau de chant (m) ; 0 = au mètre"), 0, 500)},
    });
    // Entries are complete schemas, since types and bounds differ from one to the next. By the
    // texts, the discount applies before tax and the deposit to the total with tax: 1000 less 10 %
    // is 900, with 20 % tax 1080, and a deposit of 30 % is 324. For labor_vat_pct, null means the
    // general rate and 0 a rate of zero, so the two must not be mixed up.
    const SchemaPair customer_quote[] = {
        {"discount_pct", bounded(typed_param("number", "Devis client : remise commerciale (% du HT)"), 0, 100)},
        {"deposit_pct",
         bounded(typed_param("number", "Devis client : acompte à la commande (% du TTC, défaut 30)"), 0, 100)},
        {"validity_days",
         bounded(typed_param("integer", "Devis client : durée de validité (jours, défaut 30)"), 1, 365)},
        {"labor_vat_pct",
         bounded(typed_param(type_names({"number", "null"}),
                             "Devis client : TVA de la main-d'œuvre, pose et livraison ; null = taux général"),
                 0, 30)},
        {"presentation",
         enum_param({"flat", "detailed"}, "Devis client : forfait par meuble ou détail par meuble")},
        {"lead_time", typed_param("string", "Devis client : délais de fabrication et de pose")},
        {"conditions", typed_param("string", "Devis client : conditions générales (vide = texte par défaut)")},
        {"client_name", typed_param("string", "Nom du client")},
        {"billing_address", typed_param("string", "Adresse de facturation")},
        {"site_address", typed_param("string", "Adresse du chantier")},
        {"new_number", typed_param("boolean", "Attribuer le numéro de devis suivant (devis révisé)")},
    };
    // The array is const, so the schemas are copied. The two groups share no name; a name found in
    // both would lose its first schema here.
    for (const auto& [name, schema] : customer_quote) properties[std::string(name)] = schema;
    // Settings passed along are stored in the project, as the description says, so a trial with
    // another margin stays in force afterwards. new_number is a request and not a setting: it asks
    // for the next quote number and should be sent only for a revised quote.
    return tool_def("get_quote",
                    "Devis : totaux panneaux, chants, quincaillerie, usinages, coût d'achat, frais, marge, prix de "
                    "vente HT, TVA, TTC et détail des lignes ; customer_quote = devis client (numéro, achat, marge "
                    "montant et %, HT, TVA par taux, TTC, acompte, solde, lignes regroupées). Les réglages de "
                    "chiffrage et de devis client donnés sont enregistrés dans le projet.",
                    std::move(properties), {});
}

// cabinet_id and cabinet_ids both choose what the view is framed on, one cabinet or several, and
// without them the whole project is shown. The ranges of width, height and explode are given in
// the texts only, so a value outside them still fits the schema.
json render_view_definition() {
    return tool_def("render_view", "Image 3D du projet (ou d'un meuble) pour contrôler visuellement le résultat.",
                    json_object_from_pairs({
                        {"view", view_point_param()},
                        {"cabinet_id", typed_param("integer", "Cadre la vue sur ce meuble (sinon tout le projet)")},
                        {"cabinet_ids", focus_cabinets_param()},
                        {"width", typed_param("integer", "Largeur de l'image en pixels (200 à 1600, défaut 900)")},
                        {"height", typed_param("integer", "Hauteur de l'image en pixels (200 à 1200, défaut 700)")},
                        {"explode", typed_param("number", "Vue éclatée de 0 à 1")},
                        {"transparent_fronts", typed_param("boolean", "Façades translucides pour voir l'intérieur")},
                    }),
                    {});
}

// Writing files is not the only effect. By the text of formats, the first export of
// pdf_customer_quote assigns a quote number and enters it in a journal, and a different amount or
// market creates a revision. Leaving formats out gives csv, pdf_plans and pdf_quote, which does
// not include the customer quote.
json export_documents_definition() {
    // One schema serves both formats and its synonym kinds, so the two take the same names. A
    // further document kind is added once here, but the text of formats has to explain it as well.
    const json document_kind =
        enum_param({"csv", "pdf_plans", "pdf_quote", "pdf_customer_quote", "csv_accounting", "pdf_sheets",
                    "pdf_nesting", "pdf_shopping", "pdf_workshop_file", "pdf_labels", "png", "dxf", "dxf3d"});
    // A comma cannot both separate fields and mark decimals, hence the rule in csv_decimal: with a
    // comma as separator, a size of 12.5 is written with a point even if a decimal comma is asked
    // for. With the defaults, a semicolon and a decimal comma, it is written 12,5.
    json properties = json_object_from_pairs({
        {"csv_separator", enum_param({";", ","}, "Séparateur du CSV (défaut ;).")},
        {"csv_decimal", enum_param({",", "."}, "Décimale du CSV (défaut , ; toujours . si le séparateur est ,).")},
        {"csv_rounding", enum_param({"documents", "0.01"},
                                    "Arrondi des cotes du CSV : documents = pas des cotes réglé (dim_step, 0,5 mm par "
                                    "défaut, mêmes valeurs que les fiches) ; 0.01 = exactes au centième.")},
        {"csv_encoding", enum_param({"utf-8", "windows-1252"}, "Encodage du CSV (défaut utf-8 avec BOM ; "
                                                               "windows-1252 = ancien format pour tableur).")},
        {"formats",
         array_param(document_kind,
                     "Documents à écrire (défaut : csv, pdf_plans, pdf_quote). dxf = contours et usinages de toutes "
                     "les pièces en DXF 2D, un fichier par pièce et par face (calques décrits dans docs/FORMATS.md) ; "
                     "dxf3d = modèle 3D du projet en DXF ; les deux passent le contrôle interne de conformité avant "
                     "écriture (refus en cas d'erreur). pdf_customer_quote = devis client signable (numéro attribué "
                     "au premier export, inscrit au journal avec sa devise et son marché ; un autre marché ou un autre "
                     "montant crée une révision D-…-B, renvoyée dans quote_number) ; csv_accounting = export "
                     "comptable de tous les devis émis. Avec dxf, la réponse liste les usinages à faire à la main "
                     "(manual_operations), que le DXF repère sur le calque ONGLET. Mêmes documents que l'onglet "
                     "Documents : pdf_shopping = liste d'achats et prix de revient (niveau Amateur : panneaux, "
                     "chants, quincaillerie et prix total ; Pro : usinages, main-d'œuvre et prix de vente en plus) ; "
                     "pdf_workshop_file = dossier d'atelier pas à pas, sans prix (préparer, couper, plaquer les "
                     "chants, usiner, monter) ; pdf_labels = étiquettes des pièces (voir label_kind).")},
        {"label_kind", enum_param({"simple", "barcode", "qr"},
                                  "Étiquettes (pdf_labels) : simple (défaut), barcode = codes-barres, qr = codes QR. "
                                  "Codes-barres et QR au niveau Pro seulement, comme l'onglet Documents ; au niveau "
                                  "Amateur, étiquettes simples et warnings le signale.")},
        {"kinds", array_param(document_kind, "Synonyme de formats")},
        {"folder", typed_param("string", "Dossier de destination : nom simple dans le dossier des exports, ou "
                                         "dossier sous la racine Corvalinde (défaut : Exports/<projet>). Tout autre "
                                         "chemin est refusé.")},
    });
    // The folder is the one in force at each listing: it follows the user's
    // choice of documents root without a restart.
    return tool_def("export_documents",
                    "Écrit liste de débit CSV, PDF de plans et de devis, liste d'achats, dossier d'atelier, "
                    "étiquettes, DXF dans " +
                        documents_folder_text("Exports") + "/<projet>. Renvoie les chemins.",
                    std::move(properties), {});
}

// Both tools describe the same sorts of path: a plain name in the project folder, a path under the
// root folder, or a recent project. The two path texts should change together when that rule
// changes.
void add_project_file_definitions(json& definitions) {
    // The two flags speak of different projects. discard_changes gives up unsaved work in the
    // project that is open now; accept_corrections is about the one being opened and decides
    // whether its corrected values mark it as modified. Both must be sent as true to take effect,
    // so a plain call neither drops work nor accepts corrections.
    definitions.push_back(tool_def(
        "open_project",
        "Ouvre un projet .quorde (chemin absolu, ou nom dans le dossier des projets). Le fichier est contrôlé : BOM "
        "retiré, UTF-16/vide/tronqué/binaire/version future refusés avec un message clair ; valeurs hors limites "
        "ramenées à la limite la plus proche et listées dans corrections_at_open (objet, champ, valeur lue, valeur "
        "retenue) ; identifiants en double et matériaux absents réparés. Le projet ne compte comme modifié que si "
        "accept_corrections = true. Refusé si le projet courant a des modifications non enregistrées, sauf "
        "discard_changes = true.",
        json_object_from_pairs({
            {"path", typed_param("string", "Fichier .quorde à ouvrir : nom dans le dossier des projets, chemin sous "
                                           "la racine Corvalinde ou projet récent (list_recent_projects)")},
            {"accept_corrections",
             typed_param("boolean", "Accepter les valeurs corrigées à l'ouverture (le projet devient « modifié »). "
                                    "Défaut false : le rapport reste affiché dans la fenêtre.")},
            {"discard_changes",
             typed_param("boolean", "Abandonner les modifications non enregistrées du projet courant")},
        }),
        {"path"}));
    // The joined description is a temporary string passed as a string_view. That holds because
    // tool_def copies the text into the JSON before the statement ends. The folder is looked up at
    // each listing, as for the exports. In the tool itself, path turns the call into a save under
    // another name, and an existing file is replaced only if overwrite is true.
    definitions.push_back(tool_def(
        "save_project",
        "Enregistre le projet (dans " + documents_folder_text("Projets") +
            " s'il n'a pas encore de fichier) ; path = enregistrer sous (nom simple dans ce dossier, chemin sous la "
            "racine Corvalinde ou projet récent). Exemple : " +
            R"({"path":"Cuisine Martin"} → {"saved":"…/Cuisine Martin.quorde"}.)",
        json_object_from_pairs({
            {"path", typed_param("string", "Enregistrer sous ce nom ou ce chemin (.quorde ajouté)")},
            {"overwrite", typed_param("boolean", "Remplacer un fichier existant (défaut false)")},
        }),
        {}));
}

}  // namespace tool_list_detail

// Wraps a tool in the form that the Model Context Protocol lists: name, description and
// inputSchema. The schema is closed, so an argument missing from properties does not fit. Two
// rules follow: each name in required needs its entry in properties, or no call could fit, and an
// argument common to all tools has to be added to each schema, as put_lang_properties does.
// properties is taken by value so that a finished object can be moved in.
nlohmann::json tool_def(std::string_view name, std::string_view description, nlohmann::json properties,
                        std::initializer_list<std::string_view> required) {
    // Created as an array from the start, so required comes out as [] and not as null when no
    // argument is compulsory.
    nlohmann::json names = nlohmann::json::array();
    for (const std::string_view argument : required) names.push_back(argument);
    // Anything but an object, null included, becomes an empty object. put_lang_properties relies
    // on this: it skips a schema whose properties are not an object, and the tool would then have
    // no lang.
    if (!properties.is_object()) properties = nlohmann::json::object();
    // The default nlohmann object keeps its keys sorted, so the order in which keys and properties
    // are written in these functions does not show in the output. Only arrays, such as required or
    // the list of tools, keep their order.
    return {{"description", description},
            {"inputSchema",
             {{"additionalProperties", false},
              {"properties", std::move(properties)},
              {"required", std::move(names)},
              {"type", "object"}}},
            {"name", name}};
}

// The six codes are the languages that a caller can ask for. The property stays optional: it is
// added to properties and never to required, and without it the text names the interface language.
nlohmann::json lang_property() {
    return {{"description", "Langue des messages, des noms et des erreurs de la réponse (défaut : langue de "
                            "l'interface)"},
            {"enum", {"fr", "en", "es", "de", "it", "pt"}},
            {"type", "string"}};
}

// The names are listed in the text and not as an enum, because an enum would exclude the names in
// other languages that the text also accepts. A misspelt view therefore still fits the schema.
nlohmann::json view_point_param() {
    return {{"description", "Point de vue (défaut iso, cadré sur tout le projet) : iso (3d, perspective), front "
                            "(face), top (dessus), side (côté), left, right, back, ou current (caméra de l'écran). "
                            "Noms acceptés aussi en allemand, espagnol, italien et portugais."},
            {"type", "string"}};
}

// No least number of items is set, so an empty list fits the schema as well as a missing one.
nlohmann::json focus_cabinets_param() {
    return {{"description", "Cadre la vue sur ces meubles (sinon tout le projet)"},
            {"items", {{"type", "integer"}}},
            {"type", "array"}};
}

// Returns a new object at each call, so get_cabinet and set_cabinet_json can add their own
// argument without changing what the other tools get.
nlohmann::json cabinet_id_properties() {
    return {{"id", {{"description", "Identifiant du meuble (voir get_project)"}, {"type", "integer"}}}};
}

// The order of the calls below is the order of the listing. Functions whose name ends in
// _definition return one tool, while those beginning with add_ append two or more to the array
// they are given; together they make 29 tools. lang is not in them yet, so a caller that uses this
// function directly has to run put_lang_properties on the result.
nlohmann::json general_tool_definitions() {
    using namespace tool_list_detail;
    // One empty object stands for the tools without arguments. tool_def takes it by value, so each
    // tool gets a copy and this one stays empty.
    const json none = json::object();
    json definitions = json::array();
    definitions.push_back(set_handles_definition());
    definitions.push_back(set_labor_rates_definition());
    definitions.push_back(tool_def("get_project",
                                   "Résumé du projet ouvert : meubles (id, dimensions, nombre de pièces), panneaux "
                                   "simples, erreurs et avertissements.",
                                   none, {}));
    definitions.push_back(tool_def(
        "list_templates", "Modèles de départ disponibles pour create_cabinet avec leurs dimensions usuelles.", none,
        {}));
    definitions.push_back(list_materials_definition());
    add_cabinet_definitions(definitions);
    add_simple_panel_definitions(definitions);
    add_finish_and_material_definitions(definitions);
    add_room_definitions(definitions);
    add_worktop_and_finishes_definitions(definitions);
    definitions.push_back(get_cutlist_definition());
    definitions.push_back(optimize_cutting_definition());
    definitions.push_back(get_quote_definition());
    definitions.push_back(set_company_definition());
    definitions.push_back(render_view_definition());
    definitions.push_back(export_documents_definition());
    add_project_file_definitions(definitions);
    definitions.push_back(tool_def("get_folders",
                                   "Chemins réels des dossiers de l'utilisateur (racine, projets, exports, rendus, "
                                   "bibliothèques, décor, extensions), tels que choisis dans Options → Dossiers.",
                                   none, {}));
    // Neither tool takes a number of steps: going back three changes means calling undo three
    // times.
    definitions.push_back(tool_def("undo", "Annule la dernière modification.", none, {}));
    definitions.push_back(tool_def("redo", "Rétablit la modification annulée.", none, {}));
    return definitions;
}

// The general tools come first, then the families in the order in which tool_families gives them.
// Names are not compared here, so a new tool needs a name that no other family uses.
nlohmann::json tools_list() {
    nlohmann::json list = general_tool_definitions();
    for (const ToolFamily& family : tool_families()) {
        nlohmann::json definitions = family.definitions();
        // A family whose result is not an array adds nothing, and the remaining families are still
        // listed.
        if (!definitions.is_array()) continue;
        // The loop variable is a non-const reference, so the move takes each definition out of the
        // local array instead of copying the whole tree. That array is not used afterwards.
        for (nlohmann::json& definition : definitions) list.push_back(std::move(definition));
    }
    // This has to come after the loop: run earlier, it would miss the definitions appended later,
    // and their closed schemas would not accept lang.
    put_lang_properties(list);
    return list;
}

// Changes the definitions in place. An entry that lacks an object for inputSchema or for its
// properties is left as it is, and the others still get lang. A property already called lang is
// replaced by the common one, so a second run changes nothing.
void put_lang_properties(nlohmann::json& definitions) {
    for (nlohmann::json& definition : definitions) {
        if (!definition.is_object()) continue;
        // find leaves the definition alone when the key is missing, whereas operator[] would add a
        // null entry to it. The const here belongs to the iterator and not to the value behind it,
        // so the schema can still be changed below.
        const auto schema = definition.find("inputSchema");
        if (schema == definition.end() || !schema->is_object()) continue;
        const auto properties = schema->find("properties");
        if (properties == schema->end() || !properties->is_object()) continue;
        (*properties)["lang"] = lang_property();
    }
}

}  // namespace vq::mcp
