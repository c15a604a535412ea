#pragma once
// What the pointer and the keys do in the 3-D view, one frame at a time, in
// this order: an item drag starts (on a handle of the selected item or on an
// item), runs or ends; the background drag turns or pans the camera and the
// wheel zooms; the arrow keys nudge the selection; the hover finds the part
// and the item under the pointer; the finishes brush paints a clicked part;
// a click selects and a double click centres the camera on a part.
//
// The window fills a `View3dInput` from the toolkit; everything else is read
// and written in the application state.

#include <cstdint>
#include <optional>
#include <string>

#include "render/math/vec.h"
#include "render/view3d/scene_items.h"

namespace vq {

struct App;

struct View3dInput {
    // The view's rectangle in points.
    Vec2f min;
    Vec2f size{1, 1};  // each side at least 1
    // The pointer in points, when the toolkit knows it.
    std::optional<Vec2f> pointer;
    std::optional<Vec2f> press;  // where the primary button went down, for a drag that starts
    bool hovered = false;
    bool clicked = false;         // a primary click, or one made from the keyboard
    bool double_clicked = false;  // primary
    bool drag_started = false;
    bool dragging = false;
    bool drag_stopped = false;
    bool primary_down = false;
    bool secondary_down = false;
    bool middle_down = false;
    // The buttons released in the frame: the frame that ends a drag of the
    // camera moves it as the button that held it did.
    bool primary_released = false, secondary_released = false, middle_released = false;
    Vec2f drag_delta;       // pointer movement of the frame, while dragging and in the frame the drag stops
    float scroll_y = 0;     // points of vertical scroll, positive away from the user
    float zoom_factor = 1;  // pinch
    bool alt = false;
    bool shift = false;
    bool ctrl = false;
    bool keyboard_taken = false;  // a text field, a list or a menu has the keyboard
    // Keys pressed in the frame (repeats included, each counted once).
    bool right = false, left = false, up = false, down = false;
    bool page_up = false, page_down = false;
    bool key_r = false;
    bool escape = false;
};

// What the frame's input left for the drawing: the pointer cursor.
enum class View3dCursor : std::uint8_t { Arrow, Grab, Grabbing };

// The pointer's ray for the view.
PickRay view3d_ray(const App& app, const View3dInput& input, Vec2f pointer);

// The screen point of a world point, none when behind the eye in perspective.
std::optional<Vec2f> view3d_project(const App& app, const View3dInput& input, Vec3f point);

// Phase by phase; `run_view3d_input` calls them in order.
// A press dragged on an item starts its drag and selects it; on a finishing
// part the generation keeps in step the part is selected, no drag starts and
// the status line says why (`refuse_generated_finish`).
void view3d_drag_start(App& app, const View3dInput& input);
// Whether a drag was running when the phase began.
bool view3d_drag_update(App& app, const View3dInput& input);
void view3d_camera(App& app, const View3dInput& input, bool drag_was_running);
// The arrow keys, Page Up / Page Down and R; a finishing part the generation
// keeps in step stays and the status line says why (`refuse_generated_finish`).
void view3d_nudge(App& app, const View3dInput& input);
void view3d_hover(App& app, const View3dInput& input);
// Whether the brush took the click.
bool view3d_brush(App& app, const View3dInput& input);
void view3d_click(App& app, const View3dInput& input);

View3dCursor run_view3d_input(App& app, const View3dInput& input);

// The requests the context bar's buttons raise.
struct PanelRequests {
    bool place_against_wall = false;
    bool duplicate = false;
    bool remove = false;
};

// The values the context bar of the selected item edits in place.
struct ManipulationValues {
    std::string title;
    ItemKind kind = ItemKind::Cabinet;
    double width = 0, height = 0, depth = 0;
    double elevation = 0;
    double rotation = 0;
    bool has_room = false;
    PanelRequests requests;
};

// The bar's values for the item as it stands; none when it has no pose.
std::optional<ManipulationValues> manipulation_values(const App& app, const ItemRef& item);

// After the bar: when a value differs from the pose (a NaN counts as
// changed), the item turned about its footprint's centre if the rotation
// changed and the pose written (a finishing part the generation keeps in
// step keeps its pose, `refuse_generated_finish`); then the requests, in the
// order wall, duplicate, delete.
void apply_manipulation(App& app, const ItemRef& item, const ItemPose& before, const ManipulationValues& values);

// The part family a cabinet part's kind belongs to for the brush.
std::uint8_t brush_family_of_kind(std::uint8_t part_kind);

}  // namespace vq
