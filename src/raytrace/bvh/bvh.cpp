#include "raytrace/bvh/bvh.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>

#include "json/large_pages.h"
#include "parallel.h"

namespace vq {

namespace bvh_detail {

constexpr int bin_count = 12;
constexpr float inf = std::numeric_limits<float>::infinity();

// The chunks in which a large node gathers its bounds and bins on the
// threads, unless the sharing says otherwise.
constexpr std::size_t default_chunk_triangles = std::size_t{1} << 16;
// Below this many triangles the whole build stays on the calling thread.
constexpr std::size_t least_shared_triangles = 4096;

struct Box {
    float lo[3] = {inf, inf, inf};
    float hi[3] = {-inf, -inf, -inf};

    // Each bound keeps its value unless the other's is strictly beyond it
    // (so a NaN never enters): a union taken over consecutive runs and then
    // over their results in order is thus the one taken item by item, bit
    // for bit, signed zeros included.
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

// A triangle as the build moves it: its box and its index, kept together so
// that each node reads its triangles in one sweep.
struct Item {
    Box box;
    std::uint32_t index = 0;

    float centre(int a) const { return (box.lo[a] + box.hi[a]) * 0.5f; }
};

// The bounds of a run of items: of their boxes and of their centres.
struct Bounds {
    Box box;
    Box centres;

    void add(const Item& item) {
        box.grow(item.box);
        for (int a = 0; a < 3; ++a) {
            const float c = item.centre(a);
            centres.lo[a] = std::min(centres.lo[a], c);
            centres.hi[a] = std::max(centres.hi[a], c);
        }
    }
    void add(const Bounds& other) {
        box.grow(other.box);
        centres.grow(other.centres);
    }
};

// The bins of a run of items on the three axes.
struct Bins {
    std::array<std::array<Box, bin_count>, 3> boxes;
    std::array<std::array<std::uint32_t, bin_count>, 3> counts{};

    void add(const Bins& other) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int b = 0; b < bin_count; ++b) {
                boxes[axis][b].grow(other.boxes[axis][b]);
                counts[axis][b] += other.counts[axis][b];
            }
        }
    }
};

// The axes along which a node's centres spread, each with its bin factor.
struct Axes {
    std::array<bool, 3> used{};
    std::array<float, 3> k{};
};

struct Split {
    int axis = -1;
    int s = 0;
    float cost = 0;
    float k = 0;  // the axis's bin factor
};

struct WorkItem {
    std::uint32_t node;
    std::uint32_t start;
    std::uint32_t end;
};

// Marks a node of the upper tree whose subtree is built on its own; `first`
// then numbers the subtree.
constexpr std::uint32_t subtree_mark = std::numeric_limits<std::uint32_t>::max();

// The nodes of one subtree, numbered from 0 at its root, written into room
// that holds at least twice its triangles.
struct NodeSlice {
    BvhNode* data = nullptr;
    std::size_t used = 0;

    void push_back(const BvhNode& node) { data[used++] = node; }
    std::size_t size() const { return used; }
    BvhNode& operator[](std::size_t i) { return data[i]; }
};

class Builder {
public:
    Builder(std::vector<Item>& items, std::size_t chunk, bool threads)
        : items_(items), chunk_(chunk), threads_(threads) {}

    // Builds the node holding positions start … end − 1 of the items into
    // `nodes` as its root, node 0, numbering the nodes below it as the build
    // meets them: depth first, the first child before the second, the two
    // children of a node numbered when the node is met.
    template <class Nodes>
    void build(Nodes& nodes, std::uint32_t start, std::uint32_t end) const {
        nodes.push_back(BvhNode{});
        std::vector<WorkItem> stack{{0, start, end}};
        while (!stack.empty()) {
            const WorkItem item = stack.back();
            stack.pop_back();
            const std::uint32_t mid = split_node(item.start, item.end, nodes[item.node]);
            if (mid == 0) continue;
            const auto c = static_cast<std::uint32_t>(nodes.size());
            nodes.push_back(BvhNode{});
            nodes.push_back(BvhNode{});
            nodes[item.node].first = c;
            stack.push_back({c + 1, mid, item.end});
            stack.push_back({c, item.start, mid});
        }
    }

    // Writes the node's box; a leaf is complete and gives 0, an interior
    // node gives the position where its second child begins.
    std::uint32_t split_node(std::uint32_t start, std::uint32_t end, BvhNode& node) const {
        const std::uint32_t count = end - start;
        const Bounds bounds = bounds_of(start, end);
        const Box& box = bounds.box;
        for (int a = 0; a < 3; ++a) {
            node.min[a] = box.lo[a];
            node.max[a] = box.hi[a];
        }
        const auto make_leaf = [&] {
            node.first = start;
            node.count = count;
            return std::uint32_t{0};
        };
        if (count < 5) return make_leaf();

        const float* cmin = bounds.centres.lo;
        Axes axes;
        for (int axis = 0; axis < 3; ++axis) {
            const float extent = bounds.centres.hi[axis] - cmin[axis];
            axes.used[axis] = extent > 1e-9f;
            if (axes.used[axis]) axes.k[axis] = static_cast<float>(bin_count) / extent;
        }
        const Bins bins = bins_of(start, end, cmin, axes);

        Split best;
        for (int axis = 0; axis < 3; ++axis) {
            if (!axes.used[axis]) continue;
            // Right-hand sides accumulated from the top bin down, left-hand
            // sides taken from prefix unions.
            std::array<Box, bin_count> left_box;
            std::array<std::uint32_t, bin_count> left_count{};
            Box running;
            std::uint32_t running_count = 0;
            for (int b = 0; b < bin_count; ++b) {
                running.grow(bins.boxes[axis][b]);
                running_count += bins.counts[axis][b];
                left_box[b] = running;
                left_count[b] = running_count;
            }
            Box right;
            std::uint32_t right_count = 0;
            for (int s = bin_count - 1; s >= 1; --s) {
                right.grow(bins.boxes[axis][s]);
                right_count += bins.counts[axis][s];
                const std::uint32_t lc = left_count[s - 1];
                if (lc == 0 || right_count == 0) continue;
                const float cost = static_cast<float>(lc) * area(left_box[s - 1]) +
                                   static_cast<float>(right_count) * area(right);
                if (best.axis < 0 || cost < best.cost) best = {axis, s, cost, axes.k[axis]};
            }
        }

        if (best.axis < 0) return count <= 16 ? make_leaf() : start + count / 2;
        if (count <= 16 && !(best.cost < static_cast<float>(count) * area(box))) return make_leaf();
        const int axis = best.axis;
        Item* const items = items_.data() + start;
        std::uint32_t i = 0;
        std::uint32_t j = count;
        while (i < j) {
            if (bin_of(items[i].centre(axis), cmin[axis], best.k) < best.s) {
                ++i;
            } else {
                std::swap(items[i], items[j - 1]);
                --j;
            }
        }
        if (i == 0 || i == count) return make_leaf();
        return start + i;
    }

private:

    // What `sweep(from, to)` gathers over positions start … end − 1: in
    // chunks on the threads when the node is large, the chunks' results
    // then added in order (`Part::add`), which gives the result of one sweep.
    template <class Sweep>
    auto gather(std::uint32_t start, std::uint32_t end, const Sweep& sweep) const {
        if (!threads_ || end - start <= chunk_) return sweep(start, end);
        const std::size_t chunks = (end - start + chunk_ - 1) / chunk_;
        std::vector<decltype(sweep(start, end))> parts(chunks);
        for_each_index_in_parallel(chunks, 1, [&](std::size_t c) {
            parts[c] = sweep(static_cast<std::uint32_t>(start + c * chunk_),
                             static_cast<std::uint32_t>(std::min<std::size_t>(start + (c + 1) * chunk_, end)));
        });
        for (std::size_t c = 1; c < chunks; ++c) parts[0].add(parts[c]);
        return parts[0];
    }

    Bounds bounds_of(std::uint32_t start, std::uint32_t end) const {
        return gather(start, end, [&](std::uint32_t from, std::uint32_t to) {
            Bounds bounds;
            for (std::uint32_t p = from; p < to; ++p) bounds.add(items_[p]);
            return bounds;
        });
    }

    Bins bins_of(std::uint32_t start, std::uint32_t end, const float* cmin, const Axes& axes) const {
        return gather(start, end, [&](std::uint32_t from, std::uint32_t to) {
            Bins bins;
            for (std::uint32_t p = from; p < to; ++p) {
                const Item& item = items_[p];
                for (int axis = 0; axis < 3; ++axis) {
                    if (!axes.used[axis]) continue;
                    const int b = bin_of(item.centre(axis), cmin[axis], axes.k[axis]);
                    bins.boxes[axis][b].grow(item.box);
                    ++bins.counts[axis][b];
                }
            }
            return bins;
        });
    }

    std::vector<Item>& items_;
    std::size_t chunk_;
    bool threads_;
};

// Copies the upper tree into `out`, numbering the nodes as a build on one
// thread meets them (see `Builder::build`). A subtree built on its own comes
// whole at its place, its own numbering shifted.
void join(const std::deque<BvhNode>& upper, const std::vector<NodeSlice>& subtrees, std::vector<BvhNode>& out) {
    struct Step {
        std::uint32_t from;  // in the upper tree
        std::uint32_t to;    // in `out`
    };
    out.assign(1, BvhNode{});
    std::vector<Step> stack{{0, 0}};
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        const BvhNode& node = upper[step.from];
        if (node.count == subtree_mark) {
            const NodeSlice& subtree = subtrees[node.first];
            // Node i > 0 of the subtree lands at base + i − 1.
            const auto base = static_cast<std::uint32_t>(out.size());
            const auto place = [base](BvhNode copy) {
                if (copy.count == 0) copy.first = base + copy.first - 1;
                return copy;
            };
            out[step.to] = place(subtree.data[0]);
            for (std::size_t i = 1; i < subtree.used; ++i) out.push_back(place(subtree.data[i]));
            continue;
        }
        out[step.to] = node;
        if (node.count > 0) continue;
        const auto c = static_cast<std::uint32_t>(out.size());
        out.resize(out.size() + 2);
        out[step.to].first = c;
        stack.push_back({node.first + 1, c + 1});
        stack.push_back({node.first, c});
    }
}

// The build on the machine's threads: the upper nodes are split one by one,
// each by whichever thread is free, the largest first, their sweeps shared
// in chunks while few are left to split; a node of at most `subtree_size`
// triangles is built whole by one thread. The threads are started once.
class SharedBuild {
public:
    SharedBuild(std::vector<Item>& items, std::size_t subtree_size, std::size_t chunk)
        : items_(items), subtree_size_(subtree_size), chunk_(chunk), chunked_(items, chunk, true),
          alone_(items, 0, false) {
        // Each subtree writes its nodes at twice its first position: it has
        // fewer than twice its triangles.
        room_.reserve(2 * items.size());
        json::take_pages_at_once(room_.data(), room_.capacity() * sizeof(BvhNode));
        room_.resize(2 * items.size());
    }

    std::vector<BvhNode> run() {
        upper_.emplace_back();
        queue_.push_back({0, 0, static_cast<std::uint32_t>(items_.size())});
        pending_ = 1;
        const std::size_t cores = machine_threads();
        for_each_index_in_parallel(cores, 1, [this](std::size_t) { work(); });
        std::size_t total = upper_.size();
        for (const NodeSlice& subtree : subtrees_) total += subtree.used - 1;
        std::vector<BvhNode> nodes;
        nodes.reserve(total);
        json::take_pages_at_once(nodes.data(), total * sizeof(BvhNode));
        join(upper_, subtrees_, nodes);
        return nodes;
    }

private:
    static bool smaller(const WorkItem& a, const WorkItem& b) { return a.end - a.start < b.end - b.start; }

    void work() {
        for (;;) {
            WorkItem item{};
            BvhNode* node = nullptr;
            bool alone_in_queue = false;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !queue_.empty() || pending_ == 0; });
                if (queue_.empty()) return;
                std::ranges::pop_heap(queue_, smaller);
                item = queue_.back();
                queue_.pop_back();
                node = &upper_[item.node];
                alone_in_queue = queue_.empty();
            }
            const std::uint32_t count = item.end - item.start;
            if (count <= subtree_size_) {
                NodeSlice slice{room_.data() + 2 * static_cast<std::size_t>(item.start), 0};
                alone_.build(slice, item.start, item.end);
                std::scoped_lock lock(mutex_);
                node->count = subtree_mark;
                node->first = static_cast<std::uint32_t>(subtrees_.size());
                subtrees_.push_back(slice);
                finish_one(lock);
                continue;
            }
            // While no other node waits, the other threads are idle: the
            // sweeps of a large node are shared among them.
            const Builder& builder = alone_in_queue && count >= 4 * chunk_ ? chunked_ : alone_;
            const std::uint32_t mid = builder.split_node(item.start, item.end, *node);
            std::scoped_lock lock(mutex_);
            if (mid != 0) {
                const auto c = static_cast<std::uint32_t>(upper_.size());
                upper_.emplace_back();
                upper_.emplace_back();
                node->first = c;
                queue_.push_back({c, item.start, mid});
                std::ranges::push_heap(queue_, smaller);
                queue_.push_back({c + 1, mid, item.end});
                std::ranges::push_heap(queue_, smaller);
                pending_ += 2;
                ready_.notify_all();
            }
            finish_one(lock);
        }
    }

    void finish_one(const std::scoped_lock<std::mutex>&) {
        if (--pending_ == 0) ready_.notify_all();
    }

    std::vector<Item>& items_;
    std::size_t subtree_size_;
    std::size_t chunk_;
    Builder chunked_;
    Builder alone_;
    std::vector<BvhNode> room_;

    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<WorkItem> queue_;  // a heap, the most triangles on top
    std::size_t pending_ = 0;      // nodes queued or being split
    std::deque<BvhNode> upper_;    // references stay valid as it grows
    std::vector<NodeSlice> subtrees_;
};

}  // namespace bvh_detail

Bvh build_bvh(std::span<const TrianglePositions> triangles, const BvhBuildSharing& sharing) {
    using namespace bvh_detail;
    const std::size_t n = triangles.size();
    Bvh bvh;
    if (n == 0) {
        bvh.nodes.push_back(BvhNode{});
        return bvh;
    }
    const bool threads = sharing.threads && (sharing.subtree_triangles > 0 || n >= least_shared_triangles);

    // Per triangle its box, computed once.
    std::vector<Item> items;
    items.reserve(n);
    json::take_pages_at_once(items.data(), n * sizeof(Item));
    items.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TrianglePositions& t = triangles[i];
        Item& item = items[i];
        for (int a = 0; a < 3; ++a) {
            item.box.lo[a] = std::min(std::min(t[a], t[3 + a]), t[6 + a]);
            item.box.hi[a] = std::max(std::max(t[a], t[3 + a]), t[6 + a]);
        }
        item.index = static_cast<std::uint32_t>(i);
    }

    if (!threads) {
        bvh.nodes.reserve(2 * n);
        json::advise_large_pages(bvh.nodes.data(), bvh.nodes.capacity() * sizeof(BvhNode));
        Builder(items, n, false).build(bvh.nodes, 0, static_cast<std::uint32_t>(n));
    } else {
        const std::size_t cores = machine_threads();
        const std::size_t subtree_size =
            sharing.subtree_triangles > 0 ? sharing.subtree_triangles : std::max<std::size_t>(n / (16 * cores), 1024);
        const std::size_t chunk = sharing.chunk_triangles > 0 ? sharing.chunk_triangles : default_chunk_triangles;
        bvh.nodes = SharedBuild(items, subtree_size, chunk).run();
    }
    bvh.nodes.shrink_to_fit();

    bvh.tri_indices.reserve(n);
    json::take_pages_at_once(bvh.tri_indices.data(), n * sizeof(std::uint32_t));
    bvh.tri_indices.resize(n);
    for (std::size_t i = 0; i < n; ++i) bvh.tri_indices[i] = items[i].index;
    return bvh;
}

}  // namespace vq
