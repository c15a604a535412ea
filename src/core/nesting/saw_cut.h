#pragma once
// The panel-saw cuts that free the parts of a sheet layout: edge trims, then
// straight through-cuts found recursively (a guillotine cut tree), for the
// vertical panel saw or the sliding-table saw; the warning for cuts beyond the
// saw's deepest level; and a score of how easily a layout is sawn.
//
// Coordinates are the sheet layout's: origin at the top-left corner of the
// sheet as drawn, x along its length L, y across its width W. On the vertical
// saw the edge y = W stands on the support and x = 0 against the left stop.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/nesting_result.h"
#include "model/nesting_settings.h"

namespace vq {

enum class SawEdge : std::uint8_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// A rectangle by its corners.
struct CutRect {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;

    bool operator==(const CutRect&) const = default;
};

struct SawCut {
    std::optional<std::pair<double, double>> upper_part;  // vertical saw: width, height lifted off
    std::vector<std::string> part_labels;                 // the parts this cut releases
    std::vector<std::size_t> part_indices;                // the same, into the layout's parts
    std::array<double, 4> line{};                         // x0, y0, x1, y1; vertical when x0 = x1
    std::uint32_t level = 0;   // 0 trims, 1 cuts across the usable area, one more per piece released
    std::uint32_t number = 0;  // cutting order, from 1
    CutRect piece;             // on the saw when the cut is made
    double setting = 0;        // measured from `reference_edge`
    bool table_saw = false;
    bool put_back = false;  // the piece was set aside and goes back against the stop first
    SawEdge reference_edge = SawEdge::Left;

    bool operator==(const SawCut&) const = default;
};

// The sequence for the saw of `scie`, from the sheet's own size, trim and kerf.
// Every placed part is listed on exactly one cut (the parts of a region
// without a straight through-cut on the cut that released it), except on an
// untrimmed sheet whose usable area needs no cut at all (one part filling it)
// or has no straight through-cut at the top: there no cut exists to list them on.
std::vector<SawCut> plan_sheet_cuts(const SheetLayout& layout, double sheet_length, double sheet_width, double trim,
                                    double kerf, SawDirection scie);
std::vector<SawCut> plan_vertical_saw_cuts(const SheetLayout& layout, double sheet_length, double sheet_width,
                                           double trim, double kerf);

// "{} coupe(s) au-delà du niveau {} : à recouper hors scie." (translated) for
// the cuts deeper than `niveaux_max` whose piece holds two parts or more;
// nothing on the sliding-table saw or with no limit.
std::optional<std::string> cut_level_warning(std::span<const PlacedPart> parts, std::span<const SawCut> cuts,
                                             std::uint32_t niveaux_max, SawDirection scie);

// How hard the layout is to saw on the vertical saw; lower is better.
double saw_plan_score(double sheet_length, double sheet_width, const NestingSettings& settings,
                      const SheetLayout& layout);

// The largest offcut area of a layout, 0 without offcuts.
double largest_offcut_area(const SheetLayout& layout);

struct SawLayoutChoice {
    double offcut_threshold = 0;  // a candidate's largest offcut must reach it
    double sheet_length = 0;
    double sheet_width = 0;
    const NestingSettings* settings = nullptr;
};

// Offers a candidate and its mirror image across the sheet width: each
// replaces the best when it scores lower by more than 1e-9, the mirror first.
void keep_better_saw_layout(const SawLayoutChoice& context, SheetLayout candidate, SheetLayout& best,
                            double& best_score);

// The same in two steps, the first of which reads nothing of the best, so
// that candidates can be rated side by side and then offered in turn: the
// layouts a candidate offers with their scores (none when its largest
// offcut falls short of the threshold), then the offer.
struct RatedSawLayout {
    SheetLayout layout;
    double score = 0;
};
std::vector<RatedSawLayout> rate_saw_layout(const SawLayoutChoice& context, SheetLayout candidate);
void keep_better_rated(std::vector<RatedSawLayout>&& rated, SheetLayout& best, double& best_score);

// Inner steps, exposed for their own checks.
std::vector<std::size_t> parts_in_region(std::span<const CutRect> parts, const CutRect& region);

struct CutPosition {
    double line = 0;
    double band_start = 0;  // the kerf band
    double band_end = 0;
};
// Axis 0 gives vertical lines (x = g), axis 1 horizontal ones. A line is a
// part's edge that no part straddles and whose kerf band runs into no part.
std::vector<CutPosition> cut_positions(std::span<const CutRect> parts, std::span<const std::size_t> indices,
                                       const CutRect& region, int axis, double kerf);

}  // namespace vq
