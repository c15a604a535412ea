#pragma once
// How every built-in example starts and is dressed: the named project with
// its room and the catalogue panels its cabinets use, and decor objects.

#include <string>
#include <string_view>

#include "model/project.h"
#include "model/room.h"

namespace vq {

// A new named project holding the room, whose library also holds the two
// France catalogue panels of those names (a name already in the library or
// missing from the catalogue adds nothing).
Project make_example_project(std::string name, Room room, std::string_view first_panel,
                             std::string_view second_panel);

// A built-in decor object of the model the word names (in any language) at
// (x, y, z); nothing for an unknown word.
void place_example_decor(Project& project, std::string_view word, double x, double y, double z);

}  // namespace vq
