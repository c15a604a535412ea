#pragma once
// The pointer's events on their way to the toolkit.
//
// The toolkit's window layer reads the pointer once a frame, where it is at
// that moment: a button pressed over a row and the pointer moved on before
// the frame (a quick click and move while the window was busy) would press
// where the pointer went, and a release would let go there. The pointer's
// moves and button changes are kept in their order and handed on between
// two frames as far as one frame can take them: moves up to a button's
// change, one change of each button, no move after a change, no release of
// a button held through the frame's moves (a drag ends in the frame that
// sees its release, without that frame's move), and no press
// in the frame right after a release or a key's press (the frame that takes
// it may close the window the press would otherwise land on), nor in the
// frame where a press elsewhere ends a field's typing; the rest wait for the
// next frames.

#include <array>
#include <deque>
#include <functional>
#include <optional>

#include "app/ui/input_order.h"

struct GLFWwindow;

namespace vq {

struct PointerEvent {
    // Leave: the pointer went out of the window, where only the window layer
    // knows its place.
    enum class Kind : unsigned char { Move, Button, Leave, Wheel };
    Kind kind = Kind::Move;
    float x = 0, y = 0;  // a move's place, in the window's points; a wheel's turn across and down
    int button = 0;      // a button change's button and whether it went down
    bool down = false;

    bool operator==(const PointerEvent&) const = default;
};

// What a frame sees of the pointer.
struct PointerFrame {
    static constexpr int buttons = 5;
    std::optional<std::array<float, 2>> place;  // none before the first move, or out of the window
    std::array<bool, buttons> down{};
    std::array<float, 2> wheel{};  // the wheel's turns the frame takes, across and down

    bool operator==(const PointerFrame&) const = default;
};

class PointerEventQueue {
public:
    // An event numbered in the order of the window's input.
    void push(const PointerEvent& event, InputOrder order = 0) { waiting_.push_back({event, order}); }
    // The events numbered after what `earliest_elsewhere` gives (the first
    // event waiting in another queue) wait behind it.
    void wait_behind(EarliestElsewhere earliest_elsewhere) {
        earliest_elsewhere_ = std::move(earliest_elsewhere);
    }
    // A press waits one frame more where `frame_before_read_a_key_press`
    // says that the frame before read a key's press.
    void hold_presses_after_keys(std::function<bool()> frame_before_read_a_key_press) {
        frame_before_read_a_key_press_ = std::move(frame_before_read_a_key_press);
    }
    // A press waits one frame more where `ends_typing` (given the press's
    // place) says that the press first ends a field's typing.
    void hold_presses_ending_typing(std::function<bool(float, float)> ends_typing) {
        press_ends_typing_ = std::move(ends_typing);
    }
    // The pointer as the next frame sees it, the events it takes applied.
    PointerFrame take_frame();
    bool waiting() const { return !waiting_.empty(); }
    // The number of the first button change or turn of the wheel waiting,
    // `nothing_waiting` when none does.
    InputOrder first_change_waiting() const;

private:
    std::deque<OrderedEvent<PointerEvent>> waiting_;
    EarliestElsewhere earliest_elsewhere_;
    std::function<bool()> frame_before_read_a_key_press_;
    std::function<bool(float, float)> press_ends_typing_;
    PointerFrame seen_;
    bool released_ = false;  // the last frame took a button's release
};

// Puts the queue in front of the window's pointer callbacks (the toolkit's,
// installed before).
void install_pointer_events(GLFWwindow* window);

// Between the toolkit's window layer and its frame: the frame's pointer
// from the queue, where the window layer found the pointer over the window.
// When events still wait, the window is woken for the frame that takes them.
void pointer_events_frame_start();

// The number of the window's first button change or turn of the wheel
// still waiting for a frame.
InputOrder pointer_change_waiting_from();

}  // namespace vq
