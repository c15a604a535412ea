#pragma once
// What the 3-D view keeps between frames, outside the undo history: the
// display switches of its toolbar and menus, the rectangle it was last drawn
// in, the mesh under the pointer, and the scene built from the project with
// the signature of everything it was built from.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "render/scene/scene_meshes.h"
#include "render/view3d/view_frame.h"

namespace vq {

struct Session;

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

// Builds the scene again when its signature changed or the session forgot
// its key (`scene_key` emptied), and counts the build. Whether it was built.
bool refresh_scene(Session& session, ViewState& view);

}  // namespace vq
