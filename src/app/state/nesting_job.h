#pragma once
// The cutting plans of the open project computed off the interface thread.
// A worker thread nests private copies of the cut list, the materials
// library and the nesting settings; the frame update polls for its result
// once per frame and keeps it with the project revision it was started at,
// so that the views can tell a current result from a stale one.
//
// Callers may ask for a job every frame: one for the current revision is
// never started twice. At most one worker runs and one request waits: a
// request for a newer revision asks the running worker to stop (its search
// ends at its next check and its result is thrown away) and takes the place
// of any request still waiting. Workers are joined, never left running: the
// runner stops and joins its worker when it is destroyed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/material_library.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"
#include "nesting/cut_list.h"

namespace vq {

struct App;

// What a worker owns outright: the interface goes on editing meanwhile.
struct NestingInputs {
    std::vector<CutListRow> rows;
    MaterialLibrary library;
    NestingSettings settings;
};

// The job the application listens to.
struct NestingJob {
    std::uint64_t revision = 0;    // the project revision when it was asked for
    double started_at = 0;         // monotonic seconds
    double estimated_seconds = 0;  // for the progress bar only
};

class NestingRunner {
public:
    // A finished computation: its plans, or none when the worker failed,
    // and the settings they were computed with.
    struct Delivery {
        std::uint64_t revision = 0;
        std::optional<std::vector<NestingResult>> plans;
        NestingSettings settings;
    };

    NestingRunner();
    ~NestingRunner();
    NestingRunner(const NestingRunner&) = delete;
    NestingRunner& operator=(const NestingRunner&) = delete;

    // Asks for the plans of `inputs`. The running worker, if any, is asked to
    // stop and this request waits for it; otherwise a worker starts at once.
    // False when no thread could be started (nothing is then pending).
    bool request(NestingInputs inputs, std::uint64_t revision);

    // Never waits: joins a worker that has finished and starts the waiting
    // request. The result of the latest request when it has arrived; results
    // of superseded requests never come out.
    std::optional<Delivery> poll();

    // A worker runs or a request waits.
    bool busy() const { return running_ != nullptr || waiting_.has_value(); }

    // Asks the worker to stop, joins it and drops the waiting request.
    void stop();

private:
    struct Worker;
    bool launch(NestingInputs inputs, std::uint64_t revision);

    std::unique_ptr<Worker> running_;
    struct Waiting {
        NestingInputs inputs;
        std::uint64_t revision = 0;
    };
    std::optional<Waiting> waiting_;
};

// The sheet materials a job nests: the distinct names (bytes compared, case
// included) of the rows that are not excluded, whatever their quantity; with
// fewer than two such rows, their number.
std::size_t nesting_material_count(const std::vector<CutListRow>& rows);

// Starts a job for the open project unless one for the current revision
// runs. `now` is monotonic seconds. Interface thread only.
void spawn_nesting_job(App& app, double now);

// Drops the job and the plans of the project open before, when another was
// made the open one (its worker stopped). The views of the plans call it
// too: a project opened by a menu earlier in the frame shows none of them.
// The views of the new project start at its first plan, no cut started.
void forget_former_project_plans(App& app);

// The frame update's hand-over, before any panel is drawn. When another
// project was made the open one, the job and the plans of the previous one
// are dropped (its worker stopped). A result that arrived is stored with the revision its job started at, and the shown
// material and sheet go back to the first; a worker that failed leaves the
// previous result and posts a notice. Gives when the window should draw
// again: at once after a change, in 0.1 s while a job runs, none when idle.
std::optional<double> poll_nesting_job(App& app);

// The progress bar of the running job: its filling (at most 0.99) and its
// text "Calcul des plans de coupe… {} s". None when no job runs.
struct NestingProgress {
    float fraction = 0;
    std::string text;
};
std::optional<NestingProgress> nesting_progress(const App& app, double now);

}  // namespace vq
