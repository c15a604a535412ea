// Closing the main window: asked first when there are unsaved changes.

#include "app/session/pending_actions.h"

#include <gtest/gtest.h>

#include "app/session/session_fixture.h"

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

}  // namespace pending_actions_test
}  // namespace vq
