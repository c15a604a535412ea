#pragma once
// The undo step of a gesture under way: a drag held by the pointer (in the
// 3-D view, the room plan or a number field). Its first change is a step of
// its own and its later changes join it, however long the pointer rests, so
// that one gesture is undone at once. An assistant's call that changes the
// project meanwhile records a step of its own on top: what the gesture
// changes after it becomes a new step, rather than joining the assistant's
// step, so that each undo takes back one party's change only.

#include <cstdint>

namespace vq {

struct Session;

struct GestureStep {
    std::uint64_t edits = 0;                    // the edit counter when the gesture's own step began
    std::uint64_t assistant_changes = 0;        // `Session::assistant_changes` then
    std::uint64_t projects_opened = 0;          // the open project the gesture works on
    std::uint64_t assistant_history_moves = 0;  // `Session::assistant_history_moves` then
};

// What a gesture meets at a frame.
enum class GestureMeeting {
    OwnStep,         // only its own changes since it began
    AssistantStep,   // an assistant's call changed the project since the last frame
    AnotherProject,  // another project was opened or created meanwhile: the gesture ends
    HistoryMoved,    // an assistant's undo or redo restored another state meanwhile: the gesture ends
};

// The step of a gesture that starts now.
GestureStep start_gesture_step(const Session& session);

// Keeps the gesture's changes in one step: called at each of its frames
// before its next change is recorded. Once the gesture has changed the
// project, the history keeps its next change in the same step; after an
// assistant's step, the gesture's next change begins a step of its own.
GestureMeeting keep_gesture_in_one_step(Session& session, GestureStep& step);

}  // namespace vq
