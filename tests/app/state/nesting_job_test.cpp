// The cutting plans computed in the background: one job per revision, a
// superseded job stopped and its result never shown, the threads bounded
// while a width is dragged, and every worker joined when the state goes.

#include "app/state/nesting_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../../core/thread_census.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/state/cutting_plan_views.h"
#include "examples/builtin_examples.h"
#include "format/language.h"
#include "materials/default_library.h"
#include "platform/test_environment.h"
#include "templates/cabinet_templates.h"

namespace vq {
namespace nesting_job_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// The threads of the process, less the helpers it keeps.
std::size_t thread_count() { return vq::test::threads_besides_helpers(); }

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Project kitchen(std::uint32_t effort) {
    Project project = new_project_document("Cuisine", MarketRegion::France);
    project.cabinets = {cabinet_from_template(CabinetTemplate::base_doors, 1, "Bas 60", 600, 720, 560, 100),
                        cabinet_from_template(CabinetTemplate::base_drawers, 2, "Tiroirs 40", 400, 720, 560, 100)};
    project.cabinets[1].placement.position = {600, 0, 0};
    project.nesting.effort = effort;
    return project;
}

class NestingJobs : public ::testing::Test {
protected:
    void SetUp() override { environment.set("LOCALAPPDATA", scratch.path().string()); }

    // Polls as the frame update does until the job is over (at most `limit` s).
    void wait_for_result(App& app, double limit) {
        const auto start = std::chrono::steady_clock::now();
        while (app.nesting_job && seconds_since(start) < limit) {
            poll_nesting_job(app);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(app.nesting_job) << "no result after " << limit << " s";
    }

    ScratchFolder scratch{"nesting_job"};
    ScopedEnvironment environment;
    LanguageOverride french{Language::French};
};

TEST_F(NestingJobs, OneJobPerRevisionAndTheResultKeepsItsRevision) {
    App app;
    replace_open_project(app, kitchen(1), std::nullopt, "");
    EXPECT_FALSE(poll_nesting_job(app).has_value());  // idle: nothing to do

    spawn_nesting_job(app, 0);
    ASSERT_TRUE(app.nesting_job);
    const std::uint64_t first = app.edit_counter;
    EXPECT_EQ(app.nesting_job->revision, first);
    spawn_nesting_job(app, 1);  // same revision: the same job
    EXPECT_EQ(app.nesting_job->started_at, 0);

    // A change while it runs: the next request supersedes it at once.
    app.project.cabinets[0].width = 500;
    ASSERT_TRUE(commit_edit(app));
    spawn_nesting_job(app, 2);
    EXPECT_EQ(app.nesting_job->revision, app.edit_counter);
    EXPECT_EQ(app.nesting_job->started_at, 2);

    app.plan_group = 3;
    app.plan_index = 5;
    app.cut_index = 7;
    wait_for_result(app, 30);
    ASSERT_TRUE(app.nesting_result);
    EXPECT_FALSE(app.nesting_result->empty());
    EXPECT_EQ(app.nesting_result_revision, app.edit_counter);
    EXPECT_NE(app.nesting_result_revision, first);  // the superseded result never came out
    EXPECT_EQ(app.plan_group, 0u);
    EXPECT_EQ(app.plan_index, 0u);
    EXPECT_EQ(app.cut_index, 7u);  // the sheet view clamps it

    // A result started before a change is stored with its own, now stale, revision.
    app.nesting_result.reset();
    spawn_nesting_job(app, 4);
    const std::uint64_t started = app.edit_counter;
    app.project.cabinets[1].width = 450;
    ASSERT_TRUE(commit_edit(app));
    wait_for_result(app, 30);
    EXPECT_EQ(app.nesting_result_revision, started);
    EXPECT_NE(app.nesting_result_revision, app.edit_counter);
    EXPECT_TRUE(app.notices.empty());
}

// Plans shown after the kerf or the trim changed are still the plans laid
// out before: their cuts follow the kerf and trim they were laid out with (a
// kerf wider than the gaps left between the parts made one cut release
// several of them), until they are computed again. A change of saw shows at
// once: any layout can be cut on either.
TEST_F(NestingJobs, TheShownPlansAreCutWithTheKerfAndTrimTheyWereLaidOutWithAndTheSawChosen) {
    App app;
    replace_open_project(app, kitchen(1), std::nullopt, "");
    spawn_nesting_job(app, 0);
    wait_for_result(app, 30);
    const auto cuts_shown = [&app] {
        app.plan_group = 0;
        app.plan_index = 0;
        const std::optional<SheetViewFrame> frame = sheet_view_frame(app);
        return frame ? frame->cuts : std::vector<SawCut>{};
    };
    const std::vector<SawCut> laid_out = cuts_shown();
    ASSERT_FALSE(laid_out.empty());
    const NestingResult before = app.nesting_result->front();

    NestingSettings& settings = app.project.nesting;
    const NestingSettings first = settings;
    settings.kerf += 2;
    settings.trim += 10;
    ASSERT_TRUE(commit_edit(app));
    EXPECT_EQ(cuts_shown(), laid_out);

    settings.scie = settings.scie == SawDirection::Verticale ? SawDirection::Horizontale : SawDirection::Verticale;
    ASSERT_TRUE(commit_edit(app));
    EXPECT_EQ(cuts_shown(), plan_sheet_cuts(before.sheets.front().layout, before.sheet_length, before.sheet_width,
                                            first.trim, first.kerf, settings.scie));
    EXPECT_NE(cuts_shown(), laid_out);

    spawn_nesting_job(app, 1);
    wait_for_result(app, 30);
    const NestingResult& plan = app.nesting_result->front();
    EXPECT_EQ(cuts_shown(), plan_sheet_cuts(plan.sheets.front().layout, plan.sheet_length, plan.sheet_width,
                                            settings.trim, settings.kerf, settings.scie));
}

TEST_F(NestingJobs, DraggingAWidthAtEffortFiveKeepsTheThreadsBoundedAndEndsCurrent) {
    const std::size_t baseline = thread_count();
    App app;
    // Seven materials: one nesting at effort 5 takes about half a second
    // here, some thirty frames of the drag.
    Project project = build_example_project(ExampleProject::KitchenInRoom);
    project.nesting.effort = 5;
    replace_open_project(app, std::move(project), std::nullopt, "");
    std::size_t most = thread_count();
    std::size_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    // Each frame of the drag changes the width, records the change, and the
    // cost views, shown, ask for plans of the new revision.
    while (seconds_since(start) < 5) {
        app.project.cabinets[0].width = 600 + static_cast<double>(frames % 200);
        commit_edit(app);
        poll_nesting_job(app);
        spawn_nesting_job(app, seconds_since(start));
        most = std::max(most, thread_count());
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ASSERT_GT(frames, 50u);
    // The last job runs to its end: at most 8 s per material.
    wait_for_result(app, 60);
    most = std::max(most, thread_count());
    EXPECT_LE(most, baseline + 2);
    ASSERT_TRUE(app.nesting_result);
    EXPECT_EQ(app.nesting_result_revision, app.edit_counter);
}

TEST_F(NestingJobs, AnotherOpenProjectDropsThePlansAndTheJob) {
    const std::size_t baseline = thread_count();
    App app;
    replace_open_project(app, kitchen(1), std::nullopt, "");
    spawn_nesting_job(app, 0);
    wait_for_result(app, 30);
    ASSERT_TRUE(app.nesting_result);
    spawn_nesting_job(app, 1);  // asked again, maybe still running when the project goes
    replace_open_project(app, kitchen(5), std::nullopt, "");
    poll_nesting_job(app);
    EXPECT_FALSE(app.nesting_result);
    EXPECT_FALSE(app.nesting_job);
    EXPECT_EQ(vq::test::threads_besides_helpers_down_to(baseline), baseline);
    // The new project's plans come as for any project.
    spawn_nesting_job(app, 2);
    wait_for_result(app, 60);
    EXPECT_EQ(app.nesting_result_revision, app.edit_counter);
}

TEST_F(NestingJobs, EveryWorkerIsJoinedWhenTheStateGoes) {
    const std::size_t baseline = thread_count();
    const auto start = std::chrono::steady_clock::now();
    {
        App app;
        // Seven materials at effort 5, seconds of work: the job still runs
        // when the state goes, even when this thread waits for a core (two
        // cabinets can be nested before it gets one back).
        Project project = build_example_project(ExampleProject::KitchenInRoom);
        project.nesting.effort = 5;
        replace_open_project(app, std::move(project), std::nullopt, "");
        spawn_nesting_job(app, 0);
        EXPECT_EQ(thread_count(), baseline + 1);
    }
    EXPECT_EQ(vq::test::threads_besides_helpers_down_to(baseline), baseline);
    EXPECT_LT(seconds_since(start), 4.0);  // stopped, not run to its 16 s limit
}

TEST(NestingJobEstimate, MaterialsCountedByExactNameOfTheNestedRows) {
    const auto rows = [](std::vector<std::pair<std::string, bool>> materials) {
        std::vector<CutListRow> out;
        for (auto& [name, excluded] : materials) {
            CutListRow row;
            row.material = name;
            row.excluded = excluded;
            row.quantity = 0;  // the quantity plays no part
            out.push_back(row);
        }
        return out;
    };
    struct Case {
        std::vector<std::pair<std::string, bool>> materials;
        std::size_t count;
    };
    const std::vector<Case> cases{
        {{}, 0},
        {{{"Chêne", false}}, 1},
        {{{"Chêne", false}, {"Chêne", false}}, 1},
        {{{"Chêne", false}, {"chêne", false}}, 2},
        {{{"Chêne", false}, {"Verre", true}}, 1},
        {{{"B", false}, {"A", false}, {"B", false}}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(nesting_material_count(rows(c.materials)), c.count);
}

TEST_F(NestingJobs, EstimateAndProgressText) {
    App app;
    replace_open_project(app, new_project_document("Vide", MarketRegion::France), std::nullopt, "");
    struct Case {
        std::uint32_t effort;
        double estimate;
    };
    for (const Case& c : std::vector<Case>{{0, 0.2}, {3, 1.0}, {6, 8.0}}) {
        app.project.nesting.effort = c.effort;
        commit_edit(app);
        spawn_nesting_job(app, 100);
        ASSERT_TRUE(app.nesting_job);
        // No nestable row: one material all the same.
        EXPECT_DOUBLE_EQ(app.nesting_job->estimated_seconds, c.estimate) << c.effort;
    }
    app.nesting_job->estimated_seconds = 1;
    const auto half = nesting_progress(app, 100.5);
    ASSERT_TRUE(half);
    EXPECT_FLOAT_EQ(half->fraction, 0.5f);
    EXPECT_EQ(half->text, "Calcul des plans de coupe… 0,5 s");
    const auto late = nesting_progress(app, 112.34);
    EXPECT_FLOAT_EQ(late->fraction, 0.99f);
    EXPECT_EQ(late->text, "Calcul des plans de coupe… 12,3 s");
    wait_for_result(app, 30);
    EXPECT_FALSE(nesting_progress(app, 120).has_value());
}

}  // namespace nesting_job_test
}  // namespace vq
