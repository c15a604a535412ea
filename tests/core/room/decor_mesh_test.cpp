#include "room/decor_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq {
namespace decor_mesh_test {

DecorPoint triangle_front(const DecorMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& p = mesh.positions;
    const DecorPoint u{p[b][0] - p[a][0], p[b][1] - p[a][1], p[b][2] - p[a][2]};
    const DecorPoint v{p[c][0] - p[a][0], p[c][1] - p[a][1], p[c][2] - p[a][2]};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

float dot(const DecorPoint& a, const DecorPoint& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Every triangle's front agrees with the normals of its corners.
void expect_fronts_follow_normals(const DecorMesh& mesh) {
    for (const DecorPart& part : mesh.parts) {
        for (std::size_t at = 0; at + 2 < part.indices.size(); at += 3) {
            const auto a = part.indices[at], b = part.indices[at + 1], c = part.indices[at + 2];
            const DecorPoint front = triangle_front(mesh, a, b, c);
            DecorPoint s{0, 0, 0};
            for (const auto corner : {a, b, c}) {
                for (int axis = 0; axis < 3; ++axis) s[axis] += mesh.normals[corner][axis];
            }
            EXPECT_GE(dot(front, s), 0) << "triangle at " << at;
        }
    }
}

TEST(DecorMeshPrimitives, BoxFacesOutward) {
    const DecorMesh box = box_mesh("Boîte", {0.1f, 0.2f, 0.3f}, DecorSurface::Metal, {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(box.positions.size(), 24u);
    EXPECT_EQ(box.normals.size(), 24u);
    ASSERT_EQ(box.parts.size(), 1u);
    EXPECT_EQ(box.parts[0].name, "Boîte");
    EXPECT_EQ(box.parts[0].surface, DecorSurface::Metal);
    EXPECT_EQ(box.parts[0].color, (Rgb{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(decor_triangle_count(box), 12u);
    // Each triangle's front points along the flat normal of its face (all four corners share it).
    for (std::size_t at = 0; at < box.parts[0].indices.size(); at += 3) {
        const auto& idx = box.parts[0].indices;
        const DecorPoint front = triangle_front(box, idx[at], idx[at + 1], idx[at + 2]);
        EXPECT_GT(dot(front, box.normals[idx[at]]), 0) << "triangle at " << at;
    }
}

TEST(DecorMeshPrimitives, CountsOfLathesAndEllipsoids) {
    struct Case {
        const char* what;
        DecorMesh mesh;
        std::size_t positions;
        std::size_t triangles;
    };
    const std::array<std::array<float, 2>, 2> cable{{{3, 200}, {3, 900}}};
    const Case cases[] = {
        // m edges × 2 × (n + 1) positions, m × 2n triangles.
        {"two-point lathe, 8 segments", lathe_mesh("Câble", {}, DecorSurface::Matte, {0, 0}, cable, 8), 18, 16},
        // 16 segments: 8 rings, 8 × 2 × 17 = 272 positions, 8 × 32 = 256 triangles.
        {"ellipsoid, 16 segments", ellipsoid_mesh("E", {}, DecorSurface::Matte, {0, 0, 0}, {1, 2, 3}, 16), 272, 256},
        // 24 segments: 12 rings, 12 × 2 × 25 = 600 positions, 12 × 48 = 576 triangles.
        {"ellipsoid, 24 segments", ellipsoid_mesh("E", {}, DecorSurface::Matte, {0, 0, 0}, {1, 1, 1}, 24), 600, 576},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mesh.positions.size(), c.positions) << c.what;
        EXPECT_EQ(c.mesh.normals.size(), c.positions) << c.what;
        EXPECT_EQ(decor_triangle_count(c.mesh), c.triangles) << c.what;
        expect_fronts_follow_normals(c.mesh);
    }
}

TEST(DecorMeshPrimitives, EllipsoidScalesTheUnitSphere) {
    const DecorMesh e = ellipsoid_mesh("E", {}, DecorSurface::Glossy, {10, 20, 30}, {4, 5, 6}, 16);
    const DecorBounds bounds = decor_mesh_bounds(e);
    // The poles sit at −cos 0 and −cos π on y: centre ± the y radius.
    EXPECT_NEAR(bounds.min[1], 15, 1e-4);
    EXPECT_NEAR(bounds.max[1], 25, 1e-4);
    EXPECT_NEAR(bounds.max[0], 14, 1e-3);
    EXPECT_NEAR(bounds.min[2], 24, 1e-3);
    for (const DecorPoint& n : e.normals) EXPECT_NEAR(std::sqrt(dot(n, n)), 1, 1e-5);
}

TEST(DecorMeshPrimitives, LatheCornersSharpOrSmooth) {
    // A right angle (rim of a bowl: across the bottom, then up the side) keeps
    // both edge normals; a 10° bend (dot ≈ 0.98 > 0.82) shares the averaged one.
    const std::array<std::array<float, 2>, 3> rim{{{0, 0}, {10, 0}, {10, 10}}};
    const DecorMesh bowl = lathe_mesh("B", {}, DecorSurface::Matte, {0, 0}, rim, 4);
    // Ring B of edge 0 (index n + 1 = 5) at the corner, at θ = 0: down normal (0, −1, 0).
    EXPECT_NEAR(bowl.normals[5][1], -1, 1e-6);
    // Ring A of edge 1 (index 10) at the same point: outward (1, 0, 0).
    EXPECT_NEAR(bowl.normals[10][0], 1, 1e-6);

    const float bend = 10 * 3.1415927f / 180;
    const std::array<std::array<float, 2>, 3> gentle{
        {{10, 0}, {10, 10}, {10 - 10 * std::sin(bend), 10 + 10 * std::cos(bend)}}};
    const DecorMesh vase = lathe_mesh("V", {}, DecorSurface::Matte, {0, 0}, gentle, 4);
    EXPECT_NEAR(vase.normals[5][0], vase.normals[10][0], 1e-6);
    EXPECT_NEAR(vase.normals[5][1], vase.normals[10][1], 1e-6);
    EXPECT_NEAR(vase.normals[5][1], std::sin(bend / 2), 1e-5);
}

TEST(DecorMeshNormals, UnusedAndSingleTriangleVertices) {
    DecorMesh mesh;
    mesh.positions = {{0, 0, 0}, {2, 0, 0}, {0, 0, -2}, {5, 5, 5}};
    // Seven indices: the seventh is no triangle; the index 9 is out of range and skipped.
    mesh.parts.push_back({"P", {}, DecorSurface::Matte, {0, 1, 2, 0, 9, 1, 3}});
    compute_vertex_normals(mesh);
    ASSERT_EQ(mesh.normals.size(), 4u);
    // (2, 0, 0) × (0, 0, −2) = (0, 4, 0): the unit face normal is up.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mesh.normals[i], (DecorPoint{0, 1, 0}));
    }
    EXPECT_EQ(mesh.normals[3], (DecorPoint{0, 1, 0}));

    mesh.parts[0].indices = {0, 2, 1};  // now facing down
    compute_vertex_normals(mesh);
    EXPECT_EQ(mesh.normals[0], (DecorPoint{0, -1, 0}));
    EXPECT_EQ(mesh.normals[3], (DecorPoint{0, 1, 0}));
}

TEST(DecorMeshNormals, OrientTurnsOnlyBackwardTriangles) {
    DecorMesh mesh;
    mesh.positions = {{0, 0, 0}, {2, 0, 0}, {0, 0, -2}};
    mesh.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    mesh.parts.push_back({"P", {}, DecorSurface::Matte, {0, 2, 1, 0, 1, 2, 1}});
    orient_triangles(mesh);
    EXPECT_EQ(mesh.parts[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 1, 2, 1}));
    mesh.normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};  // at right angles: product 0, left as it is
    orient_triangles(mesh);
    EXPECT_EQ(mesh.parts[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 1, 2, 1}));
}

TEST(DecorMeshMerge, JoinsPartsOfTheSameLook) {
    const Rgb red{1, 0, 0};
    DecorMesh target = box_mesh("Pied", red, DecorSurface::Satin, {0, 0, 0}, {1, 1, 1});
    merge_decor_mesh(target, box_mesh("Pied", red, DecorSurface::Satin, {2, 0, 0}, {3, 1, 1}));
    ASSERT_EQ(target.parts.size(), 1u);
    EXPECT_EQ(target.positions.size(), 48u);
    EXPECT_EQ(target.parts[0].indices.size(), 72u);
    // The second box's indices are raised by the first one's 24 positions.
    EXPECT_EQ(*std::min_element(target.parts[0].indices.begin() + 36, target.parts[0].indices.end()), 24u);

    merge_decor_mesh(target, box_mesh("Pied", {0, 0, 1}, DecorSurface::Satin, {4, 0, 0}, {5, 1, 1}));
    merge_decor_mesh(target, box_mesh("Pied", red, DecorSurface::Glossy, {4, 0, 0}, {5, 1, 1}));
    merge_decor_mesh(target, box_mesh("Pieds", red, DecorSurface::Satin, {4, 0, 0}, {5, 1, 1}));
    EXPECT_EQ(target.parts.size(), 4u);
    EXPECT_EQ(target.normals.size(), target.positions.size());
}

}  // namespace decor_mesh_test
}  // namespace vq
