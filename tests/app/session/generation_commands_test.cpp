// The commands that generate plinths, worktops and finishing parts.

#include "app/session/generation_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/session/session_fixture.h"
#include "construction/free_part_helpers.h"
#include "core/finishing/worktop_kitchen.h"
#include "core/room/plinth_front.h"
#include "examples/builtin_examples.h"
#include "examples/demo_kitchens.h"
#include "finishing/signatures.h"

namespace vq {
namespace generation_commands_test {

class GenerationCommands : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.project = demo_kitchen();
        session.saved_project = session.project;
        refresh_after_edit(session);
    }
};

// The run replaces every plinth, those without a signature too (as an older
// file reads them): kept, they would stand twice under the same cabinets. It
// takes the next number of the range it shares with the free panels.
TEST_F(GenerationCommands, PlinthsReplaceTheGeneratedRunAndSelectIt) {
    Plinth older;
    older.id = 7;
    older.name = "Plinthe d'un ancien fichier";
    session.project.plinths = {older};
    session.project.panels.push_back(
        new_simple_panel(9, "Joue", "Mélaminé blanc 19mm", 720, 560, 19, Orientation::SideY));
    session.selected_appliance = 1;  // chosen before: the run takes its place
    generate_plinths_command(session);
    ASSERT_EQ(session.project.plinths.size(), 1u);
    const Plinth& run = session.project.plinths[0];
    EXPECT_NE(run.signature, 0u);
    EXPECT_EQ(run.id, 10u);
    EXPECT_EQ(session.selection, kPlinthIdBase + run.id);
    EXPECT_FALSE(session.selected_appliance);
    EXPECT_EQ(session.status_line, "Plinthes générées le long des meubles surélevés.");
    EXPECT_TRUE(session.history.can_undo());
    // Generated again, the run keeps its number.
    session.project.panels.front().id = 12;
    generate_plinths_command(session);
    ASSERT_EQ(session.project.plinths.size(), 1u);
    EXPECT_EQ(session.project.plinths[0].id, 10u);

    // With nothing raised, only the generated run goes; a plinth without a
    // signature stays.
    session.project.plinths.push_back(older);
    for (Cabinet& cabinet : session.project.cabinets) cabinet.placement.position.y = 1500;  // none on the floor
    generate_plinths_command(session);
    ASSERT_EQ(session.project.plinths.size(), 1u);
    EXPECT_EQ(session.project.plinths[0].id, 7u);
    EXPECT_EQ(session.status_line, "Aucun meuble surélevé : pas de plinthe à générer.");
}

// The plinth goes on in front of a semi-integrated dishwasher standing in the
// row as it does in front of the cabinets: regenerating it keeps it there.
TEST_F(GenerationCommands, PlinthsRunOnAcrossTheIntegratedDishwasher) {
    session.project = build_example_project(ExampleProject::LShapedKitchen);
    const auto dishwasher = std::ranges::find(session.project.appliances, ApplianceKind::Dishwasher, &Appliance::kind);
    ASSERT_NE(dishwasher, session.project.appliances.end());
    ASSERT_NE(dishwasher->integration, Integration::Encastrable);
    // Its front, in the back row along x.
    const auto covered = [&](const Plinth& run) {
        return test::plinth_runs_along_x(run, dishwasher->position.x, dishwasher->position.x + dishwasher->width);
    };
    ASSERT_EQ(session.project.plinths.size(), 1u);
    ASSERT_TRUE(covered(session.project.plinths[0]));

    generate_plinths_command(session);
    ASSERT_EQ(session.project.plinths.size(), 1u);
    EXPECT_TRUE(covered(session.project.plinths[0]));
}

TEST_F(GenerationCommands, WorktopsNeedAMaterial) {
    generate_worktops_command(session);
    EXPECT_TRUE(session.status_line.find("générés au-dessus des meubles bas") != std::string::npos ||
                session.status_line.find("généré au-dessus des meubles bas") != std::string::npos)
        << session.status_line;

    session.project.library.panels.clear();
    const Project emptied = session.project;
    generate_worktops_command(session);
    EXPECT_EQ(session.status_line, "Aucun matériau dans la bibliothèque pour le plan de travail.");
    EXPECT_EQ(status_kind(session), NoticeKind::failure);
    EXPECT_TRUE(eq_project(session.project, emptied));
}

// Base cabinets left out for their turn, and hand-entered panels the new
// pieces took the place of (deleted from the project), are told with the
// pieces made, as a warning.
TEST(WorktopReport, TellsTheCabinetsLeftOutAndTheHandEnteredPiecesReplaced) {
    WorktopOutcome outcome;
    outcome.pieces = 2;
    outcome.messages = {"Joint placé à 1 800 mm."};
    outcome.skipped_rotated = 1;
    outcome.replaced = {"Manuel", "Plan 2"};
    EXPECT_EQ(worktop_report(outcome, 20),
              "2 plans de travail générés au-dessus des meubles bas (débord avant 20 mm). (1 meuble(s) tourné(s) hors "
              "multiple de 90° ignoré(s)) Joint placé à 1 800 mm. Plan saisi à la main remplacé, pour ne pas le "
              "compter deux fois : Manuel, Plan 2.");
    outcome.messages.clear();
    EXPECT_EQ(worktop_report_kind(outcome), NoticeKind::warning);
    outcome.replaced.clear();
    EXPECT_EQ(worktop_report_kind(outcome), NoticeKind::warning);
    outcome.pieces = 0;
    EXPECT_EQ(worktop_report(outcome, 20),
              "Aucun meuble bas (posé au sol, dessus sous 1,20 m, hors angle) : pas de plan de travail à générer. (1 "
              "meuble(s) tourné(s) hors multiple de 90° ignoré(s))");
    outcome.pieces = 1;
    outcome.skipped_rotated = 0;
    EXPECT_EQ(worktop_report(outcome, 20), "1 plan de travail généré au-dessus des meubles bas (débord avant 20 mm).");
    EXPECT_EQ(worktop_report_kind(outcome), NoticeKind::success);
}

// A generated worktop piece resized by hand is made again by the button: the
// lost change is named, and one undo step brings it back.
TEST_F(GenerationCommands, RegeneratingWorktopsNamesThePiecesChangedByHand) {
    const auto piece_named = [&](const std::string& name) -> const SimplePanel* {
        for (const SimplePanel& panel : session.project.panels) {
            if (panel.auto_signature != 0 && panel.name == name) return &panel;
        }
        return nullptr;
    };
    generate_worktops_command(session);
    const auto first =
        std::ranges::find_if(session.project.panels, [](const SimplePanel& p) { return p.auto_signature != 0; });
    ASSERT_NE(first, session.project.panels.end()) << session.status_line;
    const std::string name = first->name;
    const double made = first->width;
    first->width = made + 60;
    wait(5);
    commit_edit(session);
    wait(5);
    session.notices.clear();

    generate_worktops_command(session);
    ASSERT_TRUE(piece_named(name));
    EXPECT_EQ(piece_named(name)->width, made);
    ASSERT_EQ(session.notices.size(), 1u);
    EXPECT_EQ(session.notices[0].kind, NoticeKind::warning);
    EXPECT_TRUE(session.notices[0].text.starts_with("« " + name + " » a été régénéré")) << session.notices[0];
    ASSERT_TRUE(undo_edit(session));
    ASSERT_TRUE(piece_named(name));
    EXPECT_EQ(piece_named(name)->width, made + 60);

    // Without a hand change nothing is said.
    ASSERT_TRUE(redo_edit(session));
    session.notices.clear();
    wait(5);
    generate_worktops_command(session);
    EXPECT_TRUE(session.notices.empty()) << session.notices.front();
}

// A piece left as it was made is not named when what stands beside it
// changed since, whether the button or the row's refresh makes it again: a
// tall unit against its free end takes, then gives back, that end's band.
TEST_F(GenerationCommands, APieceLeftAsMadeIsNotNamedWhenWhatStandsBesideItChanged) {
    session.project = worktop_kitchen::kitchen();
    EdgeMaterial band;
    band.name = "Chant bois";
    session.project.library.edges = {band};
    session.project.plan_travail.suivre_meubles = true;
    commit_edit(session);
    const auto piece = [&]() -> const SimplePanel& {
        return *std::ranges::find_if(session.project.panels,
                                     [](const SimplePanel& p) { return p.auto_signature != 0; });
    };
    generate_worktops_command(session);
    ASSERT_EQ(piece().edges.haut, band.name);  // the end at x = 1200 is free

    Cabinet tall = worktop_kitchen::base(7, 1200);
    tall.height = 2000;
    session.project.cabinets.push_back(tall);
    wait(5);
    commit_edit(session);
    session.notices.clear();
    generate_worktops_command(session);
    EXPECT_EQ(piece().edges.haut, std::nullopt);
    EXPECT_TRUE(session.notices.empty()) << session.notices.front();

    // The tall unit goes, then a cabinet set apart outdates the piece: the
    // refresh makes it again with its band.
    session.project.cabinets.pop_back();
    wait(5);
    commit_edit(session);
    session.project.cabinets.push_back(worktop_kitchen::base(3, 3000));
    wait(5);
    commit_edit(session);
    EXPECT_EQ(piece().edges.haut, band.name);
    EXPECT_EQ(piece().auto_signature, worktop_signature(session.project.cabinets, session.project.appliances));
    EXPECT_TRUE(session.notices.empty()) << session.notices.front();
}

// A piece changed by hand is told when it is made again, also once another
// piece was deleted by hand, and when the row's refresh makes it again for
// a cabinet whose width changed (its place and signature then both new).
TEST_F(GenerationCommands, APieceChangedByHandIsToldWhateverElseChanged) {
    session.project = worktop_kitchen::kitchen();
    session.project.cabinets.push_back(worktop_kitchen::base(3, 3000));
    commit_edit(session);
    generate_worktops_command(session);
    const auto pieces = [&] {
        std::vector<SimplePanel*> found;
        for (SimplePanel& panel : session.project.panels) {
            if (panel.auto_signature != 0) found.push_back(&panel);
        }
        return found;
    };
    ASSERT_EQ(pieces().size(), 2u);
    const std::string edited = pieces()[1]->name;
    pieces()[1]->width = 600;
    wait(5);
    commit_edit(session);
    std::erase_if(session.project.panels, [&](const SimplePanel& p) { return p.id == pieces()[0]->id; });
    wait(5);
    commit_edit(session);
    session.notices.clear();
    generate_worktops_command(session);
    ASSERT_EQ(session.notices.size(), 1u);
    EXPECT_TRUE(session.notices[0].text.starts_with("« " + edited + " » a été régénéré")) << session.notices[0];

    session.project.plan_travail.suivre_meubles = true;
    const std::string first = pieces()[0]->name;
    pieces()[0]->width = 600;
    wait(5);
    commit_edit(session);
    session.notices.clear();
    session.project.cabinets[0].width = 650;
    wait(5);
    commit_edit(session);
    ASSERT_EQ(session.notices.size(), 1u);
    EXPECT_TRUE(session.notices[0].text.starts_with("« " + first + " » a été régénéré")) << session.notices[0];
}

TEST_F(GenerationCommands, FinishesAreSwitchedOnAndCounted) {
    session.project.finitions.actif = false;
    generate_finishes_command(session);
    EXPECT_TRUE(session.project.finitions.actif);
    EXPECT_TRUE(session.status_line.starts_with("Finitions générées : ") ||
                session.status_line.starts_with("Aucune finition à poser"))
        << session.status_line;

    Session bare;
    generate_finishes_command(bare);
    EXPECT_TRUE(bare.status_line.starts_with("Aucune finition à poser")) << bare.status_line;
}

}  // namespace generation_commands_test
}  // namespace vq
