#pragma once
// The workshop's list of parts to cut: identical parts of one built item
// grouped into numbered rows, with their cut sizes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/built_part.h"
#include "model/cabinet_build.h"
#include "model/panel_shape.h"

namespace vq {

struct CutListRow {
    std::string cabinet;  // name of the built item
    std::string name;     // label of the row
    std::string material;
    std::vector<std::string> part_ids;  // in the order the parts joined the row
    EdgeBands edges;
    std::optional<std::vector<std::pair<double, double>>> outline;  // none: a plain rectangle
    double length = 0;                                              // finished size of one part, edge bands included
    double width = 0;
    double thickness = 0;
    double cut_length = 0;  // size to cut one part
    double cut_width = 0;
    double recut_oversize = 0;
    double area = 0;         // of one part
    std::uint32_t mark = 0;  // 0 for an excluded row
    std::uint32_t quantity = 1;
    bool excluded = false;
    std::uint8_t grain = 0;  // 0 none, 1 along the length, 2 along the width

    bool operator==(const CutListRow&) const = default;
};

// One built item as the cut list reads it: its name and its parts in
// construction order (a cabinet's build, a plinth or a free panel).
struct CutListItem {
    std::string_view name;
    std::span<const BuiltPart> parts;
};

// The rows of the items, item by item in the given order. Parts of one item
// merge into a row when they are alike in every respect that matters to the
// saw (left and right sides merge under the side label of the current
// language); labels repeated within an item are numbered; marks run over the
// whole list, excluded rows keeping 0.
std::vector<CutListRow> build_cut_list(std::span<const CutListItem> items);
// The same for built items, each under its build's name.
std::vector<CutListRow> cut_list_of_builds(std::span<const CabinetBuild> builds);

// The label of a corner treatment of a shaped panel, in the current language.
std::string_view corner_shape_label(const CornerTreatment& corner);

}  // namespace vq
