#pragma once
// The bounding-volume hierarchy both traversals read: built with a binned
// surface-area heuristic over the triangles' boxes, stored as a flat list of
// 32-byte nodes that the GPU receives byte for byte.
//
// A node with `count` > 0 is a leaf covering positions first … first + count
// − 1 of `tri_indices`; a node with `count` = 0 is interior, its children
// `first` and `first` + 1. The root is node 0.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "error.h"
#include "raytrace/records/render_scene.h"

namespace vq {

struct BvhNode {
    float min[3] = {0, 0, 0};
    std::uint32_t first = 0;
    float max[3] = {0, 0, 0};
    std::uint32_t count = 0;
};
static_assert(sizeof(BvhNode) == 32);

struct Bvh {
    std::vector<BvhNode> nodes;
    std::vector<std::uint32_t> tri_indices;  // a permutation of 0 … n − 1
};

// How the build shares its work among the machine's threads. Every setting
// gives the same hierarchy, node for node and index for index.
struct BvhBuildSharing {
    bool threads = true;  // false: the whole build on the calling thread
    // Nodes of at most this many triangles are built each on one thread,
    // beside each other (0: from the count of triangles and of threads).
    std::size_t subtree_triangles = 0;
    // A node above them that holds more than one chunk of this many
    // triangles gathers its bounds and bins and moves its triangles to its
    // children chunk by chunk, the chunks shared with the threads that wait
    // for a node (0: 65,536).
    std::size_t chunk_triangles = 0;
};

// No triangles give one node with every field zero. Fails only when a
// thread of a shared build fails (runs out of memory): the build then ends
// on every thread.
Result<Bvh> build_bvh(std::span<const TrianglePositions> triangles, const BvhBuildSharing& sharing = {});

}  // namespace vq
