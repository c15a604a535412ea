/*
 * Turns the bytes of an STL file into a mesh with a single part. read_stl_model recognises the
 * binary layout by its size and otherwise hands the bytes to read_text. Both routes start from
 * empty_stl_mesh and pass corners to add_triangle, which appends to the first part and so needs
 * that part to exist. A failure returns an Error in place of the mesh.
 */
#include "decor_import/stl_reader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "decor_import/model_files.h"
#include "model/decor_check.h"

namespace vq {

namespace stl_reader {

using Point = std::array<float, 3>;

// memcpy moves the bit pattern into the float without breaking the aliasing rules; 0x3F800000
// reads as 1.0.
float read_f32(std::string_view bytes, std::size_t at) {
    const auto raw = static_cast<std::uint32_t>(read_little_endian(bytes, at, 4));
    float value = 0;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

// Appends the triangle with its face normal at each corner.
void add_triangle(DecorMesh& mesh, const Point& a, const Point& b, const Point& c) {
    const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const Point v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    Point n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float reciprocal = 1.0f / std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Three aligned corners give length 0 and an infinite reciprocal, and an overflowing length
    // gives reciprocal 0. Both end with a zero normal instead of NaN, and the triangle is still
    // kept.
    if (std::isfinite(reciprocal) && reciprocal > 0) {
        for (float& x : n) x *= reciprocal;
    } else {
        n = {0, 0, 0};
    }
    auto& indices = mesh.parts.front().indices;
    for (const Point* corner : {&a, &b, &c}) {
        // Taken before the push, the size is the index of the corner about to be added.
        indices.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
        mesh.positions.push_back(*corner);
        mesh.normals.push_back(n);
    }
}

DecorMesh empty_stl_mesh() {
    DecorMesh mesh;
    mesh.parts.push_back(DecorPart{"Objet", Rgb{0.78f, 0.78f, 0.80f}, DecorSurface::Satin, {}});
    return mesh;
}

Result<DecorMesh> read_text(std::string_view bytes) {
    DecorMesh mesh = empty_stl_mesh();
    std::vector<Point> pending;
    ModelLines lines(bytes);
    std::uint64_t triangles = 0;
    while (const auto line = lines.next()) {
        ModelWords words(*line);
        if (words.next() != std::string_view("vertex")) continue;
        Point corner{};
        std::size_t numbers = 0;
        while (const auto word = words.next()) {
            const auto value = parse_model_float(*word);
            if (!value) continue;
            // The count runs on past 3 so that a line of four numbers is rejected, not cut short.
            if (numbers < 3) corner[numbers] = *value;
            ++numbers;
        }
        if (numbers != 3) continue;
        pending.push_back(corner);
        // Corners gather by three across lines; one or two left over at the end are dropped.
        if (pending.size() < 3) continue;
        if (++triangles > decor_mesh_max_triangles) return std::unexpected(too_detailed_model(triangles));
        add_triangle(mesh, pending[0], pending[1], pending[2]);
        pending.clear();
    }
    return mesh;
}

}  // namespace stl_reader

Result<DecorMesh> read_stl_model(std::string_view bytes) {
    const std::uint64_t size = bytes.size();
    DecorMesh mesh;
    if (size >= 84) {
        const std::uint64_t count = read_little_endian(bytes, 80, 4);
        const std::uint64_t expected = 84 + 50 * count;
        if (size == expected) {
            if (count > decor_mesh_max_triangles) return std::unexpected(too_detailed_model(count));
            mesh = stl_reader::empty_stl_mesh();
            mesh.positions.reserve(count * 3);
            mesh.normals.reserve(count * 3);
            mesh.parts.front().indices.reserve(count * 3);
            for (std::uint64_t i = 0; i < count; ++i) {
                // Each 50-byte record opens with a 12-byte normal, skipped because add_triangle
                // computes its own: 84 + 12 = 96.
                const std::size_t at = 96 + 50 * i;
                std::array<stl_reader::Point, 3> corners{};
                for (std::size_t c = 0; c < 3; ++c) {
                    for (std::size_t axis = 0; axis < 3; ++axis) {
                        corners[c][axis] = stl_reader::read_f32(bytes, at + 12 * c + 4 * axis);
                    }
                }
                stl_reader::add_triangle(mesh, corners[0], corners[1], corners[2]);
            }
        } else if (count != 0 && size < expected && bytes.substr(0, 5) != "solid") {
            // With 3 triangles announced in 184 bytes, (184 - 84) / 50 = 2 are present.
            return std::unexpected(
                Error{"Fichier STL tronqué : {} triangles annoncés, {} présents. Réenregistrez-le depuis votre "
                      "logiciel 3D.",
                      {std::to_string(count), std::to_string((size - 84) / 50)}});
        }
    }
    // Only the binary route has added a part by now. A binary file announcing 0 triangles has one
    // too, so it skips the text route and meets the empty-file error below.
    if (mesh.parts.empty()) {
        auto text = stl_reader::read_text(bytes);
        if (!text) return text;
        mesh = std::move(*text);
    }
    if (mesh.positions.empty()) return std::unexpected(Error{"Fichier STL vide ou illisible.", {}});
    return mesh;
}

}  // namespace vq
