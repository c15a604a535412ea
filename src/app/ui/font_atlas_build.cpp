#include "app/ui/font_atlas_build.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "parallel.h"

namespace vq {

namespace font_atlas_build_detail {

// One face at one size (an entry of the atlas' configurations) while the
// atlas is built.
struct Source {
    stbtt_fontinfo info{};
    int destination = -1;                 // index of the font it adds glyphs to
    const ImWchar* ranges = nullptr;
    int highest = 0;                      // its highest code point asked for
    std::vector<int> codepoints;          // those it gives, ascending
    std::vector<int> glyphs;              // their glyphs in the face
    stbrp_rect* rects = nullptr;          // one per code point
    stbtt_packedchar* packed = nullptr;   // one per code point
};

// One font of the atlas: its sources, the first ones' glyphs kept over the
// later ones' (a merged face only fills in what the faces before it lack).
struct Destination {
    std::vector<int> sources;
    int highest = 0;
};

// A run of one source's glyphs, measured or drawn on one thread: each glyph
// is measured from the face alone and drawn into its own packed rectangle.
struct Chunk {
    int source = 0;
    int first = 0;
    int count = 0;
};

constexpr int glyphs_per_chunk = 64;
constexpr std::size_t chunks_per_helper = 4;

float glyph_scale(const stbtt_fontinfo& info, const ImFontConfig& config) {
    return config.SizePixels > 0 ? stbtt_ScaleForPixelHeight(&info, config.SizePixels)
                                 : stbtt_ScaleForMappingEmToPixels(&info, -config.SizePixels);
}

// The code points of each source that its face has and that no source
// before it in the same font gave.
void find_glyphs(Destination& destination, std::vector<Source>& sources) {
    std::vector<bool> taken(static_cast<std::size_t>(destination.highest) + 1);
    for (const int s : destination.sources) {
        Source& source = sources[static_cast<std::size_t>(s)];
        std::vector<std::pair<int, int>> found;  // code point, glyph
        for (const ImWchar* range = source.ranges; range[0] != 0 && range[1] != 0; range += 2) {
            for (unsigned codepoint = range[0]; codepoint <= range[1]; ++codepoint) {
                if (taken[codepoint]) continue;
                const int glyph = stbtt_FindGlyphIndex(&source.info, static_cast<int>(codepoint));
                if (glyph == 0) continue;
                taken[codepoint] = true;
                found.emplace_back(static_cast<int>(codepoint), glyph);
            }
        }
        std::sort(found.begin(), found.end());
        for (const auto& [codepoint, glyph] : found) {
            source.codepoints.push_back(codepoint);
            source.glyphs.push_back(glyph);
        }
    }
}

// The size of each glyph's rectangle in the atlas, padding included.
void measure_glyphs(const Chunk& chunk, Source& source, const ImFontConfig& config, int padding) {
    const stbtt_fontinfo info = source.info;
    const float scale = glyph_scale(info, config);
    for (int g = chunk.first; g < chunk.first + chunk.count; ++g) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const int glyph = source.glyphs[static_cast<std::size_t>(g)];
        stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale * static_cast<float>(config.OversampleH),
                                        scale * static_cast<float>(config.OversampleV), 0, 0, &x0, &y0, &x1, &y1);
        source.rects[g].w = static_cast<stbrp_coord>(x1 - x0 + padding + config.OversampleH - 1);
        source.rects[g].h = static_cast<stbrp_coord>(y1 - y0 + padding + config.OversampleV - 1);
    }
}

// Draws the chunk's glyphs into their packed rectangles. The packing context
// is copied: drawing sets its oversampling while it works.
void draw_glyphs(const Chunk& chunk, Source& source, const ImFontConfig& config, const stbtt_pack_context& packing,
                 ImFontAtlas& atlas) {
    stbtt_pack_context context = packing;
    stbtt_fontinfo info = source.info;
    stbtt_pack_range range{};
    range.font_size = config.SizePixels;
    range.first_unicode_codepoint_in_range = 0;
    range.array_of_unicode_codepoints = source.codepoints.data() + chunk.first;
    range.num_chars = chunk.count;
    range.chardata_for_range = source.packed + chunk.first;
    range.h_oversample = static_cast<unsigned char>(config.OversampleH);
    range.v_oversample = static_cast<unsigned char>(config.OversampleV);
    stbrp_rect* const rects = source.rects + chunk.first;
    stbtt_PackFontRangesRenderIntoRects(&context, &info, &range, 1, rects);
    if (config.RasterizerMultiply != 1.0f) {
        unsigned char table[256];
        ImFontAtlasBuildMultiplyCalcLookupTable(table, config.RasterizerMultiply);
        for (const stbrp_rect& r : std::span(rects, static_cast<std::size_t>(chunk.count))) {
            if (r.was_packed) {
                ImFontAtlasBuildMultiplyRectAlpha8(table, atlas.TexPixelsAlpha8, r.x, r.y, r.w, r.h, atlas.TexWidth);
            }
        }
    }
}

// The steps, order and arithmetic of the toolkit's stb_truetype builder, so
// that the atlas is the one it builds: only the finding, measuring and
// drawing of glyphs, which depend on nothing drawn before them, are shared
// out. The packing stays in order on this thread.
bool build_atlas(ImFontAtlas* atlas) {
    if (atlas->ConfigData.Size <= 0) return false;
    ImFontAtlasBuildInit(atlas);
    atlas->TexID = ImTextureID{};
    atlas->TexWidth = atlas->TexHeight = 0;
    atlas->TexUvScale = ImVec2(0.0f, 0.0f);
    atlas->TexUvWhitePixel = ImVec2(0.0f, 0.0f);
    atlas->ClearTexData();

    std::vector<Source> sources(static_cast<std::size_t>(atlas->ConfigData.Size));
    std::vector<Destination> destinations(static_cast<std::size_t>(atlas->Fonts.Size));
    for (int s = 0; s < atlas->ConfigData.Size; ++s) {
        Source& source = sources[static_cast<std::size_t>(s)];
        const ImFontConfig& config = atlas->ConfigData[s];
        for (int d = 0; d < atlas->Fonts.Size && source.destination == -1; ++d) {
            if (config.DstFont == atlas->Fonts[d]) source.destination = d;
        }
        if (source.destination == -1) return false;
        const auto* const data = static_cast<const unsigned char*>(config.FontData);
        const int offset = stbtt_GetFontOffsetForIndex(data, config.FontNo);
        if (offset < 0 || stbtt_InitFont(&source.info, data, offset) == 0) return false;
        source.ranges = config.GlyphRanges != nullptr ? config.GlyphRanges : atlas->GetGlyphRangesDefault();
        for (const ImWchar* range = source.ranges; range[0] != 0 && range[1] != 0; range += 2) {
            source.highest = std::max(source.highest, static_cast<int>(range[1]));
        }
        Destination& destination = destinations[static_cast<std::size_t>(source.destination)];
        destination.sources.push_back(s);
        destination.highest = std::max(destination.highest, source.highest);
    }
    for_each_index_in_parallel(destinations.size(), 1,
                               [&](std::size_t d) { find_glyphs(destinations[d], sources); });

    std::size_t total = 0;
    for (const Source& source : sources) total += source.codepoints.size();
    std::vector<stbrp_rect> rects(total);
    std::vector<stbtt_packedchar> packed(total);
    std::vector<Chunk> chunks;
    std::size_t at = 0;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        Source& source = sources[s];
        const int count = static_cast<int>(source.codepoints.size());
        if (count == 0) continue;
        source.rects = rects.data() + at;
        source.packed = packed.data() + at;
        at += source.codepoints.size();
        for (int first = 0; first < count; first += glyphs_per_chunk) {
            chunks.push_back({static_cast<int>(s), first, std::min(glyphs_per_chunk, count - first)});
        }
    }
    const auto config_of = [&](const Chunk& chunk) -> const ImFontConfig& { return atlas->ConfigData[chunk.source]; };
    const auto source_of = [&](const Chunk& chunk) -> Source& { return sources[static_cast<std::size_t>(chunk.source)]; };
    for_each_index_in_parallel(chunks.size(), chunks_per_helper, [&](std::size_t c) {
        measure_glyphs(chunks[c], source_of(chunks[c]), config_of(chunks[c]), atlas->TexGlyphPadding);
    });
    int total_surface = 0;
    for (const stbrp_rect& rect : rects) total_surface += rect.w * rect.h;

    // A width for the packing by the area to cover, as the toolkit chooses it.
    const int surface_sqrt = static_cast<int>(ImSqrt(static_cast<float>(total_surface))) + 1;
    atlas->TexHeight = 0;
    if (atlas->TexDesiredWidth > 0) {
        atlas->TexWidth = atlas->TexDesiredWidth;
    } else {
        atlas->TexWidth = (surface_sqrt >= 4096 * 0.7f)   ? 4096
                          : (surface_sqrt >= 2048 * 0.7f) ? 2048
                          : (surface_sqrt >= 1024 * 0.7f) ? 1024
                                                          : 512;
    }

    // The toolkit's own rectangles first, in the top left corner, then each
    // source's glyphs in the atlas' order.
    constexpr int tex_height_max = 1024 * 32;
    stbtt_pack_context packing{};
    stbtt_PackBegin(&packing, nullptr, atlas->TexWidth, tex_height_max, 0, atlas->TexGlyphPadding, nullptr);
    ImFontAtlasBuildPackCustomRects(atlas, packing.pack_info);
    for (const Source& source : sources) {
        const int count = static_cast<int>(source.codepoints.size());
        if (count == 0) continue;
        stbrp_pack_rects(static_cast<stbrp_context*>(packing.pack_info), source.rects, count);
        for (const stbrp_rect& rect : std::span(source.rects, source.codepoints.size())) {
            if (rect.was_packed) atlas->TexHeight = std::max(atlas->TexHeight, rect.y + rect.h);
        }
    }
    atlas->TexHeight = (atlas->Flags & ImFontAtlasFlags_NoPowerOfTwoHeight) != 0 ? atlas->TexHeight + 1
                                                                               : ImUpperPowerOfTwo(atlas->TexHeight);
    atlas->TexUvScale = ImVec2(1.0f / static_cast<float>(atlas->TexWidth), 1.0f / static_cast<float>(atlas->TexHeight));
    const std::size_t texels = static_cast<std::size_t>(atlas->TexWidth) * static_cast<std::size_t>(atlas->TexHeight);
    atlas->TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(texels));
    std::memset(atlas->TexPixelsAlpha8, 0, texels);
    packing.pixels = atlas->TexPixelsAlpha8;
    packing.height = atlas->TexHeight;
    for_each_index_in_parallel(chunks.size(), chunks_per_helper, [&](std::size_t c) {
        draw_glyphs(chunks[c], source_of(chunks[c]), config_of(chunks[c]), packing, *atlas);
    });
    stbtt_PackEnd(&packing);

    // The glyphs of each font, in the order of its sources.
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const Source& source = sources[s];
        if (source.codepoints.empty()) continue;
        ImFontConfig& config = atlas->ConfigData[static_cast<int>(s)];
        ImFont* const font = config.DstFont;
        const float font_scale = stbtt_ScaleForPixelHeight(&source.info, config.SizePixels);
        int unscaled_ascent = 0, unscaled_descent = 0, unscaled_line_gap = 0;
        stbtt_GetFontVMetrics(&source.info, &unscaled_ascent, &unscaled_descent, &unscaled_line_gap);
        const float ascent = ImFloor(static_cast<float>(unscaled_ascent) * font_scale +
                                     static_cast<float>((unscaled_ascent > 0.0f) ? +1 : -1));
        const float descent = ImFloor(static_cast<float>(unscaled_descent) * font_scale +
                                      static_cast<float>((unscaled_descent > 0.0f) ? +1 : -1));
        ImFontAtlasBuildSetupFont(atlas, font, &config, ascent, descent);
        const float offset_x = config.GlyphOffset.x;
        const float offset_y = config.GlyphOffset.y + IM_ROUND(font->Ascent);
        for (std::size_t g = 0; g < source.codepoints.size(); ++g) {
            stbtt_aligned_quad q{};
            float unused_x = 0.0f, unused_y = 0.0f;
            stbtt_GetPackedQuad(source.packed, atlas->TexWidth, atlas->TexHeight, static_cast<int>(g), &unused_x,
                                &unused_y, &q, 0);
            font->AddGlyph(&config, static_cast<ImWchar>(source.codepoints[g]), q.x0 + offset_x, q.y0 + offset_y,
                           q.x1 + offset_x, q.y1 + offset_y, q.s0, q.t0, q.s1, q.t1, source.packed[g].xadvance);
        }
    }
    ImFontAtlasBuildFinish(atlas);
    return true;
}

}  // namespace font_atlas_build_detail

const ImFontBuilderIO* parallel_font_builder() {
    static const ImFontBuilderIO builder{&font_atlas_build_detail::build_atlas};
    return &builder;
}

}  // namespace vq
