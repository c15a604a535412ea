// The commands that generate plinths, worktops and finishing parts.

#include "app/session/generation_commands.h"

#include <gtest/gtest.h>

#include "app/session/session_fixture.h"
#include "examples/demo_kitchens.h"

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

TEST_F(GenerationCommands, PlinthsReplaceTheGeneratedRunAndSelectIt) {
    Plinth by_hand;
    by_hand.id = 7;
    by_hand.name = "Plinthe à la main";
    session.project.plinths.push_back(by_hand);  // not generated: kept
    generate_plinths_command(session);
    ASSERT_EQ(session.project.plinths.size(), 2u);
    EXPECT_EQ(session.project.plinths[0].name, "Plinthe à la main");
    const Plinth& run = session.project.plinths[1];
    EXPECT_NE(run.signature, 0u);
    EXPECT_NE(run.id, 7u);
    EXPECT_EQ(session.selection, kPlinthIdBase + run.id);
    EXPECT_EQ(session.status_line, "Plinthes générées le long des meubles surélevés.");
    EXPECT_TRUE(session.history.can_undo());

    for (Cabinet& cabinet : session.project.cabinets) cabinet.placement.position.y = 1500;  // none on the floor
    generate_plinths_command(session);
    ASSERT_EQ(session.project.plinths.size(), 1u);
    EXPECT_EQ(session.project.plinths[0].id, 7u);
    EXPECT_EQ(session.status_line, "Aucun meuble surélevé : pas de plinthe à générer.");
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
    EXPECT_TRUE(eq_project(session.project, emptied));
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
