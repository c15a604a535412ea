#pragma once
// The "Objets 3D" menu: the built-in decor objects by category, then the
// import of a model file (OBJ, STL, glTF, GLB, PLY) through the open dialog.

#include <string_view>
#include <vector>

namespace vq {

struct App;

// The menu's entries; a chosen one is added to the room (or the file read
// into the import window) and the popup around it is closed.
void decor_objects_menu(App& app);

// The categories of the built-in objects, each once, in the order of their
// first entry.
std::vector<std::string_view> decor_menu_categories();

}  // namespace vq
