#pragma once
// Lays rectangular pieces, in a given order, on as many identical sheets as
// needed, with guillotine free-space bookkeeping and a saw kerf between pieces;
// and the score by which the search compares two layouts. Deterministic.
//
// The plane is the usable sheet: x to the right along its length, y downward
// across its width, origin at the usable area's top-left corner.

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace vq {

// One piece to place (one per unit of quantity of a cut-list row).
struct NestPiece {
    double width = 0;          // along x when placed unrotated
    double height = 0;         // along y when placed unrotated
    std::uint64_t source = 0;  // the caller's index; never read by the packer
    bool allow_unrotated = true;
    bool allow_rotated = true;

    bool operator==(const NestPiece&) const = default;
};

enum class FitRule : std::uint8_t { ShortSide = 0, LongSide = 1, Area = 2 };
enum class SplitRule : std::uint8_t { Horizontal = 0, Vertical = 1, EvenAreas = 2, UnevenAreas = 3 };

struct PackParams {
    bool best_sheet = false;  // false: first open sheet with room; true: the sheet whose best fit scores lowest
    FitRule fit_rule = FitRule::ShortSide;         // values above 2 behave as Area
    SplitRule split_rule = SplitRule::Horizontal;  // values above 3 behave as UnevenAreas

    bool operator==(const PackParams&) const = default;
};

// A free rectangle; its sizes include one trailing kerf.
struct FreeRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const FreeRect&) const = default;
};

struct PlacedPiece {
    std::uint64_t piece = 0;  // index into the packer's piece list
    double x = 0;
    double y = 0;
    double width = 0;   // extent along x as placed, without kerf
    double height = 0;  // extent along y as placed
    bool rotated = false;

    bool operator==(const PlacedPiece&) const = default;
};

struct PackedLayout {
    std::vector<std::vector<PlacedPiece>> sheets;   // in opening order, pieces in placing order
    std::vector<std::vector<FreeRect>> free_rects;  // per sheet
    std::vector<std::uint64_t> unplaced;            // pieces that fit no sheet, in packing order
    std::vector<std::uint64_t> order;               // the order that produced the layout
    std::uint64_t cut_count = 0;                    // free rectangles created: the count of saw cuts
    PackParams params;
    bool time_limited = false;  // set by the search only

    bool operator==(const PackedLayout&) const = default;
};

// Compared lexicographically, smaller is better.
struct LayoutScore {
    std::uint64_t unplaced_count = 0;
    std::uint64_t sheet_count = 0;
    std::int64_t lightest_sheet_area = 0;  // hundredths of mm², rounded
    std::int64_t largest_offcut_neg = 0;   // minus the largest offcut, hundredths of mm²
    std::uint64_t cut_count = 0;

    auto operator<=>(const LayoutScore&) const = default;
};

struct ScoredLayout {
    PackedLayout layout;
    LayoutScore score;
};

// Packs the pieces in `order` (every entry an index into `pieces`).
PackedLayout pack_pieces(std::span<const NestPiece> pieces, std::vector<std::uint64_t> order, double sheet_width,
                         double sheet_height, double kerf, PackParams params);

// How a packing placed each entry of its order (the sheet, the free rectangle
// and the turn, or no place at all): a packing of the same pieces, sheet,
// kerf and parameters whose order begins with the same entries places those
// the same way, and may take them over without a search.
struct PackingTrace {
    std::vector<std::uint64_t> steps;
};

// What the pieces of an order ask before a packing starts: the least room
// that some piece takes, and the kerfed area and count of the pieces that fit
// a fresh sheet, which every packing of the order places. A search works it
// out once for all its orders, each of which holds every piece once.
struct PieceDemands {
    // The shortest shorter and longer sides of the pieces that may turn, the
    // least width and height of those that may not.
    std::array<double, 4> least{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double placed_area = 0;
    std::size_t placed_count = 0;
    bool plain_sizes = false;  // the sheet, the kerf and every piece of positive (kerf: not negative) finite sizes

    bool operator==(const PieceDemands&) const = default;
};

PieceDemands piece_demands(std::span<const NestPiece> pieces, std::span<const std::uint64_t> order, double sheet_width,
                           double sheet_height, double kerf);

struct PackingReuse {
    const PackingTrace* trace = nullptr;  // an earlier packing of the same pieces, sheet, kerf and parameters
    std::size_t shared = 0;               // the leading entries of the order that are also that packing's
    // The demands of the order's pieces (`piece_demands`), when known.
    const PieceDemands* demands = nullptr;
};

// The lists of layouts given back, for later packings to fill again: a
// search packs thousands of times and drops most of what it packs. Not
// shared between threads.
class PackingSpares {
public:
    void give_back(PackedLayout&& layout);
    void give_back(std::vector<std::uint64_t>&& list);
    // An empty list of indices, with room when one was given back.
    std::vector<std::uint64_t> list();

private:
    friend class PackingSparesTaker;
    std::vector<PackedLayout> layouts_;  // emptied, their outer lists kept
    std::vector<std::vector<PlacedPiece>> placements_;
    std::vector<std::vector<FreeRect>> rects_;
    std::vector<std::vector<std::uint64_t>> lists_;
};

// `pack_pieces`, recording its trace and taking over the placements that an
// earlier packing made of the shared leading entries; none as soon as it
// would open more than `sheet_limit` sheets, nor once `unwanted` is set (by
// another thread, while it packs). Otherwise the layout is exactly the one
// `pack_pieces` gives. Its lists come from `spares` when given.
std::optional<PackedLayout> pack_pieces_traced(std::span<const NestPiece> pieces, std::vector<std::uint64_t> order,
                                               double sheet_width, double sheet_height, double kerf, PackParams params,
                                               PackingTrace& trace, PackingReuse reuse = {},
                                               std::size_t sheet_limit = std::numeric_limits<std::size_t>::max(),
                                               PackingSpares* spares = nullptr,
                                               const std::atomic<bool>* unwanted = nullptr);

// The score of a layout of these pieces with this kerf.
LayoutScore score_layout(const PackedLayout& layout, double kerf);

// The sum of width × height of the placements of one sheet.
double placed_area(std::span<const PlacedPiece> sheet);

}  // namespace vq
