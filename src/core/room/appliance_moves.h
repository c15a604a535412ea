#pragma once
// Where a dragged appliance lands at each step of the drag. The project is
// only read; the view writes the position into the appliance.

#include <cstdint>
#include <optional>
#include <span>

#include "model/cabinet_build.h"
#include "model/common.h"
#include "model/project.h"

namespace vq {

// With snapping on, a niche kind over a suitable cabinet goes to the
// assistant's place in it (its height included); otherwise the point on the
// 5 mm grid, its back kept the back clearance off a wall within 60 mm,
// aligned with the items at its height and pushed out of them (a hob or a
// sink meets only hobs and sinks; a built-in kind only the cabinets' real
// panels). With snapping off, only the grid. The rotation never changes.
// Nothing when no appliance has the id. `elements` is the project's build.
std::optional<V3> move_appliance(const Project& project, std::span<const CabinetBuild> elements,
                                 std::uint32_t appliance_id, double x, double z, bool snap);
// The same against the project's own build (`build_item_parts`), made only when snapping is on.
std::optional<V3> move_appliance(const Project& project, std::uint32_t appliance_id, double x, double z, bool snap);

}  // namespace vq
