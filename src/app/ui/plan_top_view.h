#pragma once
// The top plan of the room editor: the room seen from above, in which the
// user traces the walls, reshapes the outline, slides openings and
// obstacles along their walls and moves the furniture. `top_plan_view`
// draws and runs it once per frame; the pointer's effects go through
// `run_plan_pointer`, which runs without a window.

#include <imgui.h>

#include <cstdint>
#include <optional>

#include "app/session/gesture_step.h"
#include "app/ui/plan_drags.h"
#include "app/ui/plan_trace.h"
#include "app/ui/plan_view.h"
#include "model/room.h"
#include "room/appliance_drops.h"

namespace vq {

struct App;
struct Session;

// What the plan keeps from frame to frame (never saved): the tracing flag
// and outline, the view in use, the drag in progress with the position that
// follows the pointer before snapping, the picked element (shared with the
// room form) and the appliance drop preview.
struct PlanState {
    bool room_tool = false;
    TraceState room_draw;
    std::optional<RoomPlanView> view;
    ImVec2 rect_min;  // where the drawing area stood in the last frame
    PlanDrag drag;
    std::optional<PlanPoint> unsnapped_position;
    PlanSelection selection;
    std::optional<NicheDrop> appliance_drop_preview;
    std::optional<Room> room_at_press;      // to fall back on when a reshaped outline is refused
    // The worktop end closure only ever lengthens a piece, so the pieces it
    // stretched towards the walls of the passing outlines are put back before
    // the outline is kept: they then reach the walls of the final one only.
    std::optional<std::vector<SimplePanel>> panels_at_press;
    GestureStep drag_step;                  // the drag's undo step
    bool view_drag_started = false;         // the toolkit's drag of the plan area is under way
    std::uint64_t projects_opened = 0;      // the session's count of projects opened when the state began
};

// The plan's state of the current toolkit context, begun anew when the
// session's project is another than the one it began on: an outline traced,
// an element picked or a drag under way belong to the project they were
// made on, and would otherwise go on in the next one.
PlanState& plan_state(const Session& session);

// Starts tracing the walls with an empty outline.
void start_wall_tracing(PlanState& state);

// What the pointer and keys did on the plan this frame.
struct PlanPointerFrame {
    bool hovered = false;
    std::optional<ImVec2> pointer;
    std::optional<ImVec2> drag_started;  // the press position of a drag that starts
    std::optional<ImVec2> dragged;       // this frame's movement while dragging, the release's frame included
    bool drag_stopped = false;
    std::optional<ImVec2> clicked;
    bool double_clicked = false;
    bool secondary_clicked = false;
    bool alt = false;
    bool shift = false;
    bool focused = false;
    int arrow_dx = 0;
    int arrow_dz = 0;
};

// Runs the pointer layer of one editing frame: presses start drags
// (the bulge handle, corners, openings and obstacles, appliances, decor
// objects, cabinets, hobs and sinks, walls), clicks select, drags move, a
// double click adds a corner and a right click removes one; the arrow keys
// nudge the selected cabinet. `room` is the room as the frame began. A drag
// is one undo step, however long the pointer rests during it.
void run_plan_pointer(Session& session, PlanState& state, const Room& room, const RoomPlanView& view, ImVec2 rect_min,
                      const PlanPointerFrame& input);

// The room editor's plan for one frame; nothing without a room.
void top_plan_view(App& app);

}  // namespace vq
