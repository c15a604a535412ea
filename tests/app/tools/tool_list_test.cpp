/*
 * Checks the tool list that tools_list() builds: the order of the names, the form of every input
 * schema, some schemas to the letter, the argument counts, and the descriptions that quote user
 * folders. The catalogue tests share a fixture that gives them a scratch documents root, because
 * the root appears in those descriptions; tests of single building blocks do without it. The
 * expected tables are kept by hand, so adding, moving or extending a tool usually means changing a
 * count, an index or a row here as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/tools/tool_families.h"
#include "app/tools/tool_list.h"
#include "json/json_out.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/test_environment.h"

namespace tool_list_test {

using nlohmann::json;

// Returns a pointer into the list that was passed, or null when no definition has the name. The
// list must outlive the pointer, which is why callers keep tools_list() in a local variable
// instead of passing the temporary.
const json* find_definition(const json& list, std::string_view name) {
    for (const json& definition : list) {
        if (definition["name"] == name) return &definition;
    }
    return nullptr;
}

// Every schema found under `schema`, itself included, with its path.
void each_schema(const json& schema, const std::string& path,
                 const std::function<void(const json&, const std::string&)>& visit) {
    // The visit comes before the object test, so a piece that is not an object is still shown to
    // the visitor, though nothing below it is walked.
    visit(schema, path);
    if (!schema.is_object()) return;
    // Paths grow as the walk goes down: from an empty root, the outline of set_room is visited as
    // ".outline", then ".outline[]" for a point and ".outline[][]" for a coordinate. Only
    // properties, items and oneOf are followed; a schema given under additionalProperties, as in
    // the values of set_rules, is not visited.
    if (const auto properties = schema.find("properties"); properties != schema.end()) {
        for (const auto& [key, member] : properties->items()) each_schema(member, path + "." + key, visit);
    }
    if (const auto items = schema.find("items"); items != schema.end()) each_schema(*items, path + "[]", visit);
    // All alternatives of one property share the same path ending in "|". For the cabinet_ids of
    // apply_finish, that is ".cabinet_ids|" twice, and ".cabinet_ids|[]" for the items of the
    // first one.
    if (const auto one_of = schema.find("oneOf"); one_of != schema.end()) {
        for (const json& alternative : *one_of) each_schema(alternative, path + "|", visit);
    }
}

// Gives each catalogue test a scratch documents root through the environment. Some tests also set
// the root directly with set_documents_root, so TearDown clears that setting; otherwise it would
// carry over into the tests that run later in the same process.
class ToolCatalogue : public ::testing::Test {
protected:
    void SetUp() override { environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string()); }
    void TearDown() override { vq::set_documents_root(std::nullopt); }
    vq::test::ScratchFolder scratch{"tool-list"};
    vq::test::ScopedEnvironment environment;
};

// Adding a tool changes the total of 70 and every fixed index after its place, as well as the
// count that the Python check below expects.
TEST_F(ToolCatalogue, SeventyToolsTheGeneralOnesFirstThenEachFamilyInItsOrder) {
    const json list = vq::mcp::tools_list();
    std::vector<std::string> names;
    for (const json& definition : list) names.push_back(definition["name"]);
    const std::vector<std::string> general = {
        "set_handles",    "set_labor_rates",     "get_project",       "list_templates",   "list_materials",
        "create_cabinet", "update_cabinet",      "get_cabinet",       "set_cabinet_json", "delete_cabinet",
        "add_simple_panel", "delete_simple_panel", "apply_finish",    "apply_material",   "set_room",
        "place_in_room",  "generate_worktop",    "generate_finishes", "get_cutlist",      "optimize_cutting",
        "get_quote",      "set_company",         "render_view",       "export_documents", "open_project",
        "save_project",   "get_folders",         "undo",              "redo"};
    // The written list is compared with general_tool_names() first, so that a difference there
    // shows up by itself and not only in the long comparison of the whole list.
    EXPECT_EQ(general, std::vector<std::string>(vq::mcp::general_tool_names().begin(),
                                                 vq::mcp::general_tool_names().end()));
    std::vector<std::string> expected = general;
    for (const vq::mcp::ToolFamily& family : vq::mcp::tool_families()) {
        // A family lists the names it claims, in the order of its definitions.
        std::vector<std::string> family_names;
        for (const json& definition : family.definitions()) family_names.push_back(definition["name"]);
        // A family's claimed names and its definitions are two separate lists. This keeps them
        // equal in content and in order, so that a tool cannot be described without being claimed,
        // or claimed without being described.
        EXPECT_EQ(family_names, std::vector<std::string>(family.names.begin(), family.names.end()));
        expected.insert(expected.end(), family.names.begin(), family.names.end());
    }
    // Expected is now the general names followed by each family's names in the order of
    // tool_families(), so this also fixes the order of the families.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), 70u);
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // There are 29 general tools, at indexes 0 to 28, so index 29 is the first tool that comes
    // from a family. The later indexes are fixed points that show where the order has shifted.
    EXPECT_EQ(names[29], "list_appliance_types");
    EXPECT_EQ(names[46], "list_decor");
    EXPECT_EQ(names[52], "search_catalogue");
    EXPECT_EQ(names[59], "new_project");
    EXPECT_EQ(names[68], "offcut_stock");
}

// Applies to every definition in the list, so a new tool is covered without a row of its own. The
// trace names the tool in each failure message.
TEST_F(ToolCatalogue, EverySchemaIsAClosedObjectWithItsRequiredNamesAndTheLanguage) {
    for (const json& definition : vq::mcp::tools_list()) {
        SCOPED_TRACE(definition["name"].get<std::string>());
        ASSERT_TRUE(definition["description"].is_string());
        EXPECT_FALSE(definition["description"].get<std::string>().empty());
        const json& schema = definition["inputSchema"];
        // The four keys are type, properties, required and additionalProperties. An additional key
        // at the top of a schema fails here.
        EXPECT_EQ(schema.size(), 4u);
        EXPECT_EQ(schema["type"], "object");
        EXPECT_EQ(schema["additionalProperties"], false);
        ASSERT_TRUE(schema["required"].is_array());
        // The schema is closed, so a required name missing from properties could never be
        // satisfied: a call that gives it is refused for an unknown key, and one that leaves it
        // out for a missing key.
        for (const json& name : schema["required"]) EXPECT_TRUE(schema["properties"].contains(name)) << name;
        EXPECT_EQ(schema["properties"]["lang"], vq::mcp::lang_property());
        // Defaults are told in the descriptions only, and every property names its type.
        each_schema(schema, "", [](const json& piece, const std::string& path) {
            // A "default" key is refused at every depth that each_schema reaches, the root
            // included.
            EXPECT_FALSE(piece.contains("default")) << path;
            // The root is left out because its type is checked above, and an alternative of a
            // oneOf is left out as well. A property such as cabinet_ids in apply_finish passes
            // through its oneOf, as it has no type of its own.
            if (!path.empty() && !path.ends_with("|")) {
                EXPECT_TRUE(piece.contains("type") || piece.contains("oneOf")) << path;
            }
        });
    }
    // JSON arrays compare in order, so the sequence of the languages is fixed too, not just the
    // set.
    EXPECT_EQ(vq::mcp::lang_property()["enum"], (json{"fr", "en", "es", "de", "it", "pt"}));
}

// A few schemas whose exact shape a slip would change unnoticed: type lists,
// "all" alternatives, nested closed objects, bounds of both JSON kinds.
TEST_F(ToolCatalogue, SchemasThatAreEasyToGetWrongReadExactly) {
    const json list = vq::mcp::tools_list();
    // Each row holds a tool, one of its properties and the compact text of that property's schema,
    // with keys in alphabetical order. The raw strings need the js delimiter because many
    // descriptions end in a closing parenthesis followed by a quote, which would end a plain raw
    // string early.
    const struct {
        std::string_view tool, property, schema;
    } cases[] = {
        {"set_handles", "handle", R"js({"description":"Modèle du catalogue (ex. « Poignée barre 128 mm », « Bouton Ø30 », « Poignée coquille encastrée 96 mm », « Profil gorge aluminium », « Sans poignée (pousse-lâche) ») ; \"\" = aucune poignée ; null = hériter (meuble ou façade). Sans cabinet_id : poignée du projet.","type":["string","null"]})js"},
        {"set_handles", "door_orientation", R"js({"enum":["vertical","horizontal"],"type":"string"})js"},
        {"set_labor_rates", "site_rate", R"js({"description":"Taux horaire de pose sur site (devise du projet / h)","minimum":-90,"type":"number"})js"},
        {"create_cabinet", "shelf_clearance", R"js({"description":"Jeu latéral des étagères mobiles de ce meuble en mm par côté (défaut : réglage du projet, 1 mm : intérieur 562 → étagère 560). Les étagères fixes gardent la cote exacte","maximum":5,"minimum":0,"type":"number"})js"},
        {"update_cabinet", "x", R"js({"type":"number"})js"},
        {"update_cabinet", "id", R"js({"description":"Identifiant du meuble à modifier","type":"integer"})js"},
        {"create_cabinet", "drawer_heights", R"js({"description":"Hauteurs des façades de tiroir en mm, de HAUT en BAS, appliquées à chaque compartiment à tiroirs (fixe aussi leur nombre) ; null = part égale du reste. Somme + jeux = hauteur disponible, sinon le bilan donne l'écart exact. Ex. casserolier [150, 250, 400] ou [150, 250, null]","items":{"type":["number","null"]},"type":"array"})js"},
        {"create_cabinet", "compartments", R"js({"description":"Réglages propres à chaque compartiment, dans l'ordre de lecture : rangée du HAUT d'abord, de gauche à droite (index = rangée × columns + colonne). Les champs absents (ou {}) reprennent front, drawers, mobile_shelves. Ex. vaisselier rows=2 : [{\"front\":\"double_door\",\"mobile_shelves\":2},{\"front\":\"drawers\",\"drawers\":3}]","items":{"additionalProperties":false,"properties":{"drawers":{"type":"integer"},"front":{"enum":["open","door","double_door","drawers","sliding"],"type":"string"},"mobile_shelves":{"type":"integer"},"rail":{"description":"Penderie : tringle ovale à 1 700 mm du sol (ou sous la tablette haute − 60), double = 1 000 et 2 000 mm ; supports comptés au devis","enum":["single","double","none"],"type":"string"}},"type":"object"},"type":"array"})js"},
        {"apply_finish", "cabinet_ids", R"js({"description":"Meubles visés : liste d'identifiants ou \"all\" (défaut)","oneOf":[{"items":{"type":"integer"},"type":"array"},{"enum":["all"],"type":"string"}]})js"},
        {"set_room", "outline", R"js({"description":"Pièce de forme libre : sommets [x, z] en mm du contour intérieur, un par angle, dans l'ordre (sens indifférent). Les murs sont numérotés dans cet ordre : le mur i va du sommet i au sommet i+1. Exemple en L : [[0,0],[4000,0],[4000,2000],[2000,2000],[2000,3500],[0,3500]]. Les meubles existants suivent le recadrage.","items":{"items":{"type":"number"},"maxItems":2,"minItems":2,"type":"array"},"minItems":3,"type":"array"})js"},
        {"place_in_room", "wall", R"js({"description":"Mur : north, east, south, west pour une pièce rectangulaire, ou numéro du mur (0, 1, 2… dans l'ordre du contour, voir get_room)","type":["string","integer"]})js"},
        {"generate_worktop", "depth_tolerance", R"js({"description":"Écart de profondeur (face avant) toléré entre meubles voisins, en mm (défaut 5) : en deçà, un seul plan les couvre, à la plus grande profondeur. Enregistré dans le projet.","maximum":50,"minimum":0.5,"type":"number"})js"},
        {"get_cutlist", "drawer_systems", R"js({"description":"Remplace ou ajoute des systèmes de tiroir dans la table du projet (par nom) : [{\"name\", \"metal_box\", \"side_clearance\", \"length_deduction\", \"lengths\": [mm], \"side_heights\": [mm], coffre métal seulement : \"bottom_width_deduction\" (fond = intérieur − 75), \"back_width_deduction\" (dos et contre-façade = intérieur − 87), \"bottom_length_deduction\" (fond = coulisse − 24) ; coffre bois seulement : \"wood_joint\" (\"dowels\" tourillons Ø8, défaut, ou \"screws\" vis Ø4 depuis l'extérieur des côtés), \"undermount\" (coulisse invisible : {\"notch_width\", \"notch_height\", \"hook_diameter\", \"hook_depth\", \"hook_edge\", \"hook_height\", \"under_bottom_clearance\", \"top_clearance\", \"screw_above_bottom\", \"max_side_thickness\"} en mm, dos encoché et percé) ; \"runner\" : référence de coulisse de la quincaillerie (prix au devis ; absent = celle du style du meuble)}]. Un coffre métal n'a pas de côtés débités (paire de côtés en quincaillerie). La réponse liste la table.","items":{"type":"object"},"type":"array"})js"},
        {"get_cutlist", "limit", R"js({"description":"Nombre de lignes par page (défaut 50 ; 0 = tout)","minimum":0,"type":"integer"})js"},
        {"list_materials", "limit", R"js({"description":"Nombre de lignes par page (défaut 60 ; 0 = tout)","minimum":0,"type":"integer"})js"},
        {"get_quote", "labor_vat_pct", R"js({"description":"Devis client : TVA de la main-d'œuvre, pose et livraison ; null = taux général","maximum":30,"minimum":0,"type":["number","null"]})js"},
        {"get_quote", "margin_pct", R"js({"description":"Marge sur le coût de revient (%)","maximum":500,"minimum":-90,"type":"number"})js"},
        {"export_documents", "kinds", R"js({"description":"Synonyme de formats","items":{"enum":["csv","pdf_plans","pdf_quote","pdf_customer_quote","csv_accounting","pdf_sheets","pdf_nesting","pdf_shopping","pdf_workshop_file","pdf_labels","png","dxf","dxf3d"],"type":"string"},"type":"array"})js"},
        {"render_view", "cabinet_ids", R"js({"description":"Cadre la vue sur ces meubles (sinon tout le projet)","items":{"type":"integer"},"type":"array"})js"},
        {"add_appliance", "clearance", R"js({"description":"Dégagements de la notice en mm : {top, back, left, right, front} (front = ouverture de porte)","properties":{"back":{"type":"number"},"front":{"type":"number"},"left":{"type":"number"},"right":{"type":"number"},"top":{"type":"number"}},"type":"object"})js"},
        {"add_appliance", "cutout", R"js({"description":"Découpe d'encastrement dans le plan de travail [largeur, profondeur] en mm, ou null pour aucune","items":{"type":"number"},"type":["array","null"]})js"},
        {"get_cutting_order", "limit", R"js({"description":"Nombre de lignes par page (défaut 20 ; 0 = tout)","minimum":0,"type":"integer"})js"},
        {"add_decor", "unit", R"js({"description":"Unité du fichier (sinon lue dans l’en-tête du fichier, « units: inch » par ex., ou devinée : glTF en mètres, STL en mm, OBJ/PLY selon la taille). La réponse donne la taille réelle obtenue","enum":["mm","cm","m","inch"],"type":"string"})js"},
        {"new_project", "name", R"js({"description":"Nom du projet","maxLength":120,"minLength":1,"type":"string"})js"},
        {"set_drawer_heights", "heights", R"js({"description":"Hauteurs de façade en mm, de haut en bas","items":{"maximum":1500,"minimum":40,"type":["number","null"]},"maxItems":20,"minItems":1,"type":"array"})js"},
        {"set_rules", "values", R"js({"additionalProperties":{"type":"number"},"description":"Clé de règle (voir get_rules) → nouvelle valeur","type":"object"})js"},
        {"set_rules", "reset", R"js({"description":"Clés à remettre à leur valeur par défaut, ou \"all\"","oneOf":[{"items":{"type":"string"},"type":"array"},{"enum":["all"],"type":"string"}]})js"},
        {"offcut_stock", "location", R"js({"description":"Emplacement à l'atelier","maxLength":80,"type":"string"})js"},
        {"production_status", "limit", R"js({"description":"Pièces listées (défaut 50)","maximum":200,"minimum":1,"type":"integer"})js"},
        {"import_library", "rate", R"js({"description":"Taux de conversion fichier → projet (défaut : indicatif)","type":"number"})js"},
        {"import_library", "include_hardware", R"js({"description":"qdlib : importe aussi la quincaillerie (défaut true)","type":"boolean"})js"},
    };
    for (const auto& [tool, property, schema] : cases) {
        SCOPED_TRACE(std::string(tool) + "." + std::string(property));
        const json* definition = find_definition(list, tool);
        // The assertion leaves the whole test, so the rows after a missing tool are not checked in
        // that run. It has to come before the pointer is used.
        ASSERT_NE(definition, nullptr);
        const json& properties = (*definition)["inputSchema"]["properties"];
        // Reading a missing key from a const json with [] is undefined in nlohmann, so its
        // presence is asserted before the lookup.
        ASSERT_TRUE(properties.contains(std::string(property)));
        // The comparison is made on text because nlohmann holds 5 and 5.0 to be equal, so
        // comparing values would not show whether a bound is an integer or a floating-point
        // number.
        EXPECT_EQ(vq::json::compact_json_text(properties[std::string(property)]), schema);
    }
}

TEST_F(ToolCatalogue, EachToolTakesItsOwnArgumentsAndRequiresItsOwn) {
    const json list = vq::mcp::tools_list();
    // The property count includes `lang`.
    const struct {
        std::string_view tool;
        std::size_t properties;
        // A braced name such as {"id"} becomes a JSON array with one string. Tools without
        // required arguments need json::array() written out, since empty braces would make null,
        // which is not equal to an empty array.
        json required;
    } cases[] = {
        {"set_handles", 12, json::array()},
        {"set_labor_rates", 8, json::array()},
        {"get_project", 1, json::array()},
        {"list_materials", 6, json::array()},
        {"create_cabinet", 54, json::array()},
        {"update_cabinet", 51, {"id"}},
        {"get_cabinet", 3, {"id"}},
        {"set_cabinet_json", 3, {"id", "cabinet"}},
        {"delete_cabinet", 2, {"id"}},
        {"add_simple_panel", 12, {"length", "width"}},
        {"delete_simple_panel", 2, {"id"}},
        {"apply_finish", 5, json::array()},
        {"apply_material", 5, {"material", "role"}},
        {"set_room", 7, json::array()},
        {"place_in_room", 5, {"wall"}},
        {"generate_worktop", 10, json::array()},
        {"generate_finishes", 19, json::array()},
        {"get_cutlist", 17, json::array()},
        {"optimize_cutting", 8, json::array()},
        {"get_quote", 19, json::array()},
        {"set_company", 16, json::array()},
        {"render_view", 8, json::array()},
        {"export_documents", 9, json::array()},
        {"open_project", 4, {"path"}},
        {"save_project", 3, json::array()},
        {"redo", 1, json::array()},
        {"add_appliance", 20, {"type"}},
        {"update_appliance", 20, {"id"}},
        {"update_simple_panel", 12, {"id"}},
        {"set_panel_shape", 6, {"id"}},
        {"add_room_item", 9, {"kind", "wall", "offset"}},
        {"remove_room_item", 3, {"list", "index"}},
        {"add_decor", 12, json::array()},
        {"update_decor", 10, {"id"}},
        {"render_photo", 9, json::array()},
        {"add_from_catalogue", 3, {"names"}},
        {"export_library", 4, {"file"}},
        {"import_library", 5, {"file"}},
        {"new_project", 5, {"name"}},
        {"set_drawer_heights", 4, {"cabinet_id"}},
        {"fix_check", 3, {"id"}},
        {"production_status", 6, json::array()},
    };
    for (const auto& [tool, properties, required] : cases) {
        SCOPED_TRACE(tool);
        const json* definition = find_definition(list, tool);
        ASSERT_NE(definition, nullptr);
        // Because lang is counted, a tool without arguments of its own has 1 here, as get_project
        // and redo do.
        EXPECT_EQ((*definition)["inputSchema"]["properties"].size(), properties);
        // The order counts: remove_room_item must give list before index.
        EXPECT_EQ((*definition)["inputSchema"]["required"], required);
    }
    // update_cabinet offers the shared cabinet properties, without create's placement ones.
    const json& update = (*find_definition(list, "update_cabinet"))["inputSchema"]["properties"];
    // These lookups are used without a null check because all four tools read below have a row in
    // the table above, where a missing definition already ends the test.
    const json& create = (*find_definition(list, "create_cabinet"))["inputSchema"]["properties"];
    // The counts above agree with this: 54 properties for create_cabinet, less these four, plus
    // the id, make the 51 of update_cabinet.
    for (const char* placement : {"auto_place", "wall_index", "wall_unit_elevation", "after_cabinet_id"}) {
        EXPECT_FALSE(update.contains(placement)) << placement;
        EXPECT_TRUE(create.contains(placement)) << placement;
    }
    const json& add = (*find_definition(list, "add_appliance"))["inputSchema"]["properties"];
    const json& change = (*find_definition(list, "update_appliance"))["inputSchema"]["properties"];
    // Both tools have 20 properties, so the count alone would not show that one takes cabinet_id
    // where the other takes id.
    EXPECT_TRUE(add.contains("cabinet_id") && !add.contains("id"));
    EXPECT_TRUE(change.contains("id") && !change.contains("cabinet_id"));
}

TEST_F(ToolCatalogue, DescriptionsNameTheUserFoldersAsTheyAreAtEachListing) {
    // Builds the list afresh at each call and maps each tool's name to its description, so two
    // calls can be compared across a change of root.
    const auto descriptions = [] {
        std::map<std::string, std::string> texts;
        for (const json& definition : vq::mcp::tools_list()) texts[definition["name"]] = definition["description"];
        return texts;
    };
    const std::string first = (scratch.path() / "first").string();
    // Only the setting changes here. The folder itself does not exist, and the test later checks
    // that listing has not made it.
    vq::set_documents_root(scratch.path() / "first");
    auto texts = descriptions();
    // Looking up a tool that is not in the map adds an empty text, so a renamed tool fails the
    // comparison instead of throwing.
    EXPECT_EQ(texts["export_documents"], "Écrit liste de débit CSV, PDF de plans et de devis, liste d'achats, dossier "
                                         "d'atelier, étiquettes, DXF dans " +
                                             first + "/Exports/<projet>. Renvoie les chemins.");
    // Only the start is compared here, and only the end or a middle part for the next two, so the
    // rest of those descriptions can change freely. The texts of export_documents and
    // import_library are compared whole.
    EXPECT_TRUE(texts["save_project"].starts_with("Enregistre le projet (dans " + first +
                                                  "/Projets s'il n'a pas encore de fichier) ; path"));
    EXPECT_TRUE(texts["export_workshop_sheets"].ends_with(" dans " + first + "/Exports/<projet>. Renvoie le chemin."));
    EXPECT_NE(texts["render_photo"].find("Enregistre un PNG dans " + first + "/Rendus et renvoie l'image."),
              std::string::npos);
    EXPECT_EQ(texts["import_library"], "Importe un fichier .qdlib ou CSV depuis " + first +
                                           "/Bibliothèques et le fusionne dans la bibliothèque (prix convertis si la "
                                           "devise du fichier diffère).");
    // Listing creates no folder.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "first"));

    // A root ending in a separator gets none doubled; a byte that is not
    // UTF-8 is shown as U+FFFD and the list is still valid JSON text.
    vq::set_documents_root(scratch.path() / "second\xff" / "");
    // The second listing must show the new root, which would fail if the descriptions were built
    // once and kept.
    texts = descriptions();
    EXPECT_NE(texts["export_documents"].find(scratch.path().string() + "/second\xEF\xBF\xBD/Exports/<projet>"),
              std::string::npos)
        << texts["export_documents"];
    // By default, nlohmann's own writer throws on text that is not valid UTF-8, so a raw byte from
    // a folder name in one description could cost the whole list. The cast only discards the
    // returned text.
    EXPECT_NO_THROW((void)vq::json::compact_json_text(vq::mcp::tools_list()));
}

TEST_F(ToolCatalogue, TheShapeHelpEndsTheShapeToolsDescription) {
    const json list = vq::mcp::tools_list();
    const std::string description = (*find_definition(list, "set_panel_shape"))["description"];
    // The size is in bytes, not letters: an accented letter such as the è of "diamètre" takes two
    // in UTF-8. Any edit to the tool's own text or to the help changes this number.
    EXPECT_EQ(description.size(), 1124u);
    EXPECT_TRUE(description.ends_with(R"({"type":"circle","u","v","d":diamètre}].)"));
    // What comes before byte 189 is the start of the description, and 1124 - 189 = 935 bytes run
    // from this phrase to the end. A change in the opening words moves this position as well as
    // the size.
    EXPECT_EQ(description.find("Forme composée. corners"), 189u);
}

// Every input schema is a valid JSON Schema (draft 2020-12) for the Python
// validator an assistant's tooling is likely to use.
TEST_F(ToolCatalogue, EveryInputSchemaPassesTheDraft202012MetaSchema) {
    // A machine without Python fails this test rather than skipping it, and so does one without
    // the jsonschema package, through exit code 3 of the script.
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/python3")) << "/usr/bin/python3 is missing";
    const std::filesystem::path file = scratch.path() / "tools.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the other program opens it.
    std::ofstream(file) << vq::json::compact_json_text(vq::mcp::tools_list());
    // The script goes through all the tools and prints each refused one with its reason, instead
    // of stopping at the first. It exits with 0 when none is refused, 1 when some are, and 3 when
    // the package cannot be imported.
    const std::string script =
        "import json, sys\n"
        "try:\n"
        "    from jsonschema import Draft202012Validator\n"
        "except ImportError:\n"
        "    print('python3-jsonschema is missing'); sys.exit(3)\n"
        "tools = json.load(open(sys.argv[1], encoding='utf-8'))\n"
        "bad = 0\n"
        "for tool in tools:\n"
        "    try:\n"
        "        Draft202012Validator.check_schema(tool['inputSchema'])\n"
        "    except Exception as error:\n"
        "        bad += 1; print(tool['name'], error)\n"
        "print(len(tools), 'checked', bad, 'refused')\n"
        "sys.exit(1 if bad else 0)\n";
    // With -c, Python puts "-c" itself in sys.argv[0], so the file path arrives as sys.argv[1].
    const auto run = vq::run_program({"/usr/bin/python3", "-c", script, file.string()});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exit_code, 0) << run->output;
    // The exit code alone is not enough: an empty list would print "0 checked 0 refused" and still
    // exit with 0. The count also has to follow the number of tools.
    EXPECT_EQ(run->output, "70 checked 0 refused\n");
}

TEST(ToolList, ADefinitionIsWrittenInKeyOrder) {
    // The arguments are the name, the description, the properties and the required names. The
    // written text follows the alphabetical order of the keys instead, so the name comes last.
    const json definition = vq::mcp::tool_def("t", "d", {{"b", {{"type", "number"}}}}, {"b"});
    EXPECT_EQ(vq::json::compact_json_text(definition),
              R"({"description":"d","inputSchema":{"additionalProperties":false,"properties":{"b":{"type":"number"}},)"
              R"("required":["b"],"type":"object"},"name":"t"})");
}

TEST(ToolList, LangReplacesAnyOtherAndSchemasWithoutPropertiesStayAsTheyAre) {
    // The first definition has a lang of the wrong type, which must be replaced. The other three
    // have no schema, a schema that is text, and a schema object without properties; none of them
    // may gain anything.
    json definitions = {
        vq::mcp::tool_def("a", "", {{"lang", {{"type", "integer"}}}}, {}),
        {{"name", "no_schema"}},
        {{"name", "schema_text"}, {"inputSchema", "x"}},
        {{"name", "no_properties"}, {"inputSchema", {{"type", "object"}}}},
    };
    // put_lang_properties changes the array in place, so the last three definitions are copied
    // before the call. Building a json from two iterators gives an array of that range.
    const json untouched(definitions.begin() + 1, definitions.end());
    vq::mcp::put_lang_properties(definitions);
    EXPECT_EQ(definitions[0]["inputSchema"]["properties"]["lang"], vq::mcp::lang_property());
    EXPECT_EQ(json(definitions.begin() + 1, definitions.end()), untouched);
}

// Each call gives a value that the caller may extend for its own tool. The "extra" key added to
// the first must not show up in the next one.
TEST(ToolList, SharedSchemaPiecesAreFreshCopies) {
    json first = vq::mcp::cabinet_id_properties();
    first["extra"] = 1;
    EXPECT_EQ(vq::mcp::cabinet_id_properties(),
              (json{{"id", {{"description", "Identifiant du meuble (voir get_project)"}, {"type", "integer"}}}}));
    EXPECT_EQ(vq::json::compact_json_text(vq::mcp::view_point_param()),
              R"({"description":"Point de vue (défaut iso, cadré sur tout le projet) : iso (3d, perspective), front )"
              R"((face), top (dessus), side (côté), left, right, back, ou current (caméra de l'écran). Noms acceptés )"
              R"(aussi en allemand, espagnol, italien et portugais.","type":"string"})");
    // In nlohmann, a braced list of pairs that each start with a string becomes an object, so the
    // expected value is an object with the single key type.
    EXPECT_EQ(vq::mcp::focus_cabinets_param()["items"], (json{{"type", "integer"}}));
}

}  // namespace tool_list_test
