#include "app/ui/key_events.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/ui/interface_fonts.h"
#include "app/ui/pointer_events.h"
#include "app/ui/text_field.h"

namespace vq {

KeyEventQueue::KeyEventQueue(std::function<void(const KeyEvent&)> receiver) : receiver_(std::move(receiver)) {}

void KeyEventQueue::push(const KeyEvent& event, InputOrder order) {
    waiting_.push_back({event, order});
    hand_on();
}

void KeyEventQueue::wait_behind(EarliestElsewhere earliest_elsewhere) {
    earliest_elsewhere_ = std::move(earliest_elsewhere);
}

InputOrder KeyEventQueue::first_waiting() const {
    return std::min(held_, waiting_.empty() ? nothing_waiting : waiting_.front().order);
}

bool KeyEventQueue::frame_read() {
    frame_read_a_key_press_ = std::exchange(key_pressed_since_frame_, false);
    changed_since_frame_.clear();
    pressed_since_frame_ = false;
    held_ = nothing_waiting;
    hand_on();
    return waiting();
}

namespace key_events_detail {

bool is_modifier(int key) {
    return key == GLFW_KEY_LEFT_SHIFT || key == GLFW_KEY_RIGHT_SHIFT || key == GLFW_KEY_LEFT_CONTROL ||
           key == GLFW_KEY_RIGHT_CONTROL || key == GLFW_KEY_LEFT_ALT || key == GLFW_KEY_RIGHT_ALT ||
           key == GLFW_KEY_LEFT_SUPER || key == GLFW_KEY_RIGHT_SUPER;
}

// A key of plain typing (a character key or Shift, without Ctrl, Alt or
// Super): text fields take what it types from the character events.
bool is_typing_key(const KeyEvent& event) {
    if (event.kind != KeyEvent::Kind::Key) return false;
    if ((event.mods & (GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER)) != 0) return false;
    const bool printable = (event.key >= GLFW_KEY_SPACE && event.key <= GLFW_KEY_GRAVE_ACCENT) ||
                           event.key == GLFW_KEY_WORLD_1 || event.key == GLFW_KEY_WORLD_2;
    return printable || event.key == GLFW_KEY_LEFT_SHIFT || event.key == GLFW_KEY_RIGHT_SHIFT;
}

}  // namespace key_events_detail

// A character reaches its field only in the frame that reads it, and a click
// in that frame on a field drawn before it would take the editing first and
// type the character there: what comes after a character, but the
// characters typed with it, waits for the next frame. A character typed with
// a key's press was held so only while its key's release waited before the
// click; one an input method sends comes alone.
void KeyEventQueue::hand(const KeyEvent& event, InputOrder order) {
    if (receiver_) receiver_(event);
    if (event.kind != KeyEvent::Kind::Character) return;
    held_ = std::min(held_, order);
    pressed_since_frame_ = true;
}

void KeyEventQueue::hand_on() {
    using namespace key_events_detail;
    const InputOrder elsewhere = earliest_elsewhere_ ? earliest_elsewhere_() : nothing_waiting;
    while (!waiting_.empty()) {
        if (waiting_.front().order > elsewhere) return;
        const KeyEvent event = waiting_.front().event;
        if (held_ != nothing_waiting && event.kind != KeyEvent::Kind::Character) break;
        const bool changes_key = event.kind == KeyEvent::Kind::Key && event.action != GLFW_REPEAT &&
                                 event.key != GLFW_KEY_UNKNOWN;
        if (changes_key) {
            // A key goes up or down at most once between two frames, and
            // nothing changes after a key's press until a frame has seen it
            // with the modifiers held at that moment.
            if (pressed_since_frame_ || changed_since_frame_.contains(event.key)) break;
            changed_since_frame_.insert(event.key);
            pressed_since_frame_ = event.action == GLFW_PRESS && !is_modifier(event.key);
            key_pressed_since_frame_ = key_pressed_since_frame_ || pressed_since_frame_;
        }
        const InputOrder order = waiting_.front().order;
        waiting_.pop_front();
        hand(event, order);
    }
    // What is typed goes on at once: characters, and the presses of the
    // letters that type them, pass the keys of plain typing that wait, never
    // another key (Enter, Backspace, an arrow, a key with Ctrl), so that they
    // keep their order with what edits them.
    for (auto it = waiting_.begin(); it != waiting_.end() && it->order <= elsewhere;) {
        if (it->event.kind == KeyEvent::Kind::Character || it->event.kind == KeyEvent::Kind::Press) {
            const KeyEvent passing = it->event;
            const InputOrder order = it->order;
            it = waiting_.erase(it);
            hand(passing, order);
        } else if (is_typing_key(it->event)) {
            ++it;
        } else {
            break;
        }
    }
}

char key_letter(int key, int scancode) {
    if (const char* name = glfwGetKeyName(key, scancode); name != nullptr && name[0] != '\0' && name[1] == '\0') {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) return static_cast<char>(std::toupper(c));
    }
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return static_cast<char>('A' + (key - GLFW_KEY_A));
    return '\0';
}

int key_of_letter(char letter) {
    for (int key = GLFW_KEY_A; key <= GLFW_KEY_Z; ++key) {
        if (key_letter(key, glfwGetKeyScancode(key)) == letter) return key;
    }
    return GLFW_KEY_A + (letter - 'A');
}

namespace key_events_detail {

// The window's callbacks run on the interface thread, as the frames do.
GLFWkeyfun previous_key_callback = nullptr;
GLFWcharfun previous_char_callback = nullptr;
GLFWwindow* queued_window = nullptr;
std::vector<KeyPress> presses;

KeyEventQueue& queue();

void hand_to_toolkit(const KeyEvent& event) {
    if (event.kind == KeyEvent::Kind::Press) {
        presses.push_back({event.key, key_letter(event.key, event.scancode), event.mods});
        return;
    }
    if (event.kind == KeyEvent::Kind::Character) {
        // The toolkit would queue a character above U+FFFF as U+FFFD: it is
        // typed as the text fields hold it, at its stand-in.
        const char32_t typed = toolkit_character(event.codepoint);
        if (previous_char_callback != nullptr) previous_char_callback(queued_window, static_cast<unsigned int>(typed));
        return;
    }
    if (previous_key_callback != nullptr) {
        previous_key_callback(queued_window, event.key, event.scancode, event.action, event.mods);
    }
}

KeyEventQueue& queue() {
    static KeyEventQueue events(hand_to_toolkit);
    return events;
}

void key_callback(GLFWwindow*, int key, int scancode, int action, int mods) {
    queue().push({KeyEvent::Kind::Key, key, scancode, action, mods, 0}, next_input_order());
    if (action == GLFW_PRESS) queue().push({KeyEvent::Kind::Press, key, scancode, action, mods, 0}, next_input_order());
}

void char_callback(GLFWwindow*, unsigned int codepoint) {
    queue().push({KeyEvent::Kind::Character, 0, 0, 0, 0, codepoint}, next_input_order());
}

}  // namespace key_events_detail

void install_key_events(GLFWwindow* window) {
    using namespace key_events_detail;
    queued_window = window;
    queue().wait_behind(pointer_change_waiting_from);
    previous_key_callback = glfwSetKeyCallback(window, key_callback);
    previous_char_callback = glfwSetCharCallback(window, char_callback);
}

void key_events_frame_read() {
    if (key_events_detail::queue().frame_read()) glfwPostEmptyEvent();
}

InputOrder key_event_waiting_from() { return key_events_detail::queue().first_waiting(); }

bool last_frame_read_a_key_press() { return key_events_detail::queue().frame_read_a_key_press(); }

std::vector<KeyPress> take_key_presses() { return std::exchange(key_events_detail::presses, {}); }

}  // namespace vq
