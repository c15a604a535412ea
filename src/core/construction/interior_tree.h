#pragma once
// Walks over the interior tree of a cabinet.

#include <cstdint>
#include <vector>

#include "model/zone.h"

namespace vq {

// Appends the node, then, for a split, the nodes of all its parts,
// recursively: pre-order, parts in their stored order.
void collect_interior_nodes(const Zone& node, std::vector<const Zone*>& nodes);
// The same, for a tree to change through the nodes.
void collect_interior_nodes(Zone& node, std::vector<Zone*>& nodes);

// The drawers of every compartment under the node whose front is a stack of
// drawers, in tree order (each stack from the bottom up); other fronts give none.
std::vector<const Drawer*> collect_drawers(const Zone& node);

// Removes the part whose zone has that id from the division that holds it,
// searching depth first, with everything below it; a division left with one
// part then holds that part's content directly (the division's zone keeps its
// own id and label). The root zone is never removed. Whether a part was.
bool remove_interior_part(ZoneContent& content, std::uint32_t id);

}  // namespace vq
