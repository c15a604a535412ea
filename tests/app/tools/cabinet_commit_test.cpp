/*
 * Follows an assistant's cabinet edit into the project: boards missing from the library are
 * exchanged or refused, unknown bands and drawer systems are refused, and the cabinet must be
 * buildable before it is stored as an undo step. The tests shape a local cabinet, pass it with a
 * flag (true when adding, false when changing a stored one) and the names the call itself gave,
 * then inspect the project, history and selection held by the fixture's application. Refusals are
 * expected to leave the project as it was. The last test reads the report, whose content depends
 * on whether the cabinet has been built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/tools/cabinet_commit.h"
#include "app/tools/tool_fixture.h"
#include "construction/build_cabinet.h"
#include "construction/interior_tree.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"
#include "model/hardware.h"
#include "templates/cabinet_templates.h"

namespace cabinet_commit_test {

using nlohmann::json;
using vq::mcp::commit_assistant_cabinet_edit;

class CabinetCommit : public vq::test::ToolTest {
protected:
    // Only returns a cabinet; nothing reaches the project until a test commits or pushes it. The
    // default id is 1, so a test adding a second cabinet must change it.
    vq::Cabinet cabinet(vq::CabinetTemplate kind = vq::CabinetTemplate::base_drawers, std::uint32_t id = 1) {
        return vq::cabinet_from_template(kind, id, "Essai", 600, 820, 560, 100);
    }
    // A board of the built-in catalogue that the project's library lacks.
    std::string catalogue_only_board() {
        for (const vq::CatalogueEntry& entry : vq::market_panel_catalogue(vq::MarketRegion::France)) {
            if (!vq::find_panel_material(app.project.library.panels, entry.material.name)) return entry.material.name;
        }
        // This failure does not stop the test: the caller goes on with an empty name.
        ADD_FAILURE() << "every catalogue board is in the library";
        return {};
    }
};

TEST_F(CabinetCommit, CatalogueNamesTheLibraryLacksAreExchangedOnceUnlessTheCallNamedThem) {
    const std::string board = catalogue_only_board();
    // Two roles share one board, yet a single replacement is expected below: exchanges are listed
    // by name, not by role.
    vq::Cabinet c = cabinet();
    c.materials.body = board;
    c.materials.faces = board;
    // The empty list says that the call named no material, which is what allows the exchange.
    auto committed = commit_assistant_cabinet_edit(app, c, true, {});
    ASSERT_TRUE(committed) << committed.error();
    ASSERT_EQ(committed->replacements.size(), 1u);
    EXPECT_EQ(committed->replacements[0].asked, board);
    const std::string used = committed->replacements[0].used;
    EXPECT_TRUE(vq::find_panel_material(app.project.library.panels, used));
    EXPECT_EQ(app.project.cabinets.back().materials.body, used);
    EXPECT_EQ(app.project.cabinets.back().materials.faces, used);

    const json reply = vq::mcp::default_materials_reply(app.project.cabinets, 1, committed->replacements);
    EXPECT_EQ(reply["replaced"], json::array({{{"default", board}, {"used", used}}}));
    EXPECT_EQ(reply["body"], used);
    // No cabinet has id 7, so the reply is null even though there are replacements to tell.
    EXPECT_EQ(vq::mcp::default_materials_reply(app.project.cabinets, 7, committed->replacements), nullptr);

    // Named by the call: kept, and refused by the first role that uses it.
    const vq::Project before = app.project;
    const std::vector<std::string> requested = {board};
    // A new id, because cabinet 1 is already stored. The local cabinet still carries the catalogue
    // board, as the refusal below shows by naming it.
    c.id = 2;
    const auto refused = commit_assistant_cabinet_edit(app, c, true, requested);
    ASSERT_FALSE(refused);
    // Only the start is compared, since the list that follows depends on the library's content.
    EXPECT_TRUE(refused.error().starts_with("Matériau caisson « " + board + " » absent de la bibliothèque. Disponibles : "))
        << refused.error();
    EXPECT_TRUE(vq::eq_project(app.project, before));
}

TEST_F(CabinetCommit, RolesAreCheckedInTheirOrderWithTheLabelInTheCallsLanguage) {
    vq::Cabinet c = cabinet();
    c.materials.back = "Fond inconnu";
    c.materials.drawer_bottom.reset();
    auto refused = commit_assistant_cabinet_edit(app, c, true, {});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().starts_with("Matériau panneau de fond « Fond inconnu » absent")) << refused.error();

    // With every panel excluded, the list of available boards comes out empty, which makes the
    // whole message predictable.
    for (vq::PanelMaterial& panel : app.project.library.panels) panel.excluded = true;
    // The back is still unknown too, so an error about the body proves that the body is checked
    // first.
    c.materials.body = "Rien";
    // Lasts until the end of the test. Only the role's label changes, "caisson" becoming
    // "carcass"; the sentence around it stays French.
    const vq::LanguageOverride english(vq::Language::English);
    refused = commit_assistant_cabinet_edit(app, c, true, {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Matériau carcass « Rien » absent de la bibliothèque. Disponibles : .");
}

TEST_F(CabinetCommit, AShelvesMaterialOrAnEdgeBandTheLibraryLacksIsRefused) {
    // Kept, either would be cleared or replaced when the saved project is opened again.
    const vq::Project before = app.project;
    const std::vector<std::string> named = {"Tablette inconnue", "Chant inconnu"};  // as the call gave them
    vq::Cabinet c = cabinet();
    c.materials.shelves = "Tablette inconnue";
    auto refused = commit_assistant_cabinet_edit(app, c, true, named);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().starts_with("Matériau étagères « Tablette inconnue » absent")) << refused.error();
    c.materials.shelves.reset();
    // The message does not say which band is wrong, so each field is restored before the next is
    // tried. Otherwise a leftover name would cause the refusal and hide a field that is never
    // checked.
    for (std::optional<std::string>* band : {&c.edges.body_front, &c.edges.faces, &c.edges.inner, &c.edges.hidden}) {
        const std::optional<std::string> kept = *band;
        *band = "Chant inconnu";
        refused = commit_assistant_cabinet_edit(app, c, true, named);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), "Chant « Chant inconnu » absent de la bibliothèque.");
        *band = kept;
    }
    EXPECT_TRUE(vq::eq_project(app.project, before));
    c.edges.hidden = "";  // the explicit "no band"
    EXPECT_TRUE(commit_assistant_cabinet_edit(app, c, true, {}));
}

TEST_F(CabinetCommit, AnUnknownDrawerSystemIsRefusedWithTheLibrarysList) {
    vq::Cabinet c = cabinet();
    std::vector<vq::Drawer*> drawers;
    vq::Zone& root = c.root;
    // The collected pointers lead into the local cabinet's own tree, so writing through them
    // changes what is committed. The cast is legal because that cabinet is not const.
    for (const vq::Drawer* drawer : vq::collect_drawers(root)) drawers.push_back(const_cast<vq::Drawer*>(drawer));
    ASSERT_FALSE(drawers.empty());
    drawers.front()->slide_system = "Coulisse fantôme";
    // With no system left, nothing stands between the colon and "(ou auto)" in the expected text.
    app.project.library.hardware.drawer_systems.clear();
    const auto refused = commit_assistant_cabinet_edit(app, c, true, {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Système de tiroir « Coulisse fantôme » inconnu :  (ou auto).");
    EXPECT_TRUE(app.project.cabinets.empty());
}

TEST_F(CabinetCommit, ACabinetThatCannotBeMadeIsRefusedWithItsErrors) {
    vq::Cabinet c = cabinet(vq::CabinetTemplate::empty);
    c.width = 20;  // narrower than its two sides
    const auto refused = commit_assistant_cabinet_edit(app, c, true, {});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().starts_with("Le meuble est impossible à fabriquer :\n- ")) << refused.error();
    // A refusal must come before anything is recorded: neither an undo step nor a cabinet may
    // remain.
    EXPECT_TRUE(app.history.undo_steps().empty());
    EXPECT_TRUE(app.project.cabinets.empty());
}

TEST_F(CabinetCommit, ACabinetIsJudgedWithTheEdgeBandsItIsGiven) {
    // The heights below rely on bands being matched automatically; without that, the sides would
    // lose no length to them.
    ASSERT_TRUE(app.project.library.edge_matching.auto_match);
    vq::Cabinet c = cabinet(vq::CabinetTemplate::empty);
    // Points into the library's panels, so that container must not be resized before the second
    // height is set from it.
    const vq::PanelMaterial* body = vq::find_panel_material(app.project.library.panels, c.materials.body);
    ASSERT_TRUE(body);
    // Sides a tenth of a millimetre longer than the sheet once their matched
    // end bands are taken off: too long to cut, whatever bands the cabinet
    // arrived with.
    c.plinth_elevation = 0;
    // One millimetre over the sheet: the end bands take 0.9 mm together, which leaves the side 0.1
    // mm too long.
    c.height = body->sheet[0] + 1;
    const auto refused = commit_assistant_cabinet_edit(app, c, true, {});
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("Joue gauche"), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find("ne tient pas sur un panneau"), std::string::npos) << refused.error();
    EXPECT_TRUE(app.project.cabinets.empty());

    // Exactly the sheet's length fits, since the bands only shorten the cut piece.
    c.height = body->sheet[0];
    const auto committed = commit_assistant_cabinet_edit(app, c, true, {});
    ASSERT_TRUE(committed) << committed.error();
    ASSERT_EQ(app.project.cabinets.size(), 1u);
    // Built from the stored cabinet rather than the local one, to judge what the commit really
    // kept.
    const vq::CabinetBuild build = vq::build_cabinet(app.project.cabinets.front(), app.project.library);
    // Errors marked as handled are tolerated; one that is not would fail the test.
    EXPECT_TRUE(std::none_of(build.warnings.begin(), build.warnings.end(),
                             [](const vq::BilanFinding& f) { return f.level == vq::BilanLevel::Error && !f.handled; }));
}

TEST_F(CabinetCommit, EachEditIsAStepOfItsOwnAndAnUnchangedOneRecordsNothing) {
    ASSERT_TRUE(commit_assistant_cabinet_edit(app, cabinet(), true, {}));
    // Copied from the project, so the width is the only difference from what is stored.
    vq::Cabinet wider = app.project.cabinets.front();
    wider.width = 700;
    ASSERT_TRUE(commit_assistant_cabinet_edit(app, wider, false, {}));  // no time has passed
    EXPECT_EQ(app.history.undo_steps().size(), 2u);
    // Selection and status line are emptied to show that an unchanged edit still sets both,
    // although it adds no undo step and leaves the counter alone.
    const std::uint64_t counter = app.edit_counter;
    app.selection.reset();
    app.status_line.clear();
    ASSERT_TRUE(commit_assistant_cabinet_edit(app, wider, false, {}));
    EXPECT_EQ(app.history.undo_steps().size(), 2u);
    EXPECT_EQ(app.edit_counter, counter);
    EXPECT_EQ(app.selection, 1u);
    EXPECT_EQ(app.status_line, "Meuble modifié par l'assistant IA.");
}

TEST_F(CabinetCommit, TheReportDescribesTheCabinetAndItsConstruction) {
    // An unknown id gives a report holding just that id, not an error.
    EXPECT_EQ(vq::mcp::cabinet_report_json(app, 3), json({{"id", 3}}));
    vq::Cabinet open = cabinet(vq::CabinetTemplate::bookcase);
    open.front_recess = 20;
    // Pushed straight into the project, past the commit, so that no construction exists for it
    // yet.
    app.project.cabinets.push_back(open);
    // Not built yet: the cabinet's own members only.
    json report = vq::mcp::cabinet_report_json(app, 1);
    EXPECT_FALSE(report.contains("pieces"));
    // The recess of 20 is already set but does not count while the front is not reserved.
    EXPECT_EQ(report["carcass_depth"], report["depth"]);
    // This builds the project, after which the report can count pieces and list errors.
    vq::commit_edit(app);
    report = vq::mcp::cabinet_report_json(app, 1);
    EXPECT_EQ(report["errors"], json::array());
    EXPECT_GT(report["pieces"], 0);
    // Changed with no new commit: the carcass depth follows the cabinet's present members, not the
    // last construction.
    app.project.cabinets.front().reserve_front = true;
    EXPECT_EQ(vq::mcp::cabinet_report_json(app, 1)["carcass_depth"], open.depth - 20);
}

}  // namespace cabinet_commit_test
