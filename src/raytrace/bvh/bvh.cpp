#include "raytrace/bvh/bvh.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vq {

namespace bvh_detail {

constexpr int bin_count = 12;
constexpr float inf = std::numeric_limits<float>::infinity();

struct Box {
    float lo[3] = {inf, inf, inf};
    float hi[3] = {-inf, -inf, -inf};

    void grow(const Box& b) {
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], b.lo[a]);
            hi[a] = std::max(hi[a], b.hi[a]);
        }
    }
};

float area(const Box& b) {
    const float dx = std::max(b.hi[0] - b.lo[0], 0.0f);
    const float dy = std::max(b.hi[1] - b.lo[1], 0.0f);
    const float dz = std::max(b.hi[2] - b.lo[2], 0.0f);
    return 2.0f * (dx * dy + dy * dz + dz * dx);
}

// The bin of a centre: ⌊(c − cmin) × k⌋, 0 below and 11 from 11 on.
int bin_of(float c, float cmin, float k) {
    const float t = (c - cmin) * k;
    if (!(t >= 0)) return 0;
    if (t >= static_cast<float>(bin_count - 1)) return bin_count - 1;
    return static_cast<int>(t);
}

struct WorkItem {
    std::uint32_t node;
    std::uint32_t start;
    std::uint32_t end;
};

struct Split {
    int axis = -1;
    int s = 0;
    float cost = 0;
    float k = 0;  // the axis's bin factor
};

}  // namespace bvh_detail

Bvh build_bvh(std::span<const TrianglePositions> triangles) {
    using namespace bvh_detail;
    const std::size_t n = triangles.size();
    Bvh bvh;
    bvh.tri_indices.resize(n);
    for (std::size_t i = 0; i < n; ++i) bvh.tri_indices[i] = static_cast<std::uint32_t>(i);
    bvh.nodes.reserve(std::max<std::size_t>(2 * n, 1));
    bvh.nodes.push_back(BvhNode{});
    if (n == 0) return bvh;

    // Per triangle its box and the centre of that box, computed once.
    std::vector<Box> boxes(n);
    std::vector<std::array<float, 3>> centres(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TrianglePositions& t = triangles[i];
        Box& b = boxes[i];
        for (int a = 0; a < 3; ++a) {
            b.lo[a] = std::min(std::min(t[a], t[3 + a]), t[6 + a]);
            b.hi[a] = std::max(std::max(t[a], t[3 + a]), t[6 + a]);
            centres[i][a] = (b.lo[a] + b.hi[a]) * 0.5f;
        }
    }

    std::vector<std::uint32_t>& order = bvh.tri_indices;
    std::vector<WorkItem> stack{{0, 0, static_cast<std::uint32_t>(n)}};
    while (!stack.empty()) {
        const WorkItem item = stack.back();
        stack.pop_back();
        const std::uint32_t start = item.start;
        const std::uint32_t end = item.end;
        const std::uint32_t count = end - start;

        Box box;
        float cmin[3] = {inf, inf, inf};
        float cmax[3] = {-inf, -inf, -inf};
        for (std::uint32_t p = start; p < end; ++p) {
            const std::uint32_t t = order[p];
            box.grow(boxes[t]);
            for (int a = 0; a < 3; ++a) {
                cmin[a] = std::min(cmin[a], centres[t][a]);
                cmax[a] = std::max(cmax[a], centres[t][a]);
            }
        }
        const auto write_box = [&](BvhNode& node) {
            for (int a = 0; a < 3; ++a) {
                node.min[a] = box.lo[a];
                node.max[a] = box.hi[a];
            }
        };
        const auto make_leaf = [&] {
            BvhNode& node = bvh.nodes[item.node];
            write_box(node);
            node.first = start;
            node.count = count;
        };
        if (count < 5) {
            make_leaf();
            continue;
        }

        Split best;
        for (int axis = 0; axis < 3; ++axis) {
            const float extent = cmax[axis] - cmin[axis];
            if (!(extent > 1e-9f)) continue;
            const float k = static_cast<float>(bin_count) / extent;
            std::array<Box, bin_count> bins;
            std::array<std::uint32_t, bin_count> counts{};
            for (std::uint32_t p = start; p < end; ++p) {
                const std::uint32_t t = order[p];
                const int b = bin_of(centres[t][axis], cmin[axis], k);
                bins[b].grow(boxes[t]);
                ++counts[b];
            }
            // Right-hand sides accumulated from the top bin down, left-hand
            // sides taken from prefix unions.
            std::array<Box, bin_count> left_box;
            std::array<std::uint32_t, bin_count> left_count{};
            Box running;
            std::uint32_t running_count = 0;
            for (int b = 0; b < bin_count; ++b) {
                running.grow(bins[b]);
                running_count += counts[b];
                left_box[b] = running;
                left_count[b] = running_count;
            }
            Box right;
            std::uint32_t right_count = 0;
            for (int s = bin_count - 1; s >= 1; --s) {
                right.grow(bins[s]);
                right_count += counts[s];
                const std::uint32_t lc = left_count[s - 1];
                if (lc == 0 || right_count == 0) continue;
                const float cost = static_cast<float>(lc) * area(left_box[s - 1]) +
                                   static_cast<float>(right_count) * area(right);
                if (best.axis < 0 || cost < best.cost) best = {axis, s, cost, k};
            }
        }

        std::uint32_t mid = 0;
        if (best.axis >= 0) {
            if (count <= 16 && !(best.cost < static_cast<float>(count) * area(box))) {
                make_leaf();
                continue;
            }
            const int axis = best.axis;
            std::uint32_t i = 0;
            std::uint32_t j = count;
            while (i < j) {
                if (bin_of(centres[order[start + i]][axis], cmin[axis], best.k) < best.s) {
                    ++i;
                } else {
                    std::swap(order[start + i], order[start + j - 1]);
                    --j;
                }
            }
            mid = start + i;
            if (i == 0 || mid == end) {
                make_leaf();
                continue;
            }
        } else {
            if (count <= 16) {
                make_leaf();
                continue;
            }
            mid = start + count / 2;
        }

        const auto c = static_cast<std::uint32_t>(bvh.nodes.size());
        bvh.nodes.push_back(BvhNode{});
        bvh.nodes.push_back(BvhNode{});
        BvhNode& node = bvh.nodes[item.node];
        write_box(node);
        node.first = c;
        node.count = 0;
        stack.push_back({c + 1, mid, end});
        stack.push_back({c, start, mid});
    }
    return bvh;
}

}  // namespace vq
