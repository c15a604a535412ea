#pragma once
// The fixed orders of the interface's lists: the families that group the
// panel list, the groups themselves, and the rows of the parts table. Each
// "less" is a comes-before test for a stable sort.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/materials.h"
#include "nesting/cut_list.h"

namespace vq {

// 0 to 11: the position of the category among the twelve built-in families;
// 12 for another non-empty category, 13 for none.
std::size_t panel_family_rank(const PanelMaterial& panel);
// By family rank, then by category text byte by byte.
bool family_less(const PanelMaterial& a, const PanelMaterial& b);

// A titled group of the panel list (an empty title: no header).
struct PanelGroup {
    std::string title;
    std::vector<std::size_t> indices;

    bool operator==(const PanelGroup&) const = default;
};

// The groups of the listed panels: one untitled group when the list is
// sorted by another key than the name, searched or limited to favourites;
// otherwise "★ Favoris" first, then one group per family in family order,
// titled with the translated family or "Autres".
std::vector<PanelGroup> panel_list_groups(std::span<const PanelMaterial> panels, std::span<const std::size_t> indices,
                                          std::uint8_t sort, bool favourites_only, std::string_view lower_search);

// "{} L · {} l", "{} L", "{} l" or "—": the bands on the long and short
// edges of a cut-list row.
std::string edge_band_summary(const CutListRow& row);

// The parts table's keys: mark, label, material, quantity, finished size,
// cut size, thickness, grain, edge bands, item name.
enum class PartsSortKey : std::uint8_t {
    Number, Label, Material, Quantity, FinishedSize, CutSize, Thickness, Grain, EdgeBands, Item
};

// The rows by the key, then by number; descending reverses the whole result.
bool parts_table_less(PartsSortKey key, bool ascending, const CutListRow& a, const CutListRow& b);

}  // namespace vq
