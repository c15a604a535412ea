#pragma once
// Rearranges the pieces of one full sheet for a vertical panel saw: the sheet
// is packed again in other orders and rules, and in strips, and the layout
// that the saw-plan score rates best is kept. The sheet keeps its pieces.

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/nesting_result.h"
#include "model/nesting_settings.h"
#include "nesting/cut_list.h"
#include "nesting/packer.h"

namespace vq {

// A strip runs across the sheet width; its stacks lie one under the other.
// Sizes include one kerf.
struct StripStack {
    double y = 0;
    double height = 0;  // the dy of the piece that opened it
    double used = 0;    // along x
};

struct Strip {
    double start = 0;  // x where it begins
    double size = 0;   // along x, the dx of the piece that opened it
    double used = 0;   // along y
    std::vector<StripStack> stacks;
};

struct StripLayout {
    std::vector<Strip> strips;
    std::vector<PlacedPiece> placements;  // in placement order
    std::vector<double> stack_heights;    // of the stack of each placement
};

// Packs the pieces of `order` in strips and stacks; none when a piece finds no
// place. With `rotated_first`, a piece allowed both ways is tried turned first.
std::optional<StripLayout> pack_sheet_in_strips(std::span<const NestPiece> pieces, std::span<const std::uint64_t> order,
                                                double usable_length, double usable_width, double kerf,
                                                bool rotated_first);

// The free room of a finished strip layout, in its kerf-inclusive sizes.
std::vector<FreeRect> strip_free_rects(const StripLayout& layout, double full_width, double full_length, double kerf);

// Sheets already refined, at most `capacity`, the oldest given up first: the
// quote, the cabinet list and the documents of one export nest the same rows
// again and again, and the layout cache spares only the search, not this
// refinement. It holds the sheets of a large kitchen's plans with those of
// each of its items costed alone, as an offer makes them: some 2,000 for 300
// cabinets with their plinths, worktops and finishing parts. A cache smaller
// than what one offer refines keeps none of it for the next, since each sheet
// is given up before it is asked for again; the keys are found through a hash
// table, so a large cache costs no more to ask than a small one.
// An entry's key holds, byte for byte, every input the refinement reads, so a
// hit gives exactly the layout a new refinement would. Safe across threads.
class RefinedSheetCache {
public:
    static constexpr std::size_t capacity = 8192;

    std::optional<SheetLayout> find(const std::string& key) const;
    void insert(std::string key, const SheetLayout& layout);
    void clear();
    std::size_t size() const;
    // The sheets handed to `insert` since the start or the last clear: each
    // is one refinement made anew.
    std::uint64_t kept() const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, SheetLayout> layouts_;
    std::deque<const std::string*> oldest_first_;  // the keys of `layouts_`
    std::uint64_t kept_ = 0;
};

// The process-wide cache of `refine_sheet_for_vertical_saw`.
RefinedSheetCache& refined_sheet_cache();

// The layout to keep for a sheet packed by the search. With `side_by_side`,
// the arrangements it tries are made and rated on the machine's threads, for
// a sheet refined alone; the layout kept is the same.
SheetLayout refine_sheet_for_vertical_saw(const SheetLayout& layout, std::span<const PlacedPiece> placements,
                                          std::span<const NestPiece> pieces, std::span<const CutListRow> rows,
                                          double sheet_length, double sheet_width, double trim, double usable_length,
                                          double usable_width, double kerf, const NestingSettings& settings,
                                          bool side_by_side = false);

// A sheet's refinement as the cache holds it: the layout a refinement of the
// same inputs kept, or else the key a new one is kept under (none when a
// placement names a piece or row out of range).
struct RefinementLookup {
    std::optional<SheetLayout> known;
    std::optional<std::string> key;
};
RefinementLookup look_up_refinement(const SheetLayout& layout, std::span<const PlacedPiece> placements,
                                    std::span<const NestPiece> pieces, std::span<const CutListRow> rows,
                                    double sheet_length, double sheet_width, double trim, double usable_length,
                                    double usable_width, double kerf, const NestingSettings& settings);

// A sheet looked up and not found, and what its refinement reads.
struct SheetToRefine {
    RefinementLookup missed;
    const SheetLayout* layout = nullptr;
    std::span<const PlacedPiece> placements;
};

// `refine_sheet_for_vertical_saw` of each sheet, in their order, each kept
// under its lookup's key. With `side_by_side`, the arrangements of all the
// sheets are made and rated on the machine's threads; the layouts kept are
// those each sheet's refinement alone keeps.
std::vector<SheetLayout> refine_sheets_anew(std::span<SheetToRefine> sheets, std::span<const NestPiece> pieces,
                                            std::span<const CutListRow> rows, double sheet_length, double sheet_width,
                                            double trim, double usable_length, double usable_width, double kerf,
                                            const NestingSettings& settings, bool side_by_side);

}  // namespace vq
