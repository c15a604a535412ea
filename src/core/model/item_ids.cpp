/*
 * Finds the next free identifier shared by plinths and free panels, counting up from the largest
 * in use and searching for a gap only at the top of the 32-bit range.
 */
#include "model/item_ids.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace vq {

std::uint32_t next_item_id(const Project& project) {
    std::vector<std::uint32_t> ids;
    ids.reserve(project.plinths.size() + project.panels.size());
    for (const Plinth& plinth : project.plinths) ids.push_back(plinth.id);
    for (const SimplePanel& panel : project.panels) ids.push_back(panel.id);
    return next_free_id(std::move(ids));
}

std::uint32_t next_free_id(std::vector<std::uint32_t> ids) {
    if (ids.empty()) return 1;

    const std::uint32_t largest = *std::max_element(ids.begin(), ids.end());
    if (largest < std::numeric_limits<std::uint32_t>::max()) return largest + 1;

    // One more would wrap round to 0 and could repeat an identifier: take a free one instead.
    std::sort(ids.begin(), ids.end());
    // Zeros and repeats fall below the candidate and are passed over: 0, 1, 1, 2, 4294967295 gives
    // 3.
    std::uint32_t candidate = 1;
    for (const std::uint32_t id : ids) {
        if (id > candidate) break;
        if (id == candidate) ++candidate;
    }
    return candidate;
}

}  // namespace vq
