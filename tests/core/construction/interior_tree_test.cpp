/*
 * Checks the order in which two walks over a zone tree return their finds: collect_interior_nodes
 * appends zones to a list, and collect_drawers returns the drawers of the stacks it meets. Both go
 * depth first with parts in stored order, so small trees with marked ids or heights are enough to
 * prove it.
 */
#include "construction/interior_tree.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace interior_tree_test {

TEST(CollectInteriorNodes, PreOrderPartsInStoredOrder) {
    Split inner;
    inner.parts.push_back({PartSize{}, Zone{4, "", Leaf{}}});
    inner.parts.push_back({PartSize{}, Zone{5, "", Leaf{}}});
    Split outer;
    outer.parts.push_back({PartSize{}, Zone{2, "", inner}});
    outer.parts.push_back({PartSize{}, Zone{3, "", Leaf{}}});
    // The tree is 1 (2 (4, 5), 3): a zone comes before its parts, and 2 is finished before 3
    // begins.
    const Zone root{1, "", outer};
    std::vector<const Zone*> nodes;
    collect_interior_nodes(root, nodes);
    std::vector<std::uint32_t> ids;
    for (const Zone* z : nodes) ids.push_back(z->id);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 4, 5, 3}));
    collect_interior_nodes(Zone{7, "", Leaf{}}, nodes);
    EXPECT_EQ(nodes.back()->id, 7u);
    // The second call appends instead of clearing: 5 + 1 = 6.
    EXPECT_EQ(nodes.size(), 6u);
}

Zone leaf_zone(std::uint32_t id, LeafFront front) {
    Leaf leaf;
    leaf.front = std::move(front);
    return Zone{id, "", leaf};
}

// The height serves as a mark, so the order of heights shows the order of visits.
Drawer drawer_of_height(double height) {
    Drawer d;
    d.front_height = height;
    return d;
}

TEST(CollectDrawers, StacksInTreeOrderOtherFrontsGiveNone) {
    Split inner;
    inner.parts.push_back({PartSize{}, leaf_zone(3, {std::vector<Drawer>{drawer_of_height(1), drawer_of_height(2)}})});
    inner.parts.push_back({PartSize{}, leaf_zone(4, {Door{}})});
    Split outer;
    outer.parts.push_back({PartSize{}, Zone{2, "", inner}});
    outer.parts.push_back({PartSize{}, leaf_zone(5, {std::vector<Drawer>{drawer_of_height(3)}})});
    outer.parts.push_back({PartSize{}, leaf_zone(6, {Sliding{}})});
    const Zone root{1, "", outer};

    std::vector<double> heights;
    for (const Drawer* d : collect_drawers(root)) heights.push_back(*d->front_height);
    EXPECT_EQ(heights, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(collect_drawers(leaf_zone(7, {Door{}})).empty());
    // Starting from zone 5 alone leaves out the two drawers of zone 3.
    EXPECT_EQ(collect_drawers(outer.parts[1].zone).size(), 1u);
}

}  // namespace
}  // namespace vq
