#pragma once
// The projects built in code to show a realistic design without drawing one:
// the empty named project every example starts from, three example cabinets,
// the demonstration kitchen and the same kitchen standing in its room. Names
// and labels are stored in the language current when they are built.

#include <cstdint>
#include <string>

#include "model/cabinet.h"
#include "model/project.h"

namespace vq {

// An empty project of that name (stored as given) with the default materials
// library and the settings of a new project.
Project new_named_project(std::string name);

// "Meuble 3 tiroirs": 750 × 820 × 560 on a 100 mm plinth, three drawers.
Cabinet example_drawer_base(std::uint32_t id);

// "Meuble 3 portes", id 3: 1350 × 820 × 560, a pair of doors beside a single door.
Cabinet example_three_door_base();

// A 550 × 800 × 300 wall cabinet hung at 1400 mm, a single or double door.
Cabinet example_wall_cabinet(std::uint32_t id, std::string name, bool double_door);

// "Cuisine de démonstration": two columns, two bases, two wall cabinets,
// a plinth and a worktop.
Project demo_kitchen();

// The demonstration kitchen in a kitchen room with a window, a door, water,
// a socket, a radiator, a sink, a hob and a fridge.
Project demo_kitchen_in_room();

}  // namespace vq
