/*
 * Adds, updates, reshapes and deletes simple panels through their tools and checks the answer, the
 * stored panel, the selection and the undo history. Refusals come from two places: the dispatcher,
 * whose messages start with "[-32602]", and the handler, whose messages are plain text. Either way
 * the project and its history must be left untouched, which the fixture's helper verifies at each
 * refused call. The tests then follow a panel from its default values and place to its edges,
 * corners and cut-outs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/tools/panel_tools.h"
#include "app/tools/tool_fixture.h"
#include "model/bilan_finding.h"
#include "materials/library_updates.h"
#include "model/plinth.h"

namespace panel_tools_test {

using nlohmann::json;

class PanelTools : public vq::test::ToolTest {
protected:
    // A refused call: its text, the project and history left as they were.
    std::string refused(std::string_view tool, const json& arguments) {
        // A full copy taken before the call, so that a value applied ahead of the faulty one is
        // noticed wherever it lies in the project.
        const vq::Project before = app.project;
        const std::size_t steps = app.history.undo_steps().size();
        const std::string text = failure(tool, arguments);
        EXPECT_TRUE(vq::eq_project(app.project, before)) << text;
        EXPECT_EQ(app.history.undo_steps().size(), steps) << text;
        return text;
    }
    // The panel added last. It needs at least one panel in the project, and the reference should
    // not be held across a call that adds or removes panels, since the vector may move its
    // elements.
    const vq::SimplePanel& panel() { return app.project.panels.back(); }
};

TEST_F(PanelTools, AddingChecksEveryArgumentBeforeTheFirstChange) {
    const std::string board = app.project.library.panels.front().name;
    // An expected text ending in "…" is compared only up to that mark; the others must match in
    // full.
    struct Case {
        json arguments;
        std::string expected;
    };
    // A null length counts as missing. A length of 5 reaches the tool's own range check, while
    // text or a width of 6001 is stopped earlier by the dispatcher. Orientation names are
    // case-sensitive.
    const Case cases[] = {
        {{{"width", 300}}, "« length » est obligatoire."},
        {{{"length", nullptr}, {"width", 300}}, "« length » est obligatoire."},
        {{{"length", "500"}, {"width", 300}}, "[-32602] « length » : …"},
        {{{"length", 500}}, "« width » est obligatoire."},
        {{{"length", 5}, {"width", 300}}, "Dimensions : 10 à 6000 mm."},
        {{{"length", 500}, {"width", 6001}}, "[-32602] « width » : …"},
        {{{"length", 500}, {"width", 300}, {"thickness", 2.9}}, "Épaisseur : 3 à 100 mm."},
        {{{"length", 500}, {"width", 300}, {"orientation", "Front_Y"}}, "Orientation « Front_Y » inconnue."},
        {{{"length", 500}, {"width", 300}, {"x", "loin"}}, "« x » doit être un nombre."},
        {{{"length", 500}, {"width", 300}, {"material", "Inconnu"}}, "Matériau « Inconnu » absent de la bibliothèque. …"},
        {{{"length", 500}, {"width", 300}, {"structure", "Barreaux"}}, "« structure » invalide : …"},
        {{{"length", 500}, {"width", 300}, {"shape", 3}}, "« shape » invalide : …"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.dump());
        const std::string text = refused("add_simple_panel", c.arguments);
        if (c.expected.ends_with("…")) {
            // The "…" takes three bytes in UTF-8, hence the 3 removed before comparing the start.
            EXPECT_TRUE(text.starts_with(c.expected.substr(0, c.expected.size() - 3))) << text;
        } else {
            EXPECT_EQ(text, c.expected);
        }
    }
    // Both limits are included: 10 and 6000 mm are accepted.
    EXPECT_TRUE(call("add_simple_panel", {{"length", 10}, {"width", 6000}, {"material", board}}).ok());
    // What the dispatcher's bounds let through reaches the tool's own checks.
    json text_length = {{"length", "500"}, {"width", 300}};
    EXPECT_EQ(vq::mcp::add_simple_panel_tool(app, text_length).failure, "« length » doit être un nombre.");
    json too_wide = {{"length", 500}, {"width", 6001}};
    EXPECT_EQ(vq::mcp::add_simple_panel_tool(app, too_wide).failure, "Dimensions : 10 à 6000 mm.");
}

TEST_F(PanelTools, ANewPanelTakesItsDefaultsAndIsOneSelectedStep) {
    // With only the two dimensions given, the name, orientation, place and material take their
    // defaults.
    const json first = reply("add_simple_panel", {{"length", 720}, {"width", 560}});
    EXPECT_EQ(first["pieces"], 1);
    EXPECT_EQ(first["warnings"], "");
    EXPECT_EQ(panel().name, "Panneau");
    EXPECT_EQ(panel().orientation, vq::Orientation::FrontY);
    // In an empty project the first panel stands 20 mm from the origin.
    EXPECT_EQ(panel().position.x, 20);
    EXPECT_EQ(panel().position.y, 0);
    EXPECT_TRUE(vq::find_panel_material(app.project.library.panels, panel().material));
    // The thickness comes from the chosen material when none is given.
    EXPECT_EQ(panel().thickness, vq::find_panel_material(app.project.library.panels, panel().material)->thickness);
    // The selection holds the panel's id shifted by `kFreeItemIdBase`, not the bare id.
    EXPECT_EQ(app.selection, vq::kFreeItemIdBase + panel().id);
    EXPECT_EQ(app.history.undo_steps().size(), 1u);

    reply("create_cabinet", {{"x", 0}, {"z", 0}, {"width", 600}});
    // The first panel is removed so that the cabinet alone determines the next default place.
    app.project.panels.clear();
    app.project.plinths.push_back(vq::Plinth{});
    // The next panel gets 5, one above this plinth, although no panel is left: panels and plinths
    // must not share an id.
    app.project.plinths.back().id = 4;
    const json second = reply("add_simple_panel", {{"length", 500}, {"width", 300}, {"name", std::string(90, 'n')},
                                                   {"thickness", 19}});
    EXPECT_EQ(second["created_panel_id"], 5);
    // A name of 90 characters is cut to 80.
    EXPECT_EQ(panel().name, std::string(80, 'n'));
    // The cabinet runs from 0 to 600, and the 20 mm gap puts the panel at 620.
    EXPECT_EQ(panel().position.x, 620);
    EXPECT_EQ(panel().thickness, 19);
}

// Past the positions a project file keeps (100 m), a panel would be moved
// back when the saved file opens: the default place beyond them is refused,
// as a position given there is.
TEST_F(PanelTools, APanelIsNotPlacedBeyondThePositionsTheFileKeeps) {
    // The next default place lies past this panel plus the gap. Even counting only its 300 mm
    // side, 99 700 + 300 + 20 gives 100 020, beyond the limit of 100 000.
    reply("add_simple_panel", {{"length", 500}, {"width", 300}, {"x", 99'700}});
    EXPECT_EQ(panel().position.x, 99'700);
    EXPECT_EQ(refused("add_simple_panel", {{"length", 500}, {"width", 300}, {"name", "Joue"}}),
              "Joue : placement impossible.");
    EXPECT_TRUE(refused("add_simple_panel", {{"length", 500}, {"width", 300}, {"x", 100'001}}).starts_with("[-32602]"));
    // Given within the range, a place is kept even beyond the others.
    reply("add_simple_panel", {{"length", 500}, {"width", 300}, {"x", 100'000}});
    EXPECT_EQ(panel().position.x, 100'000);
}

TEST_F(PanelTools, DeletingTouchesOnlyThatPanel) {
    reply("create_cabinet");
    reply("create_cabinet");
    const std::uint32_t id = reply("add_simple_panel", {{"length", 500}, {"width", 300}})["created_panel_id"];
    // Two cabinets exist, but the id is looked up among simple panels only, so nothing is deleted.
    EXPECT_EQ(refused("delete_simple_panel", {{"id", 2}}), "Panneau 2 introuvable.");
    json negative = {{"id", -3}};
    // A negative id is treated as no id at all instead of wrapping round to a large unsigned
    // number.
    EXPECT_EQ(vq::mcp::delete_simple_panel_tool(app, negative).failure, "« id » (entier) est obligatoire.");
    // A finishing part while the generation that keeps it in step is on would come straight back.
    app.project.panels.back().finition = vq::Finition{};
    app.project.finitions.actif = true;
    EXPECT_TRUE(refused("delete_simple_panel", {{"id", id}}).starts_with("« Panneau » est une finition générée"));
    app.project.panels.back().finition.reset();
    app.project.finitions.actif = false;
    EXPECT_EQ(reply("delete_simple_panel", {{"id", id}}), json({{"deleted_panel_id", id}}));
    EXPECT_TRUE(app.project.panels.empty());
    EXPECT_EQ(app.project.cabinets.size(), 2u);
    // Adding the panel had selected it; deleting it must clear the selection, which would
    // otherwise name a panel that no longer exists.
    EXPECT_FALSE(app.selection);
}

TEST_F(PanelTools, AnUpdateAppliesEveryGivenValueOrNothing) {
    const std::uint32_t id = reply("add_simple_panel", {{"length", 2000}, {"width", 600}})["created_panel_id"];
    const std::string band = app.project.library.edges.front().name;
    // The 110 letters are cut to 80. They are all ASCII, so the byte count below equals the number
    // of characters.
    const json updated = reply("update_simple_panel", {{"id", id}, {"name", std::string(50, 'a') + std::string(60, 'e')}});
    EXPECT_EQ(panel().name.size(), 80u);
    EXPECT_EQ(updated["shape"], "Rectangle");

    const vq::SimplePanel before = panel();
    struct Case {
        json arguments;
        std::string expected;
    };
    // Several cases put a valid value beside the faulty one, such as a width of 800 with a
    // thickness of 2.5, or a known band for "all" with an unknown one for "top". None of the valid
    // values may remain. Material names are matched with their case.
    const Case cases[] = {
        {{{"id", 77}}, "Panneau simple 77 introuvable."},
        {{{"id", id}, {"length", 9.99}}, "« length » : 10 à 6000 mm."},
        {{{"id", id}, {"width", 800}, {"thickness", 2.5}}, "« thickness » : 3 à 100 mm."},
        {{{"id", id}, {"material", "mélaminé blanc 19mm"}}, "Matériau « mélaminé blanc 19mm » absent de la bibliothèque."},
        {{{"id", id}, {"x", 5}, {"orientation", "debout"}}, "Orientation « debout » inconnue."},
        {{{"id", id}, {"x", 5}, {"z", "près"}}, "« z » doit être un nombre."},
        {{{"id", id}, {"edges", {{"all", band}, {"top", "Chant fantôme"}}}}, "Chant « Chant fantôme » absent de la bibliothèque."},
        {{{"id", id}, {"edges", {{"all", 3}}}}, "Nom de chant attendu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.dump());
        EXPECT_EQ(refused("update_simple_panel", c.arguments), c.expected);
    }
    EXPECT_EQ(panel(), before);

    const std::size_t steps = app.history.undo_steps().size();
    // The band for "all" applies to the four sides, and a null for a named side then removes it
    // there, so two sides keep the band and two end up without.
    reply("update_simple_panel", {{"id", id}, {"edges", {{"all", band}, {"top", nullptr}, {"long_front", nullptr}}}});
    EXPECT_EQ(panel().edges.haut, std::nullopt);
    EXPECT_EQ(panel().edges.droite, std::nullopt);  // the long front side of a 2000 × 600 panel
    EXPECT_EQ(panel().edges.bas, band);
    EXPECT_EQ(panel().edges.gauche, band);
    reply("update_simple_panel", {{"id", id}, {"length", 600}, {"width", 2000}, {"edges", {{"long_front", band}}}});
    EXPECT_EQ(panel().edges.bas, band);
    EXPECT_EQ(app.history.undo_steps().size(), steps + 2);  // each change a step, however quick
    reply("update_simple_panel", {{"id", id}});
    EXPECT_EQ(app.history.undo_steps().size(), steps + 2);  // nothing changed, nothing recorded

    // A finishing part while the generation that keeps it in step is on.
    const std::string name = panel().name;
    app.project.panels.back().finition = vq::Finition{};
    app.project.finitions.actif = true;
    EXPECT_TRUE(refused("update_simple_panel", {{"id", id}, {"x", 1}}).starts_with("« " + name + " » est une finition générée"));
    app.project.finitions.actif = false;
    // The panel is still marked as a finishing part here. The refusal needs both the mark and the
    // active generation, so switching the latter off is enough.
    EXPECT_TRUE(call("update_simple_panel", {{"id", id}, {"x", 1}}).ok());
}

TEST_F(PanelTools, AShapeIsComposedCheckedAndAnswered) {
    const std::uint32_t id = reply("add_simple_panel", {{"length", 2000}, {"width", 600}})["created_panel_id"];
    // Corners run bottom left, top left, top right, bottom right. Two notations are mixed: a flat
    // object with "type", and one keyed by "Radius". The circle sits at the centre of the 2000 ×
    // 600 panel.
    const json rounded = reply("set_panel_shape", {{"id", id},
                                                   {"corners", {{{"type", "radius"}, {"r", 30}}, {{"Radius", {{"r", 30}}}},
                                                                {{"type", "radius"}, {"r", 30}}, {{"type", "radius"}, {"r", 30}}}},
                                                   {"cutouts", {{{"type", "circle"}, {"u", 1000}, {"v", 300}, {"d", 60}}}}});
    EXPECT_EQ(rounded["id"], id);
    EXPECT_EQ(rounded["cutouts"], 1);
    // With arcs the outline is answered as a sentence rather than as a list of points.
    EXPECT_EQ(rounded["outline"], "(contour avec arrondis : voir la fiche d'atelier)");
    // Each arc is broken into short segments, so four rounded corners give far more vertices than
    // the four of a plain rectangle.
    EXPECT_GT(rounded["outline_vertices"], 40);

    // Only the corners change: the cut-out stays.
    const json chamfered = reply("set_panel_shape", {{"id", id},
                                                     {"corners", {json::object(), {{"type", "chamfer"}, {"a", 50}, {"angle_deg", 45}},
                                                                  json::object(), {{"type", "square"}}}}});
    // A chamfer replaces one corner by two points: 4 - 1 + 2 = 5. With no arc left, the points
    // themselves are listed.
    EXPECT_EQ(chamfered["outline_vertices"], 5);
    EXPECT_EQ(chamfered["outline"].size(), 5u);
    EXPECT_EQ(chamfered["cutouts"], 1);
    const auto* composite = std::get_if<vq::ShapeSpec>(&panel().shape.value);
    ASSERT_TRUE(composite);
    const auto* chamfer = std::get_if<vq::CornerTreatment::Chamfer>(&composite->corners[1].value);
    ASSERT_TRUE(chamfer);
    // The second side is derived from the angle: 50 × tan 45° = 50, with a tolerance for
    // floating-point error.
    EXPECT_NEAR(chamfer->b, 50, 1e-9);
    EXPECT_EQ(composite->cutouts.size(), 1u);

    struct Case {
        json arguments;
        std::string expected;
    };
    // An angle of 90 is excluded, as its tangent has no finite value. The nested form needs
    // "Radius" with its capital. A notch without an edge is reported with an empty name. Refused
    // objects are quoted with their keys in alphabetical order. A cut-out with "du" and "dv" is
    // read as a rectangle even without "type", so its missing "v" is what gets reported, whereas
    // "d" alone does not make a circle.
    const Case cases[] = {
        {{{"corners", {json::object(), json::object(), json::object()}}},
         "« corners » : 4 coins (bas gauche, haut gauche, haut droit, bas droit)."},
        {{{"corners", {json::object(), {{"type", "chamfer"}, {"a", 5}, {"angle_deg", 90}}, json::object(), json::object()}}},
         "Pan coupé : « b » ou « angle_deg » (entre 0 et 90) attendu."},
        {{{"corners", {json::object(), {{"radius", {{"r", 3}}}}, json::object(), json::object()}}},
         "Coin {\"radius\":{\"r\":3}} : format inconnu. Formats acceptés : {\"type\":\"square\"}, "
         "{\"type\":\"chamfer\",\"a\":…,\"b\":…} (ou \"angle_deg\"), {\"type\":\"radius\",\"r\":…}, "
         "{\"type\":\"inset\",\"a\":…,\"b\":…}."},
        {{{"notches", {{{"at", 100}, {"width", 50}, {"depth", 20}}}}},
         "Bord «  » inconnu : long_front, long_back, short_left, short_right (ou left, top, right, bottom)."},
        {{{"notches", {{{"edge", "left"}, {"width", 50}, {"depth", 20}}}}}, "Encoche : « at » attendu."},
        {{{"cutouts", {{{"u", 10}, {"v", 10}, {"d", 5}}}}},
         "Découpe {\"d\":5,\"u\":10,\"v\":10} : format inconnu. Formats acceptés : {\"type\":\"rect\",\"u\":…,"
         "\"v\":…,\"du\":…,\"dv\":…}, {\"type\":\"circle\",\"u\":…,\"v\":…,\"d\":…}."},
        {{{"cutouts", {{{"type", "oval"}}}}}, "Découpe « oval » inconnue. Formats acceptés : …"},
        {{{"cutouts", {{{"du", 10}, {"dv", 10}, {"u", 1}}}}}, "Découpe : « v » attendu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.dump());
        json arguments = c.arguments;
        // The id is added to a copy, since the table is constant.
        arguments["id"] = id;
        const std::string text = refused("set_panel_shape", arguments);
        if (c.expected.ends_with("…")) {
            EXPECT_TRUE(text.starts_with(c.expected.substr(0, c.expected.size() - 3))) << text;
        } else {
            EXPECT_EQ(text, c.expected);
        }
    }
    EXPECT_EQ(refused("set_panel_shape", {{"id", 99}}), "Panneau simple 99 introuvable.");

    // "rectangle" takes precedence: the corners beside it are ignored although their number and
    // type are both wrong.
    const json plain = reply("set_panel_shape", {{"id", id}, {"rectangle", true}, {"corners", {1, 2, 3}}});
    EXPECT_EQ(plain["outline_vertices"], 4);
    EXPECT_EQ(plain["outline"].size(), 4u);
    // 2000 × 600 mm is 2 × 0.6 = 1.2 m².
    EXPECT_NEAR(plain["face_area_m2"].get<double>(), 1.2, 1e-9);
    // The panel now holds the plain rectangle alternative instead of a composed shape, so the
    // corners and the cut-out set earlier are gone with it.
    EXPECT_TRUE(std::holds_alternative<vq::PanelShape::Rect>(panel().shape.value));
}

}  // namespace panel_tools_test
