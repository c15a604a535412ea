#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/session/project_files.h"
#include "app/session/session_fixture.h"
#include "bilan/design_report.h"
#include "format/language.h"
#include "nesting/cut_list.h"
#include "model/currency_symbol.h"
#include "room/project_build.h"
#include "room/decor_objects.h"

namespace session_test {

using vq::test::SessionTest;

class ScriptedSession : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        vq::load_example(session, 2);  // the kitchen in its room, with decor
    }
};

// One edit of the script: what it changes and the label it should get.
struct Edit {
    std::function<void(vq::Project&)> change;
    std::function<std::string(const vq::Project&)> label;
};

std::vector<Edit> script() {
    const auto name = [](std::size_t i) { return [i](const vq::Project& p) { return p.cabinets[i].name; }; };
    return {
        {[](vq::Project& p) { p.cabinets[0].placement.position.x += 1; },
         [=](const vq::Project& p) { return "déplacer " + name(0)(p); }},
        {[](vq::Project& p) { p.cabinets[1].placement.rotation_y_deg += 1; },
         [=](const vq::Project& p) { return "pivoter " + name(1)(p); }},
        {[](vq::Project& p) { p.cabinets[2].name += "+"; },
         [=](const vq::Project& p) { return "renommer " + name(2)(p); }},
        {[](vq::Project& p) { p.cabinets[3].height += 1; },
         [=](const vq::Project& p) { return "redimensionner " + name(3)(p); }},
        {[](vq::Project& p) { p.cabinets[4].front_recess += 0.5; },
         [=](const vq::Project& p) { return "modifier " + name(4)(p); }},
        {[](vq::Project& p) { p.room->height += 1; }, [](const vq::Project&) { return "modifier la pièce"; }},
        {[](vq::Project& p) { p.library.edge_trim += 0.01; },
         [](const vq::Project&) { return "modifier les matériaux"; }},
        {[](vq::Project& p) { p.info.notes += "."; }, [](const vq::Project&) { return "modifier le projet"; }},
    };
}

TEST_F(ScriptedSession, TwoHundredFiftyEditsOneSecondApart) {
    ASSERT_TRUE(session.project.room);
    ASSERT_GE(session.project.cabinets.size(), 5u);
    ASSERT_FALSE(session.project.decor_models.empty());
    const std::vector<Edit> edits = script();
    std::vector<vq::Project> states{session.project};
    std::vector<std::string> labels;
    for (int i = 0; i < 250; ++i) {
        wait(1);
        const Edit& edit = edits[i % edits.size()];
        edit.change(session.project);
        ASSERT_TRUE(vq::commit_edit(session)) << i;
        labels.push_back(edit.label(session.project));
        states.push_back(session.project);
    }
    const vq::History& history = session.history;
    ASSERT_EQ(history.undo_steps().size(), 200u);
    for (std::size_t k = 0; k < 200; ++k) {
        EXPECT_EQ(history.undo_steps()[k].label, labels[50 + k]) << k;
        EXPECT_TRUE(vq::eq_project(history.undo_steps()[k].project, states[50 + k])) << k;
        // Snapshots share the decor meshes of the project rather than copying them.
        EXPECT_EQ(history.undo_steps()[k].project.decor_models[0].mesh, session.project.decor_models[0].mesh);
    }

    // Undo all the way and redo all the way, each state as it was.
    const std::uint64_t revision = session.edit_counter;
    for (std::size_t k = 250; k > 50; --k) {
        ASSERT_TRUE(vq::undo_edit(session));
        EXPECT_TRUE(vq::eq_project(session.project, states[k - 1])) << k;
    }
    EXPECT_FALSE(vq::undo_edit(session));
    EXPECT_EQ(session.edit_counter, revision + 200);
    for (std::size_t k = 51; k <= 250; ++k) {
        ASSERT_TRUE(vq::redo_edit(session));
        EXPECT_TRUE(vq::eq_project(session.project, states[k])) << k;
    }
    EXPECT_FALSE(vq::redo_edit(session));
}

TEST_F(ScriptedSession, UndoingADecorRemovalBringsBackTheSameMesh) {
    const vq::DecorModel model = session.project.decor_models[0];
    const std::size_t models = session.project.decor_models.size();
    for (const vq::DecorObject& object : std::vector(session.project.decor)) {
        if (object.model == model.id) vq::remove_decor_object(session.project, object.id);
    }
    wait(1);
    ASSERT_TRUE(vq::commit_edit(session));
    ASSERT_EQ(session.project.decor_models.size(), models - 1);
    ASSERT_TRUE(vq::undo_edit(session));
    ASSERT_EQ(session.project.decor_models.size(), models);
    EXPECT_EQ(session.project.decor_models[0].mesh.get(), model.mesh.get());
}

TEST_F(ScriptedSession, CommitKeepsTheDerivedDataInStep) {
    const std::uint64_t revision = session.edit_counter;
    EXPECT_FALSE(vq::commit_edit(session));  // nothing changed
    EXPECT_EQ(session.edit_counter, revision);

    session.project.library.pricing.currency = vq::Currency::Chf;
    wait(1);
    ASSERT_TRUE(vq::commit_edit(session));
    EXPECT_EQ(session.edit_counter, revision + 1);
    EXPECT_EQ(vq::display_currency(), vq::Currency::Chf);
    vq::set_display_currency(vq::Currency::Eur);

    // A hob lifted off the worktop is seated back by the refresh, whose build
    // is the one kept: the project as the refresh left it.
    const auto hob = std::find_if(session.project.appliances.begin(), session.project.appliances.end(),
                                  [](const vq::Appliance& a) { return a.kind == vq::ApplianceKind::Hob; });
    ASSERT_NE(hob, session.project.appliances.end());
    const double seated = hob->position.y;
    hob->position.y += 30;
    wait(1);
    EXPECT_FALSE(vq::commit_edit(session));  // put back as it was: no step to undo
    EXPECT_EQ(hob->position.y, seated);
    EXPECT_EQ(session.builds, vq::build_item_parts(session.project));

    const std::size_t rows = session.cut_list_rows.size();
    session.project.cabinets.erase(session.project.cabinets.begin());
    wait(1);
    ASSERT_TRUE(vq::commit_edit(session));
    EXPECT_LT(session.cut_list_rows.size(), rows);
    ASSERT_GE(session.builds.size(), session.project.cabinets.size());
    for (std::size_t i = 0; i < session.project.cabinets.size(); ++i) {
        EXPECT_EQ(session.builds[i].cabinet_id, session.project.cabinets[i].id);
    }
}

TEST_F(ScriptedSession, ACallInAnotherLanguageHasItsOwnDerivedDataAndTheWindowKeepsItsOwnInStep) {
    const auto figures = [](std::vector<vq::CutListRow> rows) {
        for (vq::CutListRow& row : rows) row.name = row.cabinet = "";
        return rows;
    };
    const std::vector<vq::CutListRow> french = session.cut_list_rows;
    {
        const vq::CallLanguageScope same_language(session);
        EXPECT_FALSE(session.set_aside_derived);
        EXPECT_EQ(session.cut_list_rows, french);
    }
    {
        const vq::LanguageOverride english_call(vq::Language::English);
        const vq::CallLanguageScope call(session);
        EXPECT_EQ(session.builds, vq::build_item_parts(session.project));
        EXPECT_EQ(figures(session.cut_list_rows), figures(french));
        EXPECT_NE(session.cut_list_rows, french);

        // An edit within the call: the call reads the edited project in English.
        session.project.cabinets.erase(session.project.cabinets.begin());
        wait(1);
        ASSERT_TRUE(vq::commit_edit(session));
        EXPECT_EQ(session.builds, vq::build_item_parts(session.project));
        EXPECT_EQ(session.cut_list_rows, vq::cut_list_of_builds(session.builds));
        {
            const vq::CallLanguageScope within(session);
            EXPECT_EQ(session.builds, vq::build_item_parts(session.project));
        }
        EXPECT_TRUE(session.set_aside_derived);
    }
    // The window's own, in French, as the edit left the project.
    EXPECT_FALSE(session.set_aside_derived);
    EXPECT_EQ(session.builds, vq::build_item_parts(session.project));
    EXPECT_EQ(session.cut_list_rows, vq::cut_list_of_builds(session.builds));
    EXPECT_EQ(session.findings, vq::collect_bilan_findings(session.project, session.builds));
    EXPECT_LT(session.cut_list_rows.size(), french.size());
}

// An assistant asks in its own language call after call: the next call in
// that language takes the last one's derived data again, until a refresh.
TEST_F(ScriptedSession, CallsInOneLanguageTakeTheirDerivedDataAgainUntilTheNextRefresh) {
    const vq::LanguageOverride english(vq::Language::English);
    const std::uint64_t before = session.call_derivations;
    for (int call_number = 0; call_number < 3; ++call_number) {
        const vq::CallLanguageScope call(session);
        EXPECT_EQ(session.builds, vq::build_item_parts(session.project));
    }
    EXPECT_EQ(session.call_derivations, before + 1);
    {
        const vq::LanguageOverride german(vq::Language::German);
        const vq::CallLanguageScope call(session);
        EXPECT_EQ(session.cut_list_rows, vq::cut_list_of_builds(vq::build_item_parts(session.project)));
    }
    {
        const vq::CallLanguageScope call(session);
        EXPECT_EQ(session.cut_list_rows, vq::cut_list_of_builds(vq::build_item_parts(session.project)));
    }
    EXPECT_EQ(session.call_derivations, before + 3);
    // The window's edit refreshes its own: the next call reads the edited project.
    session.project.cabinets.erase(session.project.cabinets.begin());
    wait(1);
    ASSERT_TRUE(vq::commit_edit(session));
    {
        const vq::CallLanguageScope call(session);
        EXPECT_EQ(session.builds, vq::build_item_parts(session.project));
        EXPECT_EQ(vq::design_findings(session), vq::collect_bilan_findings(session.project, session.builds));
    }
    EXPECT_EQ(session.call_derivations, before + 4);
}

// An edit and its undo by a call in another language answer with a few
// fields: the call's report is made only once the call reads it, as it would
// have been made with its builds, and a later call in that language takes it
// again. The call's builds rebuild only the edited cabinet.
TEST_F(ScriptedSession, ACallInAnotherLanguageMakesItsReportOnlyWhenItReadsIt) {
    const std::vector<vq::BilanFinding> window_findings = session.findings;
    const vq::LanguageOverride english(vq::Language::English);
    const std::uint64_t reports = session.call_reports;
    {
        const vq::CallLanguageScope call(session);
        const std::uint64_t built = session.call_build_memo.cabinets_built;
        session.project.cabinets[0].width += 10;
        wait(1);
        ASSERT_TRUE(vq::commit_edit(session));
        EXPECT_EQ(session.call_build_memo.cabinets_built, built + 1);
        ASSERT_TRUE(vq::undo_edit(session));
        EXPECT_EQ(session.call_reports, reports);
        EXPECT_EQ(session.builds, vq::build_item_parts(session.project));
        const std::vector<vq::BilanFinding> expected = vq::collect_bilan_findings(session.project, session.builds);
        ASSERT_FALSE(expected.empty());
        EXPECT_NE(expected, window_findings);
        EXPECT_EQ(vq::design_findings(session), expected);
        EXPECT_EQ(vq::design_findings(session), expected);
        EXPECT_EQ(session.call_reports, reports + 1);
    }
    EXPECT_EQ(session.findings, window_findings);
    {
        const vq::CallLanguageScope call(session);
        EXPECT_EQ(vq::design_findings(session), vq::collect_bilan_findings(session.project, session.builds));
    }
    EXPECT_EQ(session.call_reports, reports + 1);
    // The window's own are made with its refresh, whatever a call left.
    session.project.cabinets[0].width += 10;
    wait(1);
    const vq::LanguageOverride french(vq::Language::French);
    ASSERT_TRUE(vq::commit_edit(session));
    EXPECT_EQ(vq::design_findings(session), vq::collect_bilan_findings(session.project, session.builds));
    EXPECT_EQ(session.call_reports, reports + 1);
}

// The window's title and menu bar ask for the unsaved mark several times a
// frame, after the frame's recording: the recorded state is compared with the
// saved copy only after either changed, and the answer is the comparison's.
TEST_F(ScriptedSession, TheUnsavedMarkOfAFrameComparesAgainOnlyAfterAChange) {
    const auto frame = [&] {
        vq::commit_edit(session);
        const bool title = vq::recorded_unsaved_changes(session);
        EXPECT_EQ(vq::recorded_unsaved_changes(session), title);
        EXPECT_EQ(title, vq::has_unsaved_changes(session));
        return title;
    };
    EXPECT_FALSE(frame());
    const std::uint64_t made = session.saved_comparison.made;
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(frame());
    EXPECT_EQ(session.saved_comparison.made, made);

    // An edit in place, as a field of the window makes it: the next frame records it.
    session.project.cabinets[0].width += 10;
    wait(1);
    EXPECT_TRUE(frame());
    EXPECT_TRUE(frame());
    EXPECT_EQ(session.saved_comparison.made, made + 1);
    // Undone back to the saved state, redone, saved.
    ASSERT_TRUE(vq::undo_edit(session));
    EXPECT_FALSE(frame());
    ASSERT_TRUE(vq::redo_edit(session));
    EXPECT_TRUE(frame());
    vq::keep_as_saved(session);
    EXPECT_FALSE(frame());
    session.modified = true;
    EXPECT_TRUE(frame());
    session.modified = false;
    // An extension's command rolled back to the project as it was before it.
    const std::size_t depth = session.history.undo_steps().size();
    session.project.cabinets[1].name += " bis";
    wait(1);
    EXPECT_TRUE(frame());
    session.project = session.history.undo_steps().back().project;
    session.history.roll_back(depth, session.project);
    EXPECT_FALSE(frame());
    // Another project, with its own history.
    session.project.cabinets[1].name += " ter";
    wait(1);
    EXPECT_TRUE(frame());
    vq::load_example(session, 2);
    EXPECT_FALSE(frame());
    EXPECT_EQ(session.saved_comparison.made, made + 8);
}

TEST_F(ScriptedSession, RefreshStepsOfOtherSubsystemsRunInTheirPlace) {
    std::vector<std::string> order;
    vq::add_refresh_step(session, {"after_builds", [&](vq::Session&) {
                                       order.push_back("after_builds");
                                       return false;
                                   }},
                         "row_accessories");
    vq::add_refresh_step(session, {"last", [&](vq::Session&) {
                                       order.push_back("last");
                                       return false;
                                   }});
    ASSERT_EQ(session.refresh_steps.size(), vq::standard_refresh_steps().size() + 2);
    EXPECT_EQ(session.refresh_steps[5].name, "after_builds");
    EXPECT_EQ(session.refresh_steps.back().name, "last");
    vq::refresh_after_edit(session);
    EXPECT_EQ(order, (std::vector<std::string>{"after_builds", "last"}));
}

TEST_F(ScriptedSession, AStepThatChangesTheProjectJoinsTheRecordedStep) {
    // A step of the refresh regenerates something: the change belongs to the
    // user's step, not to a step of its own, and leaves nothing to record.
    vq::add_refresh_step(session, {"regenerates", [](vq::Session& s) {
                                       if (s.project.info.reference == "A") {
                                           s.project.info.reference = "A (régénéré)";
                                           return true;
                                       }
                                       return false;
                                   }});
    const std::size_t steps = session.history.undo_steps().size();
    session.project.info.reference = "A";
    wait(1);
    ASSERT_TRUE(vq::commit_edit(session));
    EXPECT_EQ(session.project.info.reference, "A (régénéré)");
    EXPECT_EQ(session.history.undo_steps().size(), steps + 1);
    wait(1);
    EXPECT_FALSE(vq::commit_edit(session));
}

// A change that the refresh takes back (a generated part deleted by hand is
// made again) leaves nothing to undo, and the steps to redo stay.
TEST_F(ScriptedSession, AChangeTheRefreshTakesBackLeavesTheStepsToRedo) {
    vq::add_refresh_step(session, {"makes_again", [](vq::Session& s) {
                                       if (s.project.info.reference != "généré") return false;
                                       s.project.info.reference.clear();
                                       return true;
                                   }});
    session.project.info.reference = "A";
    wait(1);
    ASSERT_TRUE(vq::commit_edit(session));
    ASSERT_TRUE(vq::undo_edit(session));
    const std::size_t steps = session.history.undo_steps().size();
    const std::optional<std::string> redo = session.history.redo_label();
    ASSERT_TRUE(redo);
    session.project.info.reference = "généré";
    wait(1);
    EXPECT_FALSE(vq::commit_edit(session));
    EXPECT_EQ(session.project.info.reference, "");
    EXPECT_EQ(session.history.undo_steps().size(), steps);
    EXPECT_EQ(session.history.redo_label(), redo);
    ASSERT_TRUE(vq::redo_edit(session));
    EXPECT_EQ(session.project.info.reference, "A");
}

}  // namespace session_test
