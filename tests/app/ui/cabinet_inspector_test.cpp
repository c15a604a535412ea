#include <gtest/gtest.h>

#include <cstdlib>

#include "app/session/session.h"
#include "app/state/app.h"
#include "app/ui/cabinet_inspector.h"
#include "app/ui/headless_ui.h"
#include "app/ui/inspector_edits.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace cabinet_inspector_test {

using vq::test::HeadlessUi;

vq::Cabinet cabinet_named(std::uint32_t id, std::string name) {
    vq::Cabinet cabinet;
    cabinet.id = id;
    cabinet.name = std::move(name);
    cabinet.width = 600;
    cabinet.height = 870;
    cabinet.depth = 580;
    cabinet.plinth_elevation = 150;
    cabinet.root.id = 1;
    cabinet.root.label = "Intérieur";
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

// The open state the toolkit keeps for a section (by its title alone).
int section_state(const char* title) {
    ImGuiWindow* window = ImGui::FindWindowByName("essai");
    return window->DC.StateStorage->GetInt(ImHashStr(title, 0, window->ID), -1);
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

}  // namespace cabinet_inspector_test
