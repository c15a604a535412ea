#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/session/project_files.h"
#include "app/session/session.h"
#include "app/state/app.h"
#include "app/ui/cabinet_inspector.h"
#include "app/ui/headless_ui.h"
#include "app/ui/inspector_edits.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/inspector_sections.h"
#include "app/ui/inspector_test_cabinets.h"
#include "app/ui/item_finder.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace cabinet_inspector_test {

using vq::test::HeadlessUi;

vq::Cabinet cabinet_named(std::uint32_t id, std::string name) {
    vq::Cabinet cabinet = vq::test::inspector_cabinet(id, std::move(name), 600, 870, 580);
    cabinet.plinth_elevation = 150;
    return cabinet;
}

// An application with one cabinet selected, a history on a clock the test
// moves, and the frame's recording after each drawn frame.
class Inspector : public ::testing::Test {
protected:
    void SetUp() override {
        environment.unset("VQ_SECTIONS");
        app.project.cabinets.push_back(cabinet_named(1, "Bas 60"));
        app.history = vq::History(app.project, [this] { return clock; });
        app.selection = 1;
    }
    std::function<void()> body() {
        return [this] {
            vq::draw_cabinet_inspector(app);
            clock += 1.0 / 60;
        };
    }
    // A frame, then the recording the frame update does after the panels.
    void frame(HeadlessUi& ui) {
        ui.frame(body());
        vq::commit_edit(app);
    }
    vq::Cabinet& cabinet() { return app.project.cabinets.front(); }

    vq::test::ScopedEnvironment environment;
    vq::App app;
    double clock = 100;
};

// Where the pointer hovers the item of that identifier, found by moving it
// over the window frame by frame; the window's origin when nothing does.
ImVec2 locate(HeadlessUi& ui, const std::function<void()>& body, ImGuiID id) {
    for (float y = 4; y < 600; y += 5) {
        for (const float x : {12.0f, 40.0f, 90.0f, 150.0f, 220.0f, 300.0f, 400.0f, 520.0f}) {
            ui.move_mouse(ImVec2(x, y));
            ui.frame(body);
            if (GImGui->HoveredId == id) return ImVec2(x, y);
        }
    }
    ADD_FAILURE() << "no item " << id;
    return ImVec2(0, 0);
}

// Presses the item of that identifier with the keyboard (Space on the item
// given the keyboard focus), wherever it lies in the window.
void activate(HeadlessUi& ui, const std::function<void()>& body, ImGuiID id) {
    constexpr int space_key = 5;
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    io.KeyMap[ImGuiKey_Space] = space_key;
    ImGui::SetFocusID(id, ImGui::FindWindowByName("essai"));
    GImGui->NavDisableHighlight = false;
    ui.press(space_key, body);
    ui.frame(body);
}

// The identifier of a widget of the zone editor.
ImGuiID zone_widget_id(std::uint32_t zone, const char* label) {
    const ImGuiID editor = ImHashStr("zone", 0, ImGui::FindWindowByName("essai")->ID);
    const int pushed = static_cast<int>(zone);
    return ImHashStr(label, 0, ImHashData(&pushed, sizeof pushed, editor));
}

// The identifier of an entry of the open combo box's list.
ImGuiID combo_entry_id(const std::string& label) { return ImHashStr(label.c_str(), 0, ImHashStr("##Combo_00")); }

// The open state the toolkit keeps for a section (by its title alone).
int section_state(const char* title) {
    ImGuiWindow* window = ImGui::FindWindowByName("essai");
    return window->DC.StateStorage->GetInt(ImHashStr(title, 0, window->ID), -1);
}

// The rows of a cabinet's members that a project file holds to a bound stop
// at that bound: a value past it, taken here, would be cut back when the
// file is opened again. A value past it is refused, the bound is taken.
TEST(InspectorBounds, RowsStopWhereAProjectFileKeepsTheValue) {
    const vq::LanguageOverride french(vq::Language::French);
    HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    vq::Cabinet cabinet = cabinet_named(1, "Bas 60");
    const vq::MaterialLibrary library;
    const std::function<void()> dimensions = [&] { vq::dimensions_section(cabinet); };
    const std::function<void()> construction = [&] { vq::construction_section(cabinet, library); };
    const std::function<void()> separators = [&] {
        vq::separators_section(cabinet.separators, cabinet.doors, cabinet.drawer_fronts, 2);
    };
    struct Case {
        const char* label;
        const std::function<void()>* section;
        double* member;
        const char* past;
        const char* bound;
        double kept;
    };
    const Case cases[] = {
        {"Hauteur totale", &dimensions, &cabinet.height, "3600", "3500", 3500},
        {"Hauteur sous le meuble (pieds, plinthe)", &dimensions, &cabinet.plinth_elevation, "600", "500", 500},
        {"Marge de coupe (surcote)", &construction, &cabinet.cut_oversize, "25", "10", 10},
        {"Espace autour des portes en applique", &separators, &cabinet.doors.overlay_gap, "15", "10", 10},
        {"Tiroirs : espace entre deux façades", &separators, &cabinet.drawer_fronts.between_gap, "11", "10", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto type = [&](const char* typed) {
            const std::optional<ImVec2> field = vq::test::item_right_of(ui, *c.section, vq::ui_text(c.label), 890);
            ASSERT_TRUE(field);
            ui.click(*field, *c.section);
            ui.type(typed, *c.section);
            ui.press(HeadlessUi::enter_key, *c.section);
            ui.move_mouse(ImVec2(-100, -100));
            ui.idle(*c.section);
        };
        const double before = *c.member;
        type(c.past);
        EXPECT_EQ(*c.member, before);
        type(c.bound);
        EXPECT_EQ(*c.member, c.kept);
    }
}

TEST_F(Inspector, TypingTheWidthWithSpacesCommaAndUnitGivesOneUndoStep) {
    const vq::LanguageOverride french(vq::Language::French);
    HeadlessUi ui;
    const auto draw = body();
    frame(ui);
    frame(ui);
    // Focus the window, then tab to the width: the name field comes first.
    ui.click(ImVec2(880, 590), draw);
    ui.press(HeadlessUi::tab_key, draw);
    ui.idle(draw);
    ui.press(HeadlessUi::tab_key, draw);
    ui.idle(draw);
    ui.type("1 250,5 mm", draw);
    ui.press(HeadlessUi::enter_key, draw);
    vq::commit_edit(app);
    frame(ui);
    EXPECT_DOUBLE_EQ(cabinet().width, 1250.5);
    EXPECT_EQ(cabinet().name, "Bas 60");
    ASSERT_EQ(app.history.undo_steps().size(), 1u);
    EXPECT_EQ(app.history.undo_label(), "redimensionner Bas 60");

    // Saved, the file holds the typed width.
    vq::test::ScratchFolder folder("inspecteur");
    environment.set("LOCALAPPDATA", (folder.path() / "app").string());
    app.project_path = folder.path() / "Essai.quorde";
    ASSERT_TRUE(vq::save_project(app)) << app.status_line;
    std::ifstream file(*app.project_path);
    const nlohmann::json saved = nlohmann::json::parse(file);
    EXPECT_EQ(saved.at("cabinets").at(0).at("width").get<double>(), 1250.5);

    ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_DOUBLE_EQ(cabinet().width, 600);
}

TEST_F(Inspector, SectionsOpenAtFirstAsTheCabinetAndTheEnvironmentAsk) {
    {
        HeadlessUi ui;
        frame(ui);
        EXPECT_EQ(section_state("Dimensions"), 1);
        EXPECT_EQ(section_state("Construction"), 1);
        EXPECT_EQ(section_state("Toit (plat ou sous pente)"), 0);
        EXPECT_EQ(section_state("Meuble d'angle"), 0);
        EXPECT_EQ(section_state("Position dans la pièce"), 0);
        EXPECT_TRUE(app.history.undo_steps().empty());  // drawing alone changes nothing
    }
    {
        environment.set("VQ_SECTIONS", "");
        vq::set_corner(cabinet(), true);
        HeadlessUi ui;
        frame(ui);
        EXPECT_EQ(section_state("Meuble d'angle"), 1);
        EXPECT_EQ(section_state("Quincaillerie"), 1);
        EXPECT_EQ(section_state("Position dans la pièce"), 1);
    }
}

TEST_F(Inspector, ASectionKeepsItsStateFromCabinetToCabinet) {
    app.project.cabinets.push_back(cabinet_named(2, "Haut 60"));
    app.history = vq::History(app.project, [this] { return clock; });
    HeadlessUi ui;
    frame(ui);
    ImGui::FindWindowByName("essai")->DC.StateStorage->SetInt(
        ImHashStr("Dimensions", 0, ImGui::FindWindowByName("essai")->ID), 0);  // closed by the user
    app.selection = 2;
    frame(ui);
    EXPECT_EQ(section_state("Dimensions"), 0);
    EXPECT_EQ(section_state("Construction"), 1);
}

TEST_F(Inspector, AMissingZoneGoesBackToTheCabinetAndAnExistingOneIsEdited) {
    HeadlessUi ui;
    app.selected_zone = 99;
    frame(ui);
    EXPECT_FALSE(app.selected_zone);  // no such zone: back to the cabinet
    app.selected_zone = 1;
    frame(ui);
    frame(ui);
    EXPECT_EQ(app.selected_zone, 1u);
    EXPECT_TRUE(app.history.undo_steps().empty());
}

// The front kind chosen in the zone editor's list: drawers, then a door again
// gives the default door, each choice one undo step.
TEST_F(Inspector, TheFrontListSwitchesKindsFromTheirDefaults) {
    const vq::LanguageOverride french(vq::Language::French);
    std::get<vq::Leaf>(cabinet().root.content).front.value =
        vq::Door{.double_door = true, .mount = vq::DoorMount::Inset, .hinge_side = vq::HingeSide::Left,
                 .material = "Chêne", .hinge = {}, .handle = ""};
    app.history = vq::History(app.project, [this] { return clock; });
    app.selected_zone = 1;
    HeadlessUi ui;
    const auto draw = [this] {
        vq::draw_cabinet_inspector(app);
        clock += 1.0;  // each action falls outside the merge window
    };
    ui.idle(draw);
    const auto choose = [&](const char* kind) {
        ui.click(locate(ui, draw, zone_widget_id(1, "##facade")), draw);
        ui.click(locate(ui, draw, combo_entry_id(kind)), draw);
        vq::commit_edit(app);
    };
    choose("Tiroirs");
    const auto& drawers = std::get<std::vector<vq::Drawer>>(std::get<vq::Leaf>(cabinet().root.content).front.value);
    EXPECT_EQ(drawers, vq::default_drawer_list());
    choose("Porte");
    EXPECT_EQ(std::get<vq::Door>(std::get<vq::Leaf>(cabinet().root.content).front.value), vq::default_door());
    EXPECT_EQ(app.history.undo_steps().size(), 2u);
    ASSERT_TRUE(vq::undo_edit(app));
    ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_TRUE(std::get<vq::Door>(std::get<vq::Leaf>(cabinet().root.content).front.value).double_door);
}

// "En colonnes (3)" divides the compartment; the editor then shows the
// division and a part's button opens that part.
TEST_F(Inspector, DividingAndOpeningAPart) {
    const vq::LanguageOverride french(vq::Language::French);
    app.selected_zone = 1;
    HeadlessUi ui;
    const auto draw = body();
    ui.idle(draw);
    ui.click(locate(ui, draw, zone_widget_id(1, "En colonnes (3)")), draw);
    vq::commit_edit(app);
    const auto& split = std::get<vq::Split>(cabinet().root.content);
    ASSERT_EQ(split.parts.size(), 3u);
    EXPECT_EQ(split.parts[2].zone.label, "Partie 4");
    EXPECT_EQ(app.selected_zone, 1u);
    EXPECT_EQ(app.history.undo_steps().size(), 1u);

    ImGuiID part_button = 0;
    const auto probe = [&] {
        draw();
        ImGui::PushID("zone");
        ImGui::PushID(1);
        ImGui::PushID(1);  // the second part's row
        part_button = ImGui::GetID("##partie");
        ImGui::PopID();
        ImGui::PopID();
        ImGui::PopID();
    };
    ui.idle(probe);
    ui.click(locate(ui, probe, part_button), probe);
    EXPECT_EQ(app.selected_zone, 3u);
}

// Opens the named sections of the inspector and closes the others, as the
// user would, so that the rows sought lie within the window.
void open_only(std::initializer_list<const char*> titles) {
    ImGuiWindow* window = ImGui::FindWindowByName("essai");
    for (const char* title : {"Dimensions", "Construction", "Toit (plat ou sous pente)", "Meuble d'angle", "Quincaillerie",
                              "Matériaux et chants", "Séparations et espaces", "Position dans la pièce"}) {
        const bool open = std::ranges::any_of(titles, [&](const char* t) { return std::string_view(t) == title; });
        window->DC.StateStorage->SetInt(ImHashStr(title, 0, window->ID), open ? 1 : 0);
    }
}

// An identifier under the cabinet's own scope of the inspector.
ImGuiID cabinet_widget_id(std::uint32_t cabinet, std::initializer_list<const char*> path) {
    const int pushed = static_cast<int>(cabinet);
    ImGuiID id = ImHashData(&pushed, sizeof pushed, ImGui::FindWindowByName("essai")->ID);
    for (const char* part : path) id = ImHashStr(part, 0, id);
    return id;
}

// Ticking "Toit incliné" gives the default slope; unticking loses it and
// one undo brings it back.
TEST_F(Inspector, TheSlopeSwitchStartsFromDefaultsAndUndoRecoversIt) {
    const vq::LanguageOverride french(vq::Language::French);
    cabinet().height = 2000;
    cabinet().plinth_elevation = 100;
    app.history = vq::History(app.project, [this] { return clock; });
    HeadlessUi ui;
    const auto draw = [this] {
        vq::draw_cabinet_inspector(app);
        clock += 1.0;
    };
    ui.idle(draw);
    open_only({"Toit (plat ou sous pente)"});
    const ImGuiID slope_box = cabinet_widget_id(1, {"Toit incliné"});
    ui.click(locate(ui, draw, slope_box), draw);
    vq::commit_edit(app);
    ASSERT_TRUE(std::holds_alternative<vq::Roof::Slope>(cabinet().roof.value));
    EXPECT_EQ(std::get<vq::Roof::Slope>(cabinet().roof.value), (vq::Roof::Slope{vq::RoofLowSide::Left, 1200}));
    std::get<vq::Roof::Slope>(cabinet().roof.value).low_height = 1500;
    vq::commit_edit(app);
    ui.click(locate(ui, draw, slope_box), draw);
    vq::commit_edit(app);
    EXPECT_TRUE(std::holds_alternative<vq::Roof::Flat>(cabinet().roof.value));
    ASSERT_TRUE(vq::undo_edit(app));
    EXPECT_EQ(std::get<vq::Roof::Slope>(cabinet().roof.value).low_height, 1500);
}

// "→ tous" on the plinth row gives its material to every cabinet and tells
// how many changed.
TEST_F(Inspector, ApplyToAllFromTheMaterialsSection) {
    const vq::LanguageOverride french(vq::Language::French);
    cabinet().materials.plinth = "Noir";
    app.project.cabinets.push_back(cabinet_named(2, "Haut 60"));
    app.project.cabinets.push_back(cabinet_named(3, "Colonne"));
    app.project.cabinets[2].materials.plinth = "Noir";
    HeadlessUi ui;
    const auto draw = body();
    ui.idle(draw);
    open_only({"Matériaux et chants"});
    const ImGuiID table = cabinet_widget_id(1, {"##materiaux"});
    const std::string all = vq::ui_text("→ tous");
    activate(ui, draw, ImHashStr(all.c_str(), 0, ImHashStr("m_pl", 0, table)));
    for (const vq::Cabinet& c : app.project.cabinets) EXPECT_EQ(c.materials.plinth, "Noir") << c.name;
    EXPECT_EQ(app.status_line, "« Noir » appliqué à Plinthes : 1 meuble(s) modifié(s).");
}

// A drawer's kind switch and its removal button, in the zone editor.
TEST_F(Inspector, DrawerRowsSwitchKindAndRemoveADrawer) {
    const vq::LanguageOverride french(vq::Language::French);
    std::vector<vq::Drawer> drawers(3, vq::default_drawer_list().front());
    drawers[2].front_height = 300;
    std::get<vq::Leaf>(cabinet().root.content).front.value = drawers;
    app.selected_zone = 1;
    HeadlessUi ui;
    const auto draw = body();
    ui.idle(draw);
    ImGuiID switch_first = 0, remove_second = 0;
    const auto probe = [&] {
        draw();
        ImGui::PushID("zone");
        ImGui::PushID(1);
        ImGui::PushID(0);
        switch_first = ImGui::GetID(vq::ui_text("Passer en tiroir fabriqué sur mesure").c_str());
        ImGui::PopID();
        ImGui::PushID(1);
        remove_second = ImGui::GetID("✖");
        ImGui::PopID();
        ImGui::PopID();
        ImGui::PopID();
    };
    ui.idle(probe);
    ui.click(locate(ui, probe, switch_first), probe);
    const auto front = [&] { return std::get<std::vector<vq::Drawer>>(std::get<vq::Leaf>(cabinet().root.content).front.value); };
    EXPECT_EQ(front()[0].system, (vq::DrawerSystem{vq::DrawerSystem::Built{16, 8, 120, 10}}));
    activate(ui, probe, remove_second);
    ASSERT_EQ(front().size(), 2u);
    EXPECT_EQ(front()[1].front_height, 300.0);  // the former third drawer is now the second
}

}  // namespace cabinet_inspector_test
