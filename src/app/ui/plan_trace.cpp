/*
 * Turns a frame's pointer, clicks and keys into the corners of a wall outline and hands the
 * finished outline to the project's room. `run_trace_input` drives the frame: it edits the typed
 * length, asks `trace_candidate` where the next corner would fall, then lets a click or Enter
 * place that point or call `close_trace`. Corners and typed text stay in the caller's `TraceState`
 * from frame to frame, and the caller's tool flag goes false when tracing ends.
 */
#include "app/ui/plan_trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "app/session/session.h"
#include "app/ui/plan_view.h"
#include "error.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "render/camera/orbit_camera.h"
#include "room/room_edits.h"
#include "room/room_model.h"
#include "app/ui/ui_text.h"

namespace vq {

namespace plan_trace_detail {

double distance(PlanPoint a, PlanPoint b) { return std::hypot(a.x - b.x, a.z - b.z); }


// Appends the candidate unless it repeats the last point (the two clicks of
// a double click place one corner).
void add_point(TraceState& state, PlanPoint point) {
    // Only the last corner is compared, so an outline may still pass near an earlier one.
    if (!state.points.empty() && distance(state.points.back(), point) <= 1.0) return;
    state.points.push_back(point);
}

}  // namespace plan_trace_detail

std::optional<double> typed_length(std::string_view typed) {
    if (typed.empty() || typed == ".") return std::nullopt;
    std::string text(typed);
    if (text.front() == '.') text.insert(text.begin(), '0');
    if (text.back() == '.') text.push_back('0');
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, and `!(value > 0)` turns away NaN as well as zero.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Typing "2,5.0" leaves "2.50": the comma becomes the point and the second separator is dropped.
void type_trace_text(std::string& typed, std::string_view characters) {
    for (const char c : characters) {
        if (c >= '0' && c <= '9') {
            typed.push_back(c);
        } else if ((c == ',' || c == '.') && typed.find('.') == std::string::npos) {
            typed.push_back('.');
        }
    }
}

std::optional<TraceCandidate> trace_candidate(const TraceState& state, std::optional<PlanPoint> pointer,
                                              double snap_radius, bool shift) {
    using plan_trace_detail::distance;
    if (!pointer || !std::isfinite(pointer->x) || !std::isfinite(pointer->z)) return std::nullopt;
    const PlanPoint p = *pointer;
    // The first corner has no wall to measure from, so it lands on a 50 mm grid, with Shift or
    // without: x = 1234 gives 1250.
    if (state.points.empty())
        return TraceCandidate{{round_to_step(p.x, 50), round_to_step(p.z, 50)}, TraceAction::AddPoint};
    const std::optional<double> length = typed_length(state.typed);
    const PlanPoint first = state.points.front();
    // A readable typed length takes precedence over closing, so a short wall can be placed even
    // with the pointer near the first corner.
    if (state.points.size() >= 3 && !length && distance(p, first) <= snap_radius)
        return TraceCandidate{first, TraceAction::ClosePlan};
    const PlanPoint last = state.points.back();
    double angle = std::atan2(p.z - last.z, p.x - last.x);
    double reach = distance(p, last);
    // With the pointer 1003 mm along x and 40 mm along z from the last corner, the angle of about
    // 2.3° becomes 0° and the reach of about 1004 mm becomes 1000.
    if (!shift) {
        angle = round_to_step(angle, std::numbers::pi / 12);
        reach = round_to_step(reach, 10);
    }
    PlanPoint candidate;
    // A typed length replaces only the reach; the direction still comes from the pointer. It skips
    // the alignment below, which would change the exact distance.
    if (length) {
        candidate = {last.x + *length * std::cos(angle), last.z + *length * std::sin(angle)};
    } else {
        candidate = {last.x + reach * std::cos(angle), last.z + reach * std::sin(angle)};
        if (!shift) {
            // Each axis lines up with the first corner separately, so the closing wall can run
            // straight. This comes after the angle and reach steps and may move the point off
            // both.
            if (std::fabs(candidate.x - first.x) <= snap_radius) candidate.x = first.x;
            if (std::fabs(candidate.z - first.z) <= snap_radius) candidate.z = first.z;
        }
    }
    // Rounding to 0.1 mm clears trigonometric residue, such as the tiny x left by cos(90°) on a
    // vertical wall.
    candidate = {round_to_step(candidate.x, 0.1), round_to_step(candidate.z, 0.1)};
    return TraceCandidate{candidate, TraceAction::AddPoint};
}

void frame_camera_on_room(OrbitCamera& camera, const Room& room) {
    const auto w = static_cast<float>(room.width);
    const auto h = static_cast<float>(room.height);
    const auto d = static_cast<float>(room.depth);
    camera.target = {w / 2, h / 2, d / 2};
    const float half_diagonal = std::sqrt((w / 2) * (w / 2) + (h / 2) * (h / 2) + (d / 2) * (d / 2));
    // Backs off until a sphere around the room's box fits the vertical field of view, plus 5 %. A
    // 4000 × 2500 × 3000 room has a half diagonal of about 2795, giving about 7669 at 45°. The
    // lower bounds keep a tiny room or a narrow angle from producing an extreme distance.
    camera.distance = 1.05f * std::max(half_diagonal, 100.0f) / std::max(std::sin(camera.fov_y / 2), 0.1f);
}

bool close_trace(Session& session, TraceState& state, bool& tool_on, bool tell_closed) {
    if (state.points.size() < 3) {
        notify(session, ui_text("Placez au moins trois angles pour fermer la pièce."), NoticeKind::failure);
        return false;
    }
    std::vector<PlanPoint> points = std::move(state.points);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; a refusal puts
    // the corners back.
    state.points.clear();
    const Result<void> closed = set_project_room_outline(session.project, points);
    if (!closed) {
        state.points = std::move(points);
        notify(session, error_message(closed.error(), current_language()), NoticeKind::failure);
        return false;
    }
    tool_on = false;
    state = {};
    // Read only after the outline was accepted, since the room is optional.
    const Room& room = *session.project.room;
    if (tell_closed) {
        notify(session, translate_and_fill("Pièce fermée : {} murs. Ajustez les longueurs dans la liste « Murs » ou "
                                           "glissez les angles.",
                                           {std::to_string(room_wall_count(room))}));
    }
    frame_camera_on_room(session.camera, room);
    return true;
}

void run_trace_input(Session& session, TraceState& state, bool& tool_on, const TraceInput& input) {
    type_trace_text(state.typed, input.text);
    for (int i = 0; i < input.backspaces; ++i) {
        if (!state.typed.empty()) {
            state.typed.pop_back();
        } else if (!state.points.empty()) {
            // Backspace reaches the corners once the text is empty: with "5" typed, three presses
            // erase the digit and then two corners.
            state.points.pop_back();
        }
    }
    if (input.escape) {
        state = {};
        tool_on = false;
        notify(session, ui_text("Tracé abandonné."));
        return;
    }
    // Judged after this frame's typing and Backspaces, so a digit arriving together with Enter is
    // committed as a length instead of closing the outline.
    bool close_requested = input.enter && state.typed.empty();
    const bool commit_requested = input.enter && !state.typed.empty();
    // Counts the corners before this frame's click is handled; with fewer than three, a double
    // click asks for no closing and raises no notice.
    if (input.double_clicked && state.points.size() >= 3) close_requested = true;

    // The candidate of this frame serves the click and the commit alike, so
    // that Enter, which also counts as a click, places one point.
    const std::optional<TraceCandidate> candidate =
        trace_candidate(state, input.pointer, input.snap_radius, input.shift);
    bool closed = false;
    // Enter pressed with the pointer still by the last corner means "close
    // as it stands": the click the toolkit also reports for it would add a
    // corner a few millimetres off the last one (which snapped away from the
    // pointer) and leave a short wall doubling back.
    const bool enter_by_last_corner =
        close_requested && input.enter && candidate && !state.points.empty() &&
        plan_trace_detail::distance(candidate->point, state.points.back()) <= input.snap_radius;
    if (input.clicked && !enter_by_last_corner && candidate && candidate->action != TraceAction::Nothing) {
        // The candidate already holds the typed length, so the text can go before the point is
        // placed.
        state.typed.clear();
        if (candidate->action == TraceAction::ClosePlan) {
            closed = close_trace(session, state, tool_on);
        } else {
            plan_trace_detail::add_point(state, candidate->point);
        }
    }
    // If the click above already placed this candidate, `add_point` drops the repeat. `tool_on` is
    // false when that click closed the outline.
    if (commit_requested && tool_on) {
        // A length means nothing without a corner to start from, so it is discarded.
        if (state.points.empty()) {
            state.typed.clear();
        } else if (candidate && candidate->action == TraceAction::AddPoint) {
            state.typed.clear();
            plan_trace_detail::add_point(state, candidate->point);
        }
    }
    // Runs last so that a corner placed by this frame's click belongs to the outline being closed.
    if (close_requested && tool_on && !closed) close_trace(session, state, tool_on);
}

}  // namespace vq
