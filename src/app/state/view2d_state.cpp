/*
 * Computes what the flat front, top and left views show and applies the pointer and keyboard edits
 * made in them. Plan coordinates reach the canvas through one ScreenTransform, built from the zoom
 * and pan in View2dState; pointer movements come back divided by the same zoom, which must
 * therefore be positive. Only the top view has its vertical axis pointing down the screen, and the
 * sign changes throughout follow from that. A drag needs start_item_drag first, which records the
 * start that drag_item measures from. Item numbers are split into ranges that tell cabinets from
 * free panels.
 */
#include "app/state/view2d_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "app/session/edit_commands.h"
#include "app/state/app.h"
#include "format/number.h"
#include "room/wall_placement.h"

namespace vq {

namespace view2d_state_detail {

Vec2f add(Vec2f a, Vec2f b) { return {a.x + b.x, a.y + b.y}; }
Vec2f sub(Vec2f a, Vec2f b) { return {a.x - b.x, a.y - b.y}; }
Vec2f scaled(Vec2f a, float s) { return {a.x * s, a.y * s}; }
float len(Vec2f a) { return std::sqrt(a.x * a.x + a.y * a.y); }
float dot2(Vec2f a, Vec2f b) { return a.x * b.x + a.y * b.y; }
// Twice the signed area of the triangle a, b, p: its sign tells on which side of the line a-b the
// point lies, and 0 means on it.
float cross(Vec2f a, Vec2f b, Vec2f p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Works for either winding, which matters because to_screen mirrors some views. A point on an edge
// gives a 0, which counts for neither sign, so it is inside.
bool in_triangle(Vec2f a, Vec2f b, Vec2f c, Vec2f p) {
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// Whole millimetres, halves away from zero.
double whole_mm(double value) { return std::round(value); }

// Boxes are (min x, min y, max x, max y); sharing just a border counts as touching.
bool touches(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[2] >= b[0] && b[2] >= a[0] && a[3] >= b[1] && b[3] >= a[1];
}

// The largest |d| below or at the threshold, the first met on a tie.
void closest_edge(const std::vector<float>& candidates, double edge, double threshold, std::optional<double>& best) {
    for (const float w : candidates) {
        const double d = static_cast<double>(w) - edge;
        // `best` carries over between calls, so a second edge of the same item replaces the first
        // one's shift only when it is strictly closer.
        if (std::abs(d) <= threshold && (!best || std::abs(d) < std::abs(*best))) best = d;
    }
}

}  // namespace view2d_state_detail

using namespace view2d_state_detail;

// With zoom 0.5, middle (1000, 500), centre (400, 300) and no pan, the point (1200, 700) lands at
// x 500, and at y 200 with v upwards or y 400 with v downwards.
Vec2f ScreenTransform::to_screen(Vec2f uv) const {
    const float x = centre.x + pan.x + zoom * (uv.x - middle.x);
    const float dy = zoom * (uv.y - middle.y);
    return {x, centre.y + pan.y + (v_down ? dy : -dy)};
}

ScreenTransform screen_transform(Vec2f canvas_centre, const View2dState& state, const PlanBounds& bounds,
                                 PlanView view) {
    ScreenTransform t;
    t.centre = canvas_centre;
    t.pan = state.pan;
    t.zoom = state.zoom;
    t.middle = {(bounds.min_h + bounds.max_h) / 2, (bounds.min_v + bounds.max_v) / 2};
    t.v_down = view == PlanView::Top;
    return t;
}

// Isolation needs a selection; without one the whole plan is shown. An isolated item brings its
// own bounds, so framing fits it alone.
ShownPlan shown_plan(const PlanViewItems& plan, bool isolate, std::optional<std::uint32_t> selection) {
    if (!isolate || !selection) return {plan.items, plan.bounds, nullptr};
    ShownPlan shown;
    constexpr float big = std::numeric_limits<float>::max();
    // Inverted limits let the first match replace them all. If nothing matches they stay inverted:
    // the middle then comes out as 0 and fit_zoom takes the extent as 1.
    shown.bounds = {big, -big, big, -big};
    auto isolated = std::make_shared<std::vector<PlanItem>>();
    for (const PlanItem& item : plan.items) {
        if (item.item_id != *selection) continue;
        isolated->push_back(item);
        shown.bounds.min_h = std::min(shown.bounds.min_h, item.min_h);
        shown.bounds.max_h = std::max(shown.bounds.max_h, item.max_h);
        shown.bounds.min_v = std::min(shown.bounds.min_v, item.min_v);
        shown.bounds.max_v = std::max(shown.bounds.max_v, item.max_v);
    }
    // Must come before the move below, which leaves `isolated` null.
    shown.items = *isolated;
    shown.isolated = std::move(isolated);
    return shown;
}

// Total space kept free, both sides together, as fit_zoom subtracts it from the full width and
// height. The 26 per row matches the row spacing in layout_dimension: rows 0 and 1 stay at 280,
// while row 3 gives 2 × (78 + 90) = 336.
float view_margin(bool show_dimensions, const DimensionSets* lines) {
    if (!show_dimensions) return 180;
    int highest = -1;
    if (lines) {
        for (const auto& list : *lines) {
            for (const DimensionLine& line : list) highest = std::max<int>(highest, line.row);
        }
    }
    if (highest < 0) return 280;
    return 2 * std::max(140.0f, 26.0f * static_cast<float>(highest) + 90);
}

// Tells whether the view has to be fitted again without discarding a pan or zoom the user chose. A
// missing zoom, an explicit request or another project always reframes; a changed context or
// canvas size does so only while the view still stands as it was fitted.
bool needs_framing(const View2dState& state, const std::optional<Framing>& last, float width, float height,
                   const FramingContext& context) {
    if (state.zoom <= 0 || state.reframe) return true;
    if (state.framed_for && state.framed_for->project != context.project) return true;
    const bool unmoved = state.pan.x == 0 && state.pan.y == 0;
    const bool as_framed = unmoved && std::abs(state.zoom - state.framed_zoom) < 1e-6f;
    if (as_framed && state.framed_for && *state.framed_for != context) return true;
    // A resize is compared with the last fit: the pan must still be zero and the zoom equal to
    // that fit's.
    return last && (width != last->canvas_width || height != last->canvas_height) && unmoved &&
           std::abs(state.zoom - last->fit_zoom) < 1e-6f;
}

// The tighter direction decides. A 1200 × 800 canvas with margin 280 and a 2400 × 2500 plan gives
// 920 / 2400 = 0.383 and 520 / 2500 = 0.208, so 0.208. Extents below 1 count as 1, which avoids a
// division by zero.
float fit_zoom(float width, float height, const PlanBounds& bounds, float margin) {
    const float sx = (width - margin) / std::max(bounds.max_h - bounds.min_h, 1.0f);
    const float sy = (height - margin) / std::max(bounds.max_v - bounds.min_v, 1.0f);
    float s = std::isnan(sx) ? sy : std::isnan(sy) ? sx : std::min(sx, sy);
    // Written as a negation so that NaN falls to the minimum too, as does the negative value of a
    // canvas smaller than the margin.
    if (!(s >= 0.01f)) s = 0.01f;
    return s;
}

std::array<std::uint8_t, 4> plan_item_bytes(const std::array<float, 4>& color) {
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < 4; ++i) {
        const float v = std::clamp(color[i] * 255.0f, 0.0f, 255.0f);
        // std::clamp lets NaN through, and converting NaN to an integer is undefined, so it
        // becomes 0. Other values are truncated: 0.5 gives 127.
        bytes[i] = static_cast<std::uint8_t>(std::isnan(v) ? 0.0f : v);
    }
    // Keeps faint items visible: an alpha of 0.1 gives 25 and is raised to 40.
    if (bytes[3] != 255) bytes[3] = std::max<std::uint8_t>(bytes[3], 40);
    return bytes;
}

bool item_hit(const PlanItem& item, const ScreenTransform& transform, Vec2f point) {
    // Nearly transparent items cannot be picked; the negated test rejects a NaN alpha as well.
    if (!(item.color[3] > 0.05f)) return false;
    if (item.triangles.empty()) {
        const Vec2f a = transform.to_screen({item.min_h, item.min_v});
        const Vec2f b = transform.to_screen({item.max_h, item.max_v});
        // The corners are ordered again here, since an upward v axis puts min_v below max_v on
        // screen.
        return point.x >= std::min(a.x, b.x) && point.x <= std::max(a.x, b.x) && point.y >= std::min(a.y, b.y) &&
               point.y <= std::max(a.y, b.y);
    }
    return std::any_of(item.triangles.begin(), item.triangles.end(), [&](const std::array<Vec2f, 3>& t) {
        return in_triangle(transform.to_screen(t[0]), transform.to_screen(t[1]), transform.to_screen(t[2]), point);
    });
}

std::optional<std::size_t> item_under(std::span<const PlanItem> items, const ScreenTransform& transform, Vec2f point) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The scan goes on after a hit, so of several items under the point the last in the list
        // wins.
        if (item_hit(items[i], transform, point)) found = i;
    }
    return found;
}

// Finds the small extra shift, per axis, that brings an edge of the dragged item onto an edge of
// another. With edges 0 and 600 moved by 395 and another item starting at 1000, the right edge
// stands at 995 and a threshold of 16 gives a shift of 5. An axis with nothing in reach gets 0.
std::array<double, 2> snap_shift(std::span<const PlanItem> items, std::uint32_t dragged,
                                 const std::array<float, 4>& dragged_edges, std::array<double, 2> offset,
                                 double threshold) {
    std::map<std::uint32_t, std::array<float, 4>> edges;
    for (const PlanItem& item : items) {
        // Several plan items can share one item number; their boxes are merged so that only the
        // outer edges attract.
        auto [it, inserted] = edges.try_emplace(item.item_id, std::array<float, 4>{item.min_h, item.max_h, item.min_v,
                                                                                    item.max_v});
        if (inserted) continue;
        it->second = {std::min(it->second[0], item.min_h), std::max(it->second[1], item.max_h),
                      std::min(it->second[2], item.min_v), std::max(it->second[3], item.max_v)};
    }
    if (!edges.contains(dragged)) return {0, 0};
    std::vector<float> us, vs;
    for (const auto& [owner, e] : edges) {
        if (owner == dragged) continue;
        us.insert(us.end(), {e[0], e[1]});
        vs.insert(vs.end(), {e[2], e[3]});
    }
    std::optional<double> su, sv;
    // Uses the edges recorded at the press plus the offset, not the dragged item's box in `items`,
    // which has already followed earlier movements.
    closest_edge(us, dragged_edges[0] + offset[0], threshold, su);
    closest_edge(us, dragged_edges[1] + offset[0], threshold, su);
    closest_edge(vs, dragged_edges[2] + offset[1], threshold, sv);
    closest_edge(vs, dragged_edges[3] + offset[1], threshold, sv);
    return {su.value_or(0), sv.value_or(0)};
}

// Maps the view's two axes to the room's: a is x in the front and top views and z in the left one,
// b is y except in the top view, where it is z. Rounding covers all three coordinates, including
// the one the view does not move.
V3 dragged_position(PlanView view, const V3& start, double a, double b) {
    V3 p = start;
    switch (view) {
        case PlanView::Front: p = {start.x + a, start.y + b, start.z}; break;
        case PlanView::Top: p = {start.x + a, start.y, start.z + b}; break;
        case PlanView::Left: p = {start.x, start.y + b, start.z + a}; break;
    }
    return {whole_mm(p.x), whole_mm(p.y), whole_mm(p.z)};
}

V3 nudged_position(PlanView view, const V3& position, double dx, double dy) {
    switch (view) {
        case PlanView::Front: return {position.x + dx, position.y + dy, position.z};
        // The up key means a positive dy, while z grows down the screen in the top view, hence the
        // minus.
        case PlanView::Top: return {position.x + dx, position.y, position.z - dy};
        case PlanView::Left: return {position.x, position.y + dy, position.z + dx};
    }
    return position;
}

// Zooms by an exponential of the scroll, so equal scrolls one way and back cancel out within the
// limits; a scroll of 100 multiplies the zoom by about 1.16.
void wheel_zoom(View2dState& state, float scroll, Vec2f pointer, Vec2f canvas_centre) {
    if (scroll == 0) return;
    const float before = state.zoom;
    const float after = std::clamp(std::exp(0.0015f * scroll) * before, 0.005f, 20.0f);
    state.zoom = after;
    // Without a previous zoom there is no ratio to correct the pan with.
    if (!(before > 0)) return;
    const float g = after / before;
    const Vec2f from_centre = sub(sub(pointer, canvas_centre), state.pan);
    // Keeps the plan point under the pointer in place. A point 100 from the plan's centre moves to
    // 120 at a ratio of 1.2, so the pan changes by 100 × (1 - 1.2) = -20. The ratio uses the
    // clamped zoom, so at a limit the pan stays still.
    state.pan = add(state.pan, scaled(from_centre, 1 - g));
}

// Numbers below plinth_item_base are cabinet ids, those from panel_item_base on are panel ids plus
// that base. Anything between has no position to move and gives none. movable_name and
// set_movable_position rely on the same split.
std::optional<V3> movable_position(const Session& session, std::uint32_t item_id) {
    if (item_id < plinth_item_base) {
        for (const Cabinet& cabinet : session.project.cabinets) {
            if (cabinet.id == item_id) return cabinet.placement.position;
        }
    } else if (item_id >= panel_item_base) {
        for (const SimplePanel& panel : session.project.panels) {
            if (panel.id == item_id - panel_item_base) return panel.position;
        }
    }
    return std::nullopt;
}

// The name of a cabinet or free panel the views move; none for another item.
std::optional<std::string> movable_name(const Session& session, std::uint32_t item_id) {
    if (item_id < plinth_item_base) return item_name(session.project, ItemKind::Cabinet, item_id);
    if (item_id >= panel_item_base) return item_name(session.project, ItemKind::Panel, item_id);
    return std::nullopt;
}

// Returns false, with nothing changed, when the number belongs to no cabinet or free panel.
bool set_movable_position(Session& session, std::uint32_t item_id, const V3& position) {
    if (item_id < plinth_item_base) {
        for (Cabinet& cabinet : session.project.cabinets) {
            if (cabinet.id != item_id) continue;
            cabinet.placement.position = position;
            return true;
        }
    } else if (item_id >= panel_item_base) {
        for (SimplePanel& panel : session.project.panels) {
            if (panel.id != item_id - panel_item_base) continue;
            panel.position = position;
            return true;
        }
    }
    return false;
}

// An item that cannot move leaves the selection as it was, whereas one that is refused below has
// already been selected. Either way no drag begins.
bool start_item_drag(App& app, std::uint32_t item_id, const std::optional<std::array<float, 4>>& edges) {
    const std::optional<V3> start = movable_position(app, item_id);
    if (!start) return false;
    select_alone(app, item_id);
    // Refused at the press, once, rather than frame by frame: dragged, the
    // part would follow the pointer and the refresh would put it back.
    if (refuse_generated_finish(app, item_id)) return false;
    app.view2d->drag = View2dDrag{{0, 0}, *start, item_id, edges, movable_name(app, item_id).value_or("")};
    return true;
}

void drag_item(App& app, PlanView view, std::span<const PlanItem> shown, Vec2f movement, bool snap) {
    if (!app.view2d->drag || !(app.view2d->zoom > 0)) return;
    View2dDrag& drag = *app.view2d->drag;
    // An item an assistant's call removed meanwhile is not followed, nor
    // another that takes its number: the drag would move what it never took.
    if (movable_name(app, drag.item_id) != std::optional(drag.item_name)) drag.item_gone = true;
    // The flag is never cleared during a drag, so the drag stays dead even if an item with the
    // same number and name comes back.
    if (drag.item_gone) return;
    const double du = movement.x;
    // Pointer movement is positive downwards; the front and left views have v upwards, so it is
    // negated there.
    const double dv = view == PlanView::Top ? movement.y : -movement.y;
    const std::array<double, 2> offset{drag.offset[0] + du / app.view2d->zoom, drag.offset[1] + dv / app.view2d->zoom};
    std::array<double, 2> snapped = offset;
    if (snap && drag.start_edges) {
        const std::array<double, 2> shift =
            snap_shift(shown, drag.item_id, *drag.start_edges, offset, 8.0 / app.view2d->zoom);
        snapped = {offset[0] + shift[0], offset[1] + shift[1]};
    }
    // Computed from the start position with the whole offset rather than from the current one, so
    // rounding and snapping do not add up from frame to frame.
    V3 position = dragged_position(view, drag.start, snapped[0], snapped[1]);
    if (snap && view == PlanView::Top && drag.item_id < plinth_item_base) {
        // Only x and z are taken from the result; when there is none, the snapped position stands.
        if (const std::optional<V3> kept = drag_cabinet(app.project, drag.item_id, position.x, position.z, false, true, 0)) {
            position.x = kept->x;
            position.z = kept->z;
        }
    }
    // In the front and side views the floor holds an item that stood on or
    // above it, as the room's walls hold a cabinet in the top view, while
    // snapping is on.
    if (snap && view != PlanView::Top && drag.start.y >= 0) position.y = std::max(position.y, 0.0);
    (void)set_movable_position(app, drag.item_id, position);
    // Keeps the offset without the snap. If the snapped one were stored, small movements would be
    // pulled back each frame and the item could not leave an edge.
    drag.offset = offset;
}

// Does nothing while single parts are selected. Opposite keys held together cancel out.
void nudge_selection(App& app, PlanView view, bool left, bool right, bool up, bool down, bool shift) {
    if (!app.selection || !app.selected_parts.empty()) return;
    const double step = shift ? 10 : 1;
    const double dx = (right ? step : 0) - (left ? step : 0);
    const double dy = (up ? step : 0) - (down ? step : 0);
    if (dx == 0 && dy == 0) return;
    // Comes after the test for no movement, so a refusal arises only when a key really asks for a
    // move.
    if (refuse_generated_finish(app, *app.selection)) return;
    if (const std::optional<V3> position = movable_position(app, *app.selection)) {
        (void)set_movable_position(app, *app.selection, nudged_position(view, *position, dx, dy));
    }
}

// With `add`, earlier parts stay selected while the selection moves to the item clicked last; an
// adding click on empty space changes nothing. The multiple selection and the zone are dropped
// whenever a part is hit.
void click_select(App& app, const std::optional<std::pair<std::uint32_t, std::string>>& part, bool add) {
    if (part) {
        if (!add) app.selected_parts.clear();
        app.selection = part->first;
        app.multi_selection.clear();
        app.selected_zone.reset();
        app.selected_parts.insert(part->second);
    } else if (!add) {
        clear_selection(app);
    }
}

std::optional<std::string> hover_label(const Session& session, const std::string& part_id) {
    for (const CabinetBuild& build : session.builds) {
        for (const BuiltPart& part : build.parts) {
            if (part.id == part_id) {
                return part.label + " — " + format_number(part.length) + " × " + format_number(part.width);
            }
        }
    }
    return std::nullopt;
}

// Places one dimension line beside what it measures and finds a spot for its text among the boxes
// in `placed`, to which it adds its own. Lines laid out earlier therefore keep their spot and
// later ones give way, so `placed` has to be carried from one line to the next. A line shorter
// than 2 on screen gives no drawing and adds no box.
std::optional<DimensionDrawing> layout_dimension(const DimensionLine& line, PlanView view,
                                                 const ScreenTransform& transform, Vec2f text_size,
                                                 std::vector<std::array<float, 4>>& placed) {
    const Vec2f a0 = transform.to_screen(view_uv(line.start, view));
    const Vec2f a1 = transform.to_screen(view_uv(line.end, view));
    const float span = len(sub(a1, a0));
    if (!(span >= 2)) return std::nullopt;
    // The offset direction is measured on screen by projecting a second point, so the view's
    // mirroring is already included.
    const Vec2f o = transform.to_screen(view_uv(line.start + 100.0f * line.offset_dir, view));
    Vec2f s = sub(o, a0);
    if (const float l = len(s); l != 0) s = scaled(s, 1 / l);
    const Vec2f d = scaled(sub(a1, a0), 1 / span);
    Vec2f n = s;
    // After normalising, s has length 1, or 0 when the offset points straight into the view. In
    // that case, or when it runs nearly along the line, a perpendicular replaces it: a line along
    // u drawn to the right, d = (1, 0), gets (0, -1), which is above it.
    if (len(s) < 0.5f || std::abs(dot2(s, d)) > 0.95f) n = line.along_u ? Vec2f{d.y, -d.x} : Vec2f{-d.y, d.x};
    // Row 0 stands 30 from the measured points, row 1 at 56 and row 2 at 82.
    const float k = 26.0f * line.row + 30;
    DimensionDrawing out;
    out.normal = n;
    out.b0 = add(a0, scaled(n, k));
    out.b1 = add(a1, scaled(n, k));
    Vec2f u = sub(out.b1, out.b0);
    const float length = len(u);
    if (length != 0) u = scaled(u, 1 / length);
    out.angle = std::atan2(u.y, u.x);
    // Text past a quarter turn gets another half turn so that it does not read upside down. The
    // 0.01 of tolerance keeps vertical lines from flipping on rounding errors.
    if (std::abs(out.angle) > std::numbers::pi_v<float> / 2 + 0.01f) out.angle += std::numbers::pi_v<float>;
    const float w = text_size.x, h = text_size.y;
    const float hx = w / 2 + 3, hy = h / 2 + 1;
    std::vector<Vec2f> candidates;
    // The middle is offered only if the text fits between the ends with 8 to spare; otherwise the
    // place beyond b1 comes first, then the one before b0.
    if (length >= w + 8) candidates.push_back(scaled(add(out.b0, out.b1), 0.5f));
    candidates.push_back(add(out.b1, scaled(u, hx + 8)));
    candidates.push_back(sub(out.b0, scaled(u, hx + 8)));
    const float c = std::cos(out.angle), sn = std::sin(out.angle);
    const auto turned = [&](Vec2f v) { return Vec2f{v.x * c - v.y * sn, v.x * sn + v.y * c}; };
    const auto box_at = [&](Vec2f centre) {
        std::array<Vec2f, 4> box{add(centre, turned({-hx, -hy})), add(centre, turned({hx, -hy})),
                                 add(centre, turned({hx, hy})), add(centre, turned({-hx, hy}))};
        // The upright box around the turned one. The overlap test uses it, so slanted texts may
        // count as touching when they do not quite.
        std::array<float, 4> bounds{box[0].x, box[0].y, box[0].x, box[0].y};
        for (const Vec2f& p : box) {
            bounds = {std::min(bounds[0], p.x), std::min(bounds[1], p.y), std::max(bounds[2], p.x),
                      std::max(bounds[3], p.y)};
        }
        return std::pair{box, bounds};
    };
    // Stays 0 when every candidate collides: the text then takes the preferred place and overlaps
    // rather than disappearing.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const auto bounds = box_at(candidates[i]).second;
        if (std::none_of(placed.begin(), placed.end(), [&](const auto& b) { return touches(bounds, b); })) {
            chosen = i;
            break;
        }
    }
    out.centre = candidates[chosen];
    std::tie(out.box, out.bounds) = box_at(out.centre);
    // The text's own top left corner after turning, not the corner of the padded box.
    out.text_corner = sub(out.centre, turned({w / 2, h / 2}));
    placed.push_back(out.bounds);
    return out;
}

}  // namespace vq
