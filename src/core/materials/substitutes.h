#pragma once
// Another sheet material for a part: a larger sheet of the same board, or the
// same decor in another thickness; and the free panels too large for their sheet.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "model/material_library.h"
#include "model/materials.h"
#include "model/project.h"

namespace vq {

// How a part may lie on a sheet.
enum class SheetOrientation : int {
    Either = 0,    // either way
    Straight = 1,  // the part's first size along the sheet's first dimension (grain)
    // any other value: turned only, the part's first size along the sheet's second dimension
};

// A material of the same kind, grain and thickness as the named one, other
// than it and not excluded, whose sheet holds the part (first, second size in
// mm) as the orientation allows; the one with the smallest sheet area, the
// library's panels first and then the built-in catalogue of the library's
// market (`pricing.region`), earlier on equal areas. None when the name is not
// in the library. The library is not changed.
std::optional<PanelMaterial> larger_sheet_substitute(const MaterialLibrary& library, std::string_view name,
                                                     std::array<double, 2> part_size, int orientation);

// The same decor in the target thickness: the name with its thickness text
// ("19mm") replaced, from the library, else from the built-in catalogue of the
// library's market; failing that, the first library panel of the same kind in
// that thickness that is not excluded. None when the name is not in the library.
std::optional<PanelMaterial> material_in_thickness(const MaterialLibrary& library, std::string_view name,
                                                   double thickness);

// A free panel too large for the usable sheet of its material (after trim and
// recut allowances): its index in the list and the usable long and short side.
struct OversizeEntry {
    std::size_t index = 0;
    double long_side = 0;
    double short_side = 0;

    bool operator==(const OversizeEntry&) const = default;
};

// The project's free panels, in order, that do not fit their material's usable
// sheet; panels whose material is missing, excluded or has no sheet size are skipped.
std::vector<OversizeEntry> oversize_free_items(const Project& project);

}  // namespace vq
