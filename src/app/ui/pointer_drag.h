#pragma once
// The pointer's movement during a drag of the primary, secondary or middle
// button, in points.

#include <imgui.h>

namespace vq {

// The movement of this frame; on the frame in which the drag starts, the
// whole way from the press. The toolkit reports a drag only once the pointer
// has gone its threshold (some 6 points) from where the button went down:
// counting only that frame's movement would leave what came before behind,
// and what the drag moves would lag the pointer for the rest of the drag.
ImVec2 drag_movement(bool drag_started);

}  // namespace vq
