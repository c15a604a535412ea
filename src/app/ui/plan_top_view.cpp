/*
 * Shows the room from above and lets the pointer and the keys reshape it and move what stands in
 * it. Each frame `top_plan_view` chooses a view, paints the background, floor and walls, gathers
 * the input, and gives it either to the wall tracing or to `run_plan_pointer`, which picks, drags
 * and edits the project. The furniture, labels and dimension texts are then painted from the
 * project as that step left it. What must last between frames, such as the drag, the selection,
 * the view and the traced points, lives in a `PlanState` kept per ImGui context.
 */
#include "app/ui/plan_top_view.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/session/session.h"
#include "app/state/app.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/keyboard_shortcuts.h"
#include "app/ui/label_column.h"
#include "app/ui/plan_labels.h"
#include "app/ui/plan_picking.h"
#include "app/ui/plan_placement_panel.h"
#include "app/ui/plan_symbols.h"
#include "app/ui/pointer_drag.h"
#include "app/ui/readable_colors.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "finishing/walls.h"
#include "format/language.h"
#include "format/number.h"
#include "geom/poly.h"
#include "geom/polygon_grid.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/project.h"
#include "room/plan_quad.h"
#include "room/room_arc.h"
#include "room/room_model.h"
#include "room/room_relief.h"

namespace vq {

namespace plan_top_view_detail {

constexpr Color32 selection_orange = rgb(255, 140, 0);
constexpr Color32 tracing_teal = rgb(0, 168, 150);
// Measured on screen, so corners are as easy to grab at every zoom; it also serves the bend
// handle. It is wider than the drawn circles, whose radius is 6.5 points at most.
constexpr float corner_tolerance = 9.0f;  // points


float screen_distance(ImVec2 a, ImVec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::uint8_t channel(float c) {
    // Also true for NaN, which would otherwise reach lround; the upper limit below keeps the cast
    // within a byte.
    if (!(c > 0)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(c, 1.0f) * 255.0f));
}
Color32 from_rgb(const Rgb& c) { return rgb(channel(c.r), channel(c.g), channel(c.b)); }

// The first corner within 9 points of the screen point.
std::optional<std::size_t> corner_at(const Room& room, const RoomPlanView& view, ImVec2 rect_min, ImVec2 at) {
    // When two corners lie within the tolerance, the lower index wins even if the other is nearer.
    const std::vector<PlanPoint> corners = room_outline_points(room);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (screen_distance(plan_to_screen(view, rect_min, corners[i]), at) <= corner_tolerance) return i;
    }
    return std::nullopt;
}

// The handle in the middle of the selected wall.
std::optional<std::uint16_t> bulge_handle_at(const Room& room, const PlanState& state, const RoomPlanView& view,
                                             ImVec2 rect_min, ImVec2 at) {
    // The handle exists only on a selected wall, as `draw_walls` draws it there alone. The index
    // is checked against the present wall count because the selection can outlast the wall it
    // named, for instance once a corner is gone.
    if (state.selection.kind != PlanSelection::Wall) return std::nullopt;
    const std::int64_t k = state.selection.index;
    if (k < 0 || static_cast<std::size_t>(k) >= room_wall_count(room)) return std::nullopt;
    const auto wall = static_cast<std::uint16_t>(k);
    // Must stay the point where `draw_walls` paints the handle, otherwise the visible circle and
    // the one that can be grabbed drift apart.
    const PlanPoint middle = wall_point(room, wall, wall_length(room, wall) / 2, 0);
    if (screen_distance(plan_to_screen(view, rect_min, middle), at) <= corner_tolerance) return wall;
    return std::nullopt;
}

// The plan's own selection and the session's are two records of the same choice; setting both here
// keeps them in step.
void select_appliance(Session& session, PlanState& state, std::uint32_t id) {
    state.selection = {PlanSelection::Appliance, id};
    session.selected_appliance = id;
}

// Forgets everything that belongs to one drag, but leaves `view_drag_started` alone. A drag ended
// early while the button is still down therefore cannot begin again: `top_plan_view` starts none
// until the release has cleared that flag.
void end_drag(PlanState& state) {
    state.appliance_drop_preview.reset();
    state.unsnapped_position.reset();
    state.room_at_press.reset();
    state.panels_at_press.reset();
    state.drag = {};
}

// Openings, obstacles, corners and walls are held by their place in a list, which a change of size
// may have shifted: with 3 openings at the press and 4 now, index 2 may be another one. Cabinets,
// appliances and decor objects are held by id, so they give false.
bool places_shifted(const PlanDrag& drag, const Room& at_press, const Room& now) {
    if (std::holds_alternative<PlanDrag::Opening>(drag.kind)) return at_press.openings.size() != now.openings.size();
    if (std::holds_alternative<PlanDrag::Obstacle>(drag.kind)) return at_press.obstacles.size() != now.obstacles.size();
    if (std::holds_alternative<PlanDrag::Corner>(drag.kind) || std::holds_alternative<PlanDrag::Wall>(drag.kind) ||
        std::holds_alternative<PlanDrag::Bulge>(drag.kind)) {
        return room_outline_points(at_press).size() != room_outline_points(now).size();
    }
    return false;
}

}  // namespace plan_top_view_detail

PlanState& plan_state(const Session& session) {
    static std::unordered_map<const void*, PlanState> states;
    // The first call for a context creates its state. References to the elements of an
    // unordered_map survive later insertions, so the one returned stays good when another context
    // is added.
    PlanState& state = states[ImGui::GetCurrentContext()];
    // Opening another project drops the drag, the selection and the traced points, which refer to
    // the old one. The counter is stored again after the reset, as the reset wipes it too;
    // otherwise the state would be cleared on every call.
    if (state.projects_opened != session.projects_opened) {
        state = PlanState{};
        state.projects_opened = session.projects_opened;
    }
    return state;
}

void start_wall_tracing(PlanState& state) {
    // Also empties an earlier trace, so tracing always starts without corners; `top_plan_view`
    // takes its tracing branch as soon as the flag is set.
    state.room_tool = true;
    state.room_draw = {};
}

void run_plan_pointer(Session& session, PlanState& state, const Room& room, const RoomPlanView& view, ImVec2 rect_min,
                      const PlanPointerFrame& input) {
    using namespace plan_top_view_detail;
    Project& project = session.project;
    // `room` is the caller's copy and the footprints below are taken once, so all the picks of a
    // frame see the plan as it was before this frame's edits, whatever the steps below change in
    // the project.
    const PlanTransform transform = plan_transform(view, rect_min);
    // Eight screen points turned into plan millimetres: at 0.1 point per millimetre the radius is
    // 80 mm.
    const double pick_radius = 8.0 / view.scale;
    const std::vector<CabinetFootprint> cabinets = cabinet_footprints(project);
    const std::vector<DecorFootprint> decor = decor_footprints(project);
    const std::vector<Appliance> appliances = project.appliances;
    const auto to_plan = [&](ImVec2 p) { return screen_to_plan(view, rect_min, p); };

    // A press starts a drag on the first element under it.
    if (input.drag_started) {
        const ImVec2 at = *input.drag_started;
        PlanDrag drag;
        // The order of these tests is the order of priority. The bend handle and the corners lie
        // on the walls and would be unreachable if walls came first; the wall is therefore tried
        // last.
        if (const auto wall = bulge_handle_at(room, state, view, rect_min, at)) {
            drag.kind = PlanDrag::Bulge{*wall};
        } else if (const auto corner = corner_at(room, view, rect_min, at)) {
            drag.kind = PlanDrag::Corner{*corner};
        } else if (const PlanSelection hit = pick_obstacle_or_opening(transform, room, pick_radius, at);
                   hit.kind != PlanSelection::None) {
            // The index of the hit refers to the obstacles or to the openings depending on its
            // kind, so the kind has to be tested before the index is used.
            state.selection = hit;
            const PlanPoint p = to_plan(at);
            const auto index = static_cast<std::size_t>(hit.index);
            if (hit.kind == PlanSelection::Obstacle) {
                const Obstacle& o = room.obstacles[index];
                // What is kept is how far along the wall the pointer holds the element from its
                // start: pressed at 1250 mm on one whose offset is 1000, the grab is 250. The
                // later frames receive it with the pointer's position, so the element need not
                // jump to the pointer.
                drag.kind = PlanDrag::Obstacle{index, distance_along_wall(room, o.wall, p.x, p.z) - o.offset};
            } else {
                const Opening& o = room.openings[index];
                drag.kind = PlanDrag::Opening{index, distance_along_wall(room, o.wall, p.x, p.z) - o.offset};
            }
        } else if (const auto appliance = pick_appliance(transform, appliances, at, ApplianceClass::Standing)) {
            select_appliance(session, state, *appliance);
            drag.kind = PlanDrag::Appliance{*appliance};
        } else if (const auto object = pick_decor_object(transform, decor, cabinets, at)) {
            session.selected_decor = *object;
            drag.kind = PlanDrag::Decor{*object};
        } else if (const auto cabinet = pick_cabinet(transform, cabinets, at)) {
            select_alone(session, *cabinet);
            // Cabinets are tried before hobs, hoods and sinks, so a press on a hob set in a
            // cabinet takes the cabinet. The hob is grabbed directly where no cabinet lies under
            // the pointer.
            drag.kind = PlanDrag::Cabinet{*cabinet};
        } else if (const auto top = pick_appliance(transform, appliances, at, ApplianceClass::HobHoodSink)) {
            select_appliance(session, state, *top);
            drag.kind = PlanDrag::Appliance{*top};
        } else if (const auto wall = pick_wall(transform, room, pick_radius, at)) {
            state.selection = {PlanSelection::Wall, *wall};
            // The drag carries the outline and the pointer's place as they were at the press, so a
            // frame can be worked out from the start instead of adding up small moves.
            drag.kind = PlanDrag::Wall{room_outline_points(room), *wall, to_plan(at)};
        }
        state.drag = drag;
        state.unsnapped_position.reset();
        // A press on empty floor leaves the drag idle: no undo step is opened and nothing is
        // saved.
        if (!drag.idle()) {
            // A drag is an undo step of its own.
            session.history.break_merge();
            state.drag_step = start_gesture_step(session);
            // The room and the panels as pressed are needed twice: to notice that list places have
            // shifted during the drag, and to check the reshaped outline on release.
            state.room_at_press = room;
            state.panels_at_press = project.panels;
        }
    }

    // A click selects.
    if (input.clicked) {
        const ImVec2 at = *input.clicked;
        // Assigned even when nothing is hit, so a click always drops the plan's former selection
        // first. The order after it is that of the press, without the handle and the corners,
        // which a click does not select.
        state.selection = pick_obstacle_or_opening(transform, room, pick_radius, at);
        if (state.selection.kind == PlanSelection::None) {
            if (const auto appliance = pick_appliance(transform, appliances, at, ApplianceClass::Standing)) {
                select_appliance(session, state, *appliance);
            } else if (const auto object = pick_decor_object(transform, decor, cabinets, at)) {
                session.selected_decor = *object;
            } else if (const auto cabinet = pick_cabinet(transform, cabinets, at)) {
                select_alone(session, *cabinet);
            } else if (const auto top = pick_appliance(transform, appliances, at, ApplianceClass::HobHoodSink)) {
                select_appliance(session, state, *top);
            } else {
                // Reached when no element was hit. The session's selection goes first; a wall
                // under the pointer is then selected in the plan's own state, so choosing a wall
                // deselects the furniture.
                clear_selection(session);
                if (const auto wall = pick_wall(transform, room, pick_radius, at))
                    state.selection = {PlanSelection::Wall, *wall};
            }
        }
    }

    // A double click on a wall adds a corner; a right click on a corner removes it.
    if (input.double_clicked && input.pointer) {
        const ImVec2 at = *input.pointer;
        // The corner test keeps a double click on an existing corner from adding a second one next
        // to it. Openings, obstacles and cabinets shield the wall beneath them as well.
        if (!corner_at(room, view, rect_min, at) &&
            pick_obstacle_or_opening(transform, room, pick_radius, at).kind == PlanSelection::None &&
            !pick_cabinet(transform, cabinets, at)) {
            if (const auto wall = pick_wall(transform, room, pick_radius, at)) {
                if (add_corner_on_wall(project, room, *wall, to_plan(at)))
                    notify(session, std::string(translate("Angle ajouté : glissez-le pour former un décroché.",
                                                          current_language())));
            }
        }
    }
    if (input.secondary_clicked && input.pointer) {
        if (const auto corner = corner_at(room, view, rect_min, *input.pointer)) {
            // The function returns a text when it refuses and nothing when the corner was deleted,
            // hence a notice in the first case only.
            if (const auto refusal = delete_room_corner(project, *corner)) {
                notify(session, *refusal, NoticeKind::failure);
            }
        }
    }

    // The drag's changes are one undo step. One taken in a project that
    // another one has since replaced ends, so does one that an assistant's
    // undo or redo met (its next frame would write its move over the state
    // restored), and so does one that holds its element by its place in a
    // list that an assistant's call has since made longer or shorter: that
    // place may now hold another element.
    if (!state.drag.idle()) {
        // Asked on every frame of the drag, before the movement is applied: asked afterwards, the
        // move would already have overwritten what an undo had just restored.
        const GestureMeeting meeting = keep_gesture_in_one_step(session, state.drag_step);
        if (meeting == GestureMeeting::AnotherProject || meeting == GestureMeeting::HistoryMoved ||
            (meeting == GestureMeeting::AssistantStep && state.room_at_press &&
             places_shifted(state.drag, *state.room_at_press, room))) {
            // The drag is idle from here on, so the movement below is skipped for this frame and
            // the following ones.
            end_drag(state);
        }
    }
    // Each dragged frame moves what was pressed.
    if (input.dragged && !state.drag.idle()) {
        // Screen points over scale give millimetres: 30 points at 0.1 point per millimetre are 300
        // mm. Cabinets, appliances and decor objects follow this relative movement, the other
        // kinds the absolute position `q`.
        const PlanPoint movement{input.dragged->x / view.scale, input.dragged->y / view.scale};
        // NaN stands for a pointer that is not over the plan, so the frame functions that take `q`
        // must be ready for coordinates that compare false with everything.
        const PlanPoint q = input.pointer ? to_plan(*input.pointer) : PlanPoint{NAN, NAN};
        // The kind of the drag picks the branch at compile time, and a kind without a branch does
        // nothing. `unsnapped_position` passes from frame to frame for the free elements, apart
        // from the snapped place in the project. The corner and the bend receive 1.5 and 2 times
        // the pick radius, which is 12 and 16 points on screen.
        std::visit(
            [&](const auto& drag) {
                using T = std::decay_t<decltype(drag)>;
                if constexpr (std::is_same_v<T, PlanDrag::Cabinet>) {
                    drag_cabinet_frame(project, drag.id, state.unsnapped_position, movement, input.alt);
                } else if constexpr (std::is_same_v<T, PlanDrag::Appliance>) {
                    state.appliance_drop_preview = drag_appliance_frame(project, session.builds, drag.id,
                                                                        state.unsnapped_position, movement, input.alt);
                } else if constexpr (std::is_same_v<T, PlanDrag::Decor>) {
                    drag_decor_frame(project, drag.id, state.unsnapped_position, movement, input.alt);
                } else if constexpr (std::is_same_v<T, PlanDrag::Opening>) {
                    drag_opening_frame(project, drag.index, drag.grab, q);
                } else if constexpr (std::is_same_v<T, PlanDrag::Obstacle>) {
                    drag_obstacle_frame(project, drag.index, drag.grab, q);
                } else if constexpr (std::is_same_v<T, PlanDrag::Corner>) {
                    drag_corner_frame(project, room, drag.index, q, 1.5 * pick_radius, input.alt);
                } else if constexpr (std::is_same_v<T, PlanDrag::Wall>) {
                    drag_wall_frame(project, drag, q, input.alt);
                } else if constexpr (std::is_same_v<T, PlanDrag::Bulge>) {
                    drag_bulge_frame(project, room, drag.wall, q, 2 * pick_radius, input.alt);
                }
            },
            state.drag.kind);
    }

    // Release: a reshaped outline is checked.
    if (input.drag_stopped) {
        if (state.drag.reshapes_outline()) {
            const Room at_press = state.room_at_press.value_or(room);
            // The panels go back to their state at the press before the outline is checked, so the
            // check starts from them and not from what the frames in between made of them.
            if (state.panels_at_press) project.panels = *state.panels_at_press;
            if (const auto refusal = finish_outline_drag(project, at_press)) {
                notify(session, *refusal, NoticeKind::failure);
            }
        }
        // Last, because it clears the saved room and panels that the check above has just used.
        end_drag(state);
    }

    // The arrow keys nudge the selected cabinet, when it is the only one.
    if (input.hovered || input.focused) {
        const std::vector<std::uint32_t> selected = selected_cabinet_ids(session);
        // Runs each frame the plan is hovered or focused, with both steps at 0 when no arrow is
        // down. With several cabinets selected the arrows do nothing.
        if (selected.size() == 1) nudge_cabinet(project, selected.front(), input.arrow_dx, input.arrow_dz, input.shift);
    }
}

namespace plan_top_view_detail {

// What the drawing functions share for one frame. The room is a copy, so edits to the project do
// not reach a drawing under way; `top_plan_view` renews it once the pointer step is done.
struct Frame {
    App* app = nullptr;
    PlanState* state = nullptr;
    Room room;
    RoomPlanView view;
    ImVec2 min, max;
    ImDrawList* painter = nullptr;
    bool dark = false;
    bool tracing = false;

    ImVec2 at(PlanPoint p) const { return plan_to_screen(view, min, p); }
};

ImU32 col(Color32 c) { return to_imgui_color(c); }

void draw_background_and_grid(const Frame& f) {
    const Color32 background = f.dark ? rgb(24, 27, 33) : rgb(238, 241, 246);
    f.painter->AddRectFilled(f.min, f.max, col(background), 6.0f);
    // Lines less than a point apart would only tint the plan evenly, by
    // millions of lines a frame where the plan is fitted to an outline read
    // thousands of kilometres long: none are drawn then.
    if (!(f.view.scale * 500 >= 1)) return;
    // The two opposite corners of the drawn area, in millimetres, bound the loops below, so only
    // the lines crossing the visible part are drawn however large the plan is.
    const PlanPoint from = screen_to_plan(f.view, f.min, f.min);
    const PlanPoint to = screen_to_plan(f.view, f.min, f.max);
    const auto line_color = [&](double v) {
        // A multiple of 1000 leaves no fraction: 2000 gives 2 and the stronger line, 1500 gives
        // 1.5 and the faint one. Cutting towards zero and taking the absolute value makes it hold
        // left of and above the origin too.
        const bool metre = std::fabs(v / 1000 - std::trunc(v / 1000)) < 1e-6;
        if (f.dark) return col(metre ? Color32{18, 18, 18, 18} : Color32{8, 8, 8, 8});
        return col(Color32{0, 0, 0, static_cast<std::uint8_t>(metre ? 22 : 10)});
    };
    // Begins on the multiple of 500 at or before the edge: an edge at -320 starts at -500. That
    // line falls outside the area and is cut off by the clip rectangle.
    for (double x = std::floor(from.x / 500) * 500; x <= to.x; x += 500) {
        const float sx = f.at({x, 0}).x;
        f.painter->AddLine({sx, f.min.y}, {sx, f.max.y}, line_color(x), 1.0f);
    }
    for (double z = std::floor(from.z / 500) * 500; z <= to.z; z += 500) {
        const float sy = f.at({0, z}).y;
        f.painter->AddLine({f.min.x, sy}, {f.max.x, sy}, line_color(z), 1.0f);
    }
}

std::vector<ImVec2> to_screen(const Frame& f, const std::vector<PlanPoint>& points) {
    std::vector<ImVec2> out;
    out.reserve(points.size());
    for (const PlanPoint& p : points) out.push_back(f.at(p));
    return out;
}

void draw_zones(const Frame& f) {
    const Color32 zone = f.dark ? rgb(150, 160, 175) : rgb(90, 90, 100);
    for (const std::vector<PlanPoint>& polygon : low_ceiling_zones(f.room)) {
        if (polygon.size() <= 2) continue;
        const std::vector<ImVec2> points = to_screen(f, polygon);
        fill_polygon(*f.painter, points, col(scale_color(zone, 0.12f)));
        // The hatching runs along lines where x + y is constant, so the smallest and largest sums
        // over the corners tell where it begins and ends.
        float low = 1e30f, high = -1e30f;
        for (const ImVec2& p : points) {
            low = std::min(low, p.x + p.y);
            high = std::max(high, p.x + p.y);
        }
        // One slanted line every 9 points. Its crossings with the outline are sorted and joined in
        // pairs, from entry to exit, which also leaves the hollows of a concave zone empty.
        for (float s = low + 6; s < high; s += 9) {
            std::vector<float> xs;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const ImVec2 a = points[i], b = points[(i + 1) % points.size()];
                const float sa = a.x + a.y - s, sb = b.x + b.y - s;
                // An edge counts when its ends fall on different sides, with a point exactly on
                // the line belonging to the positive side. A line through a corner is thus counted
                // consistently and the crossings stay paired; it also means that sa - sb below is
                // never zero.
                if ((sa < 0) == (sb < 0)) continue;
                // Linear interpolation along the edge: from (0, 0) to (20, 0) with s = 6, sa is -6
                // and sb is 14, so x is 6. The matching y is s - x, here 0.
                xs.push_back(a.x + (b.x - a.x) * (sa / (sa - sb)));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                f.painter->AddLine({xs[i], s - xs[i]}, {xs[i + 1], s - xs[i + 1]}, col(scale_color(zone, 0.7f)), 1.0f);
        }
        f.painter->AddPolyline(points.data(), static_cast<int>(points.size()), col(zone), ImDrawFlags_Closed, 1.0f);
    }
}

void draw_walls(const Frame& f) {
    const std::size_t count = room_wall_count(f.room);
    for (std::size_t i = 0; i < count; ++i) {
        const auto wall = static_cast<std::uint16_t>(i);
        Color32 color = from_rgb(wall_color_at(f.room, wall));
        if (f.tracing) color = scale_color(color, 0.4f);
        const bool selected =
            f.state->selection.kind == PlanSelection::Wall && f.state->selection.index == static_cast<std::int64_t>(i);
        const ImU32 stroke = col(selected ? selection_orange : rgb(80, 80, 80));
        const float stroke_width = selected ? 2.0f : 0.8f;
        // A straight wall comes as one piece, a bent one as several. In a piece, corners 0 and 1
        // lie on the inner face and 3 and 2 on the outer one.
        const std::vector<PlanQuad> quads = wall_piece_quads(f.room, wall, 0, wall_length(f.room, wall));
        for (const PlanQuad& quad : quads) {
            const std::array<ImVec2, 4> q{f.at(quad[0]), f.at(quad[1]), f.at(quad[2]), f.at(quad[3])};
            f.painter->AddConvexPolyFilled(q.data(), 4, col(color));
            if (quads.size() == 1) f.painter->AddPolyline(q.data(), 4, stroke, ImDrawFlags_Closed, stroke_width);
        }
        // Outlining every piece would show the seams between them. The inner and outer faces are
        // instead gathered into two open lines, closed by the wall's two ends: three pieces give
        // four points on each face.
        if (quads.size() > 1) {
            std::vector<ImVec2> inner, outer;
            for (const PlanQuad& quad : quads) {
                inner.push_back(f.at(quad[0]));
                outer.push_back(f.at(quad[3]));
            }
            inner.push_back(f.at(quads.back()[1]));
            outer.push_back(f.at(quads.back()[2]));
            f.painter->AddPolyline(inner.data(), static_cast<int>(inner.size()), stroke, 0, stroke_width);
            f.painter->AddPolyline(outer.data(), static_cast<int>(outer.size()), stroke, 0, stroke_width);
            f.painter->AddLine(inner.front(), outer.front(), stroke, stroke_width);
            f.painter->AddLine(inner.back(), outer.back(), stroke, stroke_width);
        }
        // No bend handle while tracing, since that mode does not go through the picking that would
        // grab it.
        if (f.tracing) continue;
        if (selected) {
            const ImVec2 handle = f.at(wall_point(f.room, wall, wall_length(f.room, wall) / 2, 0));
            f.painter->AddCircleFilled(handle, 5.5f, col(selection_orange));
            f.painter->AddCircle(handle, 5.5f, IM_COL32_WHITE, 0, 1.5f);
        }
    }
}

// A wall's dimension text, measured, and the direction that leads away
// from the room across the wall, on screen.
struct DimensionText {
    std::string text;
    ImVec2 size;  // of its box
    ImVec2 outward;
    bool selected = false;
};

// The same size must be used to measure the text and to draw it, otherwise the boxes no longer
// fit.
constexpr float dimension_font_size = 11;

std::vector<DimensionText> dimension_texts(const Room& room, const PlanState& state) {
    ImFont* font = ui_font(FontFamily::Proportional, dimension_font_size);
    const std::size_t count = room_wall_count(room);
    // An outline of fewer than three points stands for a plain rectangular room, whose walls go by
    // compass names; the others are numbered from M1.
    const bool rectangle = room.outline.size() < 3;
    std::vector<DimensionText> out;
    for (std::size_t i = 0; i < count; ++i) {
        const auto wall = static_cast<std::uint16_t>(i);
        const double length = wall_length(room, wall);
        // A wall may have no entry in `wall_specs`, and a value from a file may not be finite;
        // both count as no bulge.
        const double bulge =
            i < room.wall_specs.size() && std::isfinite(room.wall_specs[i].bulge) ? room.wall_specs[i].bulge : 0.0;
        const std::string name = rectangle ? cardinal_name(wall) : "M" + std::to_string(i + 1);
        std::string text = name + "  " + format_number(std::round(length));
        if (wall_arc(room, wall))
            text = translate_and_fill("{}  {} (flèche {})",
                                      {name, format_number(std::round(length)), format_number(std::round(bulge))});
        // Converted before it is measured, so that the box fits the text as shown.
        text = interface_text(text);
        const ImVec2 size = font->CalcTextSizeA(dimension_font_size, 1e9f, 0, text.c_str());
        const WallFrame frame = wall_frame(room, wall);
        const bool selected = state.selection.kind == PlanSelection::Wall && state.selection.index == static_cast<std::int64_t>(i);
        // The wall's normal points into the room, so its opposite leads outside. Plan x and z run
        // along screen x and y, hence the plain casts: a normal of (0, 1) gives (0, -1), which is
        // up the screen.
        out.push_back({std::move(text), {size.x + 6, size.y + 2},
                       {static_cast<float>(-frame.normal.x), static_cast<float>(-frame.normal.z)}, selected});
    }
    return out;
}

// The room the dimension texts need beside the drawing: the widest text of
// a wall that runs up the plan at either side, the tallest above and below.
ImVec2 dimension_text_room(const std::vector<DimensionText>& texts) {
    ImVec2 room(0, 0);
    for (const DimensionText& text : texts) {
        // The limit of 0.3 lets a slanted wall ask for room on both axes: one facing (0.8, 0.6)
        // counts in width and in height, while one only slightly off the vertical counts in width
        // alone.
        if (std::fabs(text.outward.x) > 0.3f) room.x = std::max(room.x, text.size.x);
        if (std::fabs(text.outward.y) > 0.3f) room.y = std::max(room.y, text.size.y);
    }
    return room.x > 0 || room.y > 0 ? ImVec2(room.x + 4, room.y + 4) : room;
}

bool box_meets_polygon(const LabelBox& box, const PolygonGrid& polygon) {
    if (polygon.size() < 3) return false;
    const Point2 corners[4] = {{box.min.x, box.min.y}, {box.max.x, box.min.y}, {box.max.x, box.max.y}, {box.min.x, box.max.y}};
    // Three tests are needed. A corner of the box inside the polygon catches the plain overlap; a
    // polygon corner inside the box and an edge crossing a side, both below, catch a narrow spur
    // that reaches into the box or runs through it without holding any of its corners.
    for (const Point2& corner : corners) {
        if (polygon.contains(corner.x, corner.y)) return true;
    }
    // Twice the signed area of the triangle a, b, c: its sign tells on which side of the line a-b
    // the point c lies. Two segments cross when each has its ends on different sides of the other.
    const auto side = [](Point2 a, Point2 b, Point2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    const auto crosses = [&](Point2 p, Point2 q, Point2 r, Point2 t) {
        return (side(p, q, r) > 0) != (side(p, q, t) > 0) && (side(r, t, p) > 0) != (side(r, t, q) > 0);
    };
    return polygon.any_edge_near(corners[0], corners[2], [&](Point2 a, Point2 b) {
        // Testing where an edge starts is enough, because every corner of a closed outline is the
        // start of one edge.
        if (a.x >= box.min.x && a.x <= box.max.x && a.y >= box.min.y && a.y <= box.max.y) return true;
        for (int k = 0; k < 4; ++k) {
            if (crosses(a, b, corners[k], corners[(k + 1) % 4])) return true;
        }
        return false;
    });
}

// The ends of a wall's dimension line, outside the wall (and its bulge).
std::pair<PlanPoint, PlanPoint> dimension_line(const Room& room, std::uint16_t wall) {
    const WallFrame frame = wall_frame(room, wall);
    const double length = wall_length(room, wall);
    double offset = plan_wall_thickness(room, wall) + 160;
    if (wall < room.wall_specs.size() && std::isfinite(room.wall_specs[wall].bulge) && room.wall_specs[wall].bulge > 0)
        offset += room.wall_specs[wall].bulge;
    const PlanPoint a{frame.start.x - frame.normal.x * offset, frame.start.z - frame.normal.z * offset};
    return {a, {a.x + frame.direction.x * length, a.z + frame.direction.z * length}};
}

// The dimension texts placed so far, filed in cells of the plan: a text is
// tested against those near it only, a room of thousands of walls having
// as many texts.
class PlacedTexts {
public:
    PlacedTexts(ImVec2 min, ImVec2 max)
        : min_(min), columns_(cells_over(max.x - min.x)), rows_(cells_over(max.y - min.y)), cells_(columns_ * rows_) {}

    void add(const LabelBox& box) {
        const auto index = static_cast<std::uint32_t>(boxes_.size());
        boxes_.push_back(box);
        const Cells under = cells_under(box);
        // The box is filed in every cell it touches, bounds included, so two boxes that overlap
        // always share at least one cell.
        for (std::size_t row = under.top; row <= under.bottom; ++row) {
            for (std::size_t column = under.left; column <= under.right; ++column)
                cells_[row * columns_ + column].push_back(index);
        }
    }
    // Whether the box meets a text placed, the `except`th put aside.
    bool meets(const LabelBox& box, std::size_t except = SIZE_MAX) const {
        const Cells under = cells_under(box);
        for (std::size_t row = under.top; row <= under.bottom; ++row) {
            for (std::size_t column = under.left; column <= under.right; ++column) {
                const std::vector<std::uint32_t>& cell = cells_[row * columns_ + column];
                // A text must not be tested against itself, as it would always overlap; `except`
                // names its index, and the default matches none. A box filed in several shared
                // cells may be tested more than once, which does not change the answer.
                if (std::any_of(cell.begin(), cell.end(),
                                [&](std::uint32_t i) { return i != except && boxes_overlap(box, boxes_[i]); }))
                    return true;
            }
        }
        return false;
    }

private:
    static constexpr float cell_size = 48;  // points
    static std::size_t cells_over(float length) {
        // At least one cell and at most 256 along an axis: 500 points give 10.4 and so 11 cells.
        // The limit is applied before the cast, since a float too large for the integer type has
        // no defined conversion, and it also bounds the memory on a huge plan.
        return length > 0 ? static_cast<std::size_t>(std::min(length / cell_size, 255.0f)) + 1 : 1;
    }
    // The cell along an axis of `count` cells; a box beyond the plan is
    // filed in its edge cells, which keeps any two that meet in one cell.
    static std::size_t cell_at(float offset, std::size_t count) {
        // Positions before the first cell, and NaN, go to cell 0.
        if (!(offset > 0)) return 0;
        // An offset of 100 falls into cell 2. Anything past the last cell is held there, so the
        // index never leaves `cells_`.
        return std::min(static_cast<std::size_t>(std::min(offset / cell_size, 255.0f)), count - 1);
    }
    struct Cells {
        std::size_t left, right, top, bottom;
    };
    Cells cells_under(const LabelBox& box) const {
        return {cell_at(box.min.x - min_.x, columns_), cell_at(box.max.x - min_.x, columns_),
                cell_at(box.min.y - min_.y, rows_), cell_at(box.max.y - min_.y, rows_)};
    }

    ImVec2 min_;
    // Declared before `cells_` on purpose: members are initialised in the order of their
    // declaration, and the size of `cells_` is computed from these two.
    std::size_t columns_, rows_;
    std::vector<std::vector<std::uint32_t>> cells_;  // the boxes under each cell, row by row
    std::vector<LabelBox> boxes_;
};

// Each wall's text on its dimension line, moved away from the room until
// it is clear of the drawn walls, and kept inside the plan. Walls that face
// each other across a notch push their texts into each other: the texts
// that meet another then take their places in the walls' order, clear of
// those that meet none and of those placed before them. One that meets
// them goes on to the nearest place clear of the walls and of those texts,
// further away from the room or along its line while it keeps level with
// some of the line, within its width and height; it stays where it was
// when there is none.
std::vector<LabelBox> place_dimension_texts(const Frame& f, const std::vector<DimensionText>& texts) {
    std::vector<Point2> outline;
    for (const ImVec2& p : to_screen(f, outer_outline(f.room))) outline.push_back({p.x, p.y});
    // Built once from the walls' outer faces in screen points, then asked for every step of every
    // text.
    const PolygonGrid walls(outline);
    const auto moved = [](const LabelBox& from, ImVec2 direction, float step) {
        return LabelBox{{from.min.x + direction.x * step, from.min.y + direction.y * step},
                        {from.max.x + direction.x * step, from.max.y + direction.y * step}};
    };
    const auto kept_inside = [&](const LabelBox& box) {
        // Two points are left at the edges. The inner maximum keeps the upper limit from falling
        // below the lower one, which std::clamp does not allow: in a plan 100 wide a text of 120
        // would give -22 against 2, and is put at 2 instead.
        const float dx =
            std::clamp(box.min.x, f.min.x + 2, std::max(f.max.x - 2 - box.width(), f.min.x + 2)) - box.min.x;
        const float dy =
            std::clamp(box.min.y, f.min.y + 2, std::max(f.max.y - 2 - box.height(), f.min.y + 2)) - box.min.y;
        return LabelBox{{box.min.x + dx, box.min.y + dy}, {box.max.x + dx, box.max.y + dy}};
    };
    std::vector<LabelBox> boxes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto [a, b] = dimension_line(f.room, static_cast<std::uint16_t>(i));
        const ImVec2 mid = f.at({(a.x + b.x) / 2, (a.z + b.z) / 2});
        const DimensionText& text = texts[i];
        LabelBox box{{mid.x - text.size.x / 2, mid.y - text.size.y / 2},
                     {mid.x + text.size.x / 2, mid.y + text.size.y / 2}};
        // Bounds the search, so a text that finds no free place within its own width plus height
        // stops there instead of leaving the plan.
        const float reach = text.size.x + text.size.y;
        // The place tested is one point further than the current one, and that same place is taken
        // after the loop. Without obstruction a text therefore moves by a single point. Being kept
        // inside afterwards can bring it back onto the walls.
        for (float step = 0; step < reach && box_meets_polygon(moved(box, text.outward, 1), walls); step += 1)
            box = moved(box, text.outward, 1);
        boxes.push_back(kept_inside(moved(box, text.outward, 1)));
    }
    // Holds every text at its first place, to find out which ones meet another; `placed` holds
    // only the places that are final.
    PlacedTexts first_places(f.min, f.max);
    for (const LabelBox& box : boxes) first_places.add(box);
    std::vector<std::size_t> crowded;
    PlacedTexts placed(f.min, f.max);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The text's own index is put aside, as it is filed here too.
        if (first_places.meets(boxes[i], i))
            crowded.push_back(i);
        else
            placed.add(boxes[i]);
    }
    const auto clear = [&](const LabelBox& box) {
        // A place counts as inside when keeping it inside would not move it. The exact comparison
        // holds because the correction is then exactly zero.
        const ImVec2 inside = kept_inside(box).min;
        return inside.x == box.min.x && inside.y == box.min.y && !placed.meets(box) && !box_meets_polygon(box, walls);
    };
    for (const std::size_t i : crowded) {
        LabelBox& box = boxes[i];
        // A crowded text may already be free: when two texts meet only each other, the first in
        // wall order finds nothing placed and stays, and the second has to move.
        if (placed.meets(box)) {
            const DimensionText& text = texts[i];
            const auto [a, b] = dimension_line(f.room, static_cast<std::uint16_t>(i));
            const ImVec2 along{-text.outward.y, text.outward.x};
            // Half the line plus half the text's extent along it: further than that, the text
            // would no longer stand level with any part of its line. A line of 100 points and a
            // text 60 long give 80.
            const float along_reach = (screen_distance(f.at(a), f.at(b)) + std::fabs(along.x) * text.size.x +
                                       std::fabs(along.y) * text.size.y) /
                                      2;
            const float reach = text.size.x + text.size.y;
            for (float step = 1; step <= reach; step += 1) {
                // Distances grow by one point at a time, so the first place that is clear is also
                // the nearest. At equal distance, moving away from the room comes before sliding
                // along the line.
                const LabelBox tried[3] = {moved(box, text.outward, step), moved(box, along, step),
                                           moved(box, along, -step)};
                // Past the reach along the line only the first candidate, away from the room,
                // remains.
                const std::size_t count = step < along_reach ? 3 : 1;
                const auto found = std::find_if(tried, tried + count, clear);
                if (found == tried + count) continue;
                box = *found;
                break;
            }
        }
        // Filed even when no clear place was found, so that the texts after it still keep away
        // from where it stands.
        placed.add(box);
    }
    return boxes;
}

void draw_dimension_lines(const Frame& f) {
    const Color32 grey = f.dark ? Color32{114, 114, 114, 153} : Color32{42, 42, 42, 153};
    const std::size_t count = room_wall_count(f.room);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [a, b] = dimension_line(f.room, static_cast<std::uint16_t>(i));
        const ImVec2 sa = f.at(a), sb = f.at(b);
        f.painter->AddLine(sa, sb, col(grey), 0.8f);
        const float len = std::hypot(sb.x - sa.x, sb.y - sa.y);
        // Without length there is no direction for the end ticks, and the division would give NaN.
        if (len > 0) {
            const ImVec2 across{-(sb.y - sa.y) / len * 4, (sb.x - sa.x) / len * 4};
            for (const ImVec2 end : {sa, sb})
                f.painter->AddLine({end.x - across.x, end.y - across.y}, {end.x + across.x, end.y + across.y}, col(grey), 0.8f);
        }
    }
}

// Drawn after everything else on the plan: nothing covers a dimension.
void draw_dimension_texts(const Frame& f, const std::vector<DimensionText>& texts, const std::vector<LabelBox>& boxes) {
    const Color32 text_grey = f.dark ? rgb(190, 190, 190) : rgb(70, 70, 70);
    // The same colour as the plan's background, so the box hides the dimension line behind the
    // figures. It has to follow any change in `draw_background_and_grid`.
    const Color32 background = f.dark ? rgb(24, 27, 33) : rgb(238, 241, 246);
    ImFont* font = ui_font(FontFamily::Proportional, dimension_font_size);
    for (std::size_t i = 0; i < texts.size() && i < boxes.size(); ++i) {
        const LabelBox& box = boxes[i];
        f.painter->AddRectFilled(box.min, box.max, col(background), 3.0f);
        // The inset of 3 by 1 is half the padding that `dimension_texts` added to the measured
        // size, which centres the text in its box.
        f.painter->AddText(font, dimension_font_size, {box.min.x + 3, box.min.y + 1},
                           col(texts[i].selected ? selection_orange : text_grey), texts[i].text.c_str());
    }
}

void draw_openings_and_obstacles(const Frame& f) {
    const Room& room = f.room;
    const Color32 background = f.dark ? rgb(24, 27, 33) : rgb(238, 241, 246);
    for (std::size_t i = 0; i < room.openings.size(); ++i) {
        const Opening& opening = room.openings[i];
        const double length = wall_length(room, opening.wall);
        // Both ends are held within the wall, so an opening that sticks out is cut there: with an
        // offset of -100 and a width of 900 on a wall of 3000 it is drawn from 0 to 800.
        const double a = std::min(std::max(opening.offset, 0.0), length);
        const double b = std::min(std::max(opening.offset + opening.width, 0.0), length);
        const double t = plan_wall_thickness(room, opening.wall);
        // An opening that is neither a door nor a window takes the background's colour and so
        // reads as a gap in the wall.
        const Color32 color = opening.kind == OpeningKind::Door     ? rgb(200, 140, 70)
                              : opening.kind == OpeningKind::Window ? rgb(110, 185, 240)
                                                                    : background;
        // On a bent wall 12 pieces follow the curve; on a straight one the two ends are enough.
        const int steps = wall_arc(room, opening.wall) ? 12 : 1;
        std::vector<ImVec2> points;
        for (int j = 0; j <= steps; ++j)
            points.push_back(f.at(wall_point(room, opening.wall, a + j * (b - a) / steps, t / 2)));
        // The stroke runs along the middle of the wall and is as thick as the wall plus one point,
        // which covers the wall's own colour. The minimum keeps an opening visible when the plan
        // is zoomed far out.
        const float width = std::max(static_cast<float>(t) * f.view.scale, 3.0f) + 1;
        f.painter->AddPolyline(points.data(), static_cast<int>(points.size()), col(color), 0, width);
        if (f.state->selection.kind == PlanSelection::Opening && f.state->selection.index == static_cast<std::int64_t>(i))
            f.painter->AddPolyline(points.data(), static_cast<int>(points.size()), col(selection_orange), 0, 2.0f);
        if (const auto swing = room_door_swing(room, i)) {
            const std::vector<ImVec2> s = to_screen(f, *swing);
            if (s.size() >= 2) {
                // The first point stands apart from the curve: the thin line runs through the
                // points after it, and the thicker one joins it to the last, like a door leaf
                // standing open.
                f.painter->AddPolyline(s.data() + 1, static_cast<int>(s.size() - 1), col(color), 0, 1.0f);
                f.painter->AddLine(s.front(), s.back(), col(color), 1.5f);
            }
        }
    }
    ImFont* font = ui_font(FontFamily::Proportional, 9);
    for (std::size_t j = 0; j < room.obstacles.size(); ++j) {
        const Obstacle& obstacle = room.obstacles[j];
        const Quad plan_quad = obstacle_plan_quad(room, obstacle);
        const std::array<ImVec2, 4> q{f.at(plan_quad[0]), f.at(plan_quad[1]), f.at(plan_quad[2]), f.at(plan_quad[3])};
        const ImVec2 centre{(q[0].x + q[1].x + q[2].x + q[3].x) / 4, (q[0].y + q[1].y + q[2].y + q[3].y) / 4};
        const bool selected =
            f.state->selection.kind == PlanSelection::Obstacle && f.state->selection.index == static_cast<std::int64_t>(j);
        const ImU32 stroke = col(selected ? selection_orange : rgb(60, 60, 60));
        const float stroke_width = selected ? 2.0f : 0.8f;
        // Water points and sockets are marked by a disc of fixed size on screen, as their real
        // outline may be too small to see; `continue` skips the drawing to scale below.
        if (obstacle.kind == ObstacleKind::Water || obstacle.kind == ObstacleKind::Socket) {
            const bool water = obstacle.kind == ObstacleKind::Water;
            f.painter->AddCircleFilled(centre, 6, col(water ? rgb(51, 128, 217) : rgb(242, 166, 26)));
            f.painter->AddCircle(centre, 6, stroke, 0, stroke_width);
            const char* letter = water ? "E" : "P";
            const ImVec2 size = font->CalcTextSizeA(9, 1e9f, 0, letter);
            f.painter->AddText(font, 9, {centre.x - size.x / 2, centre.y - size.y / 2}, IM_COL32_WHITE, letter);
            continue;
        }
        const Color32 fill = obstacle.kind == ObstacleKind::Beam       ? Color32{102, 102, 102, 153}
                             : obstacle.kind == ObstacleKind::Radiator ? rgb(245, 245, 245)
                                                                       : rgb(140, 140, 140);
        f.painter->AddConvexPolyFilled(q.data(), 4, col(fill));
        f.painter->AddPolyline(q.data(), 4, stroke, ImDrawFlags_Closed, stroke_width);
        if (obstacle.kind != ObstacleKind::Radiator) {
            f.painter->AddLine(q[0], q[2], col(rgb(90, 90, 90)), 0.6f);
            f.painter->AddLine(q[1], q[3], col(rgb(90, 90, 90)), 0.6f);
        }
    }
}

void draw_corner_handles(const Frame& f, std::optional<ImVec2> pointer) {
    const std::vector<PlanPoint> corners = room_outline_points(f.room);
    std::optional<std::size_t> hovered;
    // Uses the same search as the press, so the corner that fills in is the one that would be
    // grabbed there.
    if (pointer) hovered = corner_at(f.room, f.view, f.min, *pointer);
    const ImU32 blue = col(rgb(56, 132, 255));
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const ImVec2 p = f.at(corners[i]);
        if (hovered == i) {
            f.painter->AddCircleFilled(p, 6.5f, blue);
        } else {
            f.painter->AddCircleFilled(p, 4.5f, IM_COL32_WHITE);
            f.painter->AddCircle(p, 4.5f, blue, 0, 1.5f);
        }
    }
}

void draw_outline_lengths(const Frame& f, const Room& room) {
    ImFont* font = ui_font(FontFamily::Proportional, 11);
    const std::size_t count = room_wall_count(room);
    for (std::size_t i = 0; i < count; ++i) {
        const auto wall = static_cast<std::uint16_t>(i);
        const WallFrame frame = wall_frame(room, wall);
        const double length = wall_length(room, wall);
        // The middle of the straight line from the wall's start along its direction, on the wall
        // itself and not on the outer dimension line: the figure sits next to what the pointer is
        // moving.
        const ImVec2 p = f.at({frame.start.x + frame.direction.x * length / 2,
                               frame.start.z + frame.direction.z * length / 2});
        const std::string text = format_number(std::round(length));
        const ImVec2 size = font->CalcTextSizeA(11, 1e9f, 0, text.c_str());
        const ImVec2 box_min{p.x - (size.x + 8) / 2, p.y - (size.y + 3) / 2};
        f.painter->AddRectFilled(box_min, {box_min.x + size.x + 8, box_min.y + size.y + 3}, col(rgb(56, 132, 255)), 4);
        f.painter->AddText(font, 11, {box_min.x + 4, box_min.y + 1.5f}, IM_COL32_WHITE, text.c_str());
    }
}

void tracing_label(const Frame& f, ImVec2 at, const std::string& text) {
    ImFont* font = ui_font(FontFamily::Proportional, 12);
    const std::string shown = interface_text(text);
    const ImVec2 size = font->CalcTextSizeA(12, 1e9f, 0, shown.c_str());
    // Set to the right of and below the point, so that the pointer does not hide the text.
    const ImVec2 box_min{at.x + 14, at.y + 10};
    f.painter->AddRectFilled(box_min, {box_min.x + size.x + 10, box_min.y + size.y + 5}, col(tracing_teal), 4);
    f.painter->AddText(font, 12, {box_min.x + 5, box_min.y + 2.5f}, IM_COL32_WHITE, shown.c_str());
}

void draw_trace(const Frame& f, const TraceState& trace, const std::optional<TraceCandidate>& candidate) {
    const ImU32 teal = col(tracing_teal);
    ImFont* font = ui_font(FontFamily::Proportional, 11);
    // Written as i + 1 < size because the size is unsigned: with no point, size - 1 would wrap
    // round to a huge number.
    for (std::size_t i = 0; i + 1 < trace.points.size(); ++i) {
        const ImVec2 a = f.at(trace.points[i]), b = f.at(trace.points[i + 1]);
        f.painter->AddLine(a, b, teal, 4.0f);
        const std::string text = format_number(std::round(std::hypot(trace.points[i + 1].x - trace.points[i].x,
                                                                     trace.points[i + 1].z - trace.points[i].z)));
        const ImVec2 size = font->CalcTextSizeA(11, 1e9f, 0, text.c_str());
        f.painter->AddText(font, 11, {(a.x + b.x) / 2 - size.x / 2, (a.y + b.y) / 2 - 10 - size.y / 2}, teal,
                           text.c_str());
    }
    for (std::size_t i = 0; i < trace.points.size(); ++i) {
        const ImVec2 p = f.at(trace.points[i]);
        // The first corner is larger and white, as it is the one to click in order to close the
        // room.
        const float radius = i == 0 ? 6.0f : 4.0f;
        f.painter->AddCircleFilled(p, radius, i == 0 ? IM_COL32_WHITE : teal);
        f.painter->AddCircle(p, radius, teal, 0, 1.5f);
    }
    // There is no candidate without a usable pointer position, nor once the tool has been left;
    // the corners already placed are still drawn.
    if (!candidate) return;
    const ImVec2 c = f.at(candidate->point);
    if (trace.points.empty()) {
        f.painter->AddCircle(c, 5, teal, 0, 1.5f);
        tracing_label(f, c, translate("Cliquez le premier angle", current_language()).data());
        return;
    }
    const PlanPoint last = trace.points.back();
    // Draws nothing when the candidate falls exactly on the last corner, as `dashed_line` ignores
    // a line without length.
    dashed_line(*f.painter, f.at(last), c, teal, 2.0f, 8, 4);
    std::string text;
    if (!trace.typed.empty()) {
        // The typed text keeps a decimal point whatever was typed; it is
        // shown, as typed, with the language's decimal mark.
        text = trace.typed;
        if (current_language() != Language::English) std::ranges::replace(text, '.', ',');
        text += " mm ⏎";
    } else {
        const double dx = candidate->point.x - last.x, dz = candidate->point.z - last.z;
        // Rounded, not cut: the corner's 0.1 mm can leave a snapped 15°
        // at 14.9993°, which must still read 15.
        const double degrees = std::atan2(-dz, dx) * 180.0 / std::acos(-1.0);
        text = format_number(std::round(std::hypot(dx, dz))) + " mm · " +
               std::to_string(static_cast<long long>(std::round(degrees))) + "°";
    }
    tracing_label(f, c, text);
    // The orange ring tells that a click here closes the room rather than adding a corner.
    if (candidate->action == TraceAction::ClosePlan) f.painter->AddCircle(c, 10, col(selection_orange), 0, 2.0f);
}

void wall_tracing_toolbar(App& app, PlanState& state) {
    ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(col(tracing_teal)), "%s",
                       interface_text(translate_and_fill("{} angle(s) posé(s)",
                                                         {std::to_string(state.room_draw.points.size())}))
                           .c_str());
    // The buttons go on to a further line where a language's longer words
    // would run past the window's edge.
    ImGui::BeginDisabled(state.room_draw.points.size() < 3);
    if (flowing_button("Fermer la pièce", false)) close_trace(app, state.room_draw, state.room_tool, false);
    ImGui::EndDisabled();
    ImGui::BeginDisabled(state.room_draw.points.empty());
    // Tested again beside the button because pop_back on an empty vector is undefined; the
    // disabled state is only a matter of display.
    if (flowing_button("Annuler le dernier point", false) && !state.room_draw.points.empty())
        state.room_draw.points.pop_back();
    ImGui::EndDisabled();
    if (flowing_button("Abandonner", false)) {
        // Drops the traced points and leaves the mode; the project's room is not touched here, so
        // the former walls show again.
        state.room_draw = {};
        state.room_tool = false;
    }
}

// ImGui repeats a held key by default, so holding an arrow keeps nudging the cabinet and holding
// Backspace keeps deleting.
bool key_pressed(ImGuiKey key) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key)); }

// The pointer's shape over the plan: a hand while dragging and over what can
// be grabbed, a diagonal resize over the bend handle, a cross of arrows over
// a wall; the arrow over corners too, the toolkit having no crosshair.
ImGuiMouseCursor plan_cursor(const App& app, const PlanState& state, const Room& room, const RoomPlanView& view,
                             ImVec2 rect_min, ImVec2 pointer) {
    // A running drag decides first: the pointer may slip off the element it moves, and the shape
    // must not flicker meanwhile. The tests after it begin with the handle and the corners and end
    // with the wall, like the press in `run_plan_pointer`, with the same radius of 8 points.
    if (!state.drag.idle()) return ImGuiMouseCursor_Hand;
    if (bulge_handle_at(room, state, view, rect_min, pointer)) return ImGuiMouseCursor_ResizeNESW;
    if (corner_at(room, view, rect_min, pointer)) return ImGuiMouseCursor_Arrow;
    const PlanTransform transform = plan_transform(view, rect_min);
    const double tolerance = 8.0 / view.scale;
    if (pick_obstacle_or_opening(transform, room, tolerance, pointer).kind != PlanSelection::None ||
        pick_cabinet(transform, cabinet_footprints(app.project), pointer) ||
        pick_appliance(transform, app.project.appliances, pointer, ApplianceClass::Standing) ||
        pick_appliance(transform, app.project.appliances, pointer, ApplianceClass::HobHoodSink))
        return ImGuiMouseCursor_Hand;
    if (pick_wall(transform, room, tolerance, pointer)) return ImGuiMouseCursor_ResizeAll;
    return ImGuiMouseCursor_Arrow;
}

}  // namespace plan_top_view_detail

void top_plan_view(App& app) {
    using namespace plan_top_view_detail;
    // Without a room there is nothing to draw or to reshape, and the placement panel is left out
    // as well.
    if (!app.project.room) return;
    PlanState& state = plan_state(app);
    Frame f;
    f.app = &app;
    f.state = &state;
    f.room = *app.project.room;
    f.tracing = state.room_tool;
    f.dark = current_visual_style().dark_mode;

    ImGui::TextUnformatted(ui_text("Plan de dessus").c_str());
    push_wrap_at_visible_edge();
    ImGui::TextDisabled("%s",
                        ui_text(f.tracing ? "Tracé des murs : cliquez chaque angle. Tapez une longueur (mm) puis Entrée pour "
                                       "une cote exacte. Maj = angle libre. Cliquez le premier point, double-cliquez ou "
                                       "Entrée pour fermer. Retour arrière = annuler le dernier point, Échap = "
                                       "abandonner."
                                     : "Glissez un meuble, une porte, une fenêtre ou un obstacle. Glissez un angle (rond "
                                       "bleu) ou un mur pour changer la forme ; double-clic sur un mur = nouvel angle, "
                                       "clic droit sur un angle = le supprimer. Alt = sans aimantation.")
                            .c_str());
    ImGui::PopTextWrapPos();

    // The view: fitted around the walls, kept while the outline is reshaped
    // or bent, or while a traced outline has corners.
    std::vector<PlanPoint> box_points = outer_outline(f.room);
    // Corners traced beyond the present walls widen the extent, so they are not lost outside the
    // fitted view.
    if (f.tracing) box_points.insert(box_points.end(), state.room_draw.points.begin(), state.room_draw.points.end());
    const PlanExtent extent = plan_bounds(box_points);
    // While tracing, 1.5 m on each side leaves space to put corners outside the present room.
    const double margin = f.tracing ? 1500.0 : 0.0;
    const PlanPoint box_min{extent.min_x - margin, extent.min_z - margin};
    const PlanPoint box_max{extent.max_x + margin, extent.max_z + margin};
    std::vector<DimensionText> dimensions = f.tracing ? std::vector<DimensionText>{} : dimension_texts(f.room, state);
    const ImVec2 text_room = dimension_text_room(dimensions);
    const FittedPlan fitted = fit_plan_view(box_min, box_max, ImGui::GetContentRegionAvail().x, text_room);
    // Refitting while the outline changes would move the plan under a still pointer, and the
    // millimetres per point with it; the change would then feed on itself. The view of the frame
    // before is used instead until the gesture ends.
    const bool keep = state.view && (state.drag.keeps_view() || (f.tracing && !state.room_draw.points.empty()));
    f.view = keep ? *state.view : fitted.view;
    state.view = f.view;
    // Computed with the scale in use, which is the kept one during a gesture, and not with the
    // freshly fitted one.
    const float height = plan_area_height(box_min, box_max, f.view.scale, text_room.y);
    f.min = ImGui::GetCursorScreenPos();
    f.max = {f.min.x + fitted.width, f.min.y + height};
    state.rect_min = f.min;
    // An item without drawing that makes ImGui report the pointer over the plan. The questions
    // about hovering, activity and focus below concern the last item, so no other item may come
    // between.
    ImGui::InvisibleButton("plan_de_dessus", {fitted.width, height},
                           ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
    const bool hovered = ImGui::IsItemHovered();
    const bool active = ImGui::IsItemActive();
    const bool focused = ImGui::IsItemFocused() || active;
    // A click is a press that ends on the plan without ever having gone past the drag threshold.
    // The furthest distance counts, so a drag brought back to its start is not taken for a click.
    const bool left_clicked = ImGui::IsItemDeactivated() && !ImGui::IsMouseDragPastThreshold(0) && hovered;
    ImGuiIO& io = ImGui::GetIO();
    const std::optional<ImVec2> pointer =
        hovered && ImGui::IsMousePosValid() ? std::optional<ImVec2>(io.MousePos) : std::nullopt;
    f.painter = ImGui::GetWindowDrawList();
    // Keeps strokes and handles from spilling onto the rest of the window; `dashed_line` also
    // reads this rectangle to skip what is out of sight. Both ways out of the function have to pop
    // it.
    f.painter->PushClipRect(f.min, f.max, true);

    draw_background_and_grid(f);
    // The floor comes first, then the low-ceiling zones and the walls, each painted over the one
    // before.
    const std::vector<ImVec2> floor = to_screen(f, inner_outline(f.room));
    const Color32 floor_color = from_rgb(f.room.floor_color);
    fill_polygon(*f.painter, floor, col(f.tracing ? scale_color(floor_color, 0.35f) : floor_color));
    if (!f.tracing) draw_zones(f);
    draw_walls(f);

    if (f.tracing) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Arrow);
        TraceInput input;
        // While tracing the plan takes the keys of its window, as long as no
        // text field has them, nor an open list: the toolkit's own flag for
        // a field is left from the frame before, and would drop a length
        // typed at once after Enter left a field of the room form, which is
        // drawn before the plan.
        const bool keys = (hovered || focused || ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) &&
                          !text_field_took_frame_keys() && !list_had_keyboard();
        if (keys) {
            for (const ImWchar c : io.InputQueueCharacters)
                if (c < 0x80) input.text.push_back(static_cast<char>(c));
            input.backspaces = key_pressed(ImGuiKey_Backspace) ? 1 : 0;
            input.escape = key_pressed(ImGuiKey_Escape);
            input.enter = key_pressed(ImGuiKey_Enter) || key_pressed(ImGuiKey_KeyPadEnter);
        }
        input.pointer = pointer ? std::optional<PlanPoint>(screen_to_plan(f.view, f.min, *pointer)) : std::nullopt;
        // Enter counts as a click as well as being reported on its own, and Space works as a
        // click, so corners can be placed from the keyboard.
        input.clicked = left_clicked || input.enter || (keys && key_pressed(ImGuiKey_Space));
        input.double_clicked = hovered && io.MouseDoubleClicked[0];
        input.snap_radius = 12.0 / f.view.scale;
        input.shift = io.KeyShift;
        // Found before the input is applied, while the last corner is still the one the pointer is
        // drawing from. After the input it is drawn only if the tool is still on, since closing or
        // leaving ends the trace.
        const std::optional<TraceCandidate> candidate =
            trace_candidate(state.room_draw, input.pointer, input.snap_radius, input.shift);
        run_trace_input(app, state.room_draw, state.room_tool, input);
        draw_trace(f, state.room_draw, state.room_tool ? candidate : std::nullopt);
        f.painter->PopClipRect();
        wall_tracing_toolbar(app, state);
        // No drag may survive into this mode: it would go on moving its element once tracing ends.
        // The return then leaves out furniture, labels and the placement panel.
        state.drag = {};
        return;
    }

    draw_dimension_lines(f);
    draw_openings_and_obstacles(f);

    PlanPointerFrame input;
    input.hovered = hovered;
    input.pointer = pointer;
    input.focused = focused;
    input.alt = io.KeyAlt;
    input.shift = io.KeyShift;
    const bool held_past_threshold = active && ImGui::IsMouseDragging(0);
    // `view_drag_started` is needed beside the drag itself, because a press on empty floor leaves
    // the drag idle. Without the flag each further frame would try again and grab whatever the
    // pointer slid over.
    const bool drag_starts = held_past_threshold && state.drag.idle() && !state.view_drag_started;
    const bool drag_runs = drag_starts || (held_past_threshold && state.view_drag_started);
    if (drag_starts) {
        // The place of the press, not the present one: by the time the threshold is passed, the
        // pointer may have left a small handle.
        input.drag_started = io.MouseClickedPos[0];
        state.view_drag_started = true;
    }
    // Only a press that had become a drag reports a stop; a plain click goes through
    // `left_clicked`, and the test below keeps both from being reported for one release.
    if (ImGui::IsItemDeactivated() && state.view_drag_started) {
        input.drag_stopped = true;
        state.view_drag_started = false;
    }
    input.dragged = drag_frame_movement(drag_starts, drag_runs, input.drag_stopped);
    if (left_clicked && !input.drag_stopped) input.clicked = io.MousePos;
    input.double_clicked = hovered && io.MouseDoubleClicked[0];
    input.secondary_clicked = hovered && io.MouseClicked[1];
    // The arrows of a text field being typed into (the room window's fields
    // stand beside the plan) move its cursor, those of an open list its
    // entries: not the selected cabinet.
    if (!keys_taken_from_views()) {
        // Opposite arrows held together cancel out. Down gives +1, as plan z grows down the
        // screen.
        input.arrow_dx = (key_pressed(ImGuiKey_RightArrow) ? 1 : 0) - (key_pressed(ImGuiKey_LeftArrow) ? 1 : 0);
        input.arrow_dz = (key_pressed(ImGuiKey_DownArrow) ? 1 : 0) - (key_pressed(ImGuiKey_UpArrow) ? 1 : 0);
    }
    run_plan_pointer(app, state, f.room, f.view, f.min, input);
    if (hovered && pointer) ImGui::SetMouseCursor(plan_cursor(app, state, f.room, f.view, f.min, *pointer));
    // The pointer step may have replaced the outline, so what follows is drawn from the new one.
    // The floor, the walls and the openings above were painted from the copy taken when the frame
    // began.
    f.room = app.project.room ? *app.project.room : f.room;

    // Read after the pointer step, so an element clicked in this frame is already shown as
    // selected.
    const PlanSelectionState selection = plan_selection_state(app);
    std::vector<PlanDistance> clearances;
    // Gaps appear only while a cabinet is really being moved, and not with Alt, which turns
    // snapping off.
    if (const auto* cabinet = std::get_if<PlanDrag::Cabinet>(&state.drag.kind); cabinet && input.dragged && !input.alt)
        clearances = cabinet_clearances(app.project, cabinet->id);
    const PlanPainter painter{f.painter, f.view, f.min, f.dark};
    draw_plan_elements(painter, app.project, selection, state.appliance_drop_preview, clearances);
    const std::vector<PlanLabel> labels = plan_element_labels(app.project, selection, f.view, f.min);
    ImFont* label_font = ui_font(FontFamily::Proportional, plan_label_font_size);
    // Built anew: the texts measured before the view was chosen may be out of date, as the drag
    // may have changed lengths and the click the selected wall.
    dimensions = dimension_texts(f.room, state);
    // Placed before the labels because `place_plan_labels` takes these boxes as an input, though
    // the dimension texts themselves are painted last.
    const std::vector<LabelBox> dimension_boxes = place_dimension_texts(f, dimensions);
    const std::vector<PlacedLabel> placed = place_plan_labels(
        labels, {f.min, f.max},
        [label_font](std::string_view text) {
            // Measured in the form and size in which the text is shown, for the same reason as the
            // dimension texts.
            const std::string shown = interface_text(text);
            return label_font->CalcTextSizeA(plan_label_font_size, 1e9f, 0, shown.c_str());
        },
        dimension_boxes);
    draw_plan_labels(*f.painter, labels, placed, f.dark);
    draw_corner_handles(f, pointer);
    if (state.drag.reshapes_outline()) draw_outline_lengths(f, f.room);
    if (app.selection && *app.selection < 1'000'000)
        draw_wall_distances(painter, cabinet_wall_distances(app.project, *app.selection));
    draw_dimension_texts(f, dimensions, dimension_boxes);
    f.painter->PopClipRect();
    if (pointer) {
        if (const auto source = label_tooltip_source(labels, placed, *pointer))
            ImGui::SetTooltip("%s", interface_text(labels[*source].text).c_str());
    }
    // Comes after the plan, so a change made in the panel shows on the plan in the next frame.
    plan_placement_panel(app);
}

}  // namespace vq
