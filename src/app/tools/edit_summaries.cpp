/*
 * Shapes parts of the project into what the tools reply. Both cabinet summaries pass a writer to
 * one shared filter, which picks the targeted cabinets and gathers one JSON object from each. The
 * ticked proposals go through a plain filter of their own. Nothing here changes the project.
 */
#include "app/tools/edit_summaries.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/tools/edit_steps.h"
#include "model/cabinet.h"
#include "model/material_library.h"

namespace vq::mcp {

namespace edit_summaries_detail {

nlohmann::json band_or_null(const std::optional<std::string>& band) {
    return band ? nlohmann::json(*band) : nlohmann::json();
}

template <class Write>
std::vector<nlohmann::json> for_targets(std::span<const Cabinet> cabinets, std::span<const std::uint32_t> targets,
                                        Write write) {
    std::vector<nlohmann::json> out;
    for (const Cabinet& cabinet : cabinets) {
        // The loop runs over the cabinets, not the targets: with cabinets 3, 5, 7 and targets 7,
        // 3, 7 the result is 3, then 7. An identifier that matches no cabinet adds nothing,
        // without an error.
        if (std::find(targets.begin(), targets.end(), cabinet.id) != targets.end()) out.push_back(write(cabinet));
    }
    return out;
}

}  // namespace edit_summaries_detail

std::vector<nlohmann::json> cabinet_clearances_to_value(std::span<const Cabinet> cabinets,
                                                        std::span<const std::uint32_t> targets,
                                                        const MaterialLibrary& library) {
    using namespace edit_summaries_detail;
    return for_targets(cabinets, targets, [&](const Cabinet& c) {
        double play = c.separators.mobile_side_play.value_or(library.shelf_clearance);
        // Finiteness is tested before the clamp, which would let NaN through and turn infinity
        // into 5. So 8 gives 5, -2 gives 0 and NaN gives 1; a cabinet's own NaN does not fall back
        // on the library.
        play = std::isfinite(play) ? std::clamp(play, 0.0, 5.0) : 1.0;
        return nlohmann::json{{"door_leaves", number_or_null(c.doors.leaf_gap)},
                              {"doors", number_or_null(c.doors.overlay_gap)},
                              {"drawers", number_or_null(c.drawer_fronts.outer_gap)},
                              {"id", c.id},
                              {"shelves", play}};
    });
}

std::vector<nlohmann::json> cabinet_finish_to_value(std::span<const Cabinet> cabinets,
                                                    std::span<const std::uint32_t> targets) {
    using namespace edit_summaries_detail;
    return for_targets(cabinets, targets, [](const Cabinet& c) {
        const EdgeStyle& e = c.edges;
        // An unset hidden band takes the front's directly, even when an inner band is set.
        return nlohmann::json{{"body", c.materials.body},
                              {"edge_body_front", band_or_null(e.body_front)},
                              {"edge_fronts", band_or_null(e.faces)},
                              {"edge_hidden", band_or_null(e.hidden ? e.hidden : e.body_front)},
                              {"edge_inner", band_or_null(e.inner ? e.inner : e.body_front)},
                              {"fronts", c.materials.faces},
                              {"id", c.id}};
    });
}

std::vector<MarketEquivalent> chosen_replacements(std::span<const ProposalRow> rows) {
    std::vector<MarketEquivalent> chosen;
    for (const ProposalRow& row : rows) {
        if (row.ticked) chosen.push_back(row.proposal);
    }
    return chosen;
}

}  // namespace vq::mcp
