#pragma once
// The window's key and character events on their way to the toolkit, and the
// key presses the frame's shortcuts read.
//
// The toolkit reads the keys' state once a frame: a key pressed and released
// between two frames (a tap, as a quick typist or a scripted key makes it)
// would never be seen down, a key tapped twice would be seen once, and a
// Shift let go just after an arrow would make the arrow a plain one. A
// callback put in front of the toolkit's queues every key and character
// event in its order, and hands on between two frames at most one change of
// each key, and no change after the press of a key other than a modifier;
// the key events behind one that must wait wait with it, and so do the
// characters unless only keys of plain typing wait before them. Each press
// is also passed on for the shortcuts, at its place in that order: what a
// letter types goes on with its character, what another key does with the
// key itself, so that a shortcut never overtakes a key typed before it. The
// presses are kept, in order, until the next frame takes them.

#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "app/ui/input_order.h"

struct GLFWwindow;

namespace vq {

struct KeyEvent {
    // A press is a key's press as the shortcuts read it, behind the key's own event.
    enum class Kind : unsigned char { Key, Character, Press };
    Kind kind = Kind::Key;
    int key = 0;       // GLFW key code (-1 for a key GLFW does not name)
    int scancode = 0;
    int action = 0;    // GLFW_PRESS, GLFW_RELEASE or GLFW_REPEAT
    int mods = 0;      // GLFW modifier bits
    unsigned int codepoint = 0;  // a character event's character

    bool operator==(const KeyEvent&) const = default;
};

// The queue itself, with the receiver of the events it hands on.
class KeyEventQueue {
public:
    explicit KeyEventQueue(std::function<void(const KeyEvent&)> receiver);

    // An event from the window system, numbered in the order of the window's
    // input: handed on at once unless it must wait.
    void push(const KeyEvent& event, InputOrder order = 0);
    // The events numbered after what `earliest_elsewhere` gives (the first
    // event waiting in another queue) wait behind it.
    void wait_behind(EarliestElsewhere earliest_elsewhere);
    // The number of the first event waiting, or of the first character handed
    // on since the frame before (the events after it, but the characters
    // that go with it, wait for the next frame, and so do those of other
    // queues, so that no click takes a field away before it has read the
    // character); `nothing_waiting` when there is none.
    InputOrder first_waiting() const;
    // A frame has read the keys: the waiting events go on as far as they
    // may. Whether events still wait for a frame.
    bool frame_read();
    bool waiting() const { return !waiting_.empty(); }
    // Whether the frame that last read the keys read a key's press (not a
    // modifier's): a key can close a window, as a button let go can.
    bool frame_read_a_key_press() const { return frame_read_a_key_press_; }

private:
    void hand_on();
    void hand(const KeyEvent& event, InputOrder order);

    std::function<void(const KeyEvent&)> receiver_;
    EarliestElsewhere earliest_elsewhere_;
    std::deque<OrderedEvent<KeyEvent>> waiting_;
    std::set<int> changed_since_frame_;
    bool pressed_since_frame_ = false;      // a key other than a modifier, or a character
    bool key_pressed_since_frame_ = false;  // a key other than a modifier
    bool frame_read_a_key_press_ = false;
    InputOrder held_ = nothing_waiting;  // a character held for the next frame
};

// A key press as the shortcuts read it: the GLFW key, the letter it gives in
// the user's keyboard layout ('\0' for a key without one) and the modifiers.
struct KeyPress {
    int key = 0;
    char letter = '\0';
    int mods = 0;

    bool operator==(const KeyPress&) const = default;
};

// The letter of a key in the user's keyboard layout where the system names
// it, else the key's place on a US keyboard; '\0' for a key without a letter.
// Upper case.
char key_letter(int key, int scancode);

// The letter key that gives `letter` (upper case) in the user's keyboard
// layout, as `key_letter` reads the keys; the key of that letter on a US
// keyboard when no letter key gives it.
int key_of_letter(char letter);

// Puts the queue in front of the window's key and character callbacks (the
// toolkit's and the menus' access keys, installed before).
void install_key_events(GLFWwindow* window);

// Called once a frame has drawn: see `KeyEventQueue::frame_read`. When
// events still wait, the window is woken for the frame that takes them.
void key_events_frame_read();

// The number of the window's first key event still waiting for a frame.
InputOrder key_event_waiting_from();

// Whether the frame drawn last read a key's press: see
// `KeyEventQueue::frame_read_a_key_press`.
bool last_frame_read_a_key_press();

// The presses passed on since the last call, in order (held keys repeating
// are not presses).
std::vector<KeyPress> take_key_presses();

}  // namespace vq
