#pragma once
// The names of the sheet materials and edge bands that a cabinet refers to,
// and the band of one side of a free panel.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

struct Cabinet;
struct EdgeBands;

// Distinct names in the order first met (byte-wise comparison).
struct MaterialNameCollector {
    std::vector<std::string> names;

    void add(std::string_view name);
};

// The material style's body, back, faces, drawer interior and plinth, its
// drawer bottom and drawer box when set, the door and sliding-door materials
// of the interior tree, then the carcass-front and fronts edge bands when
// set; each name once. Shelves and the inner and hidden bands are not listed.
std::vector<std::string> cabinet_material_names(const Cabinet& cabinet);

// Side 0 is `haut`, 1 `bas`, 2 `gauche`, 3 `droite`; the band may be none
// (no band on that side). The other sides are untouched; a side number above
// 3 changes nothing.
void set_edge_band_side(EdgeBands& edges, int side, std::optional<std::string> band);

}  // namespace vq
