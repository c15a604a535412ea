/*
 * Turns Alt and a letter into a flag that waits for the next frame. GLFW calls key_callback, which
 * passes on to the earlier callback whatever note_access_key_press declines;
 * take_access_key_request later reads the flags and clears them.
 */
#include "app/ui/menu_keys.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "app/ui/key_events.h"

namespace vq {

namespace menu_keys_detail {

// The presses since the frame last asked, one flag per access letter. Key
// callbacks and frames both run on the interface thread.
std::array<bool, std::size(menu_access_letters)> pressed{};
// Null when the window had no callback. Installing twice on one window would store key_callback
// here, and a declined key would then call it without end.
GLFWkeyfun previous_callback = nullptr;

std::optional<std::size_t> access_position(char letter) {
    const auto* found = std::find(std::begin(menu_access_letters), std::end(menu_access_letters), letter);
    if (found == std::end(menu_access_letters)) return std::nullopt;
    return static_cast<std::size_t>(found - std::begin(menu_access_letters));
}

void key_callback(GLFWwindow* window, int key, int scancode, int action, int mods) {
    // Only the press is held back: the repeats and the release of the same key still reach the
    // earlier callback.
    if (action == GLFW_PRESS && note_access_key_press(key_letter(key, scancode), mods)) return;
    if (previous_callback != nullptr) previous_callback(window, key, scancode, action, mods);
}

}  // namespace menu_keys_detail

bool note_access_key_press(char letter, int mods) {
    using namespace menu_keys_detail;
    if ((mods & GLFW_MOD_ALT) == 0 || (mods & GLFW_MOD_CONTROL) != 0) return false;
    const auto position = access_position(letter);
    if (!position) return false;
    pressed[*position] = true;
    return true;
}

std::optional<char> take_access_key_request() {
    using namespace menu_keys_detail;
    std::optional<char> request;
    for (std::size_t i = 0; i < pressed.size(); ++i) {
        // With E and S both pressed, E is found at 1, then replaced by S at 6; both flags are
        // cleared.
        if (pressed[i]) request = menu_access_letters[i];
        pressed[i] = false;
    }
    return request;
}

void install_menu_key_callback(GLFWwindow* window) {
    menu_keys_detail::previous_callback = glfwSetKeyCallback(window, menu_keys_detail::key_callback);
}

}  // namespace vq
