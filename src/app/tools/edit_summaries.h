#pragma once
// What the editing tools answer about the cabinets a call targeted (their
// fabrication gaps, their materials and edge bands), and the replacement
// proposals the user ticked in the market-equivalents window.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <vector>

#include "materials/market_equivalents.h"

namespace vq {
struct Cabinet;
struct MaterialLibrary;
}  // namespace vq

namespace vq::mcp {

// One object per targeted cabinet, in project order, each cabinet once:
// "door_leaves", "doors", "drawers" (its gaps, null when not finite), "id" and
// "shelves" (its shelves' side play, else the library's, 1 when not finite,
// within 0 to 5 mm).
std::vector<nlohmann::json> cabinet_clearances_to_value(std::span<const Cabinet> cabinets,
                                                        std::span<const std::uint32_t> targets,
                                                        const MaterialLibrary& library);

// One object per targeted cabinet, in project order: "body", "fronts" and the
// edge bands "edge_body_front", "edge_fronts", "edge_inner", "edge_hidden"
// (the inner and hidden ones falling back on the carcass front's; null when
// unset), and "id".
std::vector<nlohmann::json> cabinet_finish_to_value(std::span<const Cabinet> cabinets,
                                                    std::span<const std::uint32_t> targets);

// A row of the market-equivalents window.
struct ProposalRow {
    bool ticked = false;
    MarketEquivalent proposal;
};

// Copies of the ticked proposals, in row order.
std::vector<MarketEquivalent> chosen_replacements(std::span<const ProposalRow> rows);

}  // namespace vq::mcp
