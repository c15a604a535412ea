// The atlas built side by side on threads is the toolkit's own, texel for
// texel and glyph for glyph: the interface's fonts, and smaller atlases that
// take the paths the interface's do not (the toolkit's own font, oversampling,
// a brightened face, a merged face that adds nothing, the default ranges, a
// glyph of the caller's).

#include "app/ui/font_atlas_build.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/interface_fonts.h"

namespace font_atlas_build_test {

// Everything of the built atlas that drawing reads, each difference named.
void expect_same_atlas(const ImFontAtlas& ours, const ImFontAtlas& toolkit) {
    // The sizes are asserted first because the texel loop below indexes both buffers with one
    // count. A failed ASSERT leaves this helper only, so a caller that loops over cases goes on to
    // its next one.
    ASSERT_EQ(ours.TexWidth, toolkit.TexWidth);
    ASSERT_EQ(ours.TexHeight, toolkit.TexHeight);
    ASSERT_NE(ours.TexPixelsAlpha8, nullptr);
    ASSERT_NE(toolkit.TexPixelsAlpha8, nullptr);
    const std::size_t texels = static_cast<std::size_t>(ours.TexWidth) * static_cast<std::size_t>(ours.TexHeight);
    // Each comparison adds 0 or 1, so a bad atlas gives one failure with a count instead of one
    // failure per texel.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < texels; ++i) differing += ours.TexPixelsAlpha8[i] != toolkit.TexPixelsAlpha8[i];
    EXPECT_EQ(differing, 0u) << "texels differ";
    EXPECT_TRUE(ours.TexUvScale.x == toolkit.TexUvScale.x && ours.TexUvScale.y == toolkit.TexUvScale.y);
    EXPECT_TRUE(ours.TexUvWhitePixel.x == toolkit.TexUvWhitePixel.x &&
                ours.TexUvWhitePixel.y == toolkit.TexUvWhitePixel.y);
    EXPECT_EQ(std::memcmp(ours.TexUvLines, toolkit.TexUvLines, sizeof ours.TexUvLines), 0);
    // Rectangles must match in position as well as number: one packed elsewhere would change the
    // texture coordinates read from it.
    ASSERT_EQ(ours.CustomRects.Size, toolkit.CustomRects.Size);
    for (int i = 0; i < ours.CustomRects.Size; ++i) {
        EXPECT_EQ(ours.CustomRects[i].X, toolkit.CustomRects[i].X) << "rectangle " << i;
        EXPECT_EQ(ours.CustomRects[i].Y, toolkit.CustomRects[i].Y) << "rectangle " << i;
    }
    ASSERT_EQ(ours.Fonts.Size, toolkit.Fonts.Size);
    for (int f = 0; f < ours.Fonts.Size; ++f) {
        const ImFont& a = *ours.Fonts[f];
        const ImFont& b = *toolkit.Fonts[f];
        SCOPED_TRACE("font " + std::to_string(f));
        EXPECT_EQ(a.FontSize, b.FontSize);
        EXPECT_EQ(a.Ascent, b.Ascent);
        EXPECT_EQ(a.Descent, b.Descent);
        EXPECT_EQ(a.ConfigDataCount, b.ConfigDataCount);
        EXPECT_EQ(a.FallbackChar, b.FallbackChar);
        EXPECT_EQ(a.EllipsisChar, b.EllipsisChar);
        EXPECT_EQ(a.FallbackAdvanceX, b.FallbackAdvanceX);
        EXPECT_EQ(a.MetricsTotalSurface, b.MetricsTotalSurface);
        ASSERT_EQ(a.Glyphs.Size, b.Glyphs.Size);
        for (int g = 0; g < a.Glyphs.Size; ++g) {
            const ImFontGlyph& x = a.Glyphs[g];
            const ImFontGlyph& y = b.Glyphs[g];
            // Floats are compared exactly, without tolerance, since both builders are expected to
            // reach identical values.
            const bool same = x.Codepoint == y.Codepoint && x.Visible == y.Visible && x.Colored == y.Colored &&
                              x.AdvanceX == y.AdvanceX && x.X0 == y.X0 && x.Y0 == y.Y0 && x.X1 == y.X1 &&
                              x.Y1 == y.Y1 && x.U0 == y.U0 && x.V0 == y.V0 && x.U1 == y.U1 && x.V1 == y.V1;
            EXPECT_TRUE(same) << "glyph " << g << " (U+" << std::hex << y.Codepoint << ")";
            // One missing glyph shifts all those after it, so only the first difference of a font
            // is reported.
            if (!same) break;
        }
        // The size test comes first and short-circuits, so memcmp never reads past the shorter
        // table.
        EXPECT_TRUE(a.IndexAdvanceX.Size == b.IndexAdvanceX.Size &&
                    std::memcmp(a.IndexAdvanceX.Data, b.IndexAdvanceX.Data, sizeof(float) * a.IndexAdvanceX.Size) == 0);
        EXPECT_TRUE(a.IndexLookup.Size == b.IndexLookup.Size &&
                    std::memcmp(a.IndexLookup.Data, b.IndexLookup.Data, sizeof(ImWchar) * a.IndexLookup.Size) == 0);
    }
}

// The reference side of each comparison: Dear ImGui's own builder on stb_truetype.
const ImFontBuilderIO* toolkit_builder() { return ImFontAtlasGetBuilderForStbTruetype(); }

TEST(ParallelFontBuilder, BuildsTheInterfaceFontsAsTheToolkitDoes) {
    ImFontAtlas ours;
    ImFontAtlas toolkit;
    // Only the reference atlas is given a builder. The other is left unset, so the assertion below
    // shows that build_interface_fonts chose the parallel one itself. Neither atlas is built here
    // explicitly: the comparison needs pixels in both, so that function must have produced them.
    toolkit.FontBuilderIO = toolkit_builder();
    const vq::InterfaceFonts ours_fonts = vq::build_interface_fonts(ours, vq::system_font_files());
    const vq::InterfaceFonts toolkit_fonts = vq::build_interface_fonts(toolkit, vq::system_font_files());
    ASSERT_EQ(ours.FontBuilderIO, vq::parallel_font_builder()) << "the interface's atlas is not built side by side";
    // Without this check, a machine lacking the fonts could pass by comparing two nearly empty
    // atlases.
    ASSERT_GT(ours.ConfigData.Size, 3) << "the system fonts were not found";
    expect_same_atlas(ours, toolkit);
}

// A file that cannot be opened gives an empty vector, not an exception, so callers have to check
// for emptiness.
std::vector<unsigned char> file_bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A face at one size, from a copy of its bytes that the atlas frees.
ImFontConfig face(const std::vector<unsigned char>& bytes, float size, bool merge) {
    ImFontConfig config;
    // The atlas releases this block with the toolkit's own deallocator, so it has to come from
    // IM_ALLOC. Each call makes a new block, because two atlases sharing one would free it twice.
    config.FontData = IM_ALLOC(bytes.size());
    std::memcpy(config.FontData, bytes.data(), bytes.size());
    config.FontDataSize = static_cast<int>(bytes.size());
    config.SizePixels = size;
    config.MergeMode = merge;
    return config;
}

TEST(ParallelFontBuilder, BuildsOtherAtlasesAsTheToolkitDoes) {
    const std::vector<unsigned char> sans = file_bytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const std::vector<unsigned char> mono = file_bytes("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    ASSERT_FALSE(sans.empty() || mono.empty()) << "DejaVu fonts missing";
    // Ranges are inclusive pairs ended by 0. The atlas keeps the pointer and not a copy, so the
    // arrays must outlive Build().
    static const ImWchar latin[] = {0x20, 0x17F, 0};
    static const ImWchar basic[] = {0x20, 0xFF, 0};
    // Out of order, and all of it new to the face before.
    static const ImWchar arrows_then_latin[] = {0x2190, 0x21FF, 0x100, 0x17F, 0};
    // A to Z lies within 0x20 to 0xFF, which the base face already covers, so a face merged with
    // this range contributes no glyph.
    static const ImWchar none_new[] = {0x41, 0x5A, 0};
    struct Case {
        const char* name;
        // A function rather than a ready configuration, since the same steps are run once on each
        // of the two atlases, with separate font data.
        std::function<void(ImFontAtlas&)> add;
    };
    const Case cases[] = {
        {"the toolkit's own font, when no face is installed", [](ImFontAtlas& atlas) { atlas.AddFontDefault(); }},
        {"oversampled three times across, twice down",
         [&](ImFontAtlas& atlas) {
             ImFontConfig config = face(sans, 15.0f, false);
             config.OversampleH = 3;
             config.OversampleV = 2;
             config.GlyphRanges = latin;
             atlas.AddFont(&config);
         }},
        {"a brightened face, shifted and spaced",
         [&](ImFontAtlas& atlas) {
             // No ranges are set on this face, which makes it take the toolkit's default ones.
             ImFontConfig config = face(mono, 13.0f, false);
             config.RasterizerMultiply = 1.6f;
             config.GlyphOffset = ImVec2(0.5f, -1.0f);
             config.GlyphExtraSpacing = ImVec2(1.0f, 0.0f);
             config.PixelSnapH = true;
             atlas.AddFont(&config);
         }},
        {"merged faces, one that adds nothing, a glyph of the caller's",
         [&](ImFontAtlas& atlas) {
             ImFontConfig base = face(mono, 12.0f, false);
             base.GlyphRanges = basic;
             // A merged face joins the font added last, so the base must come before the two
             // merges, and the separate 20-pixel face after them.
             ImFont* font = atlas.AddFont(&base);
             ImFontConfig more = face(sans, 12.0f, true);
             more.GlyphRanges = arrows_then_latin;
             atlas.AddFont(&more);
             ImFontConfig nothing = face(sans, 12.0f, true);
             nothing.GlyphRanges = none_new;
             atlas.AddFont(&nothing);
             // The builder reserves 14 by 14 texels for this glyph but draws nothing in them. Its
             // place is checked through the custom rectangles, its advance of 15 and its offset
             // through the font's glyphs.
             atlas.AddCustomRectFontGlyph(font, 0xE000, 14, 14, 15.0f, ImVec2(0, 1));
             ImFontConfig second = face(sans, 20.0f, false);
             atlas.AddFont(&second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImFontAtlas ours;
        ImFontAtlas toolkit;
        // Both builders are set before Build(), which would otherwise fall back on the toolkit's
        // default and leave nothing to compare.
        ours.FontBuilderIO = vq::parallel_font_builder();
        toolkit.FontBuilderIO = toolkit_builder();
        c.add(ours);
        c.add(toolkit);
        ASSERT_TRUE(ours.Build());
        ASSERT_TRUE(toolkit.Build());
        expect_same_atlas(ours, toolkit);
    }
}

}  // namespace font_atlas_build_test
