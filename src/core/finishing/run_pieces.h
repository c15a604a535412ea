#pragma once
// Pieces laid along runs: the usable sheet length of a material, the cutting
// of a run into sheet-length pieces, the making of a finishing part, a free
// panel's outline in plan and the rule that removes a hand-placed panel a new
// worktop covers.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/common.h"
#include "model/free_panel.h"
#include "model/project.h"

namespace vq {

// The longer side of the material's sheet less twice the nesting trim
// (negative counts as 0) and, for a recut material, twice the recut allowance
// (0..10), floored at 0; none when the material is not in the library or its
// sheet size is not given.
std::optional<double> usable_sheet_length(const Project& project, std::string_view material);

// Cuts [start, end] into pieces no longer than the material's usable sheet,
// choosing joints among the preferred positions, then the others, outside the
// forbidden intervals; one piece when the material has no usable sheet over 200 mm.
std::vector<std::pair<double, double>> split_run_into_pieces(const Project& project, std::string_view material,
                                                             double start, double end,
                                                             std::span<const double> preferred,
                                                             std::span<const double> others,
                                                             std::span<const std::pair<double, double>> forbidden);

// Appends a finishing part filling the box (its minimum corner is the
// position, its length and width follow the orientation) unless the material
// is empty or the part would be under 1 mm long or wide.
void push_finishing_part(std::vector<SimplePanel>& parts, SorteFinition kind, std::string_view name,
                         std::string_view material, Orientation orientation, const V3& min, const V3& max,
                         double thickness, const EdgeBands& edges, const Finition& finition);

// The outline in plan of a flat panel, placed at its position: the outline of
// its shape, else (no outline, or a shape in error) its length × width
// rectangle; none for an upright panel.
std::optional<std::vector<PlanPoint>> panel_plan_outline(const SimplePanel& panel);

// A new worktop piece: its height and its outline in plan.
struct PlacedOutline {
    double y = 0;
    std::vector<PlanPoint> outline;
};

// Whether two flat pieces at one level share enough plan (more than
// 10 000 mm²) for one to stand where the other is. The area comes from
// clipping, which can put an exact 10 000 a hair above; a thousandth of a
// square millimetre absorbs that.
bool shares_a_piece_plan(double shared_area);

// False (and the panel's name appended to `removed`) for a hand-placed flat
// panel lying within its thickness (at least 1 mm) of a piece's height and
// sharing more than 10 000 mm² of plan with it.
bool keep_uncovered_panel(const SimplePanel& panel, std::span<const PlacedOutline> pieces,
                          std::vector<std::string>& removed);

}  // namespace vq
