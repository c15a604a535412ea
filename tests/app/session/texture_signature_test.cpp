// The key of the textured materials: it names each shared image by identity,
// so that an edit elsewhere costs no reading of image bytes.

#include <gtest/gtest.h>

#include <string>

#include "app/session/session.h"

namespace vq {
namespace texture_signature_test {

MaterialLibrary library_of(const std::vector<TextureBytes>& images, double repeat = 600) {
    MaterialLibrary library;
    for (std::size_t i = 0; i < images.size(); ++i) {
        PanelMaterial panel;
        panel.name = "Décor " + std::to_string(i);
        panel.texture = MaterialTexture{"image", images[i], repeat};
        library.panels.push_back(panel);
    }
    return library;
}

TEST(TextureSignature, FollowsTheImageObjectsTheirOrderAndRepeat) {
    const TextureBytes a = texture_bytes("image A");
    const TextureBytes b = texture_bytes("image B");
    const std::uint64_t base = compute_texture_signature(library_of({a, b}));
    // A copy of the library shares its images: the same key.
    const MaterialLibrary copy = library_of({a, b});
    EXPECT_EQ(compute_texture_signature(copy), base);
    // The same bytes in a new image object are a new image.
    EXPECT_NE(compute_texture_signature(library_of({texture_bytes("image A"), b})), base);
    EXPECT_NE(compute_texture_signature(library_of({b, a})), base);
    EXPECT_NE(compute_texture_signature(library_of({a, b}, 300)), base);
    EXPECT_NE(compute_texture_signature(library_of({a})), base);
}

}  // namespace texture_signature_test
}  // namespace vq
