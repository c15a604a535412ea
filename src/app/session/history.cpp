/*
 * Keeps the last recorded project beside two stacks of snapshots, the top of each being its back
 * element. Recording moves the old state onto the undo stack, or into a side record when the
 * change merges, and that side record is what lets the newest recording be reversed exactly. Undo
 * and redo pass whole projects between the stacks and discard the side record, whose saved
 * positions would no longer match. Merging depends only on the time of the last change, which the
 * merge calls shift. Each change of the recorded state takes a new revision.
 */
#include "app/session/history.h"

#include <atomic>
#include <iterator>
#include <utility>

#include "app/session/change_label.h"
#include "platform/clock.h"

namespace vq {

namespace history_detail {

// Revisions are numbered across all histories, so that a new history never
// takes the revision of the one it replaces.
std::uint64_t next_revision() {
    // The increment comes first, so the first revision is 1 and a history does not start at 0.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace history_detail

// The time of the last change is read through the clock member, so that member must stay declared
// before it in the class.
History::History(Project initial, HistoryClock clock, double merge_window, std::size_t max_steps)
    : current_(std::move(initial)),
      revision_(history_detail::next_revision()),
      clock_(clock ? std::move(clock) : HistoryClock(monotonic_seconds)),
      merge_window_(merge_window),
      max_steps_(max_steps),
      last_change_(clock_() - history_merge_break) {}

// Readings of two clocks cannot be compared, so the last change is placed afresh on the new one,
// outside the default merge window.
void History::set_clock(HistoryClock clock) {
    clock_ = clock ? std::move(clock) : HistoryClock(monotonic_seconds);
    last_change_ = clock_() - history_merge_break;
}

bool History::record(const Project& project) {
    if (eq_project(project, current_)) return false;
    // The label is derived while the old state is still in place, as both branches below move it
    // away. A pending label outlives a call that finds no difference.
    std::string label = pending_label ? std::move(*pending_label) : change_label(current_, project);
    pending_label.reset();
    const double now = clock_();
    Recording& taken = last_recording_.emplace();
    taken.redo = std::move(redo_);
    redo_.clear();
    // With a window of 0.7 s, changes at 5.0, 5.5 and 6.0 s form one step, since each recording
    // restarts the window. With an empty stack there is no step to join, even after a hold.
    if (now - last_change_ < merge_window_ && !undo_.empty()) {
        taken.top_label = std::exchange(undo_.back().label, std::move(label));
        taken.before = std::move(current_);
    } else {
        undo_.push_back({std::move(current_), std::move(label)});
        drop_oldest(&taken);
    }
    last_change_ = now;
    current_ = project;
    revision_ = history_detail::next_revision();
    return true;
}

// The pointer leads into the history's own storage, so use it before the next change to the
// history.
const Project* History::before_last_recording() const {
    if (!last_recording_) return nullptr;
    if (last_recording_->before) return &*last_recording_->before;
    return undo_.empty() ? nullptr : &undo_.back().project;
}

bool History::take_back(Project& project) {
    if (before_last_recording() == nullptr) return false;
    Recording taken = std::move(*last_recording_);
    last_recording_.reset();
    if (taken.before) {
        undo_.back().label = std::move(taken.top_label);
        current_ = std::move(*taken.before);
    } else {
        current_ = std::move(undo_.back().project);
        undo_.pop_back();
        // With a maximum of 200, a 201st step drops one and raises the count from 0 to 1; taking
        // it back leaves 199, reinserts the dropped step at the bottom and returns the count to 0.
        if (taken.dropped_at == 0) dropped_ -= taken.dropped.size();
        undo_.insert(undo_.begin() + static_cast<long>(taken.dropped_at),
                     std::make_move_iterator(taken.dropped.begin()), std::make_move_iterator(taken.dropped.end()));
    }
    redo_ = std::move(taken.redo);
    project = current_;
    revision_ = history_detail::next_revision();
    break_merge();
    return true;
}

void History::break_merge() { last_change_ = clock_() - history_merge_break; }

void History::hold_merge() { last_change_ = clock_(); }

namespace history_detail {

// Moves the top step of `from` into the project, the project onto `to`.
bool swap_top(std::vector<HistoryStep>& from, std::vector<HistoryStep>& to, Project& project, Project& current) {
    if (from.empty()) return false;
    HistoryStep step = std::move(from.back());
    from.pop_back();
    // The caller's project is what gets stored, not the recorded state, so edits not yet recorded
    // travel with it.
    to.push_back({std::move(project), step.label});
    project = std::move(step.project);
    current = project;
    return true;
}

}  // namespace history_detail

bool History::undo(Project& project) {
    if (!history_detail::swap_top(undo_, redo_, project, current_)) return false;
    last_recording_.reset();
    revision_ = history_detail::next_revision();
    break_merge();
    return true;
}

bool History::redo(Project& project) {
    if (!history_detail::swap_top(redo_, undo_, project, current_)) return false;
    last_recording_.reset();
    revision_ = history_detail::next_revision();
    drop_oldest();
    break_merge();
    return true;
}

// Stacks, merge time and the side record are left alone, so the last recording can still be taken
// back.
void History::replace_current(const Project& project) {
    current_ = project;
    revision_ = history_detail::next_revision();
}

void History::drop_oldest(Recording* taken) {
    if (undo_.size() <= max_steps_) return;
    const std::size_t beyond = undo_.size() - max_steps_;
    // Above a held step, when there are steps between it and the top: the
    // top is the step just pushed, which a take-back removes again.
    std::size_t first = 0;
    if (held_mark_ && *held_mark_ >= dropped_) {
        const std::uint64_t above_held = *held_mark_ - dropped_ + 1;
        // With a maximum of 200, nothing dropped and a held mark of 5, a 201st step erases index 6
        // and keeps 0 to 5. With a mark of 199 only the new top lies above the held step, so the
        // oldest goes instead.
        if (above_held + beyond < undo_.size()) first = static_cast<std::size_t>(above_held);
    }
    const auto begin = undo_.begin() + static_cast<long>(first);
    const auto end = begin + static_cast<long>(beyond);
    if (taken) {
        taken->dropped.assign(std::make_move_iterator(begin), std::make_move_iterator(end));
        taken->dropped_at = first;
    }
    undo_.erase(begin, end);
    // Dropped from the bottom, the marks of the steps left stay where they
    // were; from above the held step, the steps below it keep their marks.
    if (first == 0) dropped_ += beyond;
}

void History::roll_back(std::uint64_t mark, const Project& project) {
    // Steps below the mark that are gone already stay gone.
    const std::uint64_t depth = mark > dropped_ ? mark - dropped_ : 0;
    // A mark of 7 with 2 steps dropped keeps 5. The size test prevents a shorter stack from being
    // padded with empty steps.
    if (undo_.size() > depth) undo_.resize(static_cast<std::size_t>(depth));
    redo_.clear();
    last_recording_.reset();
    current_ = project;
    revision_ = history_detail::next_revision();
    break_merge();
}

std::optional<std::string> History::undo_label() const {
    if (undo_.empty()) return std::nullopt;
    return undo_.back().label;
}

std::optional<std::string> History::redo_label() const {
    if (redo_.empty()) return std::nullopt;
    return redo_.back().label;
}

}  // namespace vq
