#pragma once
// The regions of the main window: the menu bar, the ribbon and the notice
// of out-of-date generated items at the top, the status bar at the bottom,
// the resizable "Projet" and "Propriétés" panels at the sides, and the
// central area in what remains.

namespace vq {

// The side panels' widths for a window content width: each panel's range
// runs from its floor to its maximum, and it opens at its initial width.
struct SidePanelLimits {
    float left_min = 150;
    float left_max = 0;
    float left_initial = 0;
    float right_min = 220;
    float right_max = 0;
    float right_initial = 0;
};
SidePanelLimits side_panel_limits(float content_width);

}  // namespace vq
