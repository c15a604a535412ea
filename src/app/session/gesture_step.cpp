#include "app/session/gesture_step.h"

#include "app/session/session.h"

namespace vq {

GestureStep start_gesture_step(const Session& session) {
    return {session.edit_counter, session.assistant_changes, session.projects_opened, session.assistant_history_moves};
}

GestureMeeting keep_gesture_in_one_step(Session& session, GestureStep& step) {
    if (session.projects_opened != step.projects_opened) return GestureMeeting::AnotherProject;
    if (session.assistant_history_moves != step.assistant_history_moves) {
        // Told once: the gesture ends there, and a held widget's later
        // changes, made from the restored state, are a step of their own.
        step = start_gesture_step(session);
        return GestureMeeting::HistoryMoved;
    }
    if (session.assistant_changes != step.assistant_changes) {
        // The assistant's call closed its step on both sides: the gesture's
        // next change is recorded as a new step, which it then holds.
        step = start_gesture_step(session);
        return GestureMeeting::AssistantStep;
    }
    if (session.edit_counter > step.edits) session.history.hold_merge();
    return GestureMeeting::OwnStep;
}

}  // namespace vq
