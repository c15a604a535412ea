/*
 * Applies materials, edge bands and material edits to the project held by `app`, and checks both
 * the answer and what the cabinets and the library then hold. A change must be recorded as one
 * undo step, while a call that changes nothing must add none. Materials are referred to by name,
 * so several tests depend on exact matching: case and spaces count when a name is looked up.
 * Function pointers reach a handler directly, tool names go through the dispatcher.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/tools/assistant_edit_fixture.h"
#include "app/tools/material_tools.h"
#include "model/project.h"

namespace material_tools_test {

using nlohmann::json;

class MaterialTools : public vq::test::AssistantEdit {
protected:
    // A sheet material of the library that the first cabinet's fronts do not use.
    std::string other_panel() const {
        // Excluded panels are passed over because the tools do not offer them. Picking a panel the
        // first cabinet's fronts lack ensures that applying it changes at least that cabinet. If
        // no panel qualifies the result is an empty string.
        for (const vq::PanelMaterial& panel : app.project.library.panels) {
            if (panel.name != app.project.cabinets.front().materials.faces && !panel.excluded) return panel.name;
        }
        return {};
    }
};

TEST_F(MaterialTools, ApplyMaterialRefusesBeforeAnyChange) {
    // The last panel is hidden, not the first, because the first must still appear in the list of
    // available names.
    app.project.library.panels.back().excluded = true;
    const std::string hidden = app.project.library.panels.back().name;
    const std::string missing = refusal("apply_material", {{"material", "Inexistant"}, {"role", "body"}});
    EXPECT_TRUE(missing.starts_with("Matériau « Inexistant » absent de la bibliothèque. Disponibles : ")) << missing;
    EXPECT_NE(missing.find(app.project.library.panels.front().name), std::string::npos);
    EXPECT_EQ(missing.find(hidden), std::string::npos) << "an excluded panel is not offered";

    const std::string panel = other_panel();
    // Role names are matched with their case, so "Body" is unknown although "body" is valid.
    EXPECT_EQ(refusal(&vq::mcp::apply_material_tool, {{"material", panel}, {"role", "Body"}}),
              "Rôle inconnu « Body » : fronts, body, back, drawer_inner, drawer_bottom, plinth ou everything.");
    // A null cabinet is refused. It must not be read as a missing one, which would apply the
    // material to the whole project.
    EXPECT_EQ(refusal("apply_material", {{"material", panel}, {"role", "body"}, {"cabinet_id", nullptr}}),
              "« cabinet_id » (entier) est obligatoire.");
    EXPECT_EQ(refusal("apply_material", {{"material", panel}, {"role", "body"}, {"cabinet_id", 999}}),
              "Meuble 999 introuvable.");
}

TEST_F(MaterialTools, ApplyMaterialIsOneUndoStepAndReportsTheChangedCabinets) {
    const std::string panel = other_panel();
    const vq::Project before = app.project;
    // Counted before the call, since afterwards the fronts all match. With three cabinets of which
    // one already has this panel, two are expected.
    const std::size_t wanted = static_cast<std::size_t>(std::ranges::count_if(
        app.project.cabinets, [&](const vq::Cabinet& c) { return c.materials.faces != panel; }));
    const json first = reply("apply_material", {{"material", panel}, {"role", "fronts"}});
    EXPECT_EQ(first["cabinets_changed"], wanted);
    // The answer carries the French label of the role, not the "fronts" key that was sent.
    EXPECT_EQ(first["role"], "Façades (portes, tiroirs)");
    EXPECT_EQ(first["material"], panel);
    for (const vq::Cabinet& cabinet : app.project.cabinets) EXPECT_EQ(cabinet.materials.faces, panel);
    EXPECT_EQ(undo_steps(), 1u);

    // The same material again, without edge matching, changes nothing and records nothing.
    const json again = reply("apply_material", {{"material", panel}, {"role", "fronts"}, {"match_edges", false}});
    EXPECT_EQ(again["cabinets_changed"], 0);
    EXPECT_EQ(again["edge_notes"], json::array());
    EXPECT_EQ(undo_steps(), 1u);

    // One undo must be enough to bring back the fronts and whatever edges followed the new
    // material.
    ASSERT_TRUE(reply("undo").is_object());
    EXPECT_TRUE(vq::eq_project(app.project, before));
}

TEST_F(MaterialTools, EverythingLeavesTheDrawerBottomsAndOneCabinetCanBeChosen) {
    const std::string panel = other_panel();
    // This reference points into the project that the call changes, so the id and the drawer
    // bottom are copied out beforehand.
    const vq::Cabinet& first = app.project.cabinets.front();
    const std::uint32_t id = first.id;
    const auto bottoms = first.materials.drawer_bottom;
    // The comparison at the end has meaning only if the project has at least two cabinets, the
    // last being a different one from the first.
    const vq::MaterialStyle others = app.project.cabinets.back().materials;
    const json answer = reply("apply_material", {{"material", panel}, {"role", "everything"}, {"cabinet_id", id}});
    EXPECT_EQ(answer["cabinets_changed"], 1);
    const vq::Cabinet& changed = app.project.cabinets.front();
    EXPECT_EQ(changed.materials.body, panel);
    EXPECT_EQ(changed.materials.back, panel);
    EXPECT_EQ(changed.materials.plinth, panel);
    EXPECT_EQ(changed.materials.drawer_bottom, bottoms);
    EXPECT_EQ(app.project.cabinets.back().materials, others) << "only the chosen cabinet changes";
}

TEST_F(MaterialTools, ApplyFinishImposesOrRemovesBandsOnTheListedCabinets) {
    ASSERT_FALSE(app.project.library.edges.empty());
    const std::string band = app.project.library.edges.front().name;
    const std::uint32_t id = app.project.cabinets.front().id;
    const json imposed = reply("apply_finish", {{"cabinet_ids", {id, id}}, {"edges", band}});
    ASSERT_EQ(imposed["cabinets"].size(), 1u) << "a cabinet listed twice is reported once";
    // A band given by name is imposed on all four kinds of edge, not just on the fronts.
    for (const char* key : {"edge_fronts", "edge_body_front", "edge_inner", "edge_hidden"}) {
        EXPECT_EQ(imposed["cabinets"][0][key], band) << key;
    }
    EXPECT_EQ(imposed["cabinets"][0]["id"], id);

    // Without "cabinet_ids" the whole project is treated, and "none" is answered as null for each
    // kind of edge.
    const json removed = reply("apply_finish", {{"edges", "none"}});
    EXPECT_EQ(removed["cabinets"].size(), app.project.cabinets.size());
    for (const char* key : {"edge_fronts", "edge_body_front", "edge_inner", "edge_hidden"}) {
        EXPECT_TRUE(removed["cabinets"][0][key].is_null()) << key;
    }
    const std::size_t steps = undo_steps();
    // An empty list is not the same as a missing one: it selects no cabinet, so nothing changes
    // and no step is recorded.
    EXPECT_EQ(reply("apply_finish", {{"cabinet_ids", json::array()}, {"edges", "none"}}),
              (json{{"cabinets", json::array()}, {"edge_notes", json::array()}}));
    EXPECT_EQ(undo_steps(), steps);
}

TEST_F(MaterialTools, ApplyFinishRefusals) {
    // Both materials are missing from the library; the body is the one reported.
    const std::string missing = refusal("apply_finish", {{"body_material", "X"}, {"front_material", "Y"}});
    EXPECT_EQ(missing, "Panneau « X » absent de la bibliothèque (voir list_materials).");
    // "Auto" is refused because the keyword is lower case. The message then offers the two
    // keywords followed by the library's bands, of which only the first is compared.
    const std::string band = refusal("apply_finish", {{"edges", "Auto"}});
    EXPECT_TRUE(band.starts_with("Chant « Auto » inconnu : auto, none ou " + app.project.library.edges.front().name))
        << band;
    EXPECT_EQ(refusal("apply_finish", {{"cabinet_ids", {999}}}), "Meuble 999 introuvable.");
}

TEST_F(MaterialTools, UpdateMaterialRenamesEveryExactReference) {
    // Copied, because the rename rewrites the field it is read from.
    const std::string old_name = app.project.cabinets.front().materials.body;
    app.project.cabinets.back().materials.back = "  " + old_name;  // only resembles the name
    // Names that no part carries by itself but the saved project keeps.
    app.project.cabinets.back().materials.shelves = old_name;
    app.project.finitions.materiau_credence = old_name;
    app.project.nesting.stock.push_back({1, old_name, 600, 400, "", ""});
    // The edits made by hand above are committed first, so the steps counted from here on come
    // from the tool alone.
    vq::commit_edit(app);
    const std::size_t steps = undo_steps();

    // The new name is trimmed and the price rounded to cents, 12.346 becoming 12.35.
    const json renamed = reply("update_material", {{"name", old_name}, {"new_name", "  Chêne clair  "}, {"price_per_m2", 12.346}});
    EXPECT_EQ(renamed["name"], "Chêne clair");
    EXPECT_EQ(renamed["price_per_m2"], 12.35);
    EXPECT_EQ(app.project.cabinets.front().materials.body, "Chêne clair");
    // The name with two leading spaces is kept: references are compared exactly, even though a new
    // name is trimmed.
    EXPECT_EQ(app.project.cabinets.back().materials.back, "  " + old_name);
    EXPECT_EQ(app.project.cabinets.back().materials.shelves, "Chêne clair");
    EXPECT_EQ(app.project.finitions.materiau_credence, "Chêne clair");
    EXPECT_EQ(app.project.nesting.stock.back().material, "Chêne clair");
    EXPECT_EQ(undo_steps(), steps + 1);

    // Only the name: nothing changes and nothing is recorded.
    reply("update_material", {{"name", "Chêne clair"}, {"new_name", "Chêne clair"}});
    EXPECT_EQ(undo_steps(), steps + 1);
}

TEST_F(MaterialTools, UpdateMaterialFieldsAndRefusals) {
    const std::string name = app.project.library.panels.front().name;
    const std::string taken = app.project.library.panels.at(1).name;
    struct Case {
        json arguments;
        std::string text;
    };
    // The lookup does not trim, so a trailing space makes the name unknown and shows as two spaces
    // in the message. The new name is trimmed before the duplicate check, so " " + taken still
    // collides. A boolean is not accepted as a number, and finishes are case-sensitive.
    const Case cases[] = {
        {{{"name", name + " "}}, "Panneau « " + name + "  » absent de la bibliothèque."},
        {{{"name", name}, {"price_per_m2", true}}, "« price_per_m2 » doit être un nombre."},
        {{{"name", name}, {"color", "#12"}}, "« color » : format #rrggbb."},
        {{{"name", name}, {"finish", "Gloss"}}, "Finition « Gloss » inconnue."},
        {{{"name", name}, {"note", "gardée ?"}, {"new_name", " " + taken}}, "« " + taken + " » existe déjà."},
    };
    for (const Case& c : cases) {
        // A refused call leaves even the fields read before the fault as they were.
        EXPECT_EQ(refusal(&vq::mcp::update_material_tool, c.arguments), c.text) << c.arguments;
    }
    // Seventy characters but 71 bytes, since "é" takes two in UTF-8. The category is cut at 60
    // characters, leaving "é" and 59 "x"; a cut at 60 bytes would keep one "x" fewer.
    const std::string seventy = "é" + std::string(69, 'x');
    // A null thickness is accepted without a refusal, unlike the boolean price above.
    const json updated = reply("update_material", {{"name", name},
                                                   {"category", seventy},
                                                   {"color", " abc"},
                                                   {"finish", "gloss"},
                                                   {"thickness", nullptr},
                                                   {"favorite", true}});
    EXPECT_EQ(updated["category"], "é" + std::string(59, 'x'));
    EXPECT_EQ(updated["finish"], "gloss");
    EXPECT_EQ(updated["favorite"], true);
    const vq::PanelMaterial& panel = app.project.library.panels.front();
    // The short form "abc" doubles each digit into aabbcc, and its leading space is ignored. Red
    // is then 0xaa, 170 out of 255, about 0.667.
    EXPECT_FLOAT_EQ(panel.color.r, 0xaa / 255.0f);
    EXPECT_FLOAT_EQ(panel.color.b, 0xcc / 255.0f);
}

}  // namespace material_tools_test
