#pragma once
// The cutting plan of one sheet material, as the nesting gives it back.

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// One part on a sheet or an offcut. On a full sheet, coordinates include the
// trim; x runs along the sheet length, y across, from the top-left corner.
struct PlacedPart {
    std::string label;  // the cut-list row's mark in decimal
    std::string cabinet;
    std::string name;
    double x = 0;
    double y = 0;
    double length = 0;      // along x as placed
    double width = 0;       // along y as placed
    std::uint64_t row = 0;  // index of the cut-list row
    std::uint32_t mark = 0;
    bool rotated = false;  // turned a quarter turn

    bool operator==(const PlacedPart&) const = default;
};

// A reusable remnant of a sheet; at least 50 × 50.
struct OffcutRect {
    double x = 0;
    double y = 0;
    double length = 0;  // along x
    double width = 0;   // along y

    bool operator==(const OffcutRect&) const = default;
};

struct SheetLayout {
    std::vector<PlacedPart> parts;  // in placement order
    std::vector<OffcutRect> offcuts;

    bool operator==(const SheetLayout&) const = default;
};

// A layout and the number of identical sheets cut to it.
struct SheetPlan {
    SheetLayout layout;
    std::uint32_t count = 1;

    bool operator==(const SheetPlan&) const = default;
};

// One offcut of the stock cut to a layout.
struct OffcutUse {
    std::string location;
    SheetLayout layout;
    double length = 0;
    double width = 0;
    std::uint32_t offcut_id = 0;

    bool operator==(const OffcutUse&) const = default;
};

// A piece that found no place.
struct UnplacedPart {
    std::string cabinet;
    std::string name;
    std::string reason;  // a French text
    double length = 0;   // the row's cut length and width, never exchanged
    double width = 0;
    std::uint32_t mark = 0;

    bool operator==(const UnplacedPart&) const = default;
};

struct NestingResult {
    std::string material;
    std::vector<SheetPlan> sheets;  // the distinct full-sheet layouts, fullest first
    std::vector<OffcutUse> offcut_uses;
    std::vector<UnplacedPart> unplaced;
    double sheet_length = 0;
    double sheet_width = 0;
    double usable_length = 0;
    double usable_width = 0;
    double thickness = 0;
    double price_per_m2 = 0;
    double mass_per_m2 = 0;
    bool time_limited = false;

    bool operator==(const NestingResult&) const = default;
};

}  // namespace vq
