/*
 * Checks that decor meshes are reduced to a triangle budget without tearing closed surfaces. Whole
 * tori go through simplify_decor_mesh, while small index lists with a hand-written
 * vertex-to-cluster table show which triangles cluster_part_triangles keeps.
 * prepare_outside_decor_mesh is tested as the entry that first refuses bad input and then reduces.
 * torus() makes closed meshes with a chosen triangle count, and is_closed() judges them before and
 * after. Reduction changes the mesh in place, so a test that needs the earlier state copies it
 * first.
 */
#include "room/decor_simplify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "room/decor_mesh.h"

namespace vq {
namespace decor_simplify_test {

// A closed, welded torus: `around` × `across` quads, two triangles each,
// facing outward. Radii in mm.
DecorMesh torus(std::uint32_t around, std::uint32_t across, float big = 400, float small = 150) {
    DecorMesh mesh;
    // The angles stop one step short of a full turn, so no vertex is stored twice at the seams.
    // Vertex (i, j) has index i × across + j.
    for (std::uint32_t i = 0; i < around; ++i) {
        const float u = 6.2831855f * static_cast<float>(i) / static_cast<float>(around);
        for (std::uint32_t j = 0; j < across; ++j) {
            const float v = 6.2831855f * static_cast<float>(j) / static_cast<float>(across);
            const float r = big + small * std::cos(v);
            mesh.positions.push_back({r * std::cos(u), small * std::sin(v), r * std::sin(u)});
        }
    }
    DecorPart part{"Tore", {0.5f, 0.5f, 0.5f}, DecorSurface::Satin, {}};
    // The modulo joins the last ring and column to the first. With 400 × 250, at(400, 0) is 0;
    // without the wrap it would be 100,000, one past the last vertex.
    const auto at = [&](std::uint32_t i, std::uint32_t j) { return (i % around) * across + (j % across); };
    for (std::uint32_t i = 0; i < around; ++i) {
        for (std::uint32_t j = 0; j < across; ++j) {
            // The two triangles run along their shared diagonal in opposite directions, as
            // neighbouring quads do along their common edges; is_closed() relies on this.
            part.indices.insert(part.indices.end(),
                                {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    mesh.parts.push_back(std::move(part));
    // Must follow the push of the part, because the normals are computed from the triangles in
    // mesh.parts.
    compute_vertex_normals(mesh);
    return mesh;
}

// Closed: every directed edge a→b is matched by as many b→a.
bool is_closed(const DecorMesh& mesh) {
    // The key is the edge with its smaller index first, the value the surplus of one direction
    // over the other. Parts are counted together, so an edge may be matched by a triangle of
    // another part.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> balance;
    for (const DecorPart& part : mesh.parts) {
        for (std::size_t at = 0; at + 2 < part.indices.size(); at += 3) {
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t a = part.indices[at + k];
                const std::uint32_t b = part.indices[at + (k + 1) % 3];
                // An edge with a == b falls in the else branch and can only count down, so a
                // triangle with a repeated corner makes the mesh count as not closed.
                if (a < b)
                    ++balance[{a, b}];
                else
                    --balance[{b, a}];
            }
        }
    }
    for (const auto& [edge, count] : balance) {
        if (count != 0) return false;
    }
    // A mesh without triangles is not closed; otherwise a reduction that dropped everything would
    // pass.
    return !balance.empty();
}

TEST(DecorSimplify, BudgetBoundary) {
    DecorMesh at_budget = torus(400, 250);  // 400 × 250 × 2 = 200,000 triangles
    ASSERT_TRUE(is_closed(at_budget));
    const DecorMesh copy = at_budget;
    // The budget is inclusive: exactly 200,000 triangles come back with positions, normals and
    // indices unchanged.
    EXPECT_EQ(simplify_decor_mesh(at_budget), 200'000u);
    EXPECT_EQ(at_budget, copy);

    DecorMesh over = std::move(at_budget);
    // With 250 vertices per ring, (0, 1, 251) repeats the first triangle of the first quad. Its
    // edges are then unbalanced, so closedness is not expected of this mesh.
    over.parts[0].indices.insert(over.parts[0].indices.end(), {0, 1, 251});  // 200,001
    const std::size_t after = simplify_decor_mesh(over);
    EXPECT_LE(after, 200'000u);
    EXPECT_GT(after, 0u);
    EXPECT_EQ(after, decor_triangle_count(over));
    EXPECT_EQ(over.normals.size(), over.positions.size());
}

TEST(DecorSimplify, ClosedMeshStaysClosedAndSecondCallChangesNothing) {
    DecorMesh mesh = torus(500, 300);  // 300,000 triangles
    ASSERT_TRUE(is_closed(mesh));
    const std::size_t after = simplify_decor_mesh(mesh);
    EXPECT_LE(after, decor_triangle_budget);
    EXPECT_TRUE(is_closed(mesh));
    for (const DecorPart& part : mesh.parts) {
        // Reduction renumbers the vertices, so an index left from the old list could point past
        // the shorter one.
        for (const std::uint32_t index : part.indices) ASSERT_LT(index, mesh.positions.size());
    }
    const DecorMesh once = mesh;
    // The mesh is already within the budget, so this call has to leave it as it is.
    EXPECT_EQ(simplify_decor_mesh(mesh), after);
    EXPECT_EQ(mesh, once);

    // A smaller budget coarsens further and still leaves it closed.
    EXPECT_LE(simplify_decor_mesh(mesh, 2'000), 2'000u);
    EXPECT_TRUE(is_closed(mesh));
}

TEST(DecorSimplify, FlatModelStillGetsCells) {
    // 300 × 400 × 2 = 240,000 triangles, enough over the budget for the reduction to run.
    DecorMesh flat = torus(300, 400);
    for (DecorPoint& p : flat.positions) p[1] = 0;  // all y equal: a flat ring
    const std::size_t after = simplify_decor_mesh(flat);
    EXPECT_GT(after, 0u);
    EXPECT_LE(after, decor_triangle_budget);
}

TEST(DecorSimplify, NoPartsGivesZero) {
    DecorMesh mesh;
    mesh.positions = {{0, 0, 0}};
    mesh.normals = {{0, 1, 0}};
    // Zero triangles fit even a budget of 0, so the mesh is left alone, including the vertex that
    // no triangle uses.
    EXPECT_EQ(simplify_decor_mesh(mesh, 0), 0u);
    EXPECT_EQ(mesh.positions.size(), 1u);
}

TEST(DecorClusterParts, DropsCollapsedRepeatedAndOutOfRangeTriangles) {
    const Rgb red{1, 0, 0};
    // Vertices 0..5 map onto clusters 0, 1, 2, 2, 1, 0.
    const std::vector<std::uint32_t> clusters{0, 1, 2, 2, 1, 0};
    // Through the table, (0,2,3) becomes (0,2,2) and (1,2,3) becomes (1,2,2), both without area.
    // Vertex 7 lies beyond the six entries. The last two indices of the third part form no
    // triangle.
    const std::vector<DecorPart> parts{
        {"Premier", red, DecorSurface::Matte, {0, 1, 2, 0, 2, 3, 0, 1, 7}},  // keeps (0,1,2); collapses; out of range
        {"Vide", red, DecorSurface::Glass, {1, 2, 3}},                       // collapses: the part goes
        {"Second", red, DecorSurface::Metal, {4, 3, 5, 0, 1}},  // clusters (1,2,0): the same, turned the same way
    };
    const std::vector<DecorPart> result = cluster_part_triangles(parts, clusters);
    // Repeats are matched across parts whatever their surface, and the earliest part keeps the
    // triangle; the other two parts end up empty and are dropped.
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].name, "Premier");
    EXPECT_EQ(result[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));

    // A later part keeps its place, and the corner order of a kept triangle stays as it was.
    const std::vector<DecorPart> two{
        {"A", red, DecorSurface::Matte, {0, 0, 1}},
        {"B", red, DecorSurface::Satin, {2, 1, 0}},
    };
    // The first part collapses to (0,0,1) and goes. The second must come out as (2,1,0), not
    // rotated to start at its smallest cluster.
    const std::vector<DecorPart> kept = cluster_part_triangles(two, clusters);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, "B");
    EXPECT_EQ(kept[0].surface, DecorSurface::Satin);
    EXPECT_EQ(kept[0].indices, (std::vector<std::uint32_t>{2, 1, 0}));
}

TEST(DecorClusterParts, OppositeSidesOfAFoldCancel) {
    const Rgb red{1, 0, 0};
    const std::vector<std::uint32_t> clusters{0, 1, 2, 2, 1, 0};
    // (0,1,2) and its reverse (0,2,1): a fold of no thickness, nothing left.
    const std::vector<DecorPart> fold{{"A", red, DecorSurface::Matte, {0, 1, 2}},
                                      {"B", red, DecorSurface::Matte, {5, 3, 4}}};
    EXPECT_TRUE(cluster_part_triangles(fold, clusters).empty());
    // Two one way and one the other: one triangle stays, the first of the majority.
    const std::vector<DecorPart> three{{"A", red, DecorSurface::Matte, {5, 3, 4}},
                                       {"B", red, DecorSurface::Matte, {0, 1, 2}},
                                       {"C", red, DecorSurface::Matte, {1, 2, 0}}};
    // The parts map to (0,2,1), (0,1,2) and (1,2,0). The last two turn the same way, so 2 − 1 = 1
    // triangle remains, and it is taken from B, the first on that side.
    const std::vector<DecorPart> left = cluster_part_triangles(three, clusters);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "B");
    EXPECT_EQ(left[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(PrepareOutsideDecorMesh, RefusesBeforeSimplifying) {
    DecorMesh empty;
    EXPECT_EQ(prepare_outside_decor_mesh(empty).error().text, "Le modèle 3D ne contient aucun triangle.");

    DecorMesh hostile = torus(500, 300);
    // 500 × 300 = 150,000 vertices, so the largest valid index is 149,999 and this is the first
    // invalid one. The mesh is also over the budget: reducing it before the check would alter it,
    // and the clustering would silently drop the bad triangle.
    hostile.parts[0].indices[4] = static_cast<std::uint32_t>(hostile.positions.size());
    const DecorMesh before = hostile;
    const auto refused = prepare_outside_decor_mesh(hostile);
    ASSERT_FALSE(refused.has_value());
    // The text is compared with its {} places still unfilled.
    EXPECT_EQ(refused.error().text,
              "Modèle 3D invalide : la partie « {} » désigne le sommet {}, le modèle n'en a que {}.");
    EXPECT_EQ(hostile, before);  // untouched

    DecorMesh sound = torus(500, 300);
    const auto prepared = prepare_outside_decor_mesh(sound);
    ASSERT_TRUE(prepared.has_value());
    EXPECT_EQ(prepared->triangles_before, 300'000u);
    // The count is checked against the mesh passed in, which now holds the reduced triangles.
    EXPECT_EQ(prepared->triangles_after, decor_triangle_count(sound));
    EXPECT_LE(prepared->triangles_after, decor_triangle_budget);
}

}  // namespace decor_simplify_test
}  // namespace vq
