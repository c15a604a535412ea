#pragma once
// The pointer's movement during a drag of the primary, secondary or middle
// button, in points.

#include <imgui.h>

#include <optional>

namespace vq {

// The movement of this frame; on the frame in which the drag starts, the
// whole way from the press. The toolkit reports a drag only once the pointer
// has gone its threshold (some 6 points) from where the button went down:
// counting only that frame's movement would leave what came before behind,
// and what the drag moves would lag the pointer for the rest of the drag.
ImVec2 drag_movement(bool drag_started);

// The movement a drag takes in this frame: while it runs, and in the frame
// that ends it too, since the pointer's last movement and the button's
// release often come in one frame and what the drag moves would stop short
// of the pointer by that step; none in other frames.
std::optional<ImVec2> drag_frame_movement(bool drag_started, bool dragging, bool drag_stopped);

// A handle `width` points wide and `height` tall between two side-by-side
// areas, which the pointer drags sideways to move the edge between them:
// the resizing cursor while the pointer is over it or holds it, and while
// it is held, and in the frame it is let go, the pointer's sideways movement
// of this frame (0 included).
std::optional<float> edge_handle(const char* id, float width, float height);

}  // namespace vq
