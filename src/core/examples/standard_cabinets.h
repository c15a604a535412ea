#pragma once
// The kit of standard cabinets the built-in examples are assembled from:
// rows of base and wall cabinets laid along a wall, three tall columns, the
// zones of dressing compartments, the examples' colours, and the pass that
// keeps one drawer of every stack at automatic height.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/cabinet.h"
#include "model/project.h"

namespace vq {

// The wall a row runs along: Back (x along the back wall), Left (x measured
// along z, turned 90°), Opposite (facing back from z = 2420, turned 180°).
enum class RowWall : std::uint8_t { Back = 0, Left = 1, Opposite = 2 };

struct BaseRowSlot {
    enum class Kind : std::uint8_t { DrawerBase = 0, SinkBase = 1, HobBase = 2, DishwasherGap = 3 };
    Kind kind = Kind::DrawerBase;
    double width = 0;  // a dishwasher gap is always 600 wide

    bool operator==(const BaseRowSlot&) const = default;
};

// What a base row leaves for its appliances: where its last dishwasher gap
// starts and the ids of its last sink and hob bases.
struct RowFixtures {
    std::optional<double> dishwasher_gap;
    std::optional<std::uint32_t> sink_base;
    std::optional<std::uint32_t> hob_base;

    bool operator==(const RowFixtures&) const = default;
};

// The ids of `count` new cabinets: those after the largest cabinet id (from
// 1 in a project without cabinets), as long as they stay below the first
// plinth number, from which on an item is no longer a cabinet to the
// selection; beyond it (or beyond 32 bits) the smallest ids that no cabinet
// has, so that a new cabinet never takes an id already in use.
std::vector<std::uint32_t> next_cabinet_ids(const Project& project, std::size_t count);
// The first of them, for one new cabinet.
std::uint32_t next_cabinet_id(const Project& project);

// Fronts and plinth in the material, carcass in "Mélaminé blanc 19mm".
void apply_example_materials(Cabinet& cabinet, std::string_view material);

// In every drawer stack of the part whose drawers all have a front height,
// the first (bottom) drawer's height becomes automatic.
void auto_first_drawer_height(Part& part);
// The same pass over a cabinet's root zone.
void auto_first_drawer_height(Zone& root);

// Appends one 860 × 580 base cabinet on a 150 mm plinth per slot other than a
// gap, placed along the wall from `start`.
RowFixtures add_base_row(Project& project, RowWall wall, double start, std::span<const BaseRowSlot> slots,
                         std::string_view material);

// Appends one 800 × 330 wall cabinet "Meuble haut" per width, hung at 1450
// along the back wall or, with `left`, the left wall.
void add_wall_row(Project& project, bool left, double start, std::span<const double> widths,
                  std::string_view material);

// The tall columns, 2250 high and 600 deep on a 150 mm plinth, at the origin.
Cabinet make_oven_column(std::uint32_t id, std::string_view material);
Cabinet make_fridge_column(std::uint32_t id, std::string_view material);
Cabinet make_storage_column(std::uint32_t id, double width, std::string_view material);

// A door compartment (a pair of doors above 600 mm of cabinet width).
Zone door_leaf_zone(double cabinet_width, std::uint32_t id, std::string_view label, std::uint32_t shelves);
// The hanging space "Penderie" (id 2), one rail or a double one.
Zone hanging_space_zone(bool double_rail);
// The open box shelf "Tablette à boîtes" (id 3).
Zone box_shelf_zone();
// The root "Meuble" (id 1, not translated) stacking the parts.
Zone stacked_root_zone(std::vector<Part> parts);
// A new cabinet with that root in place of the default interior.
Cabinet cabinet_with_root_zone(std::string name, std::uint32_t id, double width, double height, double depth,
                               double plinth, Zone root);

}  // namespace vq
