/*
 * Computes the cutting plans on a worker thread and brings them back to the application state. A
 * spawned job copies the project data and goes through the runner to a worker; the frame's poll
 * takes the delivery, stores the plans or posts a notice, and ends the job. Runner and worker
 * signal each other through two atomic flags. Spawning and polling both begin by dropping what
 * belongs to a project opened before.
 */
#include "app/state/nesting_job.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <system_error>
#include <utility>

#include "app/state/app.h"
#include "format/number.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "nesting/nest_parts.h"
#include "nesting/search.h"

namespace vq {

// Held on the heap, so its address stays the same when ownership moves to `running_`; the thread
// keeps a raw pointer to it. The thread must be joined before this is destroyed, or std::thread
// ends the program.
struct NestingRunner::Worker {
    std::thread thread;
    std::uint64_t revision = 0;
    NestingSettings settings;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::optional<std::vector<NestingResult>> plans;  // written before `done`, read after it
};

NestingRunner::NestingRunner() = default;
NestingRunner::~NestingRunner() { stop(); }

bool NestingRunner::launch(NestingInputs inputs, std::uint64_t revision) {
    auto worker = std::make_unique<Worker>();
    worker->revision = revision;
    // Copied before `inputs` moves into the thread, so that the delivery can tell which settings
    // gave the plans.
    worker->settings = inputs.settings;
    Worker* w = worker.get();
    try {
        worker->thread = std::thread([w, inputs = std::move(inputs)] {
            // An exception leaving a thread's function would end the whole program.
            try {
                w->plans = nest_parts(inputs.rows, inputs.library.panels, inputs.settings,
                                      {wall_clock(), layout_cache(), nullptr, &w->stop});
            } catch (const std::exception&) {
                // Out of memory in the search: the job ends without plans.
                w->plans.reset();
            }
            // Set on the failure path too, otherwise poll() would wait for this worker for ever.
            // The release makes `plans` visible to whoever reads `done` with acquire.
            w->done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return false;
    }
    running_ = std::move(worker);
    return true;
}

// With revision 5 running, requests for 6 and then 7 stop 5 and leave 7 waiting: the later request
// overwrites the earlier one.
bool NestingRunner::request(NestingInputs inputs, std::uint64_t revision) {
    if (running_ == nullptr) {
        waiting_.reset();
        return launch(std::move(inputs), revision);
    }
    running_->stop.store(true, std::memory_order_relaxed);
    waiting_ = Waiting{std::move(inputs), revision};
    return true;
}

std::optional<NestingRunner::Delivery> NestingRunner::poll() {
    std::optional<Delivery> delivery;
    if (running_ != nullptr && running_->done.load(std::memory_order_acquire)) {
        running_->thread.join();
        // A worker that finished just before it was asked to stop is dropped as well: a newer
        // request has taken its place.
        if (!running_->stop.load(std::memory_order_relaxed))
            delivery = Delivery{running_->revision, std::move(running_->plans), std::move(running_->settings)};
        running_.reset();
    }
    // Reached in the same call that joined a superseded worker. `delivery` is still empty here,
    // since a request waits only behind a worker asked to stop.
    if (running_ == nullptr && waiting_) {
        Waiting next = std::move(*waiting_);
        waiting_.reset();
        if (!launch(std::move(next.inputs), next.revision)) delivery = Delivery{next.revision, std::nullopt, {}};
    }
    return delivery;
}

void NestingRunner::stop() {
    waiting_.reset();
    if (running_ == nullptr) return;
    running_->stop.store(true, std::memory_order_relaxed);
    running_->thread.join();
    running_.reset();
}

namespace nesting_job {

void notify_interrupted(App& app) {
    notify(app,
           std::string(translate("Le calcul des plans de coupe s'est interrompu : relancez-le ou baissez l'effort.",
                                 current_language())),
           NoticeKind::failure);
}

}  // namespace nesting_job

// std::unique merges neighbours only, hence the sort. Rows "Oak", "oak", "Oak" give 2.
std::size_t nesting_material_count(const std::vector<CutListRow>& rows) {
    std::vector<std::string_view> names;
    for (const CutListRow& row : rows) {
        if (!row.excluded) names.push_back(row.material);
    }
    if (names.size() < 2) return names.size();
    std::sort(names.begin(), names.end());
    return static_cast<std::size_t>(std::unique(names.begin(), names.end()) - names.begin());
}

void spawn_nesting_job(App& app, double now) {
    forget_former_project_plans(app);
    // Holds while the job is pending; once its delivery has cleared `nesting_job`, a call for the
    // same revision starts a new search.
    if (app.nesting_job && app.nesting_job->revision == app.edit_counter) return;
    NestingInputs inputs{app.cut_list_rows, app.project.library, app.project.nesting};
    const double limit = std::chrono::duration<double>(per_material_time_limit(inputs.settings.effort)).count();
    // Must be worked out before `inputs` is moved away. A limit of 4 s with 3 materials gives 12
    // s; an empty list counts as one material.
    const double estimate = limit * static_cast<double>(std::max<std::size_t>(nesting_material_count(inputs.rows), 1));
    if (!app.nesting_runner.request(std::move(inputs), app.edit_counter)) {
        app.nesting_job.reset();
        nesting_job::notify_interrupted(app);
        return;
    }
    app.nesting_job = NestingJob{app.edit_counter, now, estimate};
}

void forget_former_project_plans(App& app) {
    if (app.nesting_projects_opened == app.projects_opened) return;
    // Waits for the worker to end, so no plan of the former project can be delivered after the
    // fields below are cleared.
    app.nesting_runner.stop();
    app.nesting_job.reset();
    app.nesting_result.reset();
    app.nesting_result_revision = 0;
    app.plan_group = 0;
    app.plan_index = 0;
    app.cut_index = 0;
    app.nesting_projects_opened = app.projects_opened;
}

std::optional<double> poll_nesting_job(App& app) {
    forget_former_project_plans(app);
    if (!app.nesting_job) return std::nullopt;
    std::optional<NestingRunner::Delivery> delivery = app.nesting_runner.poll();
    if (!delivery) return 0.1;
    app.nesting_job.reset();
    if (delivery->plans) {
        app.nesting_result = std::move(*delivery->plans);
        app.nesting_result_revision = delivery->revision;
        app.nesting_result_settings = std::move(delivery->settings);
        app.plan_group = 0;
        app.plan_index = 0;
    } else {
        nesting_job::notify_interrupted(app);
    }
    return 0.0;
}

std::optional<NestingProgress> nesting_progress(const App& app, double now) {
    if (!app.nesting_job) return std::nullopt;
    const double elapsed = std::max(0.0, now - app.nesting_job->started_at);
    // With 30 s estimated, 15 s elapsed gives 0.5 and 45 s gives 0.99: the bar does not look full
    // while the job runs.
    const double ratio = app.nesting_job->estimated_seconds > 0 ? elapsed / app.nesting_job->estimated_seconds : 0.99;
    NestingProgress progress;
    progress.fraction = std::clamp(static_cast<float>(std::min(ratio, 0.99)), 0.0f, 1.0f);
    progress.text = translate_and_fill("Calcul des plans de coupe… {} s", {format_fixed(elapsed, 1)});
    return progress;
}

}  // namespace vq
