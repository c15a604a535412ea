#pragma once
// The access keys of the menu bar: Alt and a letter opens a menu from the
// keyboard. A key callback put in front of the toolkit's takes these presses
// out of the input, so that no widget sees them, and keeps them until the
// frame asks; the frame turns them into the one menu to open.

#include <optional>

struct GLFWwindow;

namespace vq {

// The access letters of the nine menus, in the order of the bar.
inline constexpr char menu_access_letters[9] = {'F', 'E', 'M', 'I', 'X', 'A', 'S', 'O', 'D'};

// Records a key press (`letter` upper-case, `mods` as GLFW gives them) when it
// is an access key: Alt held, Ctrl not (Shift makes no difference). Whether
// it was recorded, and so taken out of the input.
bool note_access_key_press(char letter, int mods);

// Takes the presses recorded since the last call: each access letter in the
// order of the bar replaces the previous one, so the later of two presses of
// one frame in that order remains. None when no access key was pressed.
std::optional<char> take_access_key_request();

// Puts the access-key handling in front of the window's key callback (the
// toolkit's, installed before), which still receives every other key.
void install_menu_key_callback(GLFWwindow* window);

}  // namespace vq
