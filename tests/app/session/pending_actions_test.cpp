// Closing the main window: asked first when there are unsaved changes.

#include "app/session/pending_actions.h"

#include <gtest/gtest.h>

#include "app/session/bilan_fixes.h"
#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "examples/demo_kitchens.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "regular_file.h"

namespace vq {
namespace pending_actions_test {

using PendingActions = test::SessionTest;

TEST_F(PendingActions, ClosingWithoutChangesIsAllowedAtOnce) {
    EXPECT_TRUE(window_close_allowed(session));
    EXPECT_FALSE(session.pending_action);
}

TEST_F(PendingActions, ClosingWithChangesAsksThenFollowsTheAnswer) {
    session.project.name = "Cuisine modifiée";
    EXPECT_FALSE(window_close_allowed(session));
    ASSERT_TRUE(session.pending_action);
    EXPECT_EQ(session.pending_action->kind, PendingAction::Kind::Quit);
    // A second close while the question stands closes.
    EXPECT_TRUE(window_close_allowed(session));

    answer_unsaved_changes(session, UnsavedAnswer::Cancel, 1000);
    EXPECT_FALSE(session.quit_requested);
    EXPECT_FALSE(window_close_allowed(session));
    answer_unsaved_changes(session, UnsavedAnswer::DontSave, 1000);
    EXPECT_TRUE(session.quit_requested);
    EXPECT_TRUE(window_close_allowed(session));
    EXPECT_EQ(session.project.name, "Cuisine modifiée");
}

TEST_F(PendingActions, NewProjectWithChangesAsksAndCancelKeepsProjectAndPath) {
    session.project.name = "Cuisine modifiée";
    session.project_path = scratch.path() / "cuisine.quorde";
    request_action(session, PendingAction(PendingAction::Kind::NewProject));
    ASSERT_TRUE(session.pending_action);
    EXPECT_EQ(session.pending_action->kind, PendingAction::Kind::NewProject);
    EXPECT_EQ(session.project.name, "Cuisine modifiée");  // nothing replaced while the question stands
    answer_unsaved_changes(session, UnsavedAnswer::Cancel, 1000);
    EXPECT_FALSE(session.pending_action);
    EXPECT_EQ(session.project.name, "Cuisine modifiée");
    EXPECT_EQ(session.project_path, scratch.path() / "cuisine.quorde");
    EXPECT_TRUE(has_unsaved_changes(session));
}

// A File-menu command chosen over the welcome screen ("Accueil…" keeps it
// open): the question would stand under it and lose its Escape to it. The
// welcome gives way to the question; without changes the command runs.
TEST_F(PendingActions, AQuestionAskedOverTheWelcomeScreenClosesIt) {
    session.show_welcome = true;
    session.project.name = "Cuisine modifiée";
    request_action(session, PendingAction(PendingAction::Kind::NewProject));
    ASSERT_TRUE(session.pending_action);
    EXPECT_FALSE(session.show_welcome);
    answer_unsaved_changes(session, UnsavedAnswer::DontSave, 1000);
    EXPECT_FALSE(has_unsaved_changes(session));
    EXPECT_NE(session.project.name, "Cuisine modifiée");
}

// "Fermer le projet" of the corrections made at opening: work done since,
// behind their window, is asked about first.
TEST_F(PendingActions, ClosingACorrectedProjectAsksAboutTheWorkDoneSince) {
    session.opening_corrections.push_back({"Meuble « A »", "largeur", "-5", "100"});
    session.project.name = "Cuisine modifiée";
    request_action(session, PendingAction(PendingAction::Kind::CloseCorrected));
    ASSERT_TRUE(session.pending_action);
    answer_unsaved_changes(session, UnsavedAnswer::Cancel, 1000);
    EXPECT_EQ(session.project.name, "Cuisine modifiée");
    EXPECT_EQ(session.opening_corrections.size(), 1u);
    request_action(session, PendingAction(PendingAction::Kind::CloseCorrected));
    answer_unsaved_changes(session, UnsavedAnswer::DontSave, 1000);
    EXPECT_EQ(session.project.name, "Nouveau projet");
    EXPECT_TRUE(session.opening_corrections.empty());
}

// Values corrected at the opening reach the file only once the user has
// accepted them: "Enregistrer" is refused until then, and so is the same
// answer to the unsaved-changes question, which stays.
TEST_F(PendingActions, TheOpenFileKeepsItsValuesUntilTheCorrectionsAreAccepted) {
    Project read = demo_kitchen();
    read.library.pricing.vat_pct = 120;
    const std::filesystem::path file = scratch.path() / "TVA.quorde";
    ASSERT_TRUE(write_project(read, file));
    const std::string bytes = read_regular_file(file).value_or("");
    ASSERT_TRUE(open_project_path(session, file));
    ASSERT_FALSE(session.opening_corrections.empty());

    const std::string promise = "Le fichier n'est pas modifié tant que vous n'avez pas accepté puis enregistré.";
    request_save(session);
    ASSERT_FALSE(session.notices.empty());
    EXPECT_EQ(session.notices.back().text, promise);
    session.project.name = "Cuisine modifiée";
    EXPECT_FALSE(window_close_allowed(session));
    answer_unsaved_changes(session, UnsavedAnswer::Save, 1000);
    EXPECT_TRUE(session.pending_action) << "the question stays";
    EXPECT_FALSE(session.quit_requested);
    EXPECT_EQ(read_regular_file(file).value_or(""), bytes);
    answer_unsaved_changes(session, UnsavedAnswer::Cancel, 1000);

    accept_opening_corrections(session);
    request_save(session);
    const CoreResult<Project> saved = parse_project_file(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->library.pricing.vat_pct, 30);
    EXPECT_EQ(saved->name, "Cuisine modifiée");
}

// A recent project chosen on the welcome screen of a new, never saved
// project: "Enregistrer" saves it under a new name, which goes to the top of
// the recent list, and then opens the project chosen; "Annuler" leaves
// nothing to open later.
TEST_F(PendingActions, AWelcomeRecentChoiceOpensTheProjectChosenAfterTheAnswer) {
    Project chosen;
    chosen.name = "Atelier";
    session.settings.recent = {write_file(chosen, "atelier.quorde").string()};
    session.project.name = "Nouveau";
    hold_welcome_action(session, {WelcomeAction::Kind::OpenRecent, 0});
    answer_unsaved_changes(session, UnsavedAnswer::Cancel, 1000);
    open_files_to_open(session);
    EXPECT_EQ(session.project.name, "Nouveau");
    EXPECT_FALSE(session.pending_action);

    hold_welcome_action(session, {WelcomeAction::Kind::OpenRecent, 0});
    answer_dialogs(scratch.path() / "nouveau.quorde");
    answer_unsaved_changes(session, UnsavedAnswer::Save, 1000);
    ASSERT_TRUE(std::filesystem::exists(scratch.path() / "nouveau.quorde"));
    EXPECT_EQ(session.project.name, "Atelier");
    EXPECT_EQ(session.settings.recent, (std::vector<std::string>{(scratch.path() / "atelier.quorde").string(),
                                                                 (scratch.path() / "nouveau.quorde").string()}));
    EXPECT_EQ(session.project_path, scratch.path() / "atelier.quorde");
}

// The question asked about the open project's unsaved changes, and that
// project replaced by another (an assistant's opening) before the answer:
// the question no longer stands, and its action is not run later on the
// project just opened.
TEST_F(PendingActions, AQuestionGoesWithTheProjectItWasAbout) {
    Project held;
    held.name = "Dépôt";
    const std::filesystem::path held_file = write_file(held, "depot.quorde");
    for (const bool files : {false, true}) {
        SCOPED_TRACE(files ? "files held" : "new project");
        session.project.name = "Cuisine modifiée";
        if (files)
            request_file_opening(session, held_file);
        else
            request_action(session, PendingAction(PendingAction::Kind::NewProject));
        ASSERT_TRUE(session.pending_action);

        Project opened;
        opened.name = "Ouvert par l'assistant";
        replace_open_project(session, std::move(opened), std::nullopt, "");
        EXPECT_FALSE(session.pending_action);
        EXPECT_TRUE(session.files_to_open.empty());

        session.project.name = "Ouvert par l'assistant, modifié";
        answer_unsaved_changes(session, UnsavedAnswer::DontSave, 1000);
        open_files_to_open(session);
        EXPECT_EQ(session.project.name, "Ouvert par l'assistant, modifié");
    }
}

}  // namespace pending_actions_test
}  // namespace vq
