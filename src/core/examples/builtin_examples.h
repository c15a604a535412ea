#pragma once
// The seven example projects the user opens from the examples menu and the
// welcome screen, built in code when asked for: four kitchens, a sampler of
// cabinet shapes, an open dressing and a wall bookcase.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/project.h"

namespace vq {

// In menu order; the index travels as one byte.
enum class ExampleProject : std::uint8_t {
    LineKitchen = 0,
    LShapedKitchen = 1,
    KitchenInRoom = 2,
    KitchenInDrawnRoom = 3,
    CabinetShapes = 4,
    OpenDressing = 5,
    WallBookcase = 6,
};

inline constexpr int example_project_count = 7;

// French labels, translated where shown.
std::string_view example_menu_label(ExampleProject example);
std::string_view example_welcome_label(ExampleProject example);

// The complete example as a new project: room, library, cabinets, plinths,
// worktops, appliances, finishing parts and decor. Nothing else is read than
// the current language.
Project build_example_project(ExampleProject example);

// Moves the first cabinet with that id away from the nearest low cabinet
// (standing below 300 mm, top at most 1200 mm) by the corner filler width:
// along z when it is turned a quarter turn, else along x. Nothing without
// such a neighbour or such a cabinet.
void move_away_from_nearest_low_cabinet(Project& project, std::uint32_t id);

// The status shown once the example is the open project, translated.
std::string example_loaded_status(const Project& example);

}  // namespace vq
