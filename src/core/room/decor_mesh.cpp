/*
 * Measures, repairs and builds triangle meshes whose positions and normals run in parallel and
 * whose parts hold index triples into them. compute_vertex_normals derives normals from the
 * triangles' corner order, while orient_triangles does the reverse and turns triangles to agree
 * with the normals. The box and lathe builders write normals first and call orient_triangles last,
 * so the corner order in their index lists is not final. Ellipsoids are lathed unit spheres that
 * are then stretched.
 */
#include "room/decor_mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geom/unit_box.h"

namespace vq {

namespace decor_mesh_ops {

DecorPoint sub(const DecorPoint& a, const DecorPoint& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

DecorPoint cross(const DecorPoint& a, const DecorPoint& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float dot(const DecorPoint& a, const DecorPoint& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The face vector (b − a) × (c − a) of a triangle, not normalised.
DecorPoint face_vector(const DecorMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& positions = mesh.positions;
    return cross(sub(positions[b], positions[a]), sub(positions[c], positions[a]));
}

DecorPoint unit_or_up(const DecorPoint& v) {
    const float length = std::sqrt(dot(v, v));
    // The negated test catches NaN as well as a zero length, so neither is divided by.
    if (!(length >= 1e-12f)) return {0, 1, 0};
    return {v[0] / length, v[1] / length, v[2] / length};
}

// Calls `visit(a, b, c, first)` for every whole triangle of the part whose
// corners are all below `limit`, `first` being the position of its first index.
template <class Visit>
void for_each_triangle(const DecorPart& part, std::size_t limit, Visit&& visit) {
    // Rounds down to a multiple of 3: with 8 indices, the last 2 are ignored and no read goes past
    // the end.
    const std::size_t whole = part.indices.size() / 3 * 3;
    for (std::size_t at = 0; at < whole; at += 3) {
        const std::uint32_t a = part.indices[at];
        const std::uint32_t b = part.indices[at + 1];
        const std::uint32_t c = part.indices[at + 2];
        if (a >= limit || b >= limit || c >= limit) continue;
        visit(a, b, c, at);
    }
}

std::array<float, 2> normal_2d(std::array<float, 2> v) {
    // The lower bound avoids dividing by 0 when two profile points coincide; a zero vector then
    // stays zero.
    const float length = std::max(std::sqrt(v[0] * v[0] + v[1] * v[1]), 1e-6f);
    return {v[0] / length, v[1] / length};
}

// The smoothed normal at a profile corner when the two edges turn gently.
std::array<float, 2> corner_normal(std::array<float, 2> own, std::array<float, 2> neighbour) {
    // Both inputs are unit vectors, so 0.82 is the cosine of about 35°: sharper turns keep
    // separate normals and show as an edge. At a gentle corner both edges compute the same sum and
    // shade smoothly across it.
    if (own[0] * neighbour[0] + own[1] * neighbour[1] <= 0.82f) return own;
    return normal_2d({own[0] + neighbour[0], own[1] + neighbour[1]});
}

}  // namespace decor_mesh_ops

std::size_t decor_triangle_count(const DecorMesh& mesh) {
    std::size_t count = 0;
    // Divides part by part, so leftover indices of two parts do not add up to a triangle. Triples
    // with out-of-range corners are counted too.
    for (const DecorPart& part : mesh.parts) count += part.indices.size() / 3;
    return count;
}

DecorBounds decor_mesh_bounds(const DecorMesh& mesh) {
    DecorBounds bounds;
    std::array<bool, 3> seen{false, false, false};
    for (const DecorPoint& p : mesh.positions) {
        for (int axis = 0; axis < 3; ++axis) {
            const float v = p[axis];
            if (std::isnan(v)) continue;
            // The first number on an axis sets both ends; starting from the default bounds could
            // pull in a value that no point has. An axis without numbers keeps that default.
            if (!seen[axis]) {
                bounds.min[axis] = bounds.max[axis] = v;
                seen[axis] = true;
            } else {
                bounds.min[axis] = std::min(bounds.min[axis], v);
                bounds.max[axis] = std::max(bounds.max[axis], v);
            }
        }
    }
    return bounds;
}

std::array<double, 3> decor_mesh_extents(const DecorMesh& mesh) {
    const DecorBounds bounds = decor_mesh_bounds(mesh);
    std::array<double, 3> extents{};
    for (int axis = 0; axis < 3; ++axis) extents[axis] = static_cast<double>(bounds.max[axis] - bounds.min[axis]);
    return extents;
}

void compute_vertex_normals(DecorMesh& mesh) {
    std::vector<DecorPoint> sums(mesh.positions.size(), DecorPoint{0, 0, 0});
    for (const DecorPart& part : mesh.parts) {
        decor_mesh_ops::for_each_triangle(part, mesh.positions.size(),
                                          [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::size_t) {
                                              const DecorPoint f = decor_mesh_ops::face_vector(mesh, a, b, c);
                                              for (const std::uint32_t corner : {a, b, c}) {
                                                  // The face vector's length is twice the triangle's
                                                  // area, so large triangles weigh more in the sum. A
                                                  // vertex that no triangle uses keeps a zero sum and
                                                  // ends up pointing up.
                                                  for (int axis = 0; axis < 3; ++axis) sums[corner][axis] += f[axis];
                                              }
                                          });
    }
    for (DecorPoint& sum : sums) sum = decor_mesh_ops::unit_or_up(sum);
    mesh.normals = std::move(sums);
}

void orient_triangles(DecorMesh& mesh) {
    // Positions and normals are both read through the same indices, so the shorter array sets the
    // limit.
    const std::size_t limit = std::min(mesh.positions.size(), mesh.normals.size());
    for (DecorPart& part : mesh.parts) {
        decor_mesh_ops::for_each_triangle(part, limit,
                                          [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::size_t at) {
                                              const DecorPoint f = decor_mesh_ops::face_vector(mesh, a, b, c);
                                              DecorPoint s{0, 0, 0};
                                              for (const std::uint32_t corner : {a, b, c}) {
                                                  for (int axis = 0; axis < 3; ++axis)
                                                      s[axis] += mesh.normals[corner][axis];
                                              }
                                              // A negative product means the face looks away from
                                              // its corners' summed normals, and swapping two
                                              // corners reverses it. Triangles without area give 0
                                              // and stay as they are.
                                              if (decor_mesh_ops::dot(f, s) < 0)
                                                  std::swap(part.indices[at + 1], part.indices[at + 2]);
                                          });
    }
}

void merge_decor_mesh(DecorMesh& target, DecorMesh&& added) {
    // Must be read before the positions are appended: with 24 points in the target, the added
    // index 3 becomes 27. Normals are appended without padding, so both meshes need one normal per
    // position.
    const auto offset = static_cast<std::uint32_t>(target.positions.size());
    target.positions.insert(target.positions.end(), added.positions.begin(), added.positions.end());
    target.normals.insert(target.normals.end(), added.normals.begin(), added.normals.end());
    for (DecorPart& part : added.parts) {
        for (std::uint32_t& index : part.indices) index += offset;
        const auto same = std::find_if(target.parts.begin(), target.parts.end(), [&](const DecorPart& existing) {
            return existing.name == part.name && existing.color == part.color && existing.surface == part.surface;
        });
        if (same == target.parts.end()) {
            // The part is moved out and the added mesh's indices have already been shifted, so the
            // caller must not use that mesh again.
            target.parts.push_back(std::move(part));
        } else {
            same->indices.insert(same->indices.end(), part.indices.begin(), part.indices.end());
        }
    }
}

DecorMesh box_mesh(std::string name, Rgb color, DecorSurface surface, DecorPoint min, DecorPoint max) {
    DecorMesh mesh;
    DecorPart part{std::move(name), color, surface, {}};
    for (const UnitBoxFace& face : unit_box_faces) {
        // Each face gets its own four vertices, since shared corners could hold only one normal
        // and would blur the edges. The normals come from the unit box unchanged, so min must not
        // exceed max on any axis.
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (const DecorPoint& c : face.corners) {
            mesh.positions.push_back({min[0] + c[0] * (max[0] - min[0]), min[1] + c[1] * (max[1] - min[1]),
                                      min[2] + c[2] * (max[2] - min[2])});
            mesh.normals.push_back(face.normal);
        }
        part.indices.insert(part.indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
    mesh.parts.push_back(std::move(part));
    orient_triangles(mesh);
    return mesh;
}

DecorMesh lathe_mesh(std::string name, Rgb color, DecorSurface surface, std::array<float, 2> axis,
                     std::span<const std::array<float, 2>> profile, std::uint32_t segments) {
    DecorMesh mesh;
    DecorPart part{std::move(name), color, surface, {}};
    // The test avoids the unsigned wrap of size() - 1 on an empty profile. Fewer than two points
    // give a part without triangles.
    const std::size_t edges = profile.size() < 2 ? 0 : profile.size() - 1;
    const std::uint32_t n = std::max<std::uint32_t>(segments, 1);
    std::vector<std::array<float, 2>> edge_normals;
    for (std::size_t i = 0; i < edges; ++i) {
        const float dr = profile[i + 1][0] - profile[i][0];
        const float dy = profile[i + 1][1] - profile[i][1];
        // Turning the edge (dr, dy) into (dy, -dr) makes an upward edge face away from the axis
        // and a downward one towards it. An edge going outwards at constant height, such as the
        // underside of a foot, faces down.
        edge_normals.push_back(decor_mesh_ops::normal_2d({dy, -dr}));
    }
    const auto ring = [&](std::array<float, 2> point, std::array<float, 2> normal) {
        // Runs to n inclusive, so a ring has n + 1 vertices, the last at the place of the first.
        // The offset from a to b below relies on that count.
        for (std::uint32_t k = 0; k <= n; ++k) {
            const float theta = static_cast<float>(k) / static_cast<float>(n) * 6.2831855f;
            const float cos_t = std::cos(theta);
            const float sin_t = std::sin(theta);
            mesh.positions.push_back({point[0] * cos_t + axis[0], point[1], point[0] * sin_t + axis[1]});
            mesh.normals.push_back({normal[0] * cos_t, normal[1], normal[0] * sin_t});
        }
    };
    for (std::size_t i = 0; i < edges; ++i) {
        // Every edge gets its own pair of rings, which lets a corner carry two different normals
        // where the outline turns sharply. The ends of the profile have no neighbour and use the
        // edge's own normal.
        const auto start_normal =
            i > 0 ? decor_mesh_ops::corner_normal(edge_normals[i], edge_normals[i - 1]) : edge_normals[i];
        const auto end_normal =
            i + 1 < edges ? decor_mesh_ops::corner_normal(edge_normals[i], edge_normals[i + 1]) : edge_normals[i];
        const auto a = static_cast<std::uint32_t>(mesh.positions.size());
        const std::uint32_t b = a + n + 1;
        ring(profile[i], start_normal);
        ring(profile[i + 1], end_normal);
        for (std::uint32_t k = 0; k < n; ++k) {
            // Two triangles per segment join the rings, so one edge at 40 segments adds 82
            // vertices and 80 triangles. Where a radius is 0, one of the two has no area.
            part.indices.insert(part.indices.end(), {a + k, b + k + 1, a + k + 1, a + k, b + k, b + k + 1});
        }
    }
    mesh.parts.push_back(std::move(part));
    orient_triangles(mesh);
    return mesh;
}

DecorMesh ellipsoid_mesh(std::string name, Rgb color, DecorSurface surface, DecorPoint centre, DecorPoint radii,
                         std::uint32_t segments) {
    const std::uint32_t rings = std::max<std::uint32_t>(segments / 2, 1);
    std::vector<std::array<float, 2>> profile;
    for (std::uint32_t i = 0; i <= rings; ++i) {
        const float phi = static_cast<float>(i) / static_cast<float>(rings) * 3.1415927f;
        // Traces a half circle from the bottom pole to the top one. The tiny radius at the poles
        // keeps their triangles from collapsing, and it replaces the slightly negative sine that
        // rounding can give at the end.
        profile.push_back({std::max(std::sin(phi), 0.0001f), -std::cos(phi)});
    }
    // Smoothing depends on the turn between bands, 180° / rings: 16 segments give 8 rings and
    // 22.5°, well below the limit in corner_normal. Below 12 segments the bands turn by 36° or
    // more and show as facets.
    DecorMesh mesh = lathe_mesh(std::move(name), color, surface, {0, 0}, profile, segments);
    for (DecorPoint& p : mesh.positions) {
        for (int axis = 0; axis < 3; ++axis) p[axis] = p[axis] * radii[axis] + centre[axis];
    }
    for (DecorPoint& normal : mesh.normals) {
        // Normals scale by the inverse radii, which must not be 0. With radii 180, 140 and 2, the
        // normal (0.6, 0, 0.8) becomes about (0.003, 0, 0.4) before normalising, almost straight
        // along z as a flat disc needs.
        normal = decor_mesh_ops::unit_or_up({normal[0] / radii[0], normal[1] / radii[1], normal[2] / radii[2]});
    }
    return mesh;
}

}  // namespace vq
