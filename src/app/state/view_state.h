#pragma once
// What the 3-D view keeps between frames, outside the undo history: the
// display switches of its toolbar and menus, the rectangle it was last drawn
// in, the mesh under the pointer, and the scene built from the project with
// the signature of everything it was built from.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/session/gesture_step.h"
#include "app/session/session.h"

#include "render/scene/scene_meshes.h"
#include "render/view3d/scene_items.h"
#include "render/view3d/view_frame.h"

namespace vq {

struct Session;

// How a drag acts on the item: moved on the floor, raised or lowered, turned,
// or resized by one face.
enum class DragMode : std::uint8_t { Move = 0, Elevation = 1, Rotate = 2, Resize = 3 };

// The item drag of the 3-D view; `item_kind` −1 while none runs.
struct ViewDrag {
    std::int32_t item_kind = -1;
    std::uint32_t item_id = 0;  // a free panel's item number (2 000 000 + id)
    DragMode mode = DragMode::Move;
    std::uint8_t handle_side = 0;   // Resize: 1 the far face of the axis, 0 the origin's
    std::uint64_t handle_axis = 0;  // Resize: 0 width, 1 height, 2 depth
    ItemPose start;                 // the item's pose when the drag started
    PlanPoint raw_position;         // the last floor position before snapping
    Vec3f grab_point;               // where the pointer ray met the grab plane at the start
    float grab_plane_y = 0;         // the item's base height
    float grab_value = 0;           // Elevation, Resize: position along the axis; Rotate: angle (rad)
    std::string item_name;          // the item's name at the press
    // The item went, or an assistant's undo or redo came, meanwhile: the
    // drag moves nothing more.
    bool stopped = false;

    bool running() const { return item_kind >= 0; }
    ItemKind kind() const { return static_cast<ItemKind>(item_kind); }
};

struct ViewState {
    // Display switches ("Vue éclatée", "Opacité des portes et tiroirs",
    // "Façades", "Fonds", "Contours des pièces", "Grille", "Cotes", the
    // Implantation menu's wall display).
    float explode = 0;
    float front_opacity = 1;
    bool show_fronts = true;
    bool show_backs = true;
    bool show_outlines = true;
    bool show_grid = true;
    bool show_dimensions = false;
    WallDisplayMode wall_display = WallDisplayMode::All;

    // Written by the view every frame it is drawn: its screen rectangle
    // (min x, min y, max x, max y, points) and that it was shown.
    std::optional<std::array<float, 4>> view_rect;
    bool view_shown = false;
    std::optional<std::size_t> hovered_instance;  // index into `scene.items`, for one frame
    std::optional<ItemRef> hovered_item;          // the item under the pointer, for one frame

    // The item drag in progress.
    ViewDrag drag;
    GestureStep drag_step;  // the drag's undo step
    // The refresh steps a drag holds back until it ends (see `hold_slow_refresh`).
    std::vector<RefreshStep> held_refresh_steps;

    // The cached scene, the signature it was built for, and how many times it
    // was built.
    SceneMeshes scene;
    std::string scene_signature;
    std::uint64_t scene_generation = 0;
};

// The scene's inputs as one text: the edit counter, the exploded-view factor
// and the front opacity with three decimals, the fronts and backs switches,
// the selected parts, the hidden items and parts, and the selection.
std::string scene_signature(const Session& session, const ViewState& view);

// While an item is dragged every frame records a merged step and refreshes
// what follows from the project; the steps the drag does not need to be
// drawn (material uses and additions, side depths, outdated items, cut
// list, design report) wait for its end. Holding twice holds once;
// releasing runs the whole refresh once.
void hold_slow_refresh(Session& session, ViewState& view);
void release_slow_refresh(Session& session, ViewState& view);

// Builds the scene again when its signature changed or the session forgot
// its key (`scene_key` emptied), and counts the build. Whether it was built.
bool refresh_scene(Session& session, ViewState& view);

}  // namespace vq
