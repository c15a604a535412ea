#pragma once
// Replacing a project's materials by the nearest materials of a market's
// built-in catalogues, and undoing such replacements once the project is back
// in the market they were made from. Proposals are listed first, reviewed,
// then applied; each replacement is recorded as a `MarketOrigin` so that it
// can be undone exactly.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/common.h"
#include "model/enums_market.h"

namespace vq {

struct Cabinet;
struct Project;

struct MarketEquivalent {
    bool edge = false;  // an edge band, else a sheet material
    std::string from;   // the library material that would be replaced
    std::string to;     // the material that would take its place
    double from_thickness = 0;
    double to_thickness = 0;
    Rgb from_color;
    Rgb to_color;
    double from_price = 0;  // in the library's currency, per m² or per metre
    double to_price = 0;    // what `to` would cost in the library
    std::size_t uses = 0;   // places of the project that name `from`
    bool restore = false;   // undoes an earlier replacement
    std::vector<std::string> warnings;  // how cabinets change when a panel's thickness does

    bool operator==(const MarketEquivalent&) const = default;
};

struct MarketApplyResult {
    std::vector<std::string> refused;  // one text per refused proposal, in input order
    std::size_t applied = 0;           // replacements undone plus replacements made

    bool operator==(const MarketApplyResult&) const = default;
};

// Undo proposals (newest recorded replacement first), then panel proposals,
// then edge-band proposals. Reads the project only.
std::vector<MarketEquivalent> propose_market_equivalents(const Project& project, MarketRegion market);

// The changes of construction when a material's thickness goes from `old_thickness`
// to `new_thickness`: the cabinets whose body or back is made of it, in the
// current language. Empty when the thickness does not change.
std::vector<std::string> cabinet_change_notes(std::span<const Cabinet> cabinets, std::string_view material,
                                              double old_thickness, double new_thickness);

// Carries out the proposals; those with warnings are refused unless forced.
// A proposal that no longer fits the project is skipped silently.
MarketApplyResult apply_market_equivalents(Project& project, MarketRegion market,
                                           std::span<const MarketEquivalent> proposals, bool force);

}  // namespace vq
