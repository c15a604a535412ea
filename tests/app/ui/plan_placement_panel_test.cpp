#include "app/ui/plan_placement_panel.h"
#include "app/ui/readable_colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/session/session_fixture.h"
#include "app/state/app.h"
#include "app/tools/example_kitchen_fixture.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "examples/demo_kitchens.h"
#include "finishing/layout_helpers.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "model/project.h"
#include "platform/test_environment.h"
#include "room/plan_quad.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace plan_placement_panel_test {

TEST(QuarterTurns, StayWithinAFullTurn) {
    EXPECT_DOUBLE_EQ(vq::quarter_turn(300, true), 30);
    EXPECT_DOUBLE_EQ(vq::quarter_turn(0, false), 270);
    EXPECT_DOUBLE_EQ(vq::quarter_turn(45, false), 315);
    EXPECT_DOUBLE_EQ(vq::quarter_turn(-90, true), 0);
}

class Placement : public vq::test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
        session.project.room->openings.clear();
        double x = 0;
        for (const double width : {600.0, 800.0, 450.0}) {
            vq::Cabinet cabinet;
            cabinet.id = static_cast<std::uint32_t>(session.project.cabinets.size() + 1);
            cabinet.width = width;
            cabinet.depth = 580;
            cabinet.height = 720;
            cabinet.placement.position = {x, cabinet.id == 3 ? 1400.0 : 0.0, 0};
            x += width;
            session.project.cabinets.push_back(cabinet);
        }
        session.history = vq::History(session.project, [this] { return now; });
        vq::refresh_after_edit(session);
    }
};

TEST_F(Placement, AllCabinetsLineUpAlongAWallFromItsLeftEnd) {
    vq::arrange_all_cabinets(session, 1);  // the east wall, from (3600, 0) downwards
    const auto& cabinets = session.project.cabinets;
    EXPECT_DOUBLE_EQ(cabinets[0].placement.position.z, 0);
    EXPECT_DOUBLE_EQ(cabinets[1].placement.position.z, 600);
    EXPECT_DOUBLE_EQ(cabinets[2].placement.position.z, 1400);
    for (const vq::Cabinet& cabinet : cabinets) {
        EXPECT_DOUBLE_EQ(cabinet.placement.position.x, 3600);
        EXPECT_DOUBLE_EQ(cabinet.placement.rotation_y_deg, 270);
    }
    EXPECT_DOUBLE_EQ(cabinets[2].placement.position.y, 1400);  // a wall unit keeps its height
    EXPECT_EQ(session.status_line, "3 meuble(s) rangé(s) le long du mur Est.");
}

TEST_F(Placement, AnApplianceFromTheMenuIsAStepOfItsOwn) {
    session.project.cabinets.pop_back();  // the wall unit would stand over a fridge at the row's end
    vq::commit_edit(session);
    wait(5);
    session.project.cabinets[0].name = "Changé";  // an edit not recorded yet
    // The cabinets chosen together give way to the appliance added.
    session.selection = session.project.cabinets[0].id;
    session.multi_selection = {session.project.cabinets[0].id, session.project.cabinets[1].id};
    const auto refusal = vq::add_appliance_from_menu(session, vq::ApplianceKind::Fridge);
    ASSERT_FALSE(refusal) << refusal->message;
    ASSERT_EQ(session.project.appliances.size(), 1u);
    EXPECT_EQ(session.selected_appliance, session.project.appliances[0].id);
    EXPECT_FALSE(session.selection);
    EXPECT_TRUE(session.multi_selection.empty());
    EXPECT_NE(session.status_line.find("Appareil ajouté"), std::string::npos);
    vq::commit_edit(session);
    EXPECT_EQ(session.history.undo_steps().size(), 3u);  // the removal, the renaming, the fridge
}

TEST_F(Placement, ARefusedApplianceCanStillBeAddedAtARowEnd) {
    const vq::Project before = session.project;
    const auto refusal = vq::add_appliance_from_menu(session, vq::ApplianceKind::FridgeBuiltIn);
    ASSERT_TRUE(refusal);  // no column to take it
    EXPECT_FALSE(refusal->message.empty());
    EXPECT_TRUE(session.project.appliances.empty());
    session.multi_selection = {session.project.cabinets[0].id, session.project.cabinets[1].id};
    const std::optional<std::uint32_t> id = vq::add_appliance_at_row_end(session, vq::ApplianceKind::FridgeBuiltIn);
    ASSERT_TRUE(id);
    ASSERT_EQ(session.project.appliances.size(), 1u);
    EXPECT_EQ(session.project.appliances[0].id, *id);
    EXPECT_EQ(session.selected_appliance, *id);
    EXPECT_TRUE(session.multi_selection.empty());
}

// A 600 mm base unit on the floor against the back wall at `x`.
vq::Cabinet base_unit(std::uint32_t id, double x) {
    vq::Cabinet cabinet;
    cabinet.id = id;
    cabinet.name = "Bas " + std::to_string(id);
    cabinet.width = 600;
    cabinet.depth = 580;
    cabinet.height = 720;
    cabinet.placement.position = {x, 0, 0};
    return cabinet;
}

// Whether two plan footprints share more than a touching edge.
bool footprints_cross(const vq::PlanQuad& a, const vq::PlanQuad& b) {
    const vq::PlanExtent p = vq::quad_bounds(a);
    const vq::PlanExtent q = vq::quad_bounds(b);
    return p.min_x < q.max_x - 0.5 && q.min_x < p.max_x - 0.5 && p.min_z < q.max_z - 0.5 && q.min_z < p.max_z - 0.5;
}

// A row of base units fills the back wall from end to end: every row end is
// taken or outside the room, so the fridge is refused; added anyway, it goes
// against a free wall, clear of every cabinet.
TEST(PlacementFallback, AFridgeAddedAnywayTakesAFreeWallNeverACabinet) {
    vq::Session session;
    session.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    session.project.room->openings.clear();
    const double width = session.project.room->width;
    for (double x = 0; x + 600 <= width; x += 600) {
        session.project.cabinets.push_back(
            base_unit(static_cast<std::uint32_t>(session.project.cabinets.size() + 1), x));
    }
    vq::refresh_after_edit(session);
    ASSERT_TRUE(vq::add_appliance_from_menu(session, vq::ApplianceKind::Fridge));
    ASSERT_TRUE(vq::add_appliance_at_row_end(session, vq::ApplianceKind::Fridge));
    ASSERT_EQ(session.project.appliances.size(), 1u);
    const vq::Appliance& fridge = session.project.appliances[0];
    const vq::PlanQuad placed =
        vq::footprint_quad(fridge.position.x, fridge.position.z, fridge.width, fridge.depth, fridge.rotation_y_deg);
    for (const vq::Cabinet& cabinet : session.project.cabinets) {
        const vq::Placement& at = cabinet.placement;
        EXPECT_FALSE(footprints_cross(
            placed, vq::footprint_quad(at.position.x, at.position.z, cabinet.width, cabinet.depth, at.rotation_y_deg)))
            << cabinet.name << " at x " << at.position.x << ", fridge at x " << fridge.position.x << ", z "
            << fridge.position.z;
    }
    EXPECT_FALSE(vq::footprint_outside_room(*session.project.room, fridge.width, fridge.depth, fridge.position.x,
                                            fridge.position.z, fridge.rotation_y_deg));
}

// A room the cabinets fill leaves no free place: the fallback says so and
// adds nothing.
TEST(PlacementFallback, WithoutAFreePlaceNothingIsAdded) {
    const vq::LanguageOverride french(vq::Language::French);
    vq::Session session;
    vq::Room room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    room.openings.clear();
    room.width = 1200;
    room.depth = 700;
    session.project.room = room;
    session.project.cabinets = {base_unit(1, 0), base_unit(2, 600)};
    vq::refresh_after_edit(session);
    const vq::Project before = session.project;
    EXPECT_FALSE(vq::add_appliance_at_row_end(session, vq::ApplianceKind::Fridge));
    EXPECT_TRUE(vq::eq_project(session.project, before));
    EXPECT_FALSE(session.selected_appliance);
    ASSERT_EQ(session.notices.size(), 1u);
    EXPECT_EQ(session.notices[0].kind, vq::NoticeKind::failure);
    EXPECT_TRUE(session.notices[0].text.starts_with("Aucune place libre pour « Réfrigérateur posable »"))
        << session.notices[0];
}

using PlacementLists = vq::test::ExampleKitchenTools;

// The texts of the panel's last frame, in drawing order.
std::vector<std::string> panel_texts(vq::test::HeadlessUi& ui, vq::App& app) {
    ui.idle([&] { vq::plan_placement_panel(app); });
    std::vector<std::string> texts;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        texts.push_back(text.text);
    }
    return texts;
}

TEST_F(PlacementLists, TwoAppliancesOnOneSpotAreListedOnceAsPointsToCheck) {
    ASSERT_TRUE(app.project.room);
    vq::test::HeadlessUi ui;
    app.project.appliances.clear();
    const auto heading = [](const std::vector<std::string>& texts) {
        return std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
            return t.starts_with("Électroménager : points à vérifier (");
        });
    };
    const std::vector<std::string> none = panel_texts(ui, app);
    EXPECT_EQ(heading(none), none.end());

    for (const std::uint32_t id : {1u, 2u}) {
        vq::Appliance fridge = vq::default_appliance(id, vq::ApplianceKind::Fridge);
        fridge.position = {1500, 0, 1500};
        app.project.appliances.push_back(fridge);
    }
    const std::vector<std::string> texts = panel_texts(ui, app);
    const auto found = heading(texts);
    ASSERT_NE(found, texts.end());
    // The room-fit list and its all-clear line come after the appliances.
    const auto room_fit = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.starts_with("Points à vérifier (") || t == "Implantation : rien à signaler.";
    });
    ASSERT_NE(room_fit, texts.end());
    EXPECT_LT(found, room_fit);
    const std::size_t listed = static_cast<std::size_t>(std::count_if(found + 1, room_fit, [](const std::string& t) {
        return !t.empty();
    }));
    EXPECT_EQ(*found, "Électroménager : points à vérifier (" + std::to_string(listed) + ")");
    EXPECT_GE(listed, 1u);
}

// The panel in a narrow column and in one as narrow as under the room
// window's plan at the main window's smallest size (170 points), in
// languages whose texts run long: its hints wrap at the visible edge and
// read whole instead of being cut there, and the one beside the appliance
// button goes below it where that button leaves too little room, rather
// than breaking its words between their letters.
TEST(PlacementPanel, ItsHintsReadWholeInANarrowColumnInEveryLanguage) {
    vq::test::ScratchFolder scratch{"placement_panel_width"};
    vq::test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
    vq::App app;
    app.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    vq::Appliance dishwasher;
    dishwasher.id = 1;
    dishwasher.name = "Lave-vaisselle";
    app.project.appliances.push_back(dishwasher);
    app.selected_appliance = 1;
    for (const vq::Language language :
         {vq::Language::French, vq::Language::German, vq::Language::Spanish, vq::Language::Portuguese})
    for (const float width : {300.0f, 170.0f}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(language)) + " " + std::to_string(width));
        const vq::LanguageOverride shown{language};
        vq::test::HeadlessUi ui;
        ui.idle([&] {
            ImGui::BeginChild("##formulaire", ImVec2(width, 500), false, ImGuiWindowFlags_HorizontalScrollbar);
            vq::plan_placement_panel(app);
            ImGui::EndChild();
        }, 3);
        // The lines drawn, top to bottom, read as one text: a line cut at the
        // edge loses its end, a word broken between two lines reads apart.
        std::string read;
        const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
        for (const vq::DrawnText& text : texts) read += text.text + " ";
        for (const char* hint : {"Cliquez un meuble sur le plan (ou dans la vue 3D) pour le placer.",
                                 "(réglages dans le panneau Propriétés, à droite)",
                                 "Les appareils se glissent sur le plan ; leurs dégagements sont en orange."}) {
            EXPECT_NE(read.find(vq::translate(hint, language)), std::string::npos) << hint << " in " << read;
        }
        if (width < 300) continue;
        // Where the button leaves room for its words, the hint stays beside
        // it, its first line on the button's.
        const std::string button = "+ " + std::string(vq::translate("Électroménager", language));
        const std::string_view hint =
            vq::translate("Les appareils se glissent sur le plan ; leurs dégagements sont en orange.", language);
        const std::string first_word(hint.substr(0, hint.find(' ')));
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const vq::DrawnText& text) {
            return text.text.starts_with(button) && text.text.find(first_word) != std::string::npos;
        })) << read;
    }
}

// The selected cabinet's line is strong text, and the row that arranges
// every cabinet opens with a section title: its amber bar beside it.
TEST(PlacementPanel, TheCabinetLineIsStrongAndTheArrangingRowHasItsTitle) {
    vq::test::ScratchFolder scratch{"placement_panel_headings"};
    vq::test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
    const vq::LanguageOverride french{vq::Language::French};
    vq::App app;
    app.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    app.project.cabinets.push_back(base_unit(1, 0));
    app.selection = 1;
    vq::test::HeadlessUi ui;
    ui.idle([&] { vq::plan_placement_panel(app); }, 3);
    const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    const auto drawn = [&](std::string_view start) {
        return std::ranges::find_if(texts, [&](const vq::DrawnText& t) { return t.text.starts_with(start); });
    };
    const auto line = drawn("Meuble « Bas 1 »");
    ASSERT_NE(line, texts.end());
    EXPECT_EQ(vq::test::colour_within(line->min, line->max),
              vq::to_imgui_color(vq::current_visual_style().strong_text));
    const auto title = drawn("Ranger tous les meubles en rangée");
    ASSERT_NE(title, texts.end());
    EXPECT_EQ(vq::test::colour_within(ImVec2(title->min.x - 14, title->min.y - 4),
                                      ImVec2(title->min.x - 1, title->max.y + 4)),
              vq::to_imgui_color(vq::accent_amber));
}

// A cabinet pushed against a slanted wall stands at a fraction of a
// millimetre: its position fields show it to the hundredth with their unit,
// whole within the field, and the value kept is the cabinet's own until the
// user types another.
TEST(PlacementPanel, APositionOffTheMillimetreShowsHundredthsAndItsUnit) {
    vq::test::ScratchFolder scratch{"placement_position_digits"};
    vq::test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
    const vq::LanguageOverride french{vq::Language::French};
    vq::App app;
    app.project.room = vq::room_from_template(vq::RoomTemplate::Kitchen);
    vq::Cabinet cabinet = base_unit(1, 0);
    cabinet.placement.position = {2241.6751882691, 0, 2465.9228314556};
    app.project.cabinets.push_back(cabinet);
    app.selection = 1;
    const vq::V3 placed = cabinet.placement.position;
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    const auto body = [&] {
        ImGui::BeginChild("##formulaire", ImVec2(420, 500));
        vq::plan_placement_panel(app);
        ImGui::EndChild();
    };
    ui.idle(body, 3);
    std::optional<ImVec2> x_field;
    for (const char* shown : {"2241,68 mm", "2465,92 mm"}) {
        const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
        const auto field = std::ranges::find_if(texts, [&](const vq::DrawnText& t) { return t.text == shown; });
        ASSERT_NE(field, texts.end()) << shown;
        EXPECT_FALSE(field->cut_sideways) << shown;
        if (!x_field) x_field = ImVec2((field->min.x + field->max.x) / 2, (field->min.y + field->max.y) / 2);
    }
    // Opened for typing and left with Enter, the field keeps every digit.
    ui.click(*x_field, body);
    ui.press(vq::test::HeadlessUi::enter_key, body);
    ui.idle(body);
    EXPECT_EQ(app.project.cabinets[0].placement.position.x, placed.x);
    EXPECT_EQ(app.project.cabinets[0].placement.position.z, placed.z);
}

// The room window's form column at the main window's first size (420
// points) and at its smallest (170), in languages whose points to check run
// long: each point, heading and caption goes on over further lines and reads
// whole instead of being cut at the column's edge.
TEST(PlacementPanel, ItsPointsToCheckReadWholeInTheFormColumn) {
    vq::test::ScratchFolder scratch{"placement_points_width"};
    vq::test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    for (const vq::Language language : {vq::Language::German, vq::Language::Spanish, vq::Language::Italian})
    for (const float width : {420.0f, 170.0f}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(language)) + " " + std::to_string(width));
        const vq::LanguageOverride shown{language};
        vq::App app;
        app.project = vq::demo_kitchen_in_room();
        vq::refresh_after_edit(app);
        ui.idle([&] {
            ImGui::BeginChild("##formulaire", ImVec2(width, 580), false, ImGuiWindowFlags_HorizontalScrollbar);
            vq::plan_placement_panel(app);
            ImGui::EndChild();
        }, 3);
        std::size_t points = 0;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            EXPECT_FALSE(text.cut_sideways) << text.text;
            if (text.text.starts_with("ℹ") || text.text.starts_with("⚠")) ++points;
        }
        EXPECT_GE(points, 2u) << "the kitchen's points to check are listed";
    }
}

}  // namespace plan_placement_panel_test
