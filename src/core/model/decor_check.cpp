/*
 * Checks a mesh from the cheap size tests to the walk over each vertex and index, and stops at the
 * first fault with a message and its arguments. The order matters: the vertex loop reads normals
 * by position number, which is in bounds only once the two lengths are known to match.
 */
#include "model/decor_check.h"

#include <cmath>
#include <string>

namespace vq {

namespace {

Error decor_mesh_error(const char* text, std::vector<std::string> args) { return Error{text, std::move(args)}; }

}  // namespace

Result<void> check_decor_mesh(const DecorMesh& mesh) {
    std::size_t triangles = 0;
    // Counts whole triangles part by part: 7 indices add 2.
    for (const DecorPart& part : mesh.parts) triangles += part.indices.size() / 3;
    if (mesh.positions.size() > decor_mesh_max_positions || triangles > decor_mesh_max_triangles) {
        return std::unexpected(decor_mesh_error("Modèle 3D trop lourd : {} sommets et {} triangles (au plus {}).",
                                                {std::to_string(mesh.positions.size()), std::to_string(triangles),
                                                 std::to_string(decor_mesh_max_triangles)}));
    }
    if (mesh.normals.size() != mesh.positions.size()) {
        return std::unexpected(
            decor_mesh_error("Modèle 3D invalide : {} normales pour {} sommets.",
                             {std::to_string(mesh.normals.size()), std::to_string(mesh.positions.size())}));
    }
    for (std::size_t at = 0; at < mesh.positions.size(); ++at) {
        for (const float v : mesh.positions[at]) {
            // The finite test is needed beside the limit, because a NaN compares false with
            // everything and would pass the second test alone. Exactly 1e6 or -1e6 is accepted.
            if (!std::isfinite(v) || std::fabs(v) > decor_mesh_max_coordinate) {
                return std::unexpected(decor_mesh_error(
                    "Modèle 3D invalide : le sommet {} a une coordonnée non finie ou au-delà d'un kilomètre.",
                    {std::to_string(at)}));
            }
        }
        // Normals need only be finite; their length is not tested, so a zero normal passes.
        for (const float v : mesh.normals[at]) {
            if (!std::isfinite(v)) {
                return std::unexpected(decor_mesh_error("Modèle 3D invalide : la normale du sommet {} n'est pas finie.",
                                                        {std::to_string(at)}));
            }
        }
    }
    for (const DecorPart& part : mesh.parts) {
        for (const std::uint32_t index : part.indices) {
            // With 8 positions the highest index accepted is 7; without positions, any index is
            // refused.
            if (index >= mesh.positions.size()) {
                return std::unexpected(decor_mesh_error(
                    "Modèle 3D invalide : la partie « {} » désigne le sommet {}, le modèle n'en a que {}.",
                    {part.name, std::to_string(index), std::to_string(mesh.positions.size())}));
            }
        }
    }
    return {};
}

}  // namespace vq
