#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/session/edit_commands.h"
#include "app/tools/cabinet_tools.h"
#include "app/tools/tool_fixture.h"
#include "examples/standard_cabinets.h"
#include "format/language.h"
#include "room/room_model.h"
#include "templates/cabinet_templates.h"

namespace cabinet_tools_test {

using nlohmann::json;

class CabinetTools : public vq::test::ToolTest {
protected:
    std::size_t cabinets() { return reply("get_project")["cabinets"].size(); }
    std::vector<std::string> labels(const std::vector<vq::HistoryStep>& steps) {
        std::vector<std::string> out;
        for (const vq::HistoryStep& step : steps) out.push_back(step.label);
        return out;
    }
};

TEST_F(CabinetTools, CreateUndoRedoWalkTheSessionsOwnHistory) {
    const json created = reply("create_cabinet", {{"template", "base_doors"}, {"width", 800}});
    EXPECT_EQ(created["created"]["id"], 1);
    EXPECT_EQ(created["created"]["width"], 800.0);
    EXPECT_EQ(created["created"]["height"], 820.0);
    EXPECT_EQ(created["created"]["depth"], 560.0);
    EXPECT_EQ(created["created"]["plinth_elevation"], 100.0);
    EXPECT_GT(created["created"]["pieces"], 0);
    EXPECT_TRUE(created.contains("default_materials")) << created;
    EXPECT_EQ(app.selection, 1u);
    EXPECT_EQ(app.status_line, "Meuble modifié par l'assistant IA.");
    ASSERT_EQ(app.history.undo_steps().size(), 1u);
    const std::string label = app.history.undo_steps().back().label;
    EXPECT_FALSE(label.empty());
    EXPECT_EQ(cabinets(), 1u);

    EXPECT_EQ(reply("undo"), json({{"cabinets", 0}, {"done", "annulé"}}));
    EXPECT_EQ(cabinets(), 0u);
    EXPECT_TRUE(app.history.undo_steps().empty());
    EXPECT_EQ(labels(app.history.redo_steps()), std::vector<std::string>{label});

    EXPECT_EQ(reply("redo"), json({{"cabinets", 1}, {"done", "rétabli"}}));
    EXPECT_EQ(cabinets(), 1u);
    EXPECT_EQ(labels(app.history.undo_steps()), std::vector<std::string>{label});
    EXPECT_TRUE(app.history.redo_steps().empty());
}

TEST_F(CabinetTools, NewIdentifiersFollowTheLargestInUse) {
    for (const std::uint32_t id : {1u, 2u, 7u}) {
        app.project.cabinets.push_back(vq::cabinet_from_template(vq::CabinetTemplate::empty, id, "M", 600, 720, 560, 0));
        app.project.cabinets.back().placement.position.x = id * 1000.0;
    }
    EXPECT_EQ(reply("create_cabinet")["created"]["id"], 8);
    EXPECT_EQ(reply("delete_cabinet", {{"id", 8}}), json({{"deleted", "Meuble"}}));
    EXPECT_FALSE(app.selection);
    EXPECT_EQ(reply("create_cabinet")["created"]["id"], 8);
    reply("delete_cabinet", {{"id", 7}});
    reply("delete_cabinet", {{"id", 8}});
    EXPECT_EQ(reply("create_cabinet")["created"]["id"], 3);
}

TEST_F(CabinetTools, ARefusedCreationChangesNothing) {
    reply("create_cabinet", {{"x", 0}, {"z", 0}});
    struct Case {
        json arguments;
        std::string expected;  // the failure, or its beginning when it ends with "…"
    };
    const Case cases[] = {
        {{{"template", "Wall"}},
         "Modèle « Wall » inconnu : empty, base_doors, base_drawers, wall, column, bookcase, base_two_bays, corner, "
         "sloped, sliding_wardrobe, oven_column."},
        {{{"wall_index", 4}}, "Mur 4 inexistant : la pièce a 0 mur(s), numérotés de 0 à 0."},
        {{{"after_cabinet_id", 42}, {"wall_index", 9}, {"wall_unit_elevation", 1600}}, "Meuble 42 introuvable."},
        {{{"widht", 600}}, "Paramètres invalides : …"},
        {{{"width", "600"}}, "[-32602] « width » : …"},
        {{{"width", 7000}, {"wall_unit_elevation", 1600}}, "[-32602] « width » : Largeur : 7…"},
        {{{"shelf_load", "énorme"}, {"wall_unit_elevation", 1600}}, "…"},
        {{{"body_material", "Chêne imaginaire"}}, "Matériau caisson « Chêne imaginaire » absent de la bibliothèque. …"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.dump());
        const vq::Project before = app.project;
        const std::size_t steps = app.history.undo_steps().size();
        const std::string text = failure("create_cabinet", c.arguments);
        if (c.expected.ends_with("…")) {
            EXPECT_TRUE(text.starts_with(c.expected.substr(0, c.expected.size() - 3))) << text;
        } else {
            EXPECT_EQ(text, c.expected);
        }
        EXPECT_TRUE(vq::eq_project(app.project, before));
        EXPECT_EQ(app.history.undo_steps().size(), steps);
    }
}

TEST_F(CabinetTools, TheTwoHundredthCabinetIsTheLast) {
    for (std::uint32_t id = 1; id <= 200; ++id) {
        app.project.cabinets.push_back(vq::cabinet_from_template(vq::CabinetTemplate::empty, id, "M", 600, 720, 560, 0));
    }
    EXPECT_EQ(failure("create_cabinet", {{"wall_unit_elevation", 1500}}), "Le projet contient déjà 200 meubles.");
    EXPECT_EQ(app.project.placement.hauteur_pose_hauts, 1450);
}

TEST_F(CabinetTools, WallUnitsHangAtTheProjectsHeightUnlessTheCallSaysOtherwise) {
    EXPECT_EQ(reply("create_cabinet", {{"template", "wall"}})["created"]["y"], 1450.0);
    EXPECT_EQ(reply("create_cabinet", {{"template", "wall"}, {"wall_unit_elevation", 1500}})["created"]["y"], 1500.0);
    EXPECT_EQ(app.project.placement.hauteur_pose_hauts, 1500);
    EXPECT_EQ(reply("create_cabinet", {{"template", "wall"}})["created"]["y"], 1500.0);
    EXPECT_EQ(reply("create_cabinet", {{"template", "wall"}, {"y", 1300}})["created"]["y"], 1300.0);
}

// The tool and the window's "+ Meuble" place a new wall unit alike: hung at
// the mounting height, over the base unit.
TEST_F(CabinetTools, AWallUnitLandsWhereTheWindowsCommandPutsIt) {
    app.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    vq::commit_edit(app);
    ASSERT_TRUE(vq::add_cabinet(app, static_cast<std::uint32_t>(vq::CabinetTemplate::base_doors)));
    ASSERT_TRUE(vq::add_cabinet(app, static_cast<std::uint32_t>(vq::CabinetTemplate::wall)));
    const vq::Placement by_window = app.project.cabinets.back().placement;
    EXPECT_EQ(by_window.position.y, 1450);
    EXPECT_EQ(by_window.position.x, app.project.cabinets.front().placement.position.x);
    ASSERT_TRUE(vq::undo_edit(app));
    ASSERT_EQ(app.project.cabinets.size(), 1u);

    const json created = reply("create_cabinet", {{"template", "wall"}})["created"];
    EXPECT_EQ(created["x"], by_window.position.x);
    EXPECT_EQ(created["y"], by_window.position.y);
    EXPECT_EQ(created["z"], by_window.position.z);
    EXPECT_EQ(created["rotation_y_deg"], by_window.rotation_y_deg);
}

// The corner cabinet is square: the width given is its depth too, the depth
// given is its arms'. A width the square cannot take is refused by its name.
TEST_F(CabinetTools, CornerCabinetsReadTheirWidthAndArmDepth) {
    const json corner = reply("create_cabinet", {{"template", "corner"}, {"width", 1200}, {"depth", 600}});
    EXPECT_EQ(corner["created"]["width"], 1200.0);
    EXPECT_EQ(corner["created"]["depth"], 1200.0);
    const vq::Cabinet& made = app.project.cabinets.back();
    ASSERT_TRUE(made.corner);
    EXPECT_EQ(made.corner->depth_a, 600);
    EXPECT_EQ(made.corner->depth_b, 600);

    const std::size_t before = cabinets();
    EXPECT_EQ(failure("create_cabinet", {{"template", "corner"}, {"width", 2500}}),
              "Largeur : 2500 mm hors de la plage acceptée (100 à 2000 mm).");
    EXPECT_EQ(failure("create_cabinet", {{"template", "corner"}, {"width", 2500}, {"depth", 560}}),
              "Largeur : 2500 mm hors de la plage acceptée (100 à 2000 mm).");
    EXPECT_EQ(cabinets(), before);
}

TEST_F(CabinetTools, PlacementFollowsTheCallsHints) {
    // Without a room the cabinets follow one another along x.
    const json first = reply("create_cabinet", {{"width", 500}});
    const json second = reply("create_cabinet", {{"width", 500}});
    EXPECT_LT(first["created"]["x"], second["created"]["x"]);
    EXPECT_FALSE(second.contains("wall_index"));
    // Kept where the template put it.
    const json kept = reply("create_cabinet", {{"auto_place", false}, {"template", "bookcase"}});
    EXPECT_EQ(kept["created"]["x"], 0.0);
    EXPECT_EQ(kept["created"]["z"], 0.0);
    // A given position is taken as given; with a room, refused outside it.
    EXPECT_EQ(reply("create_cabinet", {{"x", 12345}})["created"]["x"], 12345.0);
    app.project.room = vq::Room{};
    app.project.room->width = 3000;
    app.project.room->depth = 2000;
    app.project.room->height = 2500;
    EXPECT_EQ(failure("create_cabinet", {{"x", 5000}, {"z", 100}, {"width", 600}, {"depth", 560.5}}),
              "Position x = 5000 mm, z = 100 mm hors de la pièce pour un meuble de 600 × 560.5 mm : omettez x et z "
              "pour la première place libre le long des murs, ou donnez une position dans la pièce.");
    const json on_wall = reply("create_cabinet", {{"template", "base_doors"}, {"wall_index", 2}});
    EXPECT_EQ(on_wall["wall_index"], 2) << on_wall;
}

TEST_F(CabinetTools, DefaultMaterialsAreReportedOnlyWhenTheCallLeftThemOpen) {
    const std::string body = app.project.library.panels.front().name;
    const json both = reply("create_cabinet", {{"body_material", body}, {"faces_material", body}});
    EXPECT_FALSE(both.contains("default_materials"));
    const json one = reply("create_cabinet", {{"body_material", body}});
    ASSERT_TRUE(one.contains("default_materials"));
    EXPECT_EQ(one["default_materials"]["body"], body);
    EXPECT_EQ(one["default_materials"]["replaced"], json::array());
}

TEST_F(CabinetTools, UpdateChangesOnlyWhatIsGiven) {
    reply("create_cabinet", {{"template", "base_drawers"}, {"name", "Tiroirs"}});
    const vq::Cabinet before = app.project.cabinets.front();
    const json updated = reply("update_cabinet", {{"id", 1}, {"width", 750}});
    EXPECT_EQ(updated["updated"]["width"], 750.0);
    EXPECT_FALSE(updated.contains("default_materials"));
    vq::Cabinet after = app.project.cabinets.front();
    EXPECT_EQ(after.name, "Tiroirs");
    EXPECT_EQ(after.materials, before.materials);
    EXPECT_EQ(after.placement, before.placement);
    after.width = before.width;
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(app.selection, 1u);
    // Far outside any room: an update takes the position as it is.
    EXPECT_EQ(reply("update_cabinet", {{"id", 1}, {"x", -90000}})["updated"]["x"], -90000.0);

    const vq::Project kept = app.project;
    const std::size_t steps = app.history.undo_steps().size();
    EXPECT_EQ(failure("update_cabinet", {{"id", 1}, {"template", "base_drawers"}}),
              "« template » ne s'applique qu'à la création : supprimer puis recréer le meuble.");
    EXPECT_TRUE(failure("update_cabinet", {{"id", 1}, {"width", 7000}}).starts_with("[-32602] « width » : "));
    EXPECT_FALSE(failure("update_cabinet", {{"id", 1}, {"shelf_load", "énorme"}}).empty());
    EXPECT_EQ(failure("update_cabinet", {{"id", 5}, {"width", 700}}), "Meuble 5 introuvable.");
    EXPECT_TRUE(vq::eq_project(app.project, kept));
    EXPECT_EQ(app.history.undo_steps().size(), steps);
}

// Every tool's list entry offers "lang", the language of its reply: the
// cabinet tools read the rest of their arguments strictly, and take it too.
TEST_F(CabinetTools, TheReplyLanguageIsTakenByCreationAndUpdate) {
    EXPECT_EQ(reply("create_cabinet", {{"width", 800}, {"lang", "en"}})["created"]["width"], 800.0);
    EXPECT_EQ(reply("update_cabinet", {{"id", 1}, {"width", 750}, {"lang", "fr"}})["updated"]["width"], 750.0);
    EXPECT_EQ(app.project.cabinets.front().width, 750.0);
}

// A call in another language than the window's reads the construction's
// warnings of the cabinet it made in its own language, as the rest of its reply.
TEST_F(CabinetTools, TheConstructionWarningsOfTheReplyReadInTheCallsLanguage) {
    ASSERT_EQ(vq::interface_language(), vq::Language::French);
    json created;
    {
        const vq::LanguageOverride call(vq::Language::English);
        created = reply("create_cabinet", {{"template", "column"}, {"height", 2000}, {"depth", 560}});
    }
    ASSERT_TRUE(created.contains("created")) << created.dump();
    const json& warnings = created.at("created").at("warnings");
    ASSERT_FALSE(warnings.empty()) << created.dump();
    for (const json& warning : warnings) {
        const std::string text = warning.get<std::string>();
        EXPECT_EQ(text.find("fixation"), std::string::npos) << text;
        EXPECT_NE(text.find("wall fixing"), std::string::npos) << text;
    }
}

TEST_F(CabinetTools, IdentifiersMustBeUnsignedIntegers) {
    // Straight to the handlers: the dispatcher's bounds refuse most of these first.
    reply("create_cabinet");
    using Handler = vq::mcp::ToolResult (*)(vq::App&, json&);
    for (const Handler tool : {&vq::mcp::update_cabinet_tool, &vq::mcp::delete_cabinet_tool,
                               &vq::mcp::get_cabinet_tool, &vq::mcp::set_cabinet_json_tool}) {
        for (json arguments : {json{{"id", "1"}}, json{{"id", -1}}, json{{"id", 2.5}}, json{{"id", 1.0}},
                               json{{"id", 4294967296ull}}, json{{"id", nullptr}}, json::object(), json::array()}) {
            SCOPED_TRACE(arguments.dump());
            EXPECT_EQ(tool(app, arguments).failure, "« id » (entier) est obligatoire.");
        }
    }
    EXPECT_EQ(app.project.cabinets.size(), 1u);
}

TEST_F(CabinetTools, TemplatesAreListedInTheCallsLanguage) {
    const json french = reply("list_templates");
    ASSERT_EQ(french.size(), 11u);
    EXPECT_EQ(french[0], json({{"default_depth", 560.0},
                               {"default_height", 720.0},
                               {"default_plinth", 0.0},
                               {"default_width", 600.0},
                               {"key", "empty"},
                               {"label", "Caisson vide"}}));
    EXPECT_EQ(french[10]["key"], "oven_column");
    const vq::LanguageOverride english(vq::Language::English);
    const json translated = reply("list_templates");
    EXPECT_NE(translated[0]["label"], "Caisson vide");
    EXPECT_EQ(translated[0]["key"], "empty");
}

TEST_F(CabinetTools, TheProjectSummaryRecordsAPendingEditAndCountsTheCutList) {
    const json empty = reply("get_project");
    EXPECT_EQ(empty["cabinets"], json::array());
    EXPECT_EQ(empty["simple_panels"], json::array());
    EXPECT_EQ(empty["total_pieces"], 0);
    EXPECT_EQ(empty["total_panel_area_m2"], 0.0);
    EXPECT_EQ(empty["file"], nullptr);
    EXPECT_EQ(empty["room"], nullptr);

    reply("create_cabinet", {{"template", "base_doors"}});
    // An edit of the user's, not recorded yet, is recorded by the summary.
    app.project.cabinets.front().width = 900;
    const std::size_t steps = app.history.undo_steps().size();
    const json summary = reply("get_project");
    EXPECT_EQ(app.history.undo_steps().size(), steps + 1);
    EXPECT_EQ(summary["cabinets"][0]["width"], 900.0);
    EXPECT_EQ(summary["cabinet_positions"][0]["id"], 1);
    std::uint64_t pieces = 0;
    double area = 0;
    for (const vq::CutListRow& row : app.cut_list_rows) {
        if (row.excluded) continue;
        pieces += row.quantity;
        area += row.quantity * row.area / 1e6;
    }
    EXPECT_EQ(summary["total_pieces"], pieces);
    EXPECT_NEAR(summary["total_panel_area_m2"].get<double>(), area, 0.005);
    EXPECT_EQ(summary["cabinets"][0]["pieces"], pieces);
    std::string lines;
    for (const vq::BilanFinding& f : app.findings) lines += (lines.empty() ? "- " : "\n- ") + f.message;
    EXPECT_EQ(summary["diagnostics"], lines);
    EXPECT_EQ(reply("get_project"), summary);
    EXPECT_EQ(app.history.undo_steps().size(), steps + 1);
}

TEST_F(CabinetTools, TheCabinetDetailListsPiecesHardwareAndConstructionChoices) {
    reply("create_cabinet", {{"template", "base_drawers"}});
    const json detail = reply("get_cabinet", {{"id", 1}, {"include_json", "true"}});
    EXPECT_FALSE(detail.contains("cabinet_json"));
    EXPECT_EQ(detail["roof"], "Flat");
    EXPECT_TRUE(detail["assembly"].is_string());
    EXPECT_TRUE(detail["back"].is_string());
    EXPECT_FALSE(detail["hardware"].empty());
    std::uint64_t quantity = 0;
    for (const json& piece : detail["pieces_list"]) quantity += piece["quantity"].get<std::uint64_t>();
    EXPECT_EQ(quantity, detail["pieces"]);
    const json with_record = reply("get_cabinet", {{"id", 1}, {"include_json", true}});
    EXPECT_EQ(with_record["cabinet_json"]["id"], 1);
    EXPECT_EQ(failure("get_cabinet", {{"id", 42}}), "Meuble 42 introuvable.");

    app.project.cabinets.front().roof.value = vq::Roof::Slope{vq::RoofLowSide::Back, 1800};
    EXPECT_EQ(reply("get_cabinet", {{"id", 1}})["roof"], "Slope { low: Back, low_height: 1800.0 }");
}

TEST_F(CabinetTools, ACompleteDescriptionReplacesTheCabinetUnderItsOwnIdentifier) {
    for (int i = 0; i < 5; ++i) reply("create_cabinet");
    json description = reply("get_cabinet", {{"id", 5}, {"include_json", true}})["cabinet_json"];
    description["id"] = 99;
    description["width"] = 640;
    description["not_a_field"] = {1, 2};
    const json replaced = reply("set_cabinet_json", {{"id", 5}, {"cabinet", description}});
    EXPECT_EQ(replaced["replaced"]["id"], 5);
    EXPECT_EQ(replaced["replaced"]["width"], 640.0);
    EXPECT_FALSE(replaced.contains("default_materials"));
    EXPECT_EQ(app.project.cabinets.back().id, 5u);

    const vq::Project before = app.project;
    json no_root = description;
    no_root.erase("root");
    json negative = description;
    negative["id"] = -1;
    json null_oversize = description;
    null_oversize["cut_oversize"] = nullptr;
    for (const json& bad : {json(nullptr), json("texte"), no_root, negative, null_oversize, json::array({1, 2})}) {
        SCOPED_TRACE(bad.dump().substr(0, 80));
        EXPECT_TRUE(failure("set_cabinet_json", {{"id", 5}, {"cabinet", bad}})
                        .starts_with("Description de meuble invalide : "));
    }
    // A value the project file does not keep, which the next opening would cut back.
    json turned = description;
    turned["placement"]["rotation_y_deg"] = 383;
    EXPECT_EQ(failure("set_cabinet_json", {{"id", 5}, {"cabinet", turned}}),
              "Description de meuble invalide : Rotation (rotation_y_deg) : 383 ° hors de la plage qu'un projet "
              "enregistré garde (limite la plus proche : 360 °).");
    // Two compartments of one identifier, which the window and the parts could not tell apart.
    json twice = description;
    twice["root"] = json::parse(R"({"id": 1, "label": "Z1", "content": {"Split": {"axis": "Stacked",
        "divider_thickness": 0, "parts": [
        {"size": {"Weight": 1}, "zone": {"id": 2, "label": "Z2", "content": {"Leaf": {"mobile_shelves": 1,
            "shelf_depth": null, "front": "Open", "inner_back": false}}}},
        {"size": {"Weight": 1}, "zone": {"id": 2, "label": "Z2", "content": {"Leaf": {"mobile_shelves": 1,
            "shelf_depth": null, "front": "Open", "inner_back": false}}}}]}}})");
    EXPECT_EQ(failure("set_cabinet_json", {{"id", 5}, {"cabinet", twice}}),
              "Description de meuble invalide : Identifiant en double (2)");
    EXPECT_EQ(failure("set_cabinet_json", {{"id", 5}}), "« cabinet » est obligatoire.");
    EXPECT_EQ(failure("set_cabinet_json", {{"id", 42}}), "Meuble 42 introuvable.");
    EXPECT_TRUE(vq::eq_project(app.project, before));

    // Defaults for the seven keys that may be left out.
    json minimal = description;
    for (const char* key :
         {"cut_oversize", "fittings", "roof", "corner", "reserve_front", "back_split", "back_grain_across"}) {
        minimal.erase(key);
    }
    EXPECT_TRUE(call("set_cabinet_json", {{"id", 5}, {"cabinet", minimal}}).ok());
    EXPECT_FALSE(app.project.cabinets.back().reserve_front);
}

}  // namespace cabinet_tools_test
