#pragma once
// The undo history of the open project: whole-project snapshots, each with
// the text that names the change in the interface language.
//
// The window, the assistants and the extensions all change the project in
// place and then record it here (once per frame, or after each command), so
// they share one history. A change made within the merge window of the
// previous one joins the top step, so that a drag or a typed number is one
// step; a command that wants a step of its own breaks the merge first.
// Snapshots are copies of the project that share its texture images and
// decor meshes, which are never changed in place: two hundred steps of a
// textured project hold its images once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/project.h"

namespace vq {

struct HistoryStep {
    Project project;    // the project as it was before the change
    std::string label;  // names the change, already translated
};

// Seconds of a monotonic clock.
using HistoryClock = std::function<double()>;

inline constexpr double history_merge_window = 0.7;  // s
inline constexpr std::size_t history_max_steps = 200;
// How far back `break_merge` moves the time of the last change.
inline constexpr double history_merge_break = 10.0;  // s

class History {
public:
    // A history whose last recorded state is `initial`, with the clock of the
    // program (monotonic seconds) unless another is given.
    explicit History(Project initial = {}, HistoryClock clock = {}, double merge_window = history_merge_window,
                     std::size_t max_steps = history_max_steps);

    // Records the project when it differs from the last recorded state
    // (`eq_project`, the session's one test of "the same project"):
    // labelled with the pending label (then cleared) or with the label
    // derived from the change; merged into the top step (which keeps its
    // snapshot and takes the new label) when the previous change lies within
    // the merge window, else pushed as a new step, the oldest dropped beyond
    // the maximum. The redo steps are cleared, the time of the last change
    // becomes now and a copy of the project the last recorded state.
    // Whether a step was recorded.
    bool record(const Project& project);

    // The next recorded change becomes a step of its own.
    void break_merge();
    // A change still in progress (a drag held still): the next recorded
    // change joins the top step, however long the pause.
    void hold_merge();

    // Moves the top undo step to the redo stack (the current project goes
    // there with the step's label), restores its snapshot into `project` and
    // makes it the last recorded state; the next change is a step of its own.
    // False, with nothing changed, when there is nothing to undo.
    bool undo(Project& project);
    // The same with the two stacks exchanged.
    bool redo(Project& project);

    // The project, changed after its recording by work that belongs to the
    // same step (regenerated items), becomes the last recorded state.
    void replace_current(const Project& project);

    // The last recorded state before the last recording, while that recording
    // can be taken back (nothing but `replace_current` came after it).
    const Project* before_last_recording() const;
    // Takes the last recording back, as if it had not been made: the step it
    // pushed goes (or the top step gets its label back), the oldest steps it
    // dropped and the redo steps it cleared come back, and the state before
    // it is again the last recorded one and becomes `project`; the next
    // change is a step of its own. A command refused after its change was
    // recorded so leaves the history as it found it. False, with nothing
    // changed, when `before_last_recording` has none.
    bool take_back(Project& project);

    // Where the top of the undo stack stands, counted from the first step
    // the history ever held: unlike the number of steps, it does not move
    // when a full history drops its oldest step to make room for a new one.
    std::uint64_t undo_mark() const { return dropped_ + undo_.size(); }

    // While an extension's command runs, its first step (the one at `mark`,
    // an `undo_mark` taken as it starts) and the steps below it are held: a
    // full history drops the command's later steps, just above that one,
    // rather than its oldest, so that the command ends as one step over the
    // user's. Held until released with none.
    void hold_steps_to(std::optional<std::uint64_t> mark) { held_mark_ = mark; }

    // An extension's rollback: the undo steps above `mark` (an `undo_mark`
    // taken earlier) are dropped, the redo stack emptied and the project, as
    // restored by the caller, becomes the last recorded state.
    void roll_back(std::uint64_t mark, const Project& project);

    const Project& current() const { return current_; }
    // Changes whenever the last recorded state does (a recording, an undo or
    // a redo, a replacement, a rollback) and differs from every other
    // history's: what is kept for a revision holds while it is unchanged.
    std::uint64_t revision() const { return revision_; }
    const std::vector<HistoryStep>& undo_steps() const { return undo_; }
    const std::vector<HistoryStep>& redo_steps() const { return redo_; }
    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    // The labels of the steps the next undo and redo restore; none when empty.
    std::optional<std::string> undo_label() const;
    std::optional<std::string> redo_label() const;

    double last_change() const { return last_change_; }
    void set_clock(HistoryClock clock);
    const HistoryClock& clock() const { return clock_; }
    double now() const { return clock_(); }

    // Names the next recorded change in place of the derived label.
    std::optional<std::string> pending_label;

private:
    // What the last recording replaced, kept until the history moves on.
    struct Recording {
        std::optional<Project> before;     // the last recorded state, when it merged into the top step
        std::string top_label;             // the top step's label, when it merged
        std::vector<HistoryStep> dropped;  // the steps it dropped beyond the maximum
        std::size_t dropped_at = 0;        // where they stood (0: the oldest)
        std::vector<HistoryStep> redo;     // the redo steps it cleared
    };

    // Drops the steps beyond the maximum, the oldest or the ones above a
    // held step, into `taken` when given.
    void drop_oldest(Recording* taken = nullptr);

    Project current_;
    std::uint64_t revision_;
    std::vector<HistoryStep> undo_;
    std::vector<HistoryStep> redo_;
    HistoryClock clock_;
    double merge_window_;
    std::size_t max_steps_;
    double last_change_;
    std::uint64_t dropped_ = 0;  // oldest steps dropped beyond the maximum
    std::optional<std::uint64_t> held_mark_;
    std::optional<Recording> last_recording_;
};

}  // namespace vq
