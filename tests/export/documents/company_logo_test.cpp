/*
 * Checks that an encoded logo decodes to its size and packed RGB bytes, three per pixel, and that
 * unusable input gives no logo.
 */
#include "export/documents/company_logo.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace company_logo_test {

// A 2 × 1 RGBA PNG: an opaque red pixel, then a blue one wholly transparent.
const std::string two_pixels(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00\x00"
    "\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x46\x00\x0e\xfa\x02\xfe\xf5\x1e"
    "\x4c\xa9\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

TEST(DecodeLogoImage, RgbPixelsTransparentPartsOverWhite) {
    const std::optional<LogoImage> logo = decode_logo_image(two_pixels);
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->width, 2u);
    EXPECT_EQ(logo->height, 1u);
    // Transparent blue comes out white, not blue. The length 6 is needed because the literal holds
    // zero bytes, which would otherwise end the string.
    EXPECT_EQ(logo->rgb, std::string("\xff\x00\x00\xff\xff\xff", 6));
}

TEST(DecodeLogoImage, NothingForEmptyOrUndecodableBytes) {
    EXPECT_FALSE(decode_logo_image("").has_value());
    EXPECT_FALSE(decode_logo_image("not an image").has_value());
    // Forty bytes keep the whole PNG header with its 2 × 1 size but stop before the pixel data.
    EXPECT_FALSE(decode_logo_image(two_pixels.substr(0, 40)).has_value());
}

}  // namespace company_logo_test
}  // namespace vq
