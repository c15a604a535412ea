/*
 * Checks the rules behind the worktop settings and the free panel inspector without opening a
 * window. The first tests call plain functions on small hand-made materials and panels: usable
 * sheet size, backsplash candidates and the block a panel shows. The others send action names
 * through carry_out_panel_action and read the result from the session's panels, selection, status
 * line and notices. For the "plan" action the new settings are written into the project first, and
 * the old ones are handed over as an argument.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/session/generation_commands.h"
#include "app/session/session.h"
#include "app/ui/free_panel_inspector.h"
#include "app/ui/worktop_settings.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"

namespace worktop_settings_test {

using namespace vq;

// The sheet size stays at its default, which usable_sheet_size treats as no format; a test that
// needs one sets it afterwards.
PanelMaterial sheet(std::string name, double thickness, bool excluded = false) {
    PanelMaterial material;
    material.name = std::move(name);
    material.thickness = thickness;
    material.excluded = excluded;
    return material;
}

// With a trim of 10 and a recut counted as 10, each side loses 20, so 2800 × 2070 becomes 2760 ×
// 2030. An uncapped recut of 15 would give 2750 × 2020. A material without a format and an unknown
// name both give no size.
TEST(UsableSheet, TrimAndRecutComeOffBothSides) {
    Project project;
    PanelMaterial worktop = sheet("Stratifié chêne 38mm", 38);
    worktop.sheet = {2800, 2070};
    worktop.recut = true;
    project.library.panels = {worktop, sheet("Sans format", 38)};
    project.nesting.trim = 10;
    project.library.recut_oversize = 15;  // counts as 10
    EXPECT_EQ(usable_sheet_size(project, "Stratifié chêne 38mm"), (std::pair{2760.0, 2030.0}));
    EXPECT_EQ(usable_sheet_size(project, "Sans format"), std::nullopt);
    EXPECT_EQ(usable_sheet_size(project, "Inconnu"), std::nullopt);
}

// The panels stand on both sides of each limit: 5 is too thin and 6 is kept, 20.5 is kept and 22
// is too thick. The 18 mm sheet would fit by thickness and drops out only because it is excluded.
TEST(Backsplash, CandidatesAreTheThinSheetsNotExcluded) {
    const std::vector<PanelMaterial> panels{sheet("Exclu 18mm", 18, true), sheet("Fond 5mm", 5), sheet("Plan 22mm", 22),
                                            sheet("Fin 6mm", 6), sheet("Limite 20,5mm", 20.5)};
    EXPECT_EQ(backsplash_candidates(panels), (std::vector<std::string>{"Fin 6mm", "Limite 20,5mm"}));
}

// One panel is changed step by step, so each check depends on the lines before it. At 19 a
// horizontal piece gets no block and at 25 it is a worktop, while the same 25 standing upright
// gets none. The last piece is thick and horizontal too, but its finishing part decides.
TEST(FreePanelBlock, TheFinishingPartComesFirstThenThickHorizontalPieces) {
    SimplePanel panel;
    panel.orientation = Orientation::HorizontalZ;
    panel.thickness = 19;
    EXPECT_EQ(free_panel_block(panel), FreePanelBlock::None);
    panel.thickness = 25;
    EXPECT_EQ(free_panel_block(panel), FreePanelBlock::Worktop);
    panel.orientation = Orientation::FrontY;
    EXPECT_EQ(free_panel_block(panel), FreePanelBlock::None);
    panel.orientation = Orientation::HorizontalX;
    panel.thickness = 38;
    panel.finition = Finition{};
    EXPECT_EQ(free_panel_block(panel), FreePanelBlock::Finishes);
}

TEST(PanelActions, RemovingTheFinishesTakesEveryFinishingPartAndSwitchesThemOff) {
    // The status line is compared word for word, so the language is fixed for the length of the
    // test.
    const LanguageOverride french(Language::French);
    Session session;
    session.project.finitions.actif = true;
    for (std::uint32_t id = 1; id <= 4; ++id) {
        SimplePanel panel;
        panel.id = id;
        // Panels 1, 3 and 4 get a finishing part and panel 2 does not, hence the single survivor
        // and the count of 3.
        if (id != 2) panel.finition = Finition{};
        session.project.panels.push_back(panel);
    }
    // Points at panel 3, which is about to be removed; the selection must be cleared rather than
    // left on a panel that no longer exists.
    session.selection = kFreeItemIdBase + 3;
    carry_out_panel_action(session, "retirer_finitions", session.project.plan_travail);
    ASSERT_EQ(session.project.panels.size(), 1u);
    EXPECT_EQ(session.project.panels[0].id, 2u);
    EXPECT_FALSE(session.project.finitions.actif);
    EXPECT_FALSE(session.selection);
    EXPECT_EQ(session.status_line, "3 finition(s) retirée(s).");
}

// A generated worktop piece changed by hand is regenerated when a worktop
// setting changes, and the user is told that the change is replaced.
TEST(PanelActions, RegeneratingWorktopsReportsAHandChangeOfAGeneratedPiece) {
    const LanguageOverride french(Language::French);
    Session session;
    session.project = demo_kitchen_in_room();
    generate_worktops_command(session);
    // A signature other than zero is what marks a piece as generated here.
    const auto piece = std::ranges::find_if(session.project.panels, [](const SimplePanel& p) { return p.auto_signature != 0; });
    ASSERT_NE(piece, session.project.panels.end()) << session.status_line;
    // Copied now because regenerating may replace the panels, after which piece must not be used.
    const std::string name = piece->name;
    piece->edges.haut = "Chant posé à la main";
    // Clears what generation may have reported, so that the count below belongs to this action
    // alone.
    session.notices.clear();
    // The edge switch changes every piece's bands: only the piece changed by hand is reported.
    const ReglagesPlan before = session.project.plan_travail;
    session.project.plan_travail.chants_auto = !before.chants_auto;
    carry_out_panel_action(session, "plan", before);
    EXPECT_NE(session.status_line.find("débord avant"), std::string::npos) << session.status_line;
    ASSERT_EQ(session.notices.size(), 1u);
    // A search with rfind from position 0 matches only at the start, so this is a test of the
    // beginning of the text.
    EXPECT_EQ(session.notices[0].text.rfind("« " + name + " » a été régénéré", 0), 0u) << session.notices[0];

    // Without a hand change, a setting change reports nothing.
    session.notices.clear();
    // The first regeneration has already replaced the hand change, so switching the setting back
    // finds nothing to report.
    const ReglagesPlan again = session.project.plan_travail;
    session.project.plan_travail.chants_auto = !again.chants_auto;
    carry_out_panel_action(session, "plan", again);
    EXPECT_TRUE(session.notices.empty()) << session.notices.front();
}

}  // namespace worktop_settings_test
