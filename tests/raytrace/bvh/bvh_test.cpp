#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "parallel.h"
#include "raytrace/bvh/bvh.h"
#include "raytrace/raytrace_fixtures.h"

// Memory running out on a thread of a build, as a test asks: while armed, the
// first allocation that a thread other than the arming one makes fails.
namespace vq::bvh_test {
std::atomic<bool> fail_once{false};
std::atomic<std::thread::id> armed_by{};
std::atomic<int> failed_allocations{0};
}  // namespace vq::bvh_test

void* operator new(std::size_t size) {
    using namespace vq::bvh_test;
    if (fail_once.load(std::memory_order_relaxed) && std::this_thread::get_id() != armed_by.load() &&
        fail_once.exchange(false)) {
        ++failed_allocations;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace vq {
namespace bvh_test {

// A triangle with its three corners at `c` plus the offsets.
TrianglePositions triangle_at(float x, float y, float z, float size = 1) {
    return {x, y, z, x + size, y, z, x, y + size, z};
}

struct Box {
    float lo[3];
    float hi[3];
};

Box box_of(std::span<const TrianglePositions> tris, std::span<const std::uint32_t> which) {
    Box b{{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
    for (const std::uint32_t t : which) {
        for (int v = 0; v < 3; ++v) {
            for (int a = 0; a < 3; ++a) {
                b.lo[a] = std::min(b.lo[a], tris[t][3 * v + a]);
                b.hi[a] = std::max(b.hi[a], tris[t][3 * v + a]);
            }
        }
    }
    return b;
}

// Walks the hierarchy from the root and checks what every consumer relies
// on: each node reached once, children inside their parent, leaf boxes the
// exact union of their triangles, leaves tiling the index list.
void check_hierarchy(const Bvh& bvh, std::span<const TrianglePositions> tris) {
    const std::size_t n = tris.size();
    ASSERT_EQ(bvh.tri_indices.size(), n);
    std::vector<int> seen_triangle(n, 0);
    for (const std::uint32_t t : bvh.tri_indices) {
        ASSERT_LT(t, n);
        ++seen_triangle[t];
    }
    for (std::size_t t = 0; t < n; ++t) ASSERT_EQ(seen_triangle[t], 1) << "triangle " << t;
    if (n == 0) return;
    ASSERT_LE(bvh.nodes.size(), 2 * n - 1);

    std::vector<int> seen_node(bvh.nodes.size(), 0);
    std::vector<int> leaf_of_position(n, 0);
    std::vector<std::uint32_t> stack{0};
    while (!stack.empty()) {
        const std::uint32_t i = stack.back();
        stack.pop_back();
        ASSERT_LT(i, bvh.nodes.size());
        ++seen_node[i];
        const BvhNode& node = bvh.nodes[i];
        if (node.count > 0) {
            ASSERT_LE(node.first + node.count, n);
            for (std::uint32_t p = node.first; p < node.first + node.count; ++p) ++leaf_of_position[p];
            const Box b = box_of(tris, std::span(bvh.tri_indices).subspan(node.first, node.count));
            for (int a = 0; a < 3; ++a) {
                ASSERT_EQ(node.min[a], b.lo[a]);
                ASSERT_EQ(node.max[a], b.hi[a]);
            }
            continue;
        }
        ASSERT_LT(node.first + 1, bvh.nodes.size());
        for (const std::uint32_t child : {node.first, node.first + 1}) {
            const BvhNode& c = bvh.nodes[child];
            for (int a = 0; a < 3; ++a) {
                ASSERT_GE(c.min[a], node.min[a]);
                ASSERT_LE(c.max[a], node.max[a]);
            }
            stack.push_back(child);
        }
        // The parent is exactly the union of its children.
        for (int a = 0; a < 3; ++a) {
            ASSERT_EQ(node.min[a], std::min(bvh.nodes[node.first].min[a], bvh.nodes[node.first + 1].min[a]));
            ASSERT_EQ(node.max[a], std::max(bvh.nodes[node.first].max[a], bvh.nodes[node.first + 1].max[a]));
        }
    }
    for (std::size_t i = 0; i < bvh.nodes.size(); ++i) ASSERT_EQ(seen_node[i], 1) << "node " << i;
    for (std::size_t p = 0; p < n; ++p) ASSERT_EQ(leaf_of_position[p], 1) << "position " << p;
}

using raytrace_fixtures::random_soup;

// Whether two hierarchies are the same byte for byte: what a render reads.
bool same_hierarchy(const Bvh& a, const Bvh& b) {
    return a.tri_indices == b.tri_indices && a.nodes.size() == b.nodes.size() &&
           std::memcmp(a.nodes.data(), b.nodes.data(), a.nodes.size() * sizeof(BvhNode)) == 0;
}

TEST(BuildBvh, RandomSoupsGiveNestedBoxesAndEveryTriangleInOneLeaf) {
    for (const std::size_t n : {1u, 4u, 5u, 17u, 100u, 1000u, 20000u}) {
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            const std::vector<TrianglePositions> tris = random_soup(seed * 7919 + static_cast<std::uint32_t>(n), n);
            SCOPED_TRACE(testing::Message() << n << " triangles, seed " << seed);
            const Bvh bvh = build_bvh(tris).value();
            check_hierarchy(bvh, tris);
            if (HasFatalFailure()) return;
            std::size_t largest_leaf = 0;
            for (const BvhNode& node : bvh.nodes) largest_leaf = std::max<std::size_t>(largest_leaf, node.count);
            EXPECT_LE(largest_leaf, 16u);
        }
    }
}

TEST(BuildBvh, BuildsOnThreadsEqualTheBuildOnOneThread) {
    // Soups, and a grid whose centres tie in rows, with zeros of both signs,
    // a NaN and an infinity: what the chunked sweeps and the subtrees built
    // apart must give back bit for bit.
    std::vector<TrianglePositions> grid;
    for (int i = 0; i < 6000; ++i) {
        const float x = static_cast<float>(i % 50) * 10, y = static_cast<float>(i / 50 % 40) * 10;
        const float z = i % 7 == 0 ? -0.0f : 0.0f;
        grid.push_back({x, y, z, x + 10, y, z, x, y + 10, z});
    }
    grid[123][4] = NAN;
    grid[999][0] = INFINITY;
    const std::vector<std::pair<const char*, std::vector<TrianglePositions>>> inputs{
        {"soup of 20000", random_soup(11, 20000)}, {"soup of 700", random_soup(12, 700)}, {"grid", grid}};
    const std::vector<BvhBuildSharing> sharings{
        {}, {.subtree_triangles = 300, .chunk_triangles = 1000}, {.subtree_triangles = 1, .chunk_triangles = 7}};
    for (const auto& [name, tris] : inputs) {
        const Bvh one = build_bvh(tris, {.threads = false}).value();
        for (const BvhBuildSharing& sharing : sharings) {
            SCOPED_TRACE(testing::Message() << name << ", subtrees of " << sharing.subtree_triangles << ", chunks of "
                                            << sharing.chunk_triangles);
            const Bvh shared = build_bvh(tris, sharing).value();
            EXPECT_TRUE(same_hierarchy(shared, one));
        }
    }
    // The soup's hierarchy is a sound one (the grid's NaN has no box).
    check_hierarchy(build_bvh(inputs[0].second).value(), inputs[0].second);
}

// A thread of a shared build that runs out of memory leaves its node
// unfinished: the build ends on every thread with a failure for the render
// to report, and the next build is whole again.
TEST(BuildBvh, AThreadThatRunsOutOfMemoryEndsTheBuildWithAFailure) {
    if (machine_threads() < 2) GTEST_SKIP() << "one core: the build runs on the calling thread alone";
    const std::vector<TrianglePositions> tris = random_soup(5, 50000);
    const BvhBuildSharing sharing{.subtree_triangles = 64, .chunk_triangles = 1000};
    const Bvh one = build_bvh(tris, {.threads = false}).value();
    ASSERT_TRUE(same_hierarchy(build_bvh(tris, sharing).value(), one));  // the helper threads started
    int failed_builds = 0;
    // Under load the helpers may come late: a build that they missed is whole.
    for (int attempt = 0; attempt < 20 && failed_builds < 3; ++attempt) {
        const int failed_before = failed_allocations.load();
        armed_by = std::this_thread::get_id();
        fail_once = true;
        const Result<Bvh> built = build_bvh(tris, sharing);
        fail_once = false;
        if (failed_allocations.load() == failed_before) {
            ASSERT_TRUE(built);
            EXPECT_TRUE(same_hierarchy(*built, one));
            continue;
        }
        ++failed_builds;
        ASSERT_FALSE(built);
        EXPECT_EQ(built.error(), (Error{"Une tâche de calcul du rendu a échoué.", {}}));
    }
    EXPECT_GT(failed_builds, 0) << "no thread besides the caller's took part in any build";
    EXPECT_TRUE(same_hierarchy(build_bvh(tris, sharing).value(), one));
}

TEST(BuildBvh, NoTriangleGivesOneZeroNode) {
    const Bvh bvh = build_bvh({}).value();
    ASSERT_EQ(bvh.nodes.size(), 1u);
    const BvhNode& n = bvh.nodes[0];
    EXPECT_EQ(n.first, 0u);
    EXPECT_EQ(n.count, 0u);
    for (int a = 0; a < 3; ++a) EXPECT_TRUE(n.min[a] == 0 && n.max[a] == 0);
    EXPECT_TRUE(bvh.tri_indices.empty());
}

TEST(BuildBvh, SmallOrInseparableSetsStayOneLeaf) {
    // One to four triangles, and five or sixteen sharing one centre.
    struct Case {
        std::vector<TrianglePositions> tris;
    };
    std::vector<Case> cases;
    for (int n = 1; n <= 4; ++n) {
        Case c;
        for (int i = 0; i < n; ++i) c.tris.push_back(triangle_at(100.0f * i, 0, -50.0f * i, 10));
        cases.push_back(c);
    }
    for (const int n : {5, 16}) {
        Case c;
        for (int i = 0; i < n; ++i) c.tris.push_back({-1, -1, -1, 1, 1, 1, 0, 0, 0});
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        const Bvh bvh = build_bvh(c.tris).value();
        ASSERT_EQ(bvh.nodes.size(), 1u) << c.tris.size();
        EXPECT_EQ(bvh.nodes[0].first, 0u);
        EXPECT_EQ(bvh.nodes[0].count, c.tris.size());
        check_hierarchy(bvh, c.tris);
    }
}

TEST(BuildBvh, TwoGroupsFarApartAlongXSplitOnX) {
    std::vector<TrianglePositions> tris;
    // Interleaved so that the partition has to move them.
    for (int i = 0; i < 4; ++i) {
        tris.push_back(triangle_at(5000 + 10.0f * i, 10.0f * i, 0));
        tris.push_back(triangle_at(10.0f * i, 10.0f * i, 0));
    }
    const Bvh bvh = build_bvh(tris).value();
    ASSERT_EQ(bvh.nodes.size(), 3u);
    EXPECT_EQ(bvh.nodes[0].count, 0u);
    EXPECT_EQ(bvh.nodes[0].first, 1u);
    EXPECT_EQ(bvh.nodes[1].first, 0u);
    EXPECT_EQ(bvh.nodes[1].count, 4u);
    EXPECT_EQ(bvh.nodes[2].first, 4u);
    EXPECT_EQ(bvh.nodes[2].count, 4u);
    EXPECT_LT(bvh.nodes[1].max[0], 100);  // the group with the smaller x on the left
    EXPECT_GT(bvh.nodes[2].min[0], 4000);
    check_hierarchy(bvh, tris);
}

TEST(BuildBvh, SeventeenSharedCentresSplitInTheMiddleWithoutReordering) {
    const std::vector<TrianglePositions> tris(17, TrianglePositions{-1, -1, -1, 1, 1, 1, 0, 0, 0});
    const Bvh bvh = build_bvh(tris).value();
    ASSERT_EQ(bvh.nodes.size(), 3u);
    EXPECT_EQ(bvh.nodes[0].count, 0u);
    EXPECT_EQ(bvh.nodes[0].first, 1u);
    EXPECT_EQ(bvh.nodes[1].first, 0u);
    EXPECT_EQ(bvh.nodes[1].count, 8u);
    EXPECT_EQ(bvh.nodes[2].first, 8u);
    EXPECT_EQ(bvh.nodes[2].count, 9u);
    for (std::uint32_t i = 0; i < 17; ++i) EXPECT_EQ(bvh.tri_indices[i], i);
}

TEST(BuildBvh, EqualCostsOnXAndYSplitOnX) {
    // Pairs of triangles at (0, 0), (1000, 0) and (0, 1000), all at z = 0:
    // splitting on x leaves {(0, 0), (0, 1000)} on the left, on y
    // {(0, 0), (1000, 0)}; by symmetry both cost the same, and x is taken.
    std::vector<TrianglePositions> tris;
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {1000.0f, 0.0f}, {0.0f, 1000.0f}}) {
        tris.push_back(triangle_at(x, y, 0));
        tris.push_back(triangle_at(x, y, 0));
    }
    const Bvh bvh = build_bvh(tris).value();
    ASSERT_EQ(bvh.nodes.size(), 3u);
    EXPECT_EQ(bvh.nodes[1].count, 4u);
    EXPECT_EQ(bvh.nodes[1].max[0], 1.0f);
    EXPECT_EQ(bvh.nodes[1].max[1], 1001.0f);
    check_hierarchy(bvh, tris);
}

TEST(BuildBvh, TheLargestCentreFallsInTheLastBinOnTheRight) {
    // Six triangles at x = 0 … 5 on one line: the cheapest split keeps the
    // triangle with the largest centre on the right whatever the rounding.
    std::vector<TrianglePositions> tris;
    for (int i = 0; i < 6; ++i) tris.push_back(triangle_at(1000.0f * i, 0, 0, 1));
    const Bvh bvh = build_bvh(tris).value();
    check_hierarchy(bvh, tris);
    const BvhNode& right = bvh.nodes[bvh.nodes[0].first + 1];
    EXPECT_EQ(right.max[0], 5001.0f);
}

}  // namespace bvh_test
}  // namespace vq
