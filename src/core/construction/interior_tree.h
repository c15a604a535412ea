#pragma once
// Walks over the interior tree of a cabinet.

#include <vector>

#include "model/zone.h"

namespace vq {

// Appends the node, then, for a split, the nodes of all its parts,
// recursively: pre-order, parts in their stored order.
void collect_interior_nodes(const Zone& node, std::vector<const Zone*>& nodes);

// The drawers of every compartment under the node whose front is a stack of
// drawers, in tree order (each stack from the bottom up); other fronts give none.
std::vector<const Drawer*> collect_drawers(const Zone& node);

}  // namespace vq
