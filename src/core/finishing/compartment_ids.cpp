#include "finishing/compartment_ids.h"

#include <algorithm>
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
    std::uint32_t largest = 0;
    for (const Zone* node : nodes) largest = std::max(largest, node->id);
    return nodes.empty() ? 1 : largest + 1;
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
