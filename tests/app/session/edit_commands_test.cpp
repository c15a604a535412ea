#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "app/session/clipboard.h"
#include "app/session/edit_commands.h"
#include "app/session/generation_commands.h"
#include "app/session/project_files.h"
#include "app/session/seen_in_view.h"
#include "app/session/session_fixture.h"
#include "app/state/view_state.h"
#include "construction/free_part_helpers.h"
#include "examples/builtin_examples.h"
#include "examples/demo_kitchens.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"
#include "materials/market_equivalents.h"
#include "materials/market_switch.h"
#include "model/bilan_finding.h"
#include "model/item_ids.h"
#include "render/camera/orbit_camera.h"
#include "render/scene/cabinet_meshes.h"
#include "render/scene/pick.h"
#include "room/room_model.h"
#include "templates/cabinet_templates.h"

namespace edit_commands_test {

using vq::CabinetTemplate;
using vq::test::SessionTest;

class EditCommands : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        vq::new_project(session);
    }
    const vq::Cabinet& last_cabinet() const { return session.project.cabinets.back(); }
};

TEST_F(EditCommands, EachTemplateMakesACabinetOfItsDefaultSizes) {
    struct Case {
        CabinetTemplate kind;
        double width, height, depth, plinth;
    };
    const Case cases[] = {
        {CabinetTemplate::empty, 600, 720, 560, 0},          {CabinetTemplate::base_doors, 600, 820, 560, 100},
        {CabinetTemplate::base_drawers, 600, 820, 560, 100}, {CabinetTemplate::wall, 600, 720, 320, 0},
        {CabinetTemplate::column, 600, 2200, 590, 100},      {CabinetTemplate::bookcase, 780, 1800, 300, 0},
        {CabinetTemplate::base_two_bays, 600, 820, 560, 100}, {CabinetTemplate::corner, 900, 820, 900, 100},
        {CabinetTemplate::sloped, 900, 2000, 560, 100},      {CabinetTemplate::sliding_wardrobe, 1800, 2200, 600, 100},
        {CabinetTemplate::oven_column, 600, 2200, 590, 100},
    };
    // The corner template makes its cabinet square: the depth given is its arms'.
    std::uint32_t id = 0;
    for (const Case& c : cases) {
        ++id;
        wait(0.1);  // quicker than the merge window: still one step each
        const std::string label(vq::translate(vq::cabinet_template_label(c.kind), vq::Language::French));
        ASSERT_TRUE(vq::add_cabinet(session, static_cast<std::uint32_t>(c.kind))) << label;
        const vq::Cabinet& added = last_cabinet();
        EXPECT_EQ(added.id, id);
        EXPECT_EQ(added.name, label + " " + std::to_string(id));
        EXPECT_EQ(added.width, c.width) << label;
        EXPECT_EQ(added.height, c.height) << label;
        EXPECT_EQ(added.depth, c.depth) << label;
        EXPECT_EQ(added.plinth_elevation, c.plinth) << label;
        EXPECT_EQ(session.selection, id);
        EXPECT_EQ(session.status_line, "Meuble ajouté : " + label);
        EXPECT_EQ(session.history.undo_label(), "ajouter " + added.name);
        EXPECT_EQ(session.history.undo_steps().size(), id);
    }
    EXPECT_FALSE(vq::add_cabinet(session, 11));
}

// The same template added twice leaves the status line unchanged; each
// addition still posts its notice, or the second would pass unannounced.
TEST_F(EditCommands, EveryAdditionPostsItsNoticeEvenWhenTheStatusLineAlreadyReadsIt) {
    const auto count_of = [&](const std::string& text) {
        return std::count_if(session.notices.begin(), session.notices.end(),
                             [&](const vq::NoticeText& notice) { return notice.text == text; });
    };
    const std::string label(vq::translate(vq::cabinet_template_label(CabinetTemplate::wall), vq::Language::French));
    session.notices.clear();
    ASSERT_TRUE(vq::add_cabinet(session, static_cast<std::uint32_t>(CabinetTemplate::wall)));
    ASSERT_TRUE(vq::add_cabinet(session, static_cast<std::uint32_t>(CabinetTemplate::wall)));
    EXPECT_EQ(count_of("Meuble ajouté : " + label), 2);
    vq::add_simple_panel(session);
    vq::add_simple_panel(session);
    EXPECT_EQ(count_of("Panneau simple ajouté."), 2);
    // A paste refused twice is told twice.
    EXPECT_FALSE(vq::paste_cabinets(session, std::string_view("pas un meuble")));
    EXPECT_FALSE(vq::paste_cabinets(session, std::string_view("pas un meuble")));
    EXPECT_EQ(count_of("Le presse-papiers ne contient pas de meuble copié depuis Corvalinde."), 2);
}

TEST_F(EditCommands, ACabinetWithoutRoomAlongTheWallsIsNotAdded) {
    vq::Room room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    room.width = 400;
    room.depth = 400;
    session.project.room = room;
    vq::commit_edit(session);
    const std::size_t steps = session.history.undo_steps().size();
    EXPECT_FALSE(vq::add_cabinet(session, static_cast<std::uint32_t>(CabinetTemplate::sliding_wardrobe)));
    EXPECT_TRUE(session.project.cabinets.empty());
    EXPECT_NE(session.status_line.find("Plus de place libre"), std::string::npos) << session.status_line;
    EXPECT_EQ(session.history.undo_steps().size(), steps);
}

// A wall unit enters at the project's mounting height, so the placement
// finds it a place over the base unit rather than beside it on the floor.
TEST_F(EditCommands, AWallUnitHangsAtTheMountingHeightOverTheBaseUnits) {
    session.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    session.project.placement.hauteur_pose_hauts = 1520;
    vq::commit_edit(session);
    ASSERT_TRUE(vq::add_cabinet(session, static_cast<std::uint32_t>(CabinetTemplate::base_doors)));
    ASSERT_TRUE(vq::add_cabinet(session, static_cast<std::uint32_t>(CabinetTemplate::wall)));
    const vq::Placement& base = session.project.cabinets[0].placement;
    const vq::Placement& wall = session.project.cabinets[1].placement;
    EXPECT_EQ(wall.position.y, 1520);
    EXPECT_EQ(wall.position.x, base.position.x);
    EXPECT_EQ(wall.position.z, base.position.z);
    EXPECT_EQ(wall.rotation_y_deg, base.rotation_y_deg);
}

TEST_F(EditCommands, AFreePanelGoesRightOfTheCabinets) {
    vq::add_simple_panel(session);
    ASSERT_EQ(session.project.panels.size(), 1u);
    EXPECT_EQ(session.project.panels[0].position.x, 20);
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    const vq::Cabinet& cabinet = last_cabinet();
    vq::add_simple_panel(session);
    const vq::SimplePanel& panel = session.project.panels.back();
    EXPECT_EQ(panel.id, 2u);
    EXPECT_EQ(panel.name, "Panneau");
    EXPECT_EQ(panel.material, "Mélaminé blanc 19mm");
    EXPECT_EQ(panel.position.x, cabinet.placement.position.x + cabinet.width + 20);
    EXPECT_EQ(session.selection, vq::kFreeItemIdBase + 2);
    EXPECT_EQ(session.status_line, "Panneau simple ajouté.");
}

// The panel goes beside the cabinet's plan footprint, whatever its turn.
TEST_F(EditCommands, AFreePanelGoesRightOfATurnedCabinet) {
    struct Case {
        double rotation, panel_x;
    };
    const Case cases[] = {{0, 1620}, {90, 1580}, {180, 1020}, {270, 1020}};
    ASSERT_TRUE(vq::add_cabinet(session, static_cast<std::uint32_t>(CabinetTemplate::empty)));
    vq::Cabinet& cabinet = session.project.cabinets.back();
    cabinet.placement.position.x = 1000;
    for (const Case& c : cases) {
        cabinet.placement.rotation_y_deg = c.rotation;
        vq::add_simple_panel(session);
        EXPECT_NEAR(session.project.panels.back().position.x, c.panel_x, 1e-6) << c.rotation << "°";
    }
}

TEST_F(EditCommands, AnAddedItemEndsTheApplianceOrDecorSelection) {
    const std::function<void()> additions[] = {
        [&] { ASSERT_TRUE(vq::add_cabinet(session, static_cast<std::uint32_t>(CabinetTemplate::base_doors))); },
        [&] { vq::add_simple_panel(session); },
    };
    for (const auto& add : additions) {
        session.selected_appliance = 1;
        add();
        EXPECT_FALSE(session.selected_appliance);
        session.selected_decor = 1;
        add();
        EXPECT_FALSE(session.selected_decor);
        EXPECT_TRUE(session.selection);
    }
}

TEST_F(EditCommands, DeleteActsOnWhatTheSelectionHolds) {
    ASSERT_TRUE(vq::add_cabinet(session, static_cast<std::uint32_t>(CabinetTemplate::base_two_bays)));
    vq::add_simple_panel(session);
    vq::Plinth plinth;
    plinth.id = 7;
    session.project.plinths.push_back(plinth);
    vq::commit_edit(session);

    // A part of the cabinet's interior.
    const vq::Cabinet& cabinet = session.project.cabinets[0];
    const auto& split = std::get<vq::Split>(cabinet.root.content);
    ASSERT_EQ(split.parts.size(), 2u);
    session.selection = cabinet.id;
    session.selected_zone = split.parts[1].zone.id;
    vq::delete_selected(session);
    EXPECT_EQ(session.status_line, "Partie supprimée.");
    EXPECT_FALSE(std::holds_alternative<vq::Split>(session.project.cabinets[0].root.content));
    EXPECT_EQ(session.selection, cabinet.id);
    EXPECT_FALSE(session.selected_zone);

    // Selected parts are hidden, not deleted.
    session.selected_parts = {"a", "b"};
    vq::delete_selected(session);
    EXPECT_EQ(session.hidden_parts, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(session.project.cabinets.size(), 1u);
    session.selected_parts.clear();

    const std::size_t steps = session.history.undo_steps().size();
    for (const std::uint32_t item : {vq::kPlinthIdBase + 7, vq::kFreeItemIdBase + 1, 1u}) {
        session.selection = item;
        vq::delete_selected(session);
        EXPECT_FALSE(session.selection);
    }
    EXPECT_TRUE(session.project.plinths.empty());
    EXPECT_TRUE(session.project.panels.empty());
    EXPECT_TRUE(session.project.cabinets.empty());
    EXPECT_EQ(session.status_line, "Meuble supprimé.");
    // Three deletions, three steps, even in quick succession.
    EXPECT_EQ(session.history.undo_steps().size(), steps + 3);
    vq::delete_selected(session);  // nothing selected
    EXPECT_EQ(session.history.undo_steps().size(), steps + 3);
}

TEST_F(EditCommands, ANewCabinetTakesTheLibrarysMaterialsAfterTheyWereReplaced) {
    // The template's own sheets and bands are no longer in the library once replaced by a market's.
    vq::Project& project = session.project;
    vq::change_market(project, vq::MarketRegion::Usa, std::nullopt, false);
    vq::apply_market_equivalents(project, vq::MarketRegion::Usa,
                                 vq::propose_market_equivalents(project, vq::MarketRegion::Usa), true);
    vq::commit_edit(session);
    ASSERT_TRUE(vq::add_cabinet(session, static_cast<std::uint32_t>(CabinetTemplate::base_drawers)));
    const vq::Cabinet& added = last_cabinet();
    for (const std::string* name : {&added.materials.body, &added.materials.back, &added.materials.faces,
                                    &added.materials.drawer_inner, &added.materials.plinth}) {
        EXPECT_TRUE(vq::find_panel_material(project.library.panels, *name)) << *name;
    }
    for (const std::optional<std::string>* band : {&added.edges.body_front, &added.edges.faces}) {
        EXPECT_TRUE(!*band || vq::find_edge_material(project.library.edges, **band)) << band->value_or("");
    }
}

TEST_F(EditCommands, AGeneratedFinishingPartDeletedOrCopiedComesBackWithoutAnEmptyStep) {
    session.project = vq::demo_kitchen_in_room();
    session.project.finitions.actif = true;
    vq::commit_edit(session);
    const auto part = std::ranges::find_if(session.project.panels, [](const vq::SimplePanel& p) { return p.finition.has_value(); });
    ASSERT_NE(part, session.project.panels.end());
    const std::uint32_t item = vq::kFreeItemIdBase + part->id;
    const std::string before = vq::project_file_text(session.project).value();
    const std::size_t steps = session.history.undo_steps().size();
    for (const auto command : {&vq::delete_selected, &vq::duplicate_selected}) {
        session.selection = item;
        session.status_line.clear();
        wait(5);
        command(session);
        // The finishes follow the cabinets: the part stays as it was, and nothing is left to undo.
        EXPECT_EQ(vq::project_file_text(session.project).value(), before);
        EXPECT_EQ(session.history.undo_steps().size(), steps);
        // Neither deleted nor copied, and the notice says why rather than nothing.
        EXPECT_EQ(session.selection, item);
        EXPECT_EQ(session.status_line,
                  "Les finitions suivent les meubles : une retouche à la main est remplacée au prochain recalcul.");
    }

    // Once the finishes are off the part is the user's to delete.
    session.project.finitions.actif = false;
    const std::uint32_t id = item - vq::kFreeItemIdBase;
    vq::delete_selected(session);
    EXPECT_FALSE(std::ranges::any_of(session.project.panels, [&](const vq::SimplePanel& p) { return p.id == id; }));
    EXPECT_FALSE(session.selection);
}

// A copy of a generated worktop piece is the user's: the next generation
// keeps it where no piece of its own covers it (it used to take it away as
// one of its own).
TEST_F(EditCommands, ACopyOfAGeneratedWorktopPieceOutlivesTheNextGeneration) {
    session.project = vq::demo_kitchen_in_room();
    vq::generate_worktops_command(session);
    const auto piece =
        std::ranges::find_if(session.project.panels, [](const vq::SimplePanel& p) { return p.auto_signature != 0; });
    ASSERT_NE(piece, session.project.panels.end());
    const std::string name = piece->name + " (copie)";
    session.selection = vq::kFreeItemIdBase + piece->id;
    vq::duplicate_selected(session);
    const auto copy = std::ranges::find(session.project.panels, name, &vq::SimplePanel::name);
    ASSERT_NE(copy, session.project.panels.end());
    EXPECT_EQ(copy->auto_signature, 0u);
    copy->position.y += 1000;  // set up on a shelf, clear of the cabinets' worktops
    vq::generate_worktops_command(session);
    EXPECT_NE(std::ranges::find(session.project.panels, name, &vq::SimplePanel::name), session.project.panels.end());
}

TEST_F(EditCommands, DuplicateCopiesBesideAndSelectsTheCopy) {
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    vq::duplicate_selected(session);
    ASSERT_EQ(session.project.cabinets.size(), 2u);
    const vq::Cabinet original = session.project.cabinets[0];
    const vq::Cabinet copy = session.project.cabinets[1];
    EXPECT_EQ(copy.id, 2u);
    EXPECT_EQ(copy.name, original.name + " (copie)");
    EXPECT_NE(copy.placement.position, original.placement.position);
    EXPECT_EQ(session.selection, 2u);
    EXPECT_EQ(session.status_line, "Meuble dupliqué.");
    vq::duplicate_selected(session);  // a copy of the copy is not marked twice
    EXPECT_EQ(session.project.cabinets[2].name, original.name + " (copie)");

    vq::add_simple_panel(session);
    const vq::SimplePanel panel = session.project.panels.back();
    vq::duplicate_selected(session);
    ASSERT_EQ(session.project.panels.size(), 2u);
    EXPECT_EQ(session.project.panels[1].position.x, panel.position.x + 100);
    EXPECT_EQ(session.selection, vq::kFreeItemIdBase + session.project.panels[1].id);

    session.selection = vq::kPlinthIdBase + 1;
    vq::duplicate_selected(session);
    EXPECT_EQ(session.status_line, "Les plinthes se génèrent automatiquement : elles ne se dupliquent pas.");
}

TEST_F(EditCommands, HidingTogglesPartsOrItemsOutsideTheHistory) {
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    const std::size_t steps = session.history.undo_steps().size();
    session.selection = 1;
    session.multi_selection = {1, 2};
    vq::toggle_hide_selected(session);
    EXPECT_EQ(session.hidden_items, (std::set<std::uint32_t>{1, 2}));
    session.multi_selection.clear();
    vq::toggle_hide_selected(session);  // not all of them hidden? cabinet 1 is: shown again
    EXPECT_EQ(session.hidden_items, (std::set<std::uint32_t>{2}));
    session.selected_parts = {"p"};
    const std::uint64_t revision = session.view_revision;
    vq::toggle_hide_selected(session);
    EXPECT_EQ(session.hidden_parts, std::set<std::string>{"p"});
    EXPECT_EQ(session.view_revision, revision + 1);
    EXPECT_FALSE(vq::commit_edit(session));
    EXPECT_EQ(session.history.undo_steps().size(), steps);
}

// An appliance selected alone (a hood chosen in the tree or in the view) is
// hidden from the 3-D view and shown again, outside the history, as a
// cabinet is; the cabinet of the same number stays as it is. The command
// used to pass it over: nothing hidden, nothing said.
TEST_F(EditCommands, AnApplianceSelectedAloneIsHiddenAndShownAgain) {
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    vq::Appliance hood;
    hood.id = last_cabinet().id;
    hood.kind = vq::ApplianceKind::Hood;
    hood.name = "Hotte";
    hood.width = 600;
    hood.depth = 500;
    hood.height = 400;
    hood.position = {0, 1600, 0};
    session.project.appliances.push_back(hood);
    vq::commit_edit(session);
    const std::size_t steps = session.history.undo_steps().size();
    vq::ViewState view;
    const auto drawn = [&](std::uint32_t item) {
        vq::refresh_scene(session, view);
        return std::ranges::count_if(view.scene.items, [&](const vq::SceneItem& i) { return i.item_id == item; });
    };
    const std::uint32_t appliance_item = vq::kApplianceIdBase + hood.id;
    ASSERT_GT(drawn(appliance_item), 0);
    const auto cabinet_items = drawn(hood.id);
    ASSERT_GT(cabinet_items, 0);

    vq::select_item(session, vq::ItemKind::Appliance, hood.id);
    vq::toggle_hide_selected(session);
    EXPECT_EQ(drawn(appliance_item), 0);
    EXPECT_EQ(drawn(hood.id), cabinet_items);
    vq::toggle_hide_selected(session);
    EXPECT_GT(drawn(appliance_item), 0);
    EXPECT_TRUE(session.hidden_items.empty());
    EXPECT_FALSE(vq::commit_edit(session));
    EXPECT_EQ(session.history.undo_steps().size(), steps);

    // An appliance selection naming none of the project's hides nothing.
    session.selected_appliance = hood.id + 1;
    vq::toggle_hide_selected(session);
    EXPECT_TRUE(session.hidden_items.empty());

    // Hidden, then taken out: another that comes in under its number is shown.
    vq::select_item(session, vq::ItemKind::Appliance, hood.id);
    vq::toggle_hide_selected(session);
    ASSERT_TRUE(session.hidden_items.contains(appliance_item));
    session.project.appliances.clear();
    vq::commit_edit(session);
    session.project.appliances.push_back(hood);
    vq::commit_edit(session);
    EXPECT_FALSE(session.hidden_items.contains(appliance_item));
    EXPECT_GT(drawn(appliance_item), 0);
}

// A hidden cabinet cut or deleted leaves its number free for the next one
// that comes in: a cabinet pasted or added under that number, also after an
// undo took the hidden one away, is shown, not hidden as the one that went.
TEST_F(EditCommands, AnItemThatComesInUnderTheNumberOfAHiddenOneThatWentIsShown) {
    const auto hide_and_take_out = [&](bool cut) {
        session.selection = 2;
        session.multi_selection.clear();
        vq::toggle_hide_selected(session);
        ASSERT_TRUE(session.hidden_items.contains(2));
        cut ? vq::edit_clipboard_command(session, vq::EditCommand::Cut)
            : vq::edit_clipboard_command(session, vq::EditCommand::Delete);
        ASSERT_EQ(session.project.cabinets.size(), 1u);
    };
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    ASSERT_TRUE(vq::add_cabinet(session, 1));

    hide_and_take_out(true);
    ASSERT_TRUE(vq::paste_cabinets(session, std::nullopt));
    ASSERT_EQ(session.project.cabinets.back().id, 2u);
    EXPECT_FALSE(session.hidden_items.contains(2)) << "pasted";

    hide_and_take_out(false);
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    ASSERT_EQ(session.project.cabinets.back().id, 2u);
    EXPECT_FALSE(session.hidden_items.contains(2)) << "added";

    // Hidden, then undone to before it came in, and another added in its place.
    session.selection = 2;
    vq::toggle_hide_selected(session);
    ASSERT_TRUE(vq::undo_edit(session));
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    ASSERT_EQ(session.project.cabinets.back().id, 2u);
    EXPECT_FALSE(session.hidden_items.contains(2)) << "added after an undo";

    // A hidden item still in the project stays hidden through other edits.
    session.selection = 1;
    vq::toggle_hide_selected(session);
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    EXPECT_TRUE(session.hidden_items.contains(1));
}

// A part id begins with its item's number: a hidden part of a cabinet that
// went must not hide the same part of the next cabinet under that number.
TEST_F(EditCommands, APartOfAnItemThatComesInUnderTheNumberOfOneThatWentIsShown) {
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    const auto first_part_of = [&](std::uint32_t item) {
        const auto build = std::find_if(session.builds.begin(), session.builds.end(),
                                        [&](const vq::CabinetBuild& b) { return b.cabinet_id == item; });
        EXPECT_NE(build, session.builds.end());
        EXPECT_FALSE(build->parts.empty());
        return build->parts.front().id;
    };
    const std::string kept = first_part_of(1);
    const std::string gone = first_part_of(2);
    session.selected_parts = {kept, gone, "libre"};
    vq::toggle_hide_selected(session);
    session.selected_parts.clear();
    session.selection = 2;
    vq::edit_clipboard_command(session, vq::EditCommand::Delete);
    ASSERT_EQ(session.project.cabinets.size(), 1u);
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    ASSERT_EQ(last_cabinet().id, 2u);
    ASSERT_EQ(first_part_of(2), gone);
    EXPECT_EQ(session.hidden_parts, (std::set<std::string>{kept, "libre"}));
}

// A part that goes while its cabinet stays (a drawer taken out) is forgotten
// as hidden: the same part, when it comes back, is shown.
TEST_F(EditCommands, AHiddenPartThatWentComesBackShown) {
    ASSERT_TRUE(vq::add_cabinet(session, static_cast<std::uint32_t>(CabinetTemplate::base_drawers)));
    const auto drawers_of = [](vq::Zone& zone, const auto& self) -> std::vector<vq::Drawer>* {
        if (auto* leaf = std::get_if<vq::Leaf>(&zone.content)) return std::get_if<std::vector<vq::Drawer>>(&leaf->front.value);
        for (vq::Part& part : std::get<vq::Split>(zone.content).parts) {
            if (auto* found = self(part.zone, self)) return found;
        }
        return nullptr;
    };
    const auto part_ids = [&] {
        std::set<std::string> ids;
        for (const vq::CabinetBuild& build : session.builds) {
            for (const vq::BuiltPart& part : build.parts) ids.insert(part.id);
        }
        return ids;
    };
    const auto commit = [&] {
        wait(10);  // each edit a step of its own
        return vq::commit_edit(session);
    };
    std::vector<vq::Drawer>* drawers = drawers_of(session.project.cabinets.back().root, drawers_of);
    ASSERT_NE(drawers, nullptr);
    ASSERT_GE(drawers->size(), 2u);
    const std::set<std::string> with_all = part_ids();
    const vq::Drawer top = drawers->back();
    drawers->pop_back();
    ASSERT_TRUE(commit());
    std::vector<std::string> went;
    std::ranges::set_difference(with_all, part_ids(), std::back_inserter(went));
    ASSERT_FALSE(went.empty());
    const std::string kept = *part_ids().begin();

    // Hidden, then gone with its drawer, then the drawer put back.
    drawers_of(session.project.cabinets.back().root, drawers_of)->push_back(top);
    ASSERT_TRUE(commit());
    session.selected_parts = {went.front(), kept};
    vq::toggle_hide_selected(session);
    session.selected_parts.clear();
    drawers_of(session.project.cabinets.back().root, drawers_of)->pop_back();
    ASSERT_TRUE(commit());
    EXPECT_EQ(session.hidden_parts, (std::set<std::string>{kept})) << "while the drawer is out";
    drawers_of(session.project.cabinets.back().root, drawers_of)->push_back(top);
    ASSERT_TRUE(commit());
    EXPECT_TRUE(part_ids().contains(went.front()));
    EXPECT_EQ(session.hidden_parts, (std::set<std::string>{kept})) << "the drawer back";
}

TEST_F(EditCommands, ItemsAreNamedByTheirNumber) {
    vq::Project& p = session.project;
    p.cabinets.push_back({});
    p.cabinets.back().id = 4;
    p.cabinets.back().name = "Évier";
    p.plinths.push_back({});
    p.plinths.back().id = 2;
    p.panels.push_back({});
    p.panels.back().id = 2;
    p.panels.back().name = "Joue";
    p.appliances.push_back({});
    p.appliances.back().id = 5;
    p.appliances.back().name = "Four";
    const std::pair<std::uint32_t, const char*> cases[] = {
        {4, "Évier"}, {3, ""}, {vq::kPlinthIdBase + 2, "Plinthe"}, {vq::kPlinthIdBase + 4, ""},
        {vq::kFreeItemIdBase + 2, "Joue"}, {vq::kApplianceIdBase + 5, "Four"}, {vq::kApplianceIdBase + 2, ""},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(vq::item_name_by_id(p, id), name) << id;
}

TEST_F(EditCommands, ZoomFramesTheSelectionOrEveryShownCabinet) {
    ASSERT_TRUE(vq::add_cabinet(session, 0));
    ASSERT_TRUE(vq::add_cabinet(session, 0));
    vq::Project& p = session.project;
    p.cabinets[0].placement = {{0, 0, 0}, 0};
    p.cabinets[1].placement = {{1000, 0, 0}, 0};
    vq::commit_edit(session);
    session.selection.reset();
    session.camera.fov_y = 1.0f;
    vq::zoom_to_fit(session);
    // The two 600 × 720 × 560 boxes span x 0..1600.
    EXPECT_NEAR(session.camera.target.x, 800, 1);
    EXPECT_NEAR(session.camera.target.y, 360, 1);
    EXPECT_NEAR(session.camera.target.z, 280, 1);
    const double half = std::sqrt(1600.0 * 1600 + 720 * 720 + 560 * 560) / 2;
    EXPECT_NEAR(session.camera.distance, half / std::sin(0.5), 2);
    EXPECT_EQ(session.camera.pitch, 0);  // no room: the angles stay

    session.selection = 2;
    vq::zoom_to_fit(session);
    EXPECT_NEAR(session.camera.target.x, 1300, 1);
    // Hidden cabinets are left out of the whole view.
    session.selection.reset();
    session.hidden_items = {2};
    vq::zoom_to_fit(session);
    EXPECT_NEAR(session.camera.target.x, 300, 1);
}

// A selected appliance or decor object is framed by its own box, as a
// selected cabinet is; the whole project was framed instead.
TEST_F(EditCommands, ZoomFramesASelectedApplianceOrDecorObject) {
    ASSERT_TRUE(vq::add_cabinet(session, 0));
    session.project.cabinets[0].placement = {{0, 0, 0}, 0};
    vq::Appliance fridge;
    fridge.id = 1;
    fridge.width = 600;
    fridge.height = 1800;
    fridge.depth = 600;
    fridge.position = {2000, 0, 0};
    session.project.appliances.push_back(fridge);
    vq::DecorObject vase;
    vase.id = 1;
    vase.position = {4000, 900, 300};
    session.project.decor.push_back(vase);
    vq::commit_edit(session);
    session.selection.reset();
    session.selected_appliance = 1;
    vq::zoom_to_fit(session);
    EXPECT_NEAR(session.camera.target.x, 2300, 1);
    EXPECT_NEAR(session.camera.target.y, 900, 1);
    EXPECT_NEAR(session.camera.target.z, 300, 1);
    session.selected_appliance.reset();
    session.selected_decor = 1;
    vq::zoom_to_fit(session);
    EXPECT_GT(session.camera.target.x, 3900);
    EXPECT_LT(session.camera.target.x, 4100);
}

// "Centrer la vue" without a selection frames the whole project: opening
// each example (which frames it so) shows every one of its items whole, the
// free panels and appliances as well as the cabinets. "Formes de meubles"
// puts a desk top and worktops beside its cabinets, which were cut off.
TEST_F(EditCommands, OpeningAnExampleShowsEveryOneOfItsItemsWhole) {
    for (int e = 0; e < vq::example_project_count; ++e) {
        const auto example = static_cast<vq::ExampleProject>(e);
        SCOPED_TRACE(vq::example_menu_label(example));
        vq::replace_open_project(session, vq::build_example_project(example), std::nullopt, "");
        std::set<std::uint32_t> items;
        for (const vq::SceneItem& item : vq::build_cabinet_meshes(session.project, session.builds, {}).items) {
            if (item.item_id != vq::room_item_id) items.insert(item.item_id);
        }
        for (std::uint32_t item : items) EXPECT_TRUE(vq::test::seen_whole(session, item)) << item;
    }
}

// In a room whose walls are all drawn, the camera is raised until the floor
// under the framed cabinets is seen over the near wall; a view that already
// sees it keeps its angles.
TEST_F(EditCommands, ZoomInARoomSeesTheCabinetsOverTheWalls) {
    ASSERT_TRUE(vq::add_cabinet(session, 0));
    ASSERT_TRUE(vq::add_cabinet(session, 0));
    vq::Project& p = session.project;
    vq::Room room;
    room.width = 4000;
    room.depth = 1500;  // the framing distance puts the camera beyond the near wall
    room.height = 2500;
    p.room = room;
    p.cabinets[0].placement = {{1000, 0, 0}, 0};
    p.cabinets[1].placement = {{1600, 0, 0}, 0};
    vq::commit_edit(session);
    session.selection.reset();
    const auto seen = [&] {
        const vq::SceneMeshes scene = vq::build_cabinet_meshes(session.project, session.builds, {});
        const vq::Vec3f floor{session.camera.target.x, 0, session.camera.target.z};
        return !vq::wall_between(scene.items, vq::camera_eye(session.camera), floor);
    };
    session.camera.yaw = 0;
    session.camera.pitch = 0;
    vq::zoom_to_fit(session);
    EXPECT_GT(session.camera.pitch, 0.2f);
    EXPECT_LT(session.camera.pitch, 1.2f);
    EXPECT_TRUE(seen());
    // The first pitch that sees it: a step lower, the wall is in the way.
    session.camera.pitch -= 0.02f;
    EXPECT_FALSE(seen());

    session.camera.pitch = 1.2f;
    vq::zoom_to_fit(session);
    EXPECT_FLOAT_EQ(session.camera.pitch, 1.2f);

    // A view that cuts the near walls away, or draws none, sees the cabinets
    // from where it stands: a level view stays level.
    for (const vq::WallDisplayMode walls : {vq::WallDisplayMode::CutAway, vq::WallDisplayMode::None}) {
        session.camera.pitch = 0;
        vq::zoom_to_fit(session, walls);
        EXPECT_FLOAT_EQ(session.camera.pitch, 0) << static_cast<int>(walls);
    }
}

// The line kitchen's near wall holds a window in front of the cabinets: the
// camera opening the example sees the floor under them over that wall, not
// through its glass, from where the wall would fill the view.
TEST_F(EditCommands, ZoomInARoomDoesNotFrameTheCabinetsThroughAWindow) {
    vq::replace_open_project(session, vq::build_example_project(vq::ExampleProject::LineKitchen), std::nullopt, "");
    const vq::SceneMeshes scene = vq::build_cabinet_meshes(session.project, session.builds, {});
    float low = 1e9f;  // the underside of the cabinets framed
    for (const vq::SceneItem& item : scene.items) {
        if (item.item_id >= vq::kPlinthIdBase) continue;
        for (const vq::Vec3f& corner : vq::item_box_corners(item)) low = std::min(low, corner.y);
    }
    const vq::Vec3f floor{session.camera.target.x, low, session.camera.target.z};
    EXPECT_FALSE(vq::wall_between(scene.items, vq::camera_eye(session.camera), floor, true));
    EXPECT_GT(session.camera.pitch, 0.2f);
}

// A new project's camera frames nothing, its eye a metre from the origin at
// floor height: the first item put in, whichever way, is framed, every
// corner of its box seen; the next one leaves the camera where it was. In a
// room, the camera stays where the room's commands put it.
TEST_F(EditCommands, TheFirstItemOfAnEmptyProjectIsFramedAndTheNextLeavesTheView) {
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    ASSERT_TRUE(vq::copy_selected_cabinets(session, false));
    // Each puts an item in and gives its number (none when it failed).
    struct Case {
        const char* name;
        std::function<std::optional<std::uint32_t>()> put_in;
    };
    const auto selected = [&](bool done) { return done ? session.selection : std::nullopt; };
    const std::vector<Case> cases = {
        {"a cabinet from a template", [&] { return selected(vq::add_cabinet(session, 1)); }},
        {"a free panel",
         [&] {
             vq::add_simple_panel(session);
             return selected(true);
         }},
        {"a pasted cabinet", [&] { return selected(vq::paste_cabinets(session)); }},
        // As an extension's command puts its shelves on the wall, selecting
        // nothing.
        {"a shelf high up, put in by another edit",
         [&]() -> std::optional<std::uint32_t> {
             vq::SimplePanel shelf =
                 vq::new_simple_panel(vq::next_item_id(session.project), "Étagère", "Mélaminé blanc 19mm", 800, 250, 19,
                                      vq::Orientation::HorizontalX);
             shelf.position = {200, 2260, 0};
             const std::uint32_t item = vq::kFreeItemIdBase + shelf.id;
             session.project.panels.push_back(std::move(shelf));
             if (!vq::commit_edit(session)) return std::nullopt;
             return item;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vq::new_project(session);
        session.camera = {};  // as the program starts
        const std::optional<std::uint32_t> item = c.put_in();
        ASSERT_TRUE(item);
        EXPECT_TRUE(vq::test::seen_whole(session, *item));
        const vq::OrbitCamera framed = session.camera;
        ASSERT_TRUE(vq::add_cabinet(session, 3));
        EXPECT_EQ(session.camera, framed);
    }

    vq::new_project(session);
    vq::Room room;
    room.width = 4000;
    room.depth = 3000;
    room.height = 2500;
    session.project.room = room;
    session.camera = {{2000, 1250, 1500}, 6000, 0.6f, 0.45f};
    const vq::OrbitCamera on_the_room = session.camera;
    ASSERT_TRUE(vq::add_cabinet(session, 1));
    EXPECT_EQ(session.camera, on_the_room);
}

}  // namespace edit_commands_test
