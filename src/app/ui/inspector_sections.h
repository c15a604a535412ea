#pragma once
// The section bodies of the cabinet inspector. Each draws its rows and
// writes the user's input straight into the selected cabinet; what reaches
// beyond the cabinet (a material for every cabinet) is only requested.

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "materials/material_roles.h"
#include "model/cabinet.h"
#include "model/material_library.h"

namespace vq {

// A material asked for every cabinet of the project ("→ tous").
using RoleRequest = std::optional<std::pair<MaterialRole, std::string>>;

// The sizes a cabinet's fields take, in mm, wherever it is sized: narrower
// or lower than 100 mm, no carcass can be made of it; no higher than a
// project file keeps (a higher one is cut back when the file is opened).
struct SizeRange {
    double min = 0;
    double max = 0;
};
inline constexpr SizeRange cabinet_width_range{100, 6000};
inline constexpr SizeRange cabinet_height_range{100, 3500};
inline constexpr SizeRange cabinet_depth_range{50, 2000};

void dimensions_section(Cabinet& cabinet);
void construction_section(Cabinet& cabinet, const MaterialLibrary& library);
void roof_section(Cabinet& cabinet);
void corner_section(Cabinet& cabinet);
void hardware_section(Cabinet& cabinet, const HardwareLibrary& hardware, bool pro);
void materials_section(MaterialStyle& materials, EdgeStyle& edges, const MaterialLibrary& library,
                       RoleRequest& request);
void separators_section(SeparatorStyle& separators, DoorStyle& doors, DrawerFrontStyle& drawer_fronts,
                        double project_side_play);
void placement_section(Placement& placement);

}  // namespace vq
