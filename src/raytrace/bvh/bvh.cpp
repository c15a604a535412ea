#include "raytrace/bvh/bvh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "json/large_pages.h"
#include "parallel.h"

namespace vq {

namespace bvh_detail {

constexpr int bin_count = 12;
constexpr float inf = std::numeric_limits<float>::infinity();

// The chunks in which a large node gathers its bounds and bins and moves
// its triangles on the threads, unless the sharing says otherwise.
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

// The three axes at once, in the first three of four lanes, the fourth
// zero. Each lane computes as the axis alone would, the same operations in
// the same order: the sweeps give the same bounds and bins, bit for bit.
using Lanes = float __attribute__((vector_size(16)));
using LaneInts = std::int32_t __attribute__((vector_size(16)));

Lanes lanes_of(float x, float y, float z) { return Lanes{x, y, z, 0}; }

// An item's lower or upper corner, read as four lanes at once.
static_assert(sizeof(Item) == 28 && offsetof(Item, box) == 0 && offsetof(Box, hi) == 12);
Lanes corner(const Item& item, std::size_t offset) {
    Lanes v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&item) + offset, sizeof v);
    v[3] = 0;  // the next field's bytes
    return v;
}
Lanes lower_corner(const Item& item) { return corner(item, 0); }
Lanes upper_corner(const Item& item) { return corner(item, offsetof(Box, hi)); }

// As `Box::grow`, lane by lane: the bound kept unless the other is strictly
// beyond it.
Lanes lower(Lanes kept, Lanes other) { return other < kept ? other : kept; }
Lanes higher(Lanes kept, Lanes other) { return kept < other ? other : kept; }

struct LaneBox {
    Lanes lo = lanes_of(inf, inf, inf);
    Lanes hi = lanes_of(-inf, -inf, -inf);

    void grow(Lanes other_lo, Lanes other_hi) {
        lo = lower(lo, other_lo);
        hi = higher(hi, other_hi);
    }
    Box box() const {
        Box b;
        for (int a = 0; a < 3; ++a) {
            b.lo[a] = lo[a];
            b.hi[a] = hi[a];
        }
        return b;
    }
};

// The bounds of a run of items: of their boxes and of their centres.
struct Bounds {
    Box box;
    Box centres;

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

// Runs work(0 … count − 1) on the threads that share the build, the
// indices in no fixed order.
using ShareIndices = std::function<void(std::size_t count, const std::function<void(std::size_t)>& work)>;

// Room for `count` values, left unwritten until they are set.
template <class T>
struct Unwritten {
    explicit Unwritten(std::size_t count) : data(std::allocator<T>().allocate(count)), count(count) {
        json::advise_large_pages(data, count * sizeof(T));
    }
    ~Unwritten() { std::allocator<T>().deallocate(data, count); }
    Unwritten(const Unwritten&) = delete;
    Unwritten& operator=(const Unwritten&) = delete;

    T* data;
    std::size_t count;
};

// What a node partitioned in chunks keeps aside, by position: nodes split
// at once hold positions apart.
struct PartitionRoom {
    explicit PartitionRoom(std::size_t n) : items(n), in_second(n), positions(n) {}

    Unwritten<Item> items;
    Unwritten<std::uint8_t> in_second;
    Unwritten<std::uint32_t> positions;
};

class Builder {
public:
    // Without `share`, every sweep runs on the calling thread; with it,
    // `scratch` holds a room for every position.
    Builder(std::span<Item> items, std::size_t chunk, ShareIndices share = {}, PartitionRoom* scratch = nullptr)
        : items_(items), chunk_(chunk), share_(std::move(share)), scratch_(scratch) {}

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
        const auto second = [axis = best.axis, cmin = cmin[best.axis], k = best.k, s = best.s](const Item& item) {
            return bin_of(item.centre(axis), cmin, k) >= s;
        };
        const std::uint32_t i = share_ && count > chunk_ ? partition_in_chunks(start, end, second)
                                                         : partition(start, end, second);
        if (i == 0 || i == count) return make_leaf();
        return start + i;
    }

private:
    // Moves the items of the first child to the front, in the order that
    // defines the hierarchy: an item of the second child found at the front
    // is swapped with the last not yet seen, which is looked at next. Gives
    // the first child's count.
    template <class Second>
    std::uint32_t partition(std::uint32_t start, std::uint32_t end, const Second& second) const {
        Item* const items = items_.data() + start;
        std::uint32_t i = 0;
        std::uint32_t j = end - start;
        while (i < j) {
            if (!second(items[i])) {
                ++i;
            } else {
                std::swap(items[i], items[j - 1]);
                --j;
            }
        }
        return i;
    }

    // The same order, reached chunk by chunk on the threads. With f the
    // first child's count, the front holds the positions below f and the
    // back those from f on. The k-th item of the first child at the back,
    // counted down from the top, takes the place of the k-th item of the
    // second child at the front, counted up; each item of the second child
    // at the back moves one place down, but the one at f itself; and the
    // items of the second child at the front, then that one, fill the places
    // left: the top position, then the one below each item of the first
    // child at the back, from the top down.
    template <class Second>
    std::uint32_t partition_in_chunks(std::uint32_t start, std::uint32_t end, const Second& second) const {
        const std::uint32_t count = end - start;
        const std::size_t chunks = (count + chunk_ - 1) / chunk_;
        const auto chunk_start = [&](std::size_t c) {
            return static_cast<std::uint32_t>(std::min<std::size_t>(start + c * chunk_, end));
        };
        Item* const items = items_.data();
        Item* const copy = scratch_->items.data;
        std::uint8_t* const in_second = scratch_->in_second.data;

        // Which child each item goes to, the items copied aside.
        std::vector<std::uint32_t> firsts(chunks);
        share_(chunks, [&](std::size_t c) {
            std::uint32_t n = 0;
            for (std::uint32_t p = chunk_start(c); p < chunk_start(c + 1); ++p) {
                copy[p] = items[p];
                in_second[p] = second(items[p]) ? 1 : 0;
                n += 1 - in_second[p];
            }
            firsts[c] = n;
        });
        std::uint32_t f = 0;
        for (const std::uint32_t n : firsts) f += n;
        if (f == count) return f;
        const std::uint32_t back = start + f;

        // Per chunk, how many of the second child at the front come before
        // it, and how many of the first at the back above it.
        std::vector<std::uint32_t> front_before(chunks + 1);
        std::vector<std::uint32_t> back_above(chunks + 1);
        for (std::size_t c = 0; c < chunks; ++c) {
            const std::uint32_t from = chunk_start(c), to = chunk_start(c + 1);
            std::uint32_t front_firsts = 0;
            if (to <= back) {
                front_firsts = firsts[c];
            } else if (from < back) {
                for (std::uint32_t p = from; p < back; ++p) front_firsts += 1 - in_second[p];
            }
            const std::uint32_t front = std::min(to, back) - std::min(from, back);
            front_before[c + 1] = front_before[c] + front - front_firsts;
            back_above[c] = firsts[c] - front_firsts;  // summed from the top below
        }
        for (std::size_t c = chunks; c-- > 0;) back_above[c] += back_above[c + 1];
        // The chunk's own are numbered from those above it, back_above[c + 1].
        const std::uint32_t traded = front_before[chunks];
        std::uint32_t* const front_second = scratch_->positions.data + start;  // rising
        std::uint32_t* const back_first = front_second + traded;               // falling

        share_(chunks, [&](std::size_t c) {
            const std::uint32_t from = chunk_start(c), to = chunk_start(c + 1);
            std::uint32_t k = front_before[c];
            for (std::uint32_t p = from; p < std::min(to, back); ++p) {
                if (in_second[p]) front_second[k++] = p;
            }
            k = back_above[c + 1];
            for (std::uint32_t p = to; p-- > std::max(from, back);) {
                if (!in_second[p]) back_first[k++] = p;
            }
        });

        const auto slot = [&](std::uint32_t k) { return k == 0 ? end - 1 : back_first[k - 1] - 1; };
        share_(chunks, [&](std::size_t c) {
            const std::uint32_t from = chunk_start(c), to = chunk_start(c + 1);
            std::uint32_t k = front_before[c];
            for (std::uint32_t p = from; p < std::min(to, back); ++p) {
                items[in_second[p] ? slot(k++) : p] = copy[p];
            }
            k = back_above[c + 1];
            for (std::uint32_t p = to; p-- > std::max(from, back);) {
                if (!in_second[p]) {
                    items[front_second[k++]] = copy[p];
                } else {
                    items[p == back ? slot(traded) : p - 1] = copy[p];
                }
            }
        });
        return f;
    }

    // What `sweep(from, to)` gathers over positions start … end − 1: in
    // chunks on the threads when the node is large, the chunks' results
    // then added in order (`Part::add`), which gives the result of one sweep.
    template <class Sweep>
    auto gather(std::uint32_t start, std::uint32_t end, const Sweep& sweep) const {
        if (!share_ || end - start <= chunk_) return sweep(start, end);
        const std::size_t chunks = (end - start + chunk_ - 1) / chunk_;
        std::vector<decltype(sweep(start, end))> parts(chunks);
        share_(chunks, [&](std::size_t c) {
            parts[c] = sweep(static_cast<std::uint32_t>(start + c * chunk_),
                             static_cast<std::uint32_t>(std::min<std::size_t>(start + (c + 1) * chunk_, end)));
        });
        for (std::size_t c = 1; c < chunks; ++c) parts[0].add(parts[c]);
        return parts[0];
    }

    Bounds bounds_of(std::uint32_t start, std::uint32_t end) const {
        return gather(start, end, [&](std::uint32_t from, std::uint32_t to) {
            LaneBox box;
            LaneBox centres;
            for (std::uint32_t p = from; p < to; ++p) {
                const Lanes lo = lower_corner(items_[p]), hi = upper_corner(items_[p]);
                box.grow(lo, hi);
                const Lanes c = (lo + hi) * 0.5f;
                centres.grow(c, c);
            }
            return Bounds{box.box(), centres.box()};
        });
    }

    Bins bins_of(std::uint32_t start, std::uint32_t end, const float* cmin, const Axes& axes) const {
        const Lanes low = lanes_of(cmin[0], cmin[1], cmin[2]), k = lanes_of(axes.k[0], axes.k[1], axes.k[2]);
        constexpr Lanes zero = {0, 0, 0, 0};
        constexpr Lanes top = {bin_count - 1, bin_count - 1, bin_count - 1, bin_count - 1};
        return gather(start, end, [&](std::uint32_t from, std::uint32_t to) {
            std::array<std::array<LaneBox, bin_count>, 3> boxes;
            Bins bins;
            for (std::uint32_t p = from; p < to; ++p) {
                const Lanes lo = lower_corner(items_[p]), hi = upper_corner(items_[p]);
                // `bin_of` on the three axes.
                Lanes t = ((lo + hi) * 0.5f - low) * k;
                t = t >= zero ? t : zero;
                t = t >= top ? top : t;
                const LaneInts b = __builtin_convertvector(t, LaneInts);
                for (int axis = 0; axis < 3; ++axis) {
                    if (!axes.used[axis]) continue;
                    boxes[axis][b[axis]].grow(lo, hi);
                    ++bins.counts[axis][b[axis]];
                }
            }
            for (int axis = 0; axis < 3; ++axis) {
                for (int b = 0; b < bin_count; ++b) bins.boxes[axis][b] = boxes[axis][b].box();
            }
            return bins;
        });
    }

    std::span<Item> items_;
    std::size_t chunk_;
    ShareIndices share_;
    PartitionRoom* scratch_;
};

// Copies the upper tree into `out`, sized for every node, numbering the
// nodes as a build on one thread meets them (see `Builder::build`). A
// subtree built on its own comes whole at its place, its own numbering
// shifted; the subtrees are copied on the threads once the upper tree has
// given them their places.
void join(const std::deque<BvhNode>& upper, const std::vector<NodeSlice>& subtrees, std::vector<BvhNode>& out) {
    struct Step {
        std::uint32_t from;  // in the upper tree
        std::uint32_t to;    // in `out`
    };
    struct Place {
        std::uint32_t subtree;
        std::uint32_t to;    // of its root
        std::uint32_t base;  // where its node 1 lands
    };
    std::vector<Place> places;
    places.reserve(subtrees.size());
    std::uint32_t size = 1;
    std::vector<Step> stack{{0, 0}};
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        const BvhNode& node = upper[step.from];
        if (node.count == subtree_mark) {
            places.push_back({node.first, step.to, size});
            size += static_cast<std::uint32_t>(subtrees[node.first].used - 1);
            continue;
        }
        out[step.to] = node;
        if (node.count > 0) continue;
        const std::uint32_t c = size;
        size += 2;
        out[step.to].first = c;
        stack.push_back({node.first + 1, c + 1});
        stack.push_back({node.first, c});
    }
    for_each_index_in_parallel(places.size(), 1, [&](std::size_t p) {
        const Place& place = places[p];
        const NodeSlice& subtree = subtrees[place.subtree];
        // Node i > 0 of the subtree lands at base + i − 1.
        const auto placed = [base = place.base](BvhNode copy) {
            if (copy.count == 0) copy.first = base + copy.first - 1;
            return copy;
        };
        out[place.to] = placed(subtree.data[0]);
        BvhNode* const to = out.data() + place.base - 1;
        for (std::size_t i = 1; i < subtree.used; ++i) to[i] = placed(subtree.data[i]);
    });
}

// The build on the machine's threads: the upper nodes are split one by one,
// each by whichever thread is free, the largest first; a node of at most
// `subtree_size` triangles is built whole by one thread. While threads wait
// for a node to split, those splitting large nodes share their sweeps with
// them in chunks. The threads are started once.
class SharedBuild {
public:
    SharedBuild(std::span<Item> items, std::size_t subtree_size, std::size_t chunk)
        : items_(items), subtree_size_(subtree_size), room_(2 * items.size()), scratch_(items.size()),
          chunked_(
              items, chunk,
              [this](std::size_t count, const std::function<void(std::size_t)>& work) { share(count, work); },
              &scratch_),
          alone_(items, 0) {}

    // None when a thread failed (ran out of memory).
    std::optional<std::vector<BvhNode>> run() {
        upper_.emplace_back();
        queue_.push_back({0, 0, static_cast<std::uint32_t>(items_.size())});
        pending_ = 1;
        const std::size_t cores = machine_threads();
        for_each_index_in_parallel(cores, 1, [this](std::size_t) { work(); });
        if (failed_) return std::nullopt;
        std::size_t total = upper_.size();
        for (const NodeSlice& subtree : subtrees_) total += subtree.used - 1;
        std::vector<BvhNode> nodes;
        nodes.reserve(total);
        json::take_pages_at_once(nodes.data(), total * sizeof(BvhNode));
        nodes.resize(total);
        join(upper_, subtrees_, nodes);
        return nodes;
    }

private:
    static bool smaller(const WorkItem& a, const WorkItem& b) { return a.end - a.start < b.end - b.start; }

    // The chunks of one node's sweep, taken by its thread and by those that
    // wait for a node.
    struct SharedChunks {
        const std::function<void(std::size_t)>& work;
        const std::size_t count;
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> done{0};
        std::atomic<std::size_t> helpers{0};  // other threads that may still read it

        bool left() const { return next.load(std::memory_order_relaxed) < count; }
        void take() {
            for (std::size_t c = next++; c < count; c = next++) {
                work(c);
                done.fetch_add(1, std::memory_order_release);
            }
        }
    };

    bool chunks_left() const {
        return std::ranges::any_of(shared_, [](const SharedChunks* chunks) { return chunks->left(); });
    }

    void share(std::size_t count, const std::function<void(std::size_t)>& work) {
        SharedChunks chunks{work, count};
        {
            std::scoped_lock lock(mutex_);
            shared_.push_back(&chunks);
            if (waiting_ > 0) ready_.notify_all();
        }
        chunks.take();
        {
            std::scoped_lock lock(mutex_);
            std::erase(shared_, &chunks);
        }
        // No other thread comes to it now; those on its last chunks end soon.
        const auto unfinished = [&] {
            return chunks.done.load(std::memory_order_acquire) < count ||
                   chunks.helpers.load(std::memory_order_acquire) > 0;
        };
        parallel_detail::spin_while(unfinished, std::chrono::microseconds(200));
        while (unfinished()) std::this_thread::yield();
    }

    // A thread that fails leaves its node unfinished, which every other
    // thread would wait for: the build ends on all of them instead, each at
    // its next look for work.
    void work() {
        try {
            take_nodes();
        } catch (...) {
            std::scoped_lock lock(mutex_);
            failed_ = true;
            ready_.notify_all();
        }
    }

    void take_nodes() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++waiting_;
            ready_.wait(lock, [this] { return !queue_.empty() || pending_ == 0 || chunks_left() || failed_; });
            --waiting_;
            if (failed_) return;
            if (queue_.empty()) {
                if (pending_ == 0) return;
                // The first shared is the largest node's. Chunks are taken
                // outside the lock: those seen left may be taken since.
                const auto found = std::ranges::find_if(shared_, &SharedChunks::left);
                if (found == shared_.end()) continue;
                SharedChunks& chunks = **found;
                chunks.helpers.fetch_add(1, std::memory_order_relaxed);
                lock.unlock();
                chunks.take();
                chunks.helpers.fetch_sub(1, std::memory_order_release);
                lock.lock();
                continue;
            }
            std::ranges::pop_heap(queue_, smaller);
            const WorkItem item = queue_.back();
            queue_.pop_back();
            BvhNode* const node = &upper_[item.node];
            lock.unlock();
            const std::uint32_t count = item.end - item.start;
            if (count <= subtree_size_) {
                NodeSlice slice{room_.data + 2 * static_cast<std::size_t>(item.start), 0};
                alone_.build(slice, item.start, item.end);
                lock.lock();
                node->count = subtree_mark;
                node->first = static_cast<std::uint32_t>(subtrees_.size());
                subtrees_.push_back(slice);
                finish_one();
                continue;
            }
            const std::uint32_t mid = chunked_.split_node(item.start, item.end, *node);
            lock.lock();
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
            finish_one();
        }
    }

    // Under the lock.
    void finish_one() {
        if (--pending_ == 0) ready_.notify_all();
    }

    std::span<Item> items_;
    std::size_t subtree_size_;
    // Each subtree writes its nodes at twice its first position: it has
    // fewer than twice its triangles. Only the nodes written are touched.
    Unwritten<BvhNode> room_;
    PartitionRoom scratch_;
    Builder chunked_;
    Builder alone_;

    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<WorkItem> queue_;  // a heap, the most triangles on top
    std::size_t pending_ = 0;      // nodes queued or being split
    std::size_t waiting_ = 0;      // threads waiting for a node or chunks
    bool failed_ = false;          // a thread failed: the others stop
    std::vector<SharedChunks*> shared_;
    std::deque<BvhNode> upper_;    // references stay valid as it grows
    std::vector<NodeSlice> subtrees_;
};

}  // namespace bvh_detail

Result<Bvh> build_bvh(std::span<const TrianglePositions> triangles, const BvhBuildSharing& sharing) {
    using namespace bvh_detail;
    const std::size_t n = triangles.size();
    Bvh bvh;
    if (n == 0) {
        bvh.nodes.push_back(BvhNode{});
        return bvh;
    }
    const bool threads = sharing.threads && (sharing.subtree_triangles > 0 || n >= least_shared_triangles);

    // Per triangle its box, computed once, in parts on the threads.
    Unwritten<Item> room(n);
    const std::span<Item> items(room.data, n);
    const std::size_t parts =
        threads ? std::min(machine_threads(), (n + least_shared_triangles - 1) / least_shared_triangles) : 1;
    const auto in_parts = [&](const auto& work) {
        if (parts == 1) {
            for (std::size_t i = 0; i < n; ++i) work(i);
            return;
        }
        for_each_index_in_parallel(parts, 1, [&](std::size_t part) {
            for (std::size_t i = part * n / parts; i < (part + 1) * n / parts; ++i) work(i);
        });
    };
    // On one thread, the pages at once rather than a fault at a time.
    if (!threads) json::take_pages_at_once(room.data, n * sizeof(Item));
    in_parts([&](std::size_t i) {
        const TrianglePositions& t = triangles[i];
        Item& item = items[i];
        for (int a = 0; a < 3; ++a) {
            item.box.lo[a] = std::min(std::min(t[a], t[3 + a]), t[6 + a]);
            item.box.hi[a] = std::max(std::max(t[a], t[3 + a]), t[6 + a]);
        }
        item.index = static_cast<std::uint32_t>(i);
    });

    if (!threads) {
        bvh.nodes.reserve(2 * n);
        json::advise_large_pages(bvh.nodes.data(), bvh.nodes.capacity() * sizeof(BvhNode));
        Builder(items, n).build(bvh.nodes, 0, static_cast<std::uint32_t>(n));
    } else {
        const std::size_t cores = machine_threads();
        const std::size_t subtree_size =
            sharing.subtree_triangles > 0 ? sharing.subtree_triangles : std::max<std::size_t>(n / (16 * cores), 1024);
        const std::size_t chunk = sharing.chunk_triangles > 0 ? sharing.chunk_triangles : default_chunk_triangles;
        std::optional<std::vector<BvhNode>> nodes = SharedBuild(items, subtree_size, chunk).run();
        if (!nodes) return std::unexpected(Error{"Une tâche de calcul du rendu a échoué.", {}});
        bvh.nodes = std::move(*nodes);
    }
    bvh.nodes.shrink_to_fit();

    bvh.tri_indices.reserve(n);
    json::take_pages_at_once(bvh.tri_indices.data(), n * sizeof(std::uint32_t));
    bvh.tri_indices.resize(n);
    in_parts([&](std::size_t i) { bvh.tri_indices[i] = items[i].index; });
    return bvh;
}

}  // namespace vq
