/*
 * Works out the side panels' width ranges from the window's width alone.
 */
#include "app/ui/main_layout.h"

#include <algorithm>

namespace vq {

SidePanelLimits side_panel_limits(float width) {
    SidePanelLimits limits;
    // The 0.43 and 0.57 shares split this: at width 1000 it is 460, giving maxima of 197.8 and
    // 262.2.
    const float rest = std::max(width - 540.0f, 370.0f);
    limits.left_max = std::max(std::min(0.28f * width, 0.43f * rest), limits.left_min);
    limits.left_initial = std::min(260.0f, limits.left_max);
    limits.right_max = std::max(std::min(0.38f * width, 0.57f * rest), limits.right_min);
    limits.right_initial = std::min(340.0f, limits.right_max);
    return limits;
}

}  // namespace vq
