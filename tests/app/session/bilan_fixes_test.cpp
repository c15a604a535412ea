/*
 * Runs the corrections proposed for a project's findings and checks their effect on the project,
 * the undo history and the notices. A plan pairs each finding with a fix; it is applied whole or
 * one request at a time, and each correction that changes something becomes one undo step. The
 * counts returned are therefore compared with the history throughout. The last tests cover
 * selecting a finding's element and settling the corrections made when a project was opened.
 */
#include "app/session/bilan_fixes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "app/wide_bookcase_kitchen.h"
#include "project/project_writer.h"

namespace bilan_fixes_test {

using vq::test::kitchen_with_wide_bookcase;

class BilanFixes : public vq::test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        vq::replace_open_project(session, kitchen_with_wide_bookcase(), std::nullopt, "");
        wait(5);
    }
    // A set, so several findings of one rule give a single code: its size is not the number of
    // fixes. The plan is computed anew at each call and follows the project's current state.
    std::set<std::string> fixable_codes() const {
        std::set<std::string> codes;
        for (const vq::PlannedFix& planned : vq::plan_bilan_fixes(session)) codes.insert(planned.finding.rule);
        return codes;
    }
    // The project as it would be saved, used to compare two states. value() throws if no text
    // could be produced, which fails the test.
    std::string file_text() const { return vq::project_file_text(session.project).value(); }
};

TEST_F(BilanFixes, FixingEverythingClearsTheCodesOneUndoStepPerCorrection) {
    const std::set<std::string> before = fixable_codes();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(vq::fixable_count(session), vq::plan_bilan_fixes(session).size());
    const std::string original = file_text();

    const std::size_t applied = vq::apply_all_fixes(session);
    ASSERT_GT(applied, 0u);
    // The findings read here must already be those of the corrected project: no rule that had a
    // fix before may remain.
    for (const vq::BilanFinding& finding : session.findings) {
        EXPECT_FALSE(before.contains(finding.rule)) << finding.rule << " : " << finding.message;
    }
    ASSERT_EQ(session.history.undo_steps().size(), applied);
    ASSERT_FALSE(session.notices.empty());
    EXPECT_EQ(session.notices.back(), std::to_string(applied) + (applied == 1 ? " correction appliquée." : " corrections appliquées."));

    // One undo takes back the last correction only; all of them, the project as it was.
    ASSERT_TRUE(vq::undo_edit(session));
    EXPECT_EQ(session.history.undo_steps().size(), applied - 1);
    // undo_edit returns false once no step is left, which ends the loop; the body has nothing to
    // do.
    while (vq::undo_edit(session)) {
    }
    EXPECT_EQ(file_text(), original);
}

// A correction that changes nothing makes no undo step and is not counted:
// an undo for each one counted would take back the edit made before them.
TEST_F(BilanFixes, ACorrectionThatChangesNothingIsNotCounted) {
    const vq::Project project = vq::test::bookcases_beside_appliances();
    vq::replace_open_project(session, project, std::nullopt, "");
    wait(5);
    session.project.name = "Édité avant";
    ASSERT_TRUE(vq::commit_edit(session));
    // Counted after the rename is committed, so that step is included and must outlast the undos
    // below.
    const std::size_t steps = session.history.undo_steps().size();
    // Guards the premise: two corrections of this rule are planned. The number applied may be
    // lower than the number planned, so the test compares the history with the former.
    ASSERT_EQ(
        std::ranges::count_if(vq::plan_bilan_fixes(session),
                              [](const vq::PlannedFix& planned) { return planned.finding.rule == "bout_sans_joue"; }),
        2);

    const std::size_t applied = vq::apply_all_fixes(session);
    EXPECT_EQ(session.history.undo_steps().size(), steps + applied);
    for (std::size_t i = 0; i < applied; ++i) ASSERT_TRUE(vq::undo_edit(session));
    EXPECT_EQ(session.project.name, "Édité avant");
}

TEST_F(BilanFixes, OneRequestedFixIsItsOwnStepAndAMissingElementChangesNothing) {
    const std::vector<vq::PlannedFix> plan = vq::plan_bilan_fixes(session);
    ASSERT_FALSE(plan.empty());
    session.project.name = "Renommée";  // the frame's own edit stays a step apart
    EXPECT_TRUE(vq::apply_fix_request(session, {plan[0].finding.object_id, plan[0].finding.zone, plan[0].fix}));
    // Two steps from one call: the rename, which the test never committed, and the correction
    // itself.
    EXPECT_EQ(session.history.undo_steps().size(), 2u);

    const std::size_t steps = session.history.undo_steps().size();
    // No element has this id. The fix is a real one from the plan, so the refusal comes from the
    // missing element, and the history must not grow.
    EXPECT_FALSE(vq::apply_fix_request(session, {999'999u, std::nullopt, plan[0].fix}));
    EXPECT_EQ(session.history.undo_steps().size(), steps);
}

TEST_F(BilanFixes, NothingToFixPostsTheSingularWithZero) {
    vq::new_project(session);
    EXPECT_EQ(vq::apply_all_fixes(session), 0u);
    // Zero takes the singular, as one does, and a notice is posted even though nothing was done.
    EXPECT_EQ(session.notices.back(), "0 correction appliquée.");
    EXPECT_FALSE(session.history.can_undo());
}

TEST_F(BilanFixes, SelectingAFindingsElement) {
    const std::uint32_t id = session.project.cabinets.back().id;
    session.selected_parts.insert("x");
    vq::select_and_frame(session, id);
    EXPECT_EQ(session.selection, id);
    EXPECT_TRUE(session.selected_parts.empty());
    // An appliance is passed as its own id plus kApplianceIdBase, which keeps it apart from
    // cabinet ids; the selection stores the bare id, here 4.
    vq::select_and_frame(session, vq::kApplianceIdBase + 4);
    EXPECT_EQ(session.selected_appliance, 4u);
}

TEST_F(BilanFixes, OpeningCorrectionsAcceptedOrTheProjectClosed) {
    session.opening_corrections.push_back({"Meuble « A »", "largeur", "-5", "100"});
    // Corrections still waiting for an answer do not count as a change; accepting them does, since
    // the project then differs from its file.
    EXPECT_FALSE(vq::has_unsaved_changes(session));
    vq::accept_opening_corrections(session);
    EXPECT_TRUE(session.opening_corrections.empty());
    EXPECT_TRUE(vq::has_unsaved_changes(session));

    // Accepting emptied the list, so it is filled again for the other answer, which leaves an
    // empty project with no path.
    session.opening_corrections.push_back({"Meuble « A »", "largeur", "-5", "100"});
    vq::close_corrected_project(session);
    EXPECT_TRUE(session.opening_corrections.empty());
    EXPECT_TRUE(session.project.cabinets.empty());
    EXPECT_FALSE(session.project_path);
}

}  // namespace bilan_fixes_test
