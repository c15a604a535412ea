#pragma once
// Setting one material on one role of a cabinet (its fronts, carcass, back,
// drawer boxes, drawer bottoms or plinth), for one cabinet or for all: the one
// operation behind every bulk change of cabinet materials.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vq {

struct Project;
struct Zone;

// Stored as these values, in this order; the assistant's tools name them
// "fronts", "body", "back", "drawer_inner", "drawer_bottom", "plinth", "everything".
enum class MaterialRole : std::uint8_t {
    Fronts = 0,        // `faces`, and the doors and sliding doors lose their own material
    Body = 1,          // `body`
    Back = 2,          // `back`
    DrawerInner = 3,   // `drawer_inner`
    DrawerBottom = 4,  // `drawer_bottom`
    Plinth = 5,        // `plinth`
    Everything = 6,    // fronts, body, back, drawer_inner and plinth; never `drawer_bottom`
};

inline constexpr int material_role_count = 7;

// Sets the material on the role of every cabinet (`all_cabinets`) or of the
// cabinets with the id; gives the number of cabinets whose record changed.
// With all cabinets, `Plinth` and `Everything` also set every plinth run of
// the project, which is not counted. The name is stored as it is.
std::size_t assign_material(Project& project, bool all_cabinets, std::uint32_t id, MaterialRole role,
                            std::string_view material);

// Removes the own material of every door and sliding-door leaf below the zone.
void clear_front_materials(Zone& zone);

}  // namespace vq
