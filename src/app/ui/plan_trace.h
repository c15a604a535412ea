#pragma once
// Tracing the room's walls on the top plan: a click places a corner, a typed
// length and Enter place the next corner at that exact distance, angles snap
// to 15° unless Shift is held, and the first corner, a double click or Enter
// close the outline, which then replaces the room's outline. The logic here
// runs without a window; the plan feeds it the frame's pointer and keys.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geom/point.h"

namespace vq {

struct Session;
struct OrbitCamera;
struct Room;

// The outline being traced: the corners placed so far, in placing order, and
// the length being typed (digits and at most one ".").
struct TraceState {
    std::vector<PlanPoint> points;
    std::string typed;

    bool operator==(const TraceState&) const = default;
};

// The typed text's value when it reads as a number above 0 ("5." and ".5"
// read; "" and "." do not).
std::optional<double> typed_length(std::string_view typed);

// Appends typed characters: digits as they are, "," and "." as one "."
// while the text has none; everything else is ignored.
void type_trace_text(std::string& typed, std::string_view characters);

enum class TraceAction : std::uint8_t { AddPoint = 0, ClosePlan = 1, Nothing = 2 };

struct TraceCandidate {
    PlanPoint point;
    TraceAction action = TraceAction::Nothing;

    bool operator==(const TraceCandidate&) const = default;
};

// The point the next click or Enter would place for the pointer's plan point
// (none: no candidate). `snap_radius` is 12 screen points in mm; Shift frees
// the angle and the distance.
std::optional<TraceCandidate> trace_candidate(const TraceState& state, std::optional<PlanPoint> pointer,
                                              double snap_radius, bool shift);

// What one tracing frame received, in the order it is handled: the typed
// characters, Backspace presses, Escape, Enter, a click on the plan (which
// Space and Enter also give) and a double click.
struct TraceInput {
    std::string text;
    int backspaces = 0;
    bool escape = false;
    bool enter = false;
    bool clicked = false;
    bool double_clicked = false;
    std::optional<PlanPoint> pointer;  // none: not over the plan
    double snap_radius = 60;
    bool shift = false;
};

// The 3-D view's camera aimed at the room's box, turning angles kept.
void frame_camera_on_room(OrbitCamera& camera, const Room& room);

// Closes the traced outline: fewer than three points are refused with a
// notice; otherwise the points go to the room, which on success ends the
// tracing (`tool_on` false, the state empty, the camera framed) and on
// refusal keeps them with the refusal as a notice. A success is told in a
// notice when `tell_closed` (closing on the plan); the toolbar's « Fermer la
// pièce » closes silently. Whether it closed.
bool close_trace(Session& session, TraceState& state, bool& tool_on, bool tell_closed = true);

// Runs one tracing frame's keys and clicks on the state: typing, Backspace,
// Escape (abandon), Enter (commit the typed length or close) and the
// candidate's action on a click. `tool_on` is cleared when tracing ends.
void run_trace_input(Session& session, TraceState& state, bool& tool_on, const TraceInput& input);

}  // namespace vq
