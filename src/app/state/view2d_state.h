#pragma once
// What the front, top and left views of the central area keep between
// frames, and the rules they follow without the toolkit: the framing of the
// drawing, the screen transform, the item under the pointer, the moves of
// cabinets and free panels by drag and by arrow keys with edge snapping, the
// wheel zoom, the click selection and the placement of dimension labels.
//
// Plan coordinates (u, v) are millimetres along the view's axes: front
// (x, y), top (x, z), left (z, y). Screen points grow right and down.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "geom/point.h"
#include "render/plans/dimension_lines.h"
#include "render/view3d/scene_items.h"

namespace vq {

struct Session;
struct App;

// An item drag in progress: the pointer movement since it started (plan
// millimetres, before snapping), the item's position then and its edges
// (smallest u, largest u, smallest v, largest v) in the shown plan then.
struct View2dDrag {
    std::array<double, 2> offset{};
    V3 start;
    std::uint32_t item_id = 0;
    std::optional<std::array<float, 4>> start_edges;
    std::string item_name;   // the item's name at the press
    bool item_gone = false;  // the item went meanwhile: the drag moves nothing more
};

// What a framing was made for: the view, the open project (its
// `projects_opened` count) and whether dimension lines were shown.
struct FramingContext {
    PlanView view = PlanView::Front;
    std::uint64_t project = 0;
    bool dimensions = false;

    bool operator==(const FramingContext&) const = default;
};

struct View2dState {
    float zoom = 0;  // screen points per millimetre; 0 or less: not framed yet
    Vec2f pan;       // added to the canvas centre
    bool reframe = false;
    // The last framing of any view: what it was made for and the zoom it gave.
    std::optional<FramingContext> framed_for;
    float framed_zoom = 0;
    bool no_snap = false;
    std::optional<View2dDrag> drag;
    PlanCache cache;
    // The label rectangles the last frame placed (min x, min y, max x, max y).
    std::vector<std::array<float, 4>> label_boxes;
};

// The size of the canvas when a view was last framed, and the zoom it got.
struct Framing {
    float canvas_width = 0;
    float canvas_height = 0;
    float fit_zoom = 0;
};

struct ScreenTransform {
    Vec2f centre;  // of the canvas
    Vec2f pan;
    float zoom = 1;
    Vec2f middle;        // of the shown bounds, in plan millimetres
    bool v_down = false;  // the top view: +v runs down the screen

    Vec2f to_screen(Vec2f uv) const;
};

ScreenTransform screen_transform(Vec2f canvas_centre, const View2dState& state, const PlanBounds& bounds,
                                 PlanView view);

// The items drawn: all of the plan's, or with `isolate` and a selection only
// the selected item's (none may remain), with their bounds. The whole plan is
// drawn from the plan's own items, which `items` then refers to (the plan
// outlives it), rather than from a copy of them made at every frame; only the
// selected item's are copied, and shared by the copies of the result.
struct ShownPlan {
    std::span<const PlanItem> items;
    PlanBounds bounds;
    std::shared_ptr<const std::vector<PlanItem>> isolated;
};
ShownPlan shown_plan(const PlanViewItems& plan, bool isolate, std::optional<std::uint32_t> selection);

// Points kept free around the drawing: 2 × max(140, 26 × highest row + 90)
// with dimensions (280 without any line), 180 without.
float view_margin(bool show_dimensions, const DimensionSets* lines);

// Frame when not framed yet, when asked, when another project was opened
// since the last framing, or, while zoom and pan are still those of the last
// framing, when that framing was made for another view or with the
// dimension lines shown otherwise, or when the canvas changed size since the
// view's own last framing (`last`).
bool needs_framing(const View2dState& state, const std::optional<Framing>& last, float width, float height,
                   const FramingContext& context);
// The zoom that fits the bounds in the canvas less the margin; at least 0.01.
float fit_zoom(float width, float height, const PlanBounds& bounds, float margin);

// The colour bytes an item is drawn with (straight alpha): each component
// × 255, clamped and truncated; a translucent item keeps an opacity of at
// least 40 so that it never vanishes.
std::array<std::uint8_t, 4> plan_item_bytes(const std::array<float, 4>& color);

// Whether the screen point lies on the item (borders included); items with
// an opacity of 0.05 or less are never hit.
bool item_hit(const PlanItem& item, const ScreenTransform& transform, Vec2f point);
// The last item hit, in drawing order.
std::optional<std::size_t> item_under(std::span<const PlanItem> items, const ScreenTransform& transform, Vec2f point);

// The shift (su, sv) that brings the dragged item's edges, at its starting
// edges moved by `offset`, onto the nearest edge of another shown item
// within `threshold` millimetres; 0 on an axis with none.
std::array<double, 2> snap_shift(std::span<const PlanItem> items, std::uint32_t dragged,
                                 const std::array<float, 4>& dragged_edges, std::array<double, 2> offset,
                                 double threshold);

// The item's position after a drag of (a, b) plan millimetres from `start`,
// each coordinate rounded to a whole millimetre (halves away from zero).
V3 dragged_position(PlanView view, const V3& start, double a, double b);

// The position moved by the arrow keys (dx right, dy up on the screen).
V3 nudged_position(PlanView view, const V3& position, double dx, double dy);

// The wheel: zoom by exp(0.0015 × scroll), held within 0.005..20, keeping
// the plan point under `pointer` in place.
void wheel_zoom(View2dState& state, float scroll, Vec2f pointer, Vec2f canvas_centre);

// The position of a cabinet or free panel by its scene item number; none for
// a plinth or an item that does not exist.
std::optional<V3> movable_position(const Session& session, std::uint32_t item_id);
// Writes it; false when there is no such item.
bool set_movable_position(Session& session, std::uint32_t item_id, const V3& position);

// A drag that starts on the item `item_id`: the drag begins and the item
// becomes the selection alone. False (nothing changes) for a plinth or an
// item that does not exist; false too for a finishing part the generation
// keeps in step, which becomes the selection without a drag (the status
// line says why, `refuse_generated_finish`).
bool start_item_drag(App& app, std::uint32_t item_id, const std::optional<std::array<float, 4>>& edges);

// One frame of an item drag: the pointer moved (dx, dy) screen points;
// `snap` with "Aimantation" on and Alt up. Writes the new position.
void drag_item(App& app, PlanView view, std::span<const PlanItem> shown, Vec2f movement, bool snap);

// The arrow keys move the selected cabinet or free panel by `step` mm while
// no part is selected; a finishing part the generation keeps in step stays
// and the status line says why (`refuse_generated_finish`).
void nudge_selection(App& app, PlanView view, bool left, bool right, bool up, bool down, bool shift);

// A click: on a part (its scene item and label) the item becomes the
// selection and the part is selected, added to the parts with `add`; on
// empty canvas the selection is cleared unless `add`.
void click_select(App& app, const std::optional<std::pair<std::uint32_t, std::string>>& part, bool add);

// "{label} — {length} × {width}" of the built part with that id; none when
// no part has it.
std::optional<std::string> hover_label(const Session& session, const std::string& part_id);

// A dimension line laid out on the canvas: its line and ticks, the turned
// box of its label and where the text goes.
struct DimensionDrawing {
    Vec2f b0, b1;    // the dimension line
    Vec2f normal;    // towards the offset side
    Vec2f centre;    // of the label
    float angle = 0;  // of the label, never turned beyond a quarter turn (plus 0.01 rad)
    std::array<Vec2f, 4> box{};
    std::array<float, 4> bounds{};  // of the box: min x, min y, max x, max y
    Vec2f text_corner;              // the text's top-left corner, turned by `angle` about it
};

// Places one line `26 × row + 30` points off its measured points, with its
// label centred on it, past its end or before its start, wherever it touches
// none of `placed` (the first candidate when all do), and appends the label's
// bounds to `placed`. None when the line is shorter than 2 points on screen.
std::optional<DimensionDrawing> layout_dimension(const DimensionLine& line, PlanView view,
                                                 const ScreenTransform& transform, Vec2f text_size,
                                                 std::vector<std::array<float, 4>>& placed);

}  // namespace vq
