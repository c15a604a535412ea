/*
 * Damages a sound one-triangle mesh in one way per case and checks what check_decor_mesh answers.
 * A refusal carries a text with placeholders and its arguments, which fill_placeholders joins into
 * the full sentence compared here.
 */
#include "model/decor_check.h"

#include <gtest/gtest.h>

#include <limits>

#include "i18n/placeholders.h"

namespace vq {
namespace decor_check_test {

// Three vertices, so 3 is the smallest index out of range. One normal per vertex is part of being
// sound.
DecorMesh triangle() {
    DecorMesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh.parts.push_back({"Face", {}, DecorSurface::Matte, {0, 1, 2}});
    return mesh;
}

TEST(CheckDecorMesh, RefusesWhatWouldReadOutOfBoundsOrMeanNothing) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures. They can still read nan
        // and inf because both are constexpr.
        void (*spoil)(DecorMesh&);
        std::string message;  // empty: accepted
    };
    // The trailing index makes four in all, so an index is checked even when it completes no
    // triangle. The oversized part holds 3 * 10000001 indices, the added ones all 0 and thus in
    // range, which leaves the count as its only fault.
    const Case cases[] = {
        {"sound", [](DecorMesh&) {}, ""},
        {"trailing index beyond", [](DecorMesh& m) { m.parts[0].indices.push_back(3); },
         "Modèle 3D invalide : la partie « Face » désigne le sommet 3, le modèle n'en a que 3."},
        {"NaN coordinate", [](DecorMesh& m) { m.positions[1][2] = nan; },
         "Modèle 3D invalide : le sommet 1 a une coordonnée non finie ou au-delà d'un kilomètre."},
        {"infinite coordinate", [](DecorMesh& m) { m.positions[2][0] = -inf; },
         "Modèle 3D invalide : le sommet 2 a une coordonnée non finie ou au-delà d'un kilomètre."},
        {"absurd coordinate", [](DecorMesh& m) { m.positions[0][1] = 2e6f; },
         "Modèle 3D invalide : le sommet 0 a une coordonnée non finie ou au-delà d'un kilomètre."},
        {"NaN normal", [](DecorMesh& m) { m.normals[0][0] = nan; },
         "Modèle 3D invalide : la normale du sommet 0 n'est pas finie."},
        {"normals missing", [](DecorMesh& m) { m.normals.pop_back(); },
         "Modèle 3D invalide : 2 normales pour 3 sommets."},
        {"too many triangles", [](DecorMesh& m) { m.parts[0].indices.resize(3 * (decor_mesh_max_triangles + 1), 0); },
         "Modèle 3D trop lourd : 3 sommets et 10000001 triangles (au plus 10000000)."},
    };
    for (const Case& c : cases) {
        // A fresh mesh for each case, so that no damage carries over to the next.
        DecorMesh mesh = triangle();
        c.spoil(mesh);
        const auto checked = check_decor_mesh(mesh);
        if (c.message.empty()) {
            EXPECT_TRUE(checked.has_value()) << c.what;
        } else {
            // This must stop the test on failure, since error() may not be read when the result
            // holds a value.
            ASSERT_FALSE(checked.has_value()) << c.what;
            EXPECT_EQ(fill_placeholders(checked.error().text, checked.error().args), c.message) << c.what;
        }
    }
}

}  // namespace decor_check_test
}  // namespace vq
