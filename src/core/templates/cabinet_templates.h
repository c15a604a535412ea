#pragma once
// The cabinets made from templates (the default cabinet is room/new_cabinet.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/cabinet.h"
#include "model/cabinet_template.h"
#include "templates/new_cabinet.h"

namespace vq {

// The template's key and its French label.
std::string_view cabinet_template_key(CabinetTemplate kind);
std::string_view cabinet_template_label(CabinetTemplate kind);

// A cabinet of this template hangs on the wall: it enters the project at the
// mounting height of the wall units, before it is placed.
bool is_wall_unit_template(CabinetTemplate kind);

// A complete cabinet of that kind; the sizes are not checked.
Cabinet cabinet_from_template(CabinetTemplate kind, std::uint32_t id, std::string name, double width, double height,
                              double depth, double plinth);

// A hanging space under a hat shelf of `hat_height`.
Zone wardrobe_zone(double hat_height, std::uint32_t id, std::string label);

// end − first equal prefabricated drawers for a space of `a` + `b`.
std::vector<Drawer> equal_drawers(int first, int end, double depth, double a, double b);

// The runner length of prefabricated drawers in a cabinet of that depth: the
// largest multiple of 50 not above depth − 60, within 250..650.
double prefab_runner_length(double depth);

// A prefabricated drawer (79 mm sides, 60 mm back) on runners of that length,
// everything else automatic.
Drawer prefab_drawer(double depth);

Zone make_zone(std::uint32_t id, std::string label, ZoneContent content);

}  // namespace vq
