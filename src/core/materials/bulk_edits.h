#pragma once
// Material changes over many parts at once: one material on a part family of
// a choice of cabinets (or on every worktop piece), on a material role, and
// the re-matching of a cabinet's edge bands to its new materials. The callers
// record the undo step and show the counts and warnings returned.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "materials/material_roles.h"
#include "model/enums_market.h"
#include "model/part_family.h"

namespace vq {

struct Cabinet;
struct EdgeMaterial;
struct MaterialLibrary;
struct Project;
struct SimplePanel;

// The cabinets a family edit applies to ("Appliquer à :"), in this order.
enum class CabinetSelection : std::uint8_t {
    Selected = 0,   // the cabinet of the given id
    BaseUnits = 1,  // below 1500 mm high, standing below 300 mm
    WallUnits = 2,  // below 1500 mm high, hung at 300 mm or more
    TallUnits = 3,  // 1500 mm high or more
    All = 4,
};

// The thickness class of a matched band, read from the library's `edge_matching`.
enum class EdgeBandClass : std::uint8_t { Front = 0, Inner = 1, Hidden = 2 };

// Below this height a cabinet is a base or wall unit; the elevation that
// separates the two. Both in mm.
inline constexpr double tall_unit_height = 1500;
inline constexpr double wall_unit_elevation = 300;
// The thinnest flat free panel that counts as a worktop piece.
inline constexpr double worktop_min_thickness = 25;

// A free panel lying flat and at least 25 mm thick.
bool is_worktop_piece(const SimplePanel& panel);

// The ids of the chosen cabinets, in cabinet order.
std::vector<std::uint32_t> select_cabinets(std::span<const Cabinet> cabinets, CabinetSelection selection,
                                           std::uint32_t id);

// Sets the material on the family: every worktop piece (whatever the
// selection), or the chosen cabinets' fronts, carcass (body and drawer
// interiors), back or plinth; a plinth edit for base units, tall units or the
// whole project also sets the plinth runs. Fronts and carcass edits re-match
// each changed cabinet's edge bands when asked. Gives the number of elements
// changed (for the carcass, the body changes only).
std::size_t apply_family_material(Project& project, CabinetSelection selection, std::uint32_t id, PartFamily family,
                                  std::string_view material, bool rematch_edges);

// The family's material: the first worktop piece's, or the first chosen
// cabinet's; none when there is no such element.
std::optional<std::string> family_material(const Project& project, CabinetSelection selection, std::uint32_t id,
                                           PartFamily family);

struct RoleResult {
    std::size_t changed = 0;            // cabinets whose record changed
    std::vector<std::string> warnings;  // distinct edge-matching warnings, in order
};

// Sets the material on the role of every cabinet or of the cabinet of the id;
// a fronts, body or everything edit then re-matches the edge bands of those
// cabinets when the library's automatic matching is on.
RoleResult apply_material_role(Project& project, bool all_cabinets, std::uint32_t id, MaterialRole role,
                               std::string_view material);

// Gives the cabinet's front, carcass-front, inner and hidden bands the
// catalogue bands that match its fronts and body materials (adding them to the
// library when missing); gives the edge-matching warnings of the changed
// cabinet. An unknown id changes nothing.
std::vector<std::string> match_cabinet_edges(Project& project, std::uint32_t id);

// The name of the catalogue band that matches the library material in the
// class's thickness, copied into the library when it has no band of that
// name; none when the material is unknown, never edge-banded, the thickness is
// 0 or less, or no catalogue band is near enough.
std::optional<std::string> matching_edge_band(Project& project, std::string_view material, EdgeBandClass band_class);

}  // namespace vq
