#pragma once
// Whether the window draws one more frame before it sleeps until the next
// input. What a frame shows may need frames after it: a click whose press
// and release came in one poll is seen pressed in one frame and released in
// the next, a window measured in one frame is placed in the next, a command
// run from a menu shows its effect once the menu has closed. Without input
// nothing else would ask for those frames, and the window would keep a
// stale picture until the pointer moved.

#include <cstdint>

struct ImDrawData;
struct ImGuiIO;

namespace vq {

// A fingerprint of everything a frame draws: the vertices, indices and draw
// commands (clip rectangles, textures, ranges) of every command list.
std::uint64_t draw_data_fingerprint(const ImDrawData& data);

// Whether a window of the frame just drawn was kept hidden while it measured
// itself (a window sized to its contents, a popup, on the frame it appears):
// it shows in the next frame, though this one drew nothing new.
bool window_shows_next_frame();

// Whether the frame just begun took input: a button pressed or released, a
// key pressed or released, typed characters, the wheel or the pointer moved.
bool frame_took_input(const ImGuiIO& io);

class FrameSettling {
public:
    // At most this many frames in a row are drawn for a picture that keeps
    // changing without input (a blinking text cursor, an animation).
    static constexpr int limit = 10;

    // After each frame, with its fingerprint and whether it took input:
    // whether another frame should follow before the window waits. One does
    // after a frame that took input, and after one that differs from the
    // frame before it.
    bool another_frame(std::uint64_t fingerprint, bool took_input);

private:
    std::uint64_t last_ = 0;
    bool has_last_ = false;
    int unsettled_ = 0;
};

}  // namespace vq
