#include "app/ui/interface_fonts.h"

#include <imgui.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/ui/font_atlas_build.h"
#include "app/ui/ui_memory.h"
#include "format/unicode.h"

namespace vq {

namespace interface_fonts_detail {

// Pictographs the windows show, at stand-ins from U+E000 on.
constexpr std::array<PictographStandIn, 16> stand_ins{{
    {U'\U0001F33F', 0xE000},  // herb
    {U'\U0001F3A8', 0xE001},  // palette
    {U'\U0001F3E0', 0xE002},  // house
    {U'\U0001F4BE', 0xE003},  // floppy disk
    {U'\U0001F4C2', 0xE004},  // open folder
    {U'\U0001F4C4', 0xE005},  // page
    {U'\U0001F4CB', 0xE006},  // clipboard
    {U'\U0001F4CC', 0xE007},  // pushpin
    {U'\U0001F4CF', 0xE008},  // straight ruler
    {U'\U0001F4D0', 0xE009},  // triangular ruler
    {U'\U0001F4E6', 0xE00F},  // package
    {U'\U0001F4F7', 0xE00A},  // camera
    {U'\U0001F5C4', 0xE00B},  // file cabinet
    {U'\U0001F5CB', 0xE00C},  // empty document
    {U'\U0001F5D1', 0xE00D},  // wastebasket
    {U'\U0001F6E0', 0xE00E},  // hammer and wrench
}};

constexpr std::array<float, 4> proportional_sizes{10.5f, 12.5f, 13.5f, 15.0f};
constexpr std::array<float, 2> titres_sizes{13.5f, 17.0f};
constexpr std::array<float, 1> monospace_sizes{13.5f};
// Italic serves the rows and names the interface sets apart at the body size.
constexpr std::array<float, 1> italic_sizes{12.5f};

// Latin with the accents of the six languages, the Greek and Cyrillic
// letters (a customer's or a cabinet's name may be written in them, and an
// extension's icon may be one), punctuation, super- and subscripts,
// currency, letter-like symbols, arrows, mathematics, and the signs, shapes
// and dingbats the interface shows.
constexpr ImWchar text_ranges[] = {
    0x0020, 0x024F, 0x0370, 0x04FF, 0x2000, 0x20CF, 0x2100, 0x214F, 0x2190, 0x22FF, 0x2308, 0x230B, 0x23CE, 0x23CE,
    0x23F9, 0x23F9, 0x25A0, 0x25FF, 0x2605, 0x2605, 0x2611, 0x2611, 0x2630, 0x2630, 0x2692, 0x2692, 0x2699, 0x2699,
    0x26A0, 0x26A0, 0x26F6, 0x26F6, 0x2702, 0x2702, 0x270F, 0x270F, 0x2714, 0x2716, 0x271A, 0x271A, 0x2728, 0x2728,
    0x2744, 0x2744, 0x27E8, 0x27E9, 0x27F2, 0x27F3, 0x2B0C, 0x2B0D, 0x2C7C, 0x2C7C, 0};

// A font file's bytes, read whole; empty when the file does not read. Read
// rather than mapped: with the files mapped, every frame drawn afterwards
// took some 3 ms more of this thread's processor time under llvmpipe (the
// welcome frame 11-13 ms instead of 5.5-7).
class FontBytes {
public:
    FontBytes() = default;
    explicit FontBytes(const std::filesystem::path& path) {
        std::error_code unread;
        if (!std::filesystem::is_regular_file(path, unread)) return;
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return;
        const std::streamoff size = in.tellg();
        if (size <= 0) return;
        bytes_.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes_.data()), size)) bytes_.clear();
    }
    const unsigned char* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }

private:
    std::vector<unsigned char> bytes_;
};

// The first file that reads and holds a font, with its bytes.
FontBytes first_font(const std::vector<std::filesystem::path>& paths) {
    for (const auto& path : paths) {
        FontBytes bytes(path);
        // A file too short for a font's header, or whose header is not a
        // font's (the offset is then negative), is not read further.
        if (bytes.size() < 12) continue;
        const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        stbtt_fontinfo info;
        if (offset >= 0 && stbtt_InitFont(&info, bytes.data(), offset) != 0) return bytes;
    }
    return {};
}

// A face at one size, reading `bytes` in place. The atlas copies the bytes
// of a face it does not own, once per size: with a symbol face of 3 MB
// merged into seven sizes, those copies cost more than baking the glyphs.
// So the atlas is told it owns them, and `disown_faces` takes them back
// once it is built, before it could free them.
ImFontConfig face_config(const FontBytes& bytes, float size, bool merge) {
    ImFontConfig config;
    config.FontData = const_cast<unsigned char*>(bytes.data());
    config.FontDataSize = static_cast<int>(bytes.size());
    config.FontDataOwnedByAtlas = true;
    config.SizePixels = size;
    config.MergeMode = merge;
    config.OversampleH = 1;
    config.OversampleV = 1;
    return config;
}

void disown_faces(ImFontAtlas& atlas, int count) {
    for (ImFontConfig& config : std::span(atlas.ConfigData.Data, static_cast<std::size_t>(count))) {
        config.FontData = nullptr;
        config.FontDataSize = 0;
        config.FontDataOwnedByAtlas = false;
    }
}

// The characters of the text ranges that none of the `earlier` faces has,
// as ranges: a later face is searched for these alone, which keeps a large
// symbol face from being scanned for every character.
std::vector<ImWchar> missing_ranges(const std::vector<const FontBytes*>& earlier) {
    std::vector<stbtt_fontinfo> faces;
    for (const auto* bytes : earlier) {
        stbtt_fontinfo info;
        if (stbtt_InitFont(&info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0)) != 0) {
            faces.push_back(info);
        }
    }
    std::vector<ImWchar> ranges;
    for (const ImWchar* range = text_ranges; range[0] != 0; range += 2) {
        for (unsigned c = range[0]; c <= range[1]; ++c) {
            const bool found = std::any_of(faces.begin(), faces.end(),
                                           [c](const stbtt_fontinfo& face) { return stbtt_FindGlyphIndex(&face, static_cast<int>(c)) != 0; });
            if (found) continue;
            if (!ranges.empty() && ranges.back() == c - 1) {
                ranges.back() = static_cast<ImWchar>(c);
            } else {
                ranges.push_back(static_cast<ImWchar>(c));
                ranges.push_back(static_cast<ImWchar>(c));
            }
        }
    }
    ranges.push_back(0);
    return ranges;
}

struct PendingGlyph {
    int rect = 0;
    ImFont* font = nullptr;
    char32_t pictograph = 0;
    char16_t stand_in = 0;
    float size = 0;
};

// Rasterises the pictographs into their reserved rectangles of the built atlas.
void draw_pictographs(ImFontAtlas& atlas, const FontBytes& symbola,
                      const std::vector<PendingGlyph>& pending) {
    stbtt_fontinfo info;
    if (symbola.empty() || stbtt_InitFont(&info, symbola.data(), stbtt_GetFontOffsetForIndex(symbola.data(), 0)) == 0) {
        return;
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    for (const PendingGlyph& glyph : pending) {
        const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(glyph.rect);
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(glyph.pictograph));
        if (rect == nullptr || index == 0) continue;
        const float scale = stbtt_ScaleForPixelHeight(&info, glyph.size);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        const int w = std::min(x1 - x0, static_cast<int>(rect->Width));
        const int h = std::min(y1 - y0, static_cast<int>(rect->Height));
        if (w <= 0 || h <= 0) continue;
        stbtt_MakeGlyphBitmap(&info, pixels + rect->Y * width + rect->X, w, h, width, scale, scale, index);
        // The symbol face draws its pictographs in hairlines, which at these
        // sizes cover a pixel only in part: a narrow one such as the file
        // cabinet then shows as a faint empty box. Twice the coverage,
        // saturating, gives the strokes the strength of the text's.
        for (int y = 0; y < h; ++y) {
            for (unsigned char& alpha :
                 std::span(pixels + (rect->Y + y) * width + rect->X, static_cast<std::size_t>(w))) {
                alpha = static_cast<unsigned char>(std::min(2 * alpha, 255));
            }
        }
        // Set on the baseline of the font it stands in, as a glyph of that font.
        auto* placed = const_cast<ImFontGlyph*>(glyph.font->FindGlyphNoFallback(static_cast<ImWchar>(glyph.stand_in)));
        if (placed == nullptr) continue;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        placed->X0 = static_cast<float>(x0);
        placed->Y0 = std::round(glyph.font->Ascent) + static_cast<float>(y0);
        placed->X1 = placed->X0 + static_cast<float>(w);
        placed->Y1 = placed->Y0 + static_cast<float>(h);
        placed->U0 = static_cast<float>(rect->X) / static_cast<float>(width);
        placed->V0 = static_cast<float>(rect->Y) / static_cast<float>(height);
        placed->U1 = static_cast<float>(rect->X + w) / static_cast<float>(width);
        placed->V1 = static_cast<float>(rect->Y + h) / static_cast<float>(height);
        placed->AdvanceX = std::round(static_cast<float>(advance) * scale);
        placed->Visible = 1;
        // Text is measured through the font's table of advances, filled when
        // the atlas was built with the reserved box's width: it must give the
        // pictograph's own, or the pictograph stands at the left of a wider
        // space (off the centre of an icon).
        ImVector<float>& advances = glyph.font->IndexAdvanceX;
        if (glyph.stand_in < advances.Size) advances[glyph.stand_in] = placed->AdvanceX;
    }
}

}  // namespace interface_fonts_detail

FontFiles system_font_files() {
    const std::filesystem::path inter = "/usr/share/fonts/opentype/inter";
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
    return {{inter / "Inter-Regular.otf", dejavu / "DejaVuSans.ttf"},
            {inter / "Inter-SemiBold.otf", dejavu / "DejaVuSans-Bold.ttf"},
            {dejavu / "DejaVuSansMono.ttf", "/usr/share/fonts/truetype/hack/Hack-Regular.ttf"},
            {inter / "Inter-Italic.otf", dejavu / "DejaVuSans-Oblique.ttf"},
            {dejavu / "DejaVuSans.ttf", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"}};
}

std::span<const float> baked_sizes(FontFamily family) {
    using namespace interface_fonts_detail;
    switch (family) {
        case FontFamily::Titres: return titres_sizes;
        case FontFamily::Monospace: return monospace_sizes;
        case FontFamily::Italic: return italic_sizes;
        case FontFamily::Proportional: break;
    }
    return proportional_sizes;
}

InterfaceFonts build_interface_fonts(ImFontAtlas& atlas, const FontFiles& files) {
    using namespace interface_fonts_detail;
    const FontBytes proportional = first_font(files.proportional);
    const FontBytes titres = first_font(files.titres);
    const FontBytes monospace = first_font(files.monospace);
    const FontBytes italic = first_font(files.italic);
    std::vector<FontBytes> symbols;
    bool last_symbol_read = false;  // the pictographs come from the last symbol face
    for (const auto& path : files.symbols) {
        FontBytes bytes = first_font({path});
        last_symbol_read = !bytes.empty();
        if (!bytes.empty()) symbols.push_back(std::move(bytes));
    }
    static const FontBytes no_face;
    const FontBytes& symbola = last_symbol_read ? symbols.back() : no_face;

    InterfaceFonts fonts;
    std::vector<PendingGlyph> pending;
    const auto bake = [&](FontFamily family, const FontBytes& face) {
        if (face.empty()) return;
        // Per symbol face, the characters the faces before it lack.
        std::vector<const ImWchar*> symbol_ranges;
        std::vector<const FontBytes*> earlier{&face};
        for (const auto& symbol_face : symbols) {
            fonts.ranges.push_back(missing_ranges(earlier));
            symbol_ranges.push_back(fonts.ranges.back().data());
            earlier.push_back(&symbol_face);
        }
        for (const float size : baked_sizes(family)) {
            ImFontConfig config = face_config(face, size, false);
            config.GlyphRanges = text_ranges;
            ImFont* font = atlas.AddFont(&config);
            for (std::size_t i = 0; i < symbols.size(); ++i) {
                if (symbol_ranges[i][0] == 0) continue;
                ImFontConfig merge = face_config(symbols[i], size, true);
                merge.GlyphRanges = symbol_ranges[i];
                atlas.AddFont(&merge);
            }
            if (!symbola.empty()) {
                // Room for the glyph; its place on the line is set once the atlas is built.
                const int box = static_cast<int>(std::ceil(size * 1.4f));
                for (const PictographStandIn& stand_in : stand_ins) {
                    const int rect = atlas.AddCustomRectFontGlyph(font, static_cast<ImWchar>(stand_in.stand_in), box,
                                                                  box, static_cast<float>(box));
                    pending.push_back({rect, font, stand_in.pictograph, stand_in.stand_in, size});
                }
            }
            fonts.baked.push_back({family, size, font});
        }
    };
    bake(FontFamily::Proportional, proportional);
    bake(FontFamily::Titres, titres);
    bake(FontFamily::Monospace, monospace);
    bake(FontFamily::Italic, italic);
    fonts.has_titres = !titres.empty();
    const int faces = atlas.ConfigData.Size;
    if (fonts.baked.empty()) atlas.AddFontDefault();
    if (atlas.FontBuilderIO == nullptr) atlas.FontBuilderIO = parallel_font_builder();
    atlas.Build();
    disown_faces(atlas, faces);
    draw_pictographs(atlas, symbola, pending);
    for (const BakedFont& baked : fonts.baked) {
        if (baked.family == FontFamily::Proportional && baked.size == 12.5f) fonts.body = baked.font;
    }
    return fonts;
}

void use_interface_fonts(const InterfaceFonts& fonts) {
    ui_memory().fonts = &fonts;
    if (fonts.body != nullptr) ImGui::GetIO().FontDefault = fonts.body;
}

ImFont* ui_font(FontFamily family, float size) {
    const InterfaceFonts* fonts = ui_memory().fonts;
    if (fonts == nullptr || fonts->baked.empty()) return ImGui::GetFont();
    const auto closest = [&](FontFamily wanted) -> ImFont* {
        ImFont* best = nullptr;
        float distance = 0;
        for (const BakedFont& baked : fonts->baked) {
            if (baked.family != wanted) continue;
            const float d = std::fabs(baked.size - size);
            if (best == nullptr || d < distance) {
                best = baked.font;
                distance = d;
            }
        }
        return best;
    };
    if (ImFont* font = closest(family)) return font;
    if (ImFont* font = closest(FontFamily::Proportional)) return font;
    return ImGui::GetFont();
}

ImFont* italic_font() { return ui_font(FontFamily::Italic, ImGui::GetFontSize()); }

FontFamily title_font_family() {
    const InterfaceFonts* fonts = ui_memory().fonts;
    return fonts != nullptr && fonts->has_titres ? FontFamily::Titres : FontFamily::Proportional;
}

std::span<const PictographStandIn> pictograph_stand_ins() { return interface_fonts_detail::stand_ins; }

namespace interface_fonts_detail {

// The drawing stand-in of a pictograph, none for any other character.
std::optional<char16_t> drawn_stand_in(char32_t c) {
    for (const PictographStandIn& stand_in : stand_ins) {
        if (stand_in.pictograph == c) return stand_in.stand_in;
    }
    return std::nullopt;
}

bool is_drawn_stand_in(char32_t c) {
    return std::any_of(stand_ins.begin(), stand_ins.end(),
                       [c](const PictographStandIn& stand_in) { return stand_in.stand_in == c; });
}

constexpr char32_t private_use_first = 0xE000;
constexpr char32_t private_use_last = 0xF8FF;

// The text with every character replaced by `map` of it; a malformed byte is kept.
template <class Map>
std::string mapped_text(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const CodePoint cp = decode_utf8(text);
        const char32_t mapped = cp.size == 1 && cp.value >= 0x80 ? cp.value : map(cp.value);
        if (mapped == cp.value) {
            out.append(text.substr(0, cp.size));
        } else {
            append_utf8(out, mapped);
        }
        text.remove_prefix(cp.size);
    }
    return out;
}

// The stand-ins given to the text fields' characters, on the interface
// thread. The pictographs' drawing stand-ins are theirs from the start;
// others are given from the top of the Private Use Area down.
class FieldStandIns {
public:
    FieldStandIns() {
        for (const PictographStandIn& stand_in : stand_ins) take(stand_in.pictograph, stand_in.stand_in);
    }
    char32_t to_field(char32_t c) {
        if (c <= 0xFFFF && !is_private_use(c) && c != stand_in_typed) return c;
        if (const auto given = to_field_.find(c); given != to_field_.end()) return given->second;
        if (is_private_use(c) && !is_drawn_stand_in(c) && !from_field_.contains(c)) return take(c, c);
        while (next_ >= private_use_first && from_field_.contains(next_)) --next_;
        if (next_ < private_use_first) return 0xFFFD;
        return take(c, next_);
    }
    char32_t from_field(char32_t c) const {
        const auto given = from_field_.find(c);
        return given != from_field_.end() ? given->second : c;
    }

private:
    char32_t take(char32_t c, char32_t stand_in) {
        to_field_[c] = stand_in;
        from_field_[stand_in] = c;
        return stand_in;
    }
    std::unordered_map<char32_t, char32_t> to_field_;
    std::unordered_map<char32_t, char32_t> from_field_;
    char32_t next_ = private_use_last;
};

FieldStandIns& field_stand_ins() {
    static FieldStandIns given;
    return given;
}

}  // namespace interface_fonts_detail

std::string interface_text(std::string_view text) {
    using namespace interface_fonts_detail;
    // No label shows more than a few hundred characters; a name of
    // megabytes (a damaged or hostile file, an assistant's call) would have
    // every frame lay out and clip all of it, seconds a frame.
    const bool cut = text.size() > drawn_text_limit;
    if (cut) {
        std::size_t end = drawn_text_limit;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end);
    }
    std::string shown = mapped_text(text, [](char32_t c) -> char32_t {
        if (c <= 0xFFFF) return c;
        return drawn_stand_in(c).value_or(0xFFFD);
    });
    if (cut) shown += "…";
    return shown;
}

std::string field_text(std::string_view text) {
    using namespace interface_fonts_detail;
    return mapped_text(text, [](char32_t c) { return field_stand_ins().to_field(c); });
}

std::string text_from_field(std::string_view field) {
    using namespace interface_fonts_detail;
    return mapped_text(field, [](char32_t c) { return field_stand_ins().from_field(c); });
}

char32_t field_character(char32_t c) { return interface_fonts_detail::field_stand_ins().to_field(c); }

bool is_private_use(char32_t c) {
    return c >= interface_fonts_detail::private_use_first && c <= interface_fonts_detail::private_use_last;
}

}  // namespace vq
