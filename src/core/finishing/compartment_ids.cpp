#include "finishing/compartment_ids.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "construction/interior_tree.h"
#include "i18n/placeholders.h"

namespace vq {

namespace {

void number_zones_from(Zone& zone, std::uint32_t& next_id) {
    zone.id = next_id++;
    if (Split* split = std::get_if<Split>(&zone.content)) {
        for (Part& part : split->parts) number_zones_from(part.zone, next_id);
    }
}

}  // namespace

std::uint32_t next_interior_node_id(const Cabinet& cabinet) {
    std::vector<const Zone*> nodes;
    collect_interior_nodes(cabinet.root, nodes);
    if (nodes.empty()) return 1;
    // Ids compare as signed 32-bit numbers: one at the top of the unsigned
    // range, read from a file, counts below the others, and one more than
    // it would wrap round to 0 and repeat the root's id.
    std::int32_t largest = std::numeric_limits<std::int32_t>::min();
    for (const Zone* node : nodes) largest = std::max(largest, static_cast<std::int32_t>(node->id));
    if (largest < std::numeric_limits<std::int32_t>::max()) return static_cast<std::uint32_t>(largest) + 1;
    // No room above the largest: the edits count up from the id given, one
    // id for each new zone, so it starts the widest run of free ids, not
    // merely the lowest free id, which the next count could pass into an id
    // in use.
    std::vector<std::uint64_t> ids{0};  // 0 counting as used
    for (const Zone* node : nodes) ids.push_back(node->id);
    ids.push_back(std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1);
    std::ranges::sort(ids);
    std::uint64_t start = 1;
    std::uint64_t widest = 0;
    for (std::size_t i = 1; i < ids.size(); ++i) {
        if (ids[i] - ids[i - 1] > widest + 1) {
            widest = ids[i] - ids[i - 1] - 1;
            start = ids[i - 1] + 1;
        }
    }
    return static_cast<std::uint32_t>(start);
}

std::vector<Part> split_in_two_parts(std::string_view label, ZoneContent content, std::uint32_t& next_id) {
    std::vector<Part> parts;
    for (int n = 1; n <= 2; ++n) {
        Part part;
        part.size.value = PartSize::Weight{1.0};
        part.zone.label = fill_placeholders("{} {}", {label, std::to_string(n)});
        part.zone.content = content;
        number_zones_from(part.zone, next_id);
        parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace vq
