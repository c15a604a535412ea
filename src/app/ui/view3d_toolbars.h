#pragma once
// The one-row toolbars above the views: the 3-D view's camera presets,
// framing, finishes and display options, and the 2-D views' fit, display,
// isolate and snapping options with the name of the view shown. They keep
// nothing of their own: every value lives in the application state.

#include <cstdint>

namespace vq {

struct App;

// The camera presets of the 3-D toolbar, as (yaw, pitch) in radians:
// "Face", "Dessus", "Gauche", "Droite", "Arrière", "Iso".
struct CameraPreset {
    const char* label;
    float yaw;
    float pitch;
};
inline constexpr CameraPreset camera_presets[] = {
    {"Face", 0.0f, 0.0f},         {"Dessus", 0.0f, 1.553343f},    {"Gauche", -1.5707964f, 0.0f},
    {"Droite", 1.5707964f, 0.0f}, {"Arrière", 3.1415927f, 0.0f}, {"Iso", 0.6f, 0.45f},
};

void view3d_toolbar(App& app);

// The 2-D views' values the toolbar edits, and the view shown (0 front, 1
// top, 2 left).
struct View2dToolbarState {
    float& front_opacity;
    bool& show_fronts;
    bool& show_dimensions;
    bool& reframe;
    bool& no_snap;
    bool& isolate;
    int view = 0;
};

void view2d_toolbar(View2dToolbarState state);

// The title of a 2-D view: "Vue de face", "Vue de dessus", else "Vue de gauche".
const char* view2d_title(int view);

}  // namespace vq
