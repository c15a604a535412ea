/*
 * Walks the zone tree by recursion to list its nodes, gather its drawers or take out a part. The
 * lists hold pointers into the tree, so they last only until it is changed, as by a removal.
 * Nothing is copied or owned here.
 */
#include "interior_tree.h"

#include <algorithm>

namespace vq {

namespace {

// One body serves both the const and the changeable tree, with Node deduced from the argument.
template <class Node>
void collect_nodes(Node& node, std::vector<Node*>& nodes) {
    nodes.push_back(&node);
    if (auto* split = std::get_if<Split>(&node.content)) {
        for (auto& part : split->parts) collect_nodes(part.zone, nodes);
    }
}

}  // namespace

void collect_interior_nodes(const Zone& node, std::vector<const Zone*>& nodes) { collect_nodes(node, nodes); }
void collect_interior_nodes(Zone& node, std::vector<Zone*>& nodes) { collect_nodes(node, nodes); }

namespace {

void append_drawers(const Zone& node, std::vector<const Drawer*>& drawers) {
    if (const Split* split = std::get_if<Split>(&node.content)) {
        for (const Part& part : split->parts) append_drawers(part.zone, drawers);
        return;
    }
    const Leaf& leaf = std::get<Leaf>(node.content);
    if (const auto* stack = std::get_if<std::vector<Drawer>>(&leaf.front.value)) {
        for (const Drawer& drawer : *stack) drawers.push_back(&drawer);
    }
}

}  // namespace

std::vector<const Drawer*> collect_drawers(const Zone& node) {
    std::vector<const Drawer*> drawers;
    append_drawers(node, drawers);
    return drawers;
}

bool remove_interior_part(ZoneContent& content, std::uint32_t id) {
    Split* split = std::get_if<Split>(&content);
    if (split == nullptr) return false;
    // Direct parts are compared before the search goes deeper.
    const auto found =
        std::find_if(split->parts.begin(), split->parts.end(), [&](const Part& part) { return part.zone.id == id; });
    if (found != split->parts.end()) {
        split->parts.erase(found);
        if (split->parts.size() == 1) {
            // The content is moved out to a local first, since assigning to the outer content
            // destroys the split that still owns it.
            ZoneContent remaining = std::move(split->parts.front().zone.content);
            content = std::move(remaining);
        }
        return true;
    }
    for (Part& part : split->parts) {
        if (remove_interior_part(part.zone.content, id)) return true;
    }
    return false;
}

}  // namespace vq
