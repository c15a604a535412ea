/*
 * Reduces a triangle mesh by laying a grid of cubes over its bounding box and putting one averaged
 * vertex in each occupied cube. The attempts all start from the untouched input, each with fewer
 * cells, and the mesh is replaced only once an attempt fits the budget or the grid can shrink no
 * further. Within an attempt the vertex-to-cluster table comes first, the triangles are rewritten
 * through it, and the normals are computed last from the triangles that survive. The entry for
 * outside meshes runs its check before any of this.
 */
#include "room/decor_simplify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "model/decor_check.h"
#include "room/decor_mesh.h"

namespace vq {

namespace decor_simplify_detail {

using Triple = std::array<std::uint32_t, 3>;
using CellKey = std::array<std::int32_t, 3>;

// The order of the three numbers counts, so a lookup that must ignore it sorts them first, as the
// triangle rewriting does. The last step folds high bits into the low ones. Equal hashes do no
// harm, since the map compares whole keys.
struct TripleHash {
    std::size_t operator()(const Triple& t) const noexcept {
        std::uint64_t h = t[0];
        h = h * 0x9E3779B97F4A7C15ull ^ t[1];
        h = h * 0x9E3779B97F4A7C15ull ^ t[2];
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct CellHash {
    std::size_t operator()(const CellKey& k) const noexcept {
        // The conversion wraps, −1 becoming 4294967295, so different cells remain different
        // triples.
        return TripleHash{}(
            {static_cast<std::uint32_t>(k[0]), static_cast<std::uint32_t>(k[1]), static_cast<std::uint32_t>(k[2])});
    }
};

// ⌊value⌋ as a signed 32-bit integer: 0 for a value that is not a number,
// the nearest limit beyond the range.
std::int32_t cell_index(float value) {
    if (std::isnan(value)) return 0;
    const float floored = std::floor(value);
    if (floored <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    // The largest 32-bit value becomes 2147483648 as a float, one too many for the cast below;
    // `>=` catches that value as well, since casting a float out of range is undefined.
    if (floored >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(floored);
}

// One clustering attempt at the given resolution over the input mesh.
DecorMesh cluster_mesh(const DecorMesh& input, const DecorBounds& bounds, float extent, std::uint32_t resolution) {
    // One size serves all three axes, so the cells are cubes and shorter sides get fewer of them.
    // An extent of 894 at resolution 447 gives cells 2 wide; a vertex on the far face then falls
    // in cell 447, just past the full cells 0 to 446.
    const float cell = extent / static_cast<float>(resolution);
    std::unordered_map<CellKey, std::uint32_t, CellHash> clusters;
    clusters.reserve(input.positions.size());
    std::vector<std::array<double, 3>> sums;
    std::vector<std::uint32_t> counts;
    std::vector<std::uint32_t> vertex_cluster;
    vertex_cluster.reserve(input.positions.size());
    for (const DecorPoint& p : input.positions) {
        const CellKey key{cell_index((p[0] - bounds.min[0]) / cell), cell_index((p[1] - bounds.min[1]) / cell),
                          cell_index((p[2] - bounds.min[2]) / cell)};
        // The value offered is the number the next cluster would get and is used only for a new
        // key. Clusters are thus numbered 0, 1, 2 as they are first met, in step with `sums` and
        // `counts`.
        const auto [it, added] = clusters.try_emplace(key, static_cast<std::uint32_t>(sums.size()));
        if (added) {
            sums.push_back({0, 0, 0});
            counts.push_back(0);
        }
        for (int axis = 0; axis < 3; ++axis) sums[it->second][axis] += p[axis];
        ++counts[it->second];
        // Every vertex gets an entry, even one whose coordinates are not numbers, because the
        // triangle indices look up this table by vertex number.
        vertex_cluster.push_back(it->second);
    }
    DecorMesh result;
    result.positions.reserve(sums.size());
    for (std::size_t c = 0; c < sums.size(); ++c) {
        // At least 1, since the vertex that opened a cluster was counted at once. The sums are
        // kept in double precision and narrowed only after the division.
        const double n = counts[c];
        result.positions.push_back({static_cast<float>(sums[c][0] / n), static_cast<float>(sums[c][1] / n),
                                    static_cast<float>(sums[c][2] / n)});
    }
    // Clusters that no remaining triangle uses keep their position, so the indices written here
    // need no second renumbering.
    result.parts = cluster_part_triangles(input.parts, vertex_cluster);
    compute_vertex_normals(result);
    return result;
}

}  // namespace decor_simplify_detail

// Two passes over the same triangles. The first adds up the turns of each set of three clusters
// over all parts, the second writes at most one triangle per set, so a pair can cancel even across
// two parts. Turns of +1, +1 and −1 add up to +1: the first triangle turning +1 stays and the
// other two go.
std::vector<DecorPart> cluster_part_triangles(std::span<const DecorPart> parts,
                                              std::span<const std::uint32_t> vertex_cluster) {
    using decor_simplify_detail::Triple;
    // Calls `visit(part, corners)` for every whole triangle that keeps three
    // distinct clusters, corners in their own order.
    const auto for_each_kept = [&](auto&& visit) {
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const std::vector<std::uint32_t>& indices = parts[p].indices;
            // 8 indices give 6, which also keeps `at + 2` within the list.
            const std::size_t whole = indices.size() / 3 * 3;
            for (std::size_t at = 0; at < whole; at += 3) {
                const std::uint32_t a = indices[at];
                const std::uint32_t b = indices[at + 1];
                const std::uint32_t c = indices[at + 2];
                if (a >= vertex_cluster.size() || b >= vertex_cluster.size() || c >= vertex_cluster.size()) continue;
                const Triple corners{vertex_cluster[a], vertex_cluster[b], vertex_cluster[c]};
                if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2]) continue;
                visit(p, corners);
            }
        }
    };
    // +1 when the corners run as their sorted triple does (up to a rotation), −1 when reversed.
    const auto sorted_and_turn = [](const Triple& corners) {
        Triple sorted = corners;
        std::sort(sorted.begin(), sorted.end());
        // Counts the pairs that stand out of order; an even count is a rotation of the sorted
        // order. (9, 2, 5) has two and gives +1, (5, 2, 9) has one and gives −1.
        const int swaps = (corners[0] > corners[1]) + (corners[0] > corners[2]) + (corners[1] > corners[2]);
        return std::pair{sorted, swaps % 2 == 0 ? 1 : -1};
    };
    // A triangle and its reverse on the same three clusters are the two sides
    // of a fold of no thickness: they cancel, so that a closed mesh stays
    // closed. Of the repeats that remain, the first met is kept.
    std::unordered_map<Triple, int, decor_simplify_detail::TripleHash> net_turn;
    for_each_kept([&](std::size_t, const Triple& corners) {
        const auto [sorted, turn] = sorted_and_turn(corners);
        net_turn[sorted] += turn;
    });
    std::vector<std::vector<std::uint32_t>> kept(parts.size());
    for_each_kept([&](std::size_t p, const Triple& corners) {
        const auto [sorted, turn] = sorted_and_turn(corners);
        // The lookup cannot fail, because the first pass entered every triple that this pass
        // visits. The reference writes back to the map, so setting it to 0 turns away later
        // repeats in this part and the following ones.
        int& net = net_turn.find(sorted)->second;
        if (net == 0 || (net > 0) != (turn > 0)) return;
        net = 0;  // the triple is taken
        kept[p].insert(kept[p].end(), corners.begin(), corners.end());
    });
    std::vector<DecorPart> result;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (kept[p].empty()) continue;
        result.push_back(DecorPart{parts[p].name, parts[p].color, parts[p].surface, std::move(kept[p])});
    }
    return result;
}

std::size_t simplify_decor_mesh(DecorMesh& mesh, std::size_t budget) {
    if (mesh.parts.empty()) return 0;
    const std::size_t before = decor_triangle_count(mesh);
    if (before <= budget) return before;
    const DecorBounds bounds = decor_mesh_bounds(mesh);
    // A floor above zero: a mesh whose points all coincide would otherwise give cells of size 0 to
    // divide by.
    float extent = 1e-6f;
    for (int axis = 0; axis < 3; ++axis) extent = std::max(extent, bounds.max[axis] - bounds.min[axis]);
    std::uint32_t resolution = 447;
    while (true) {
        DecorMesh attempt = decor_simplify_detail::cluster_mesh(mesh, bounds, extent, resolution);
        const std::size_t count = decor_triangle_count(attempt);
        // Truncation makes the resolutions run 447, 357, 285 and so on down to 4, 3, 2. The
        // attempt at 2 is taken whatever its count, which ends the loop; with a very small budget
        // the count returned can therefore exceed it.
        if (resolution < 3 || count <= budget) {
            mesh = std::move(attempt);
            return count;
        }
        resolution = static_cast<std::uint32_t>(static_cast<float>(resolution) * 0.8f);
    }
}

Result<OutsideDecorMesh> prepare_outside_decor_mesh(DecorMesh& mesh) {
    if (auto checked = check_decor_mesh(mesh); !checked) return std::unexpected(std::move(checked.error()));
    const std::size_t before = decor_triangle_count(mesh);
    if (before == 0) return std::unexpected(Error{"Le modèle 3D ne contient aucun triangle.", {}});
    // `before` had to be counted earlier, as the simplification changes the mesh in place.
    return OutsideDecorMesh{before, simplify_decor_mesh(mesh)};
}

}  // namespace vq
