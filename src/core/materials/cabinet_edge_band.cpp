/*
 * Writes one optional band name into the chosen edge slot of the matching cabinets and counts the
 * real changes.
 */
#include "cabinet_edge_band.h"

namespace vq {

std::size_t set_cabinet_edge_band(std::span<Cabinet> cabinets, bool all, std::uint32_t id, EdgeBandTarget target,
                                  const std::optional<std::string>& band) {
    std::size_t changed = 0;
    for (Cabinet& cabinet : cabinets) {
        if (!all && cabinet.id != id) continue;
        std::optional<std::string>& slot =
            target == EdgeBandTarget::CarcassFront ? cabinet.edges.body_front : cabinet.edges.faces;
        // An equal value, none over none included, does not count as a change.
        if (slot == band) continue;
        slot = band;
        ++changed;
    }
    return changed;
}

}  // namespace vq
