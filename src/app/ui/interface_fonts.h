#pragma once
// The interface's fonts. The toolkit draws from one atlas of glyphs baked at
// fixed sizes, so every size the windows use is baked once at start: the
// proportional face (Inter, else DejaVu Sans), the heading family "titres"
// (Inter semi-bold), a monospace face and the proportional face's italic at
// the body size, each with the symbols of DejaVu
// Sans and Symbola merged in. The toolkit's characters are 16-bit: the few
// pictographs above U+FFFF that the interface shows are drawn from Symbola
// at Private Use Area stand-ins, and `interface_text` rewrites a text to use
// them where it enters the toolkit.

#include <cstddef>
#include <filesystem>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace vq {

enum class FontFamily : unsigned char { Proportional, Monospace, Titres, Italic };

struct BakedFont {
    FontFamily family = FontFamily::Proportional;
    float size = 0;
    ImFont* font = nullptr;
};

struct InterfaceFonts {
    std::vector<BakedFont> baked;
    bool has_titres = false;  // the heading face was found
    ImFont* body = nullptr;   // the default font
    std::list<std::vector<unsigned short>> ranges;  // glyph ranges the atlas refers to
};

// The font files tried for each role, first readable wins.
struct FontFiles {
    std::vector<std::filesystem::path> proportional;
    std::vector<std::filesystem::path> titres;
    std::vector<std::filesystem::path> monospace;
    std::vector<std::filesystem::path> italic;
    std::vector<std::filesystem::path> symbols;  // merged into every face, in this order
};
FontFiles system_font_files();

// The sizes baked per family, in points.
std::span<const float> baked_sizes(FontFamily family);

// Bakes the fonts into `atlas` (which must be empty) and builds it, the
// stand-in pictographs included, with `parallel_font_builder` unless the
// atlas has a builder already. A family whose files are all missing is
// left out (the toolkit's own font serves when nothing is found).
InterfaceFonts build_interface_fonts(ImFontAtlas& atlas, const FontFiles& files);

// Makes `fonts` the current context's fonts (`ui_font` reads them).
void use_interface_fonts(const InterfaceFonts& fonts);

// The baked font of the family closest to `size` (the toolkit scales it to
// the exact size when drawn); the proportional family stands in for a
// missing one, the toolkit's default font when none is installed.
ImFont* ui_font(FontFamily family, float size);

// The italic face at the current font's size, for the rows and names the
// interface sets apart (the proportional face when no italic is installed).
ImFont* italic_font();

// "titres" when the installed fonts have it, else the proportional family.
FontFamily title_font_family();

// The pictographs above U+FFFF that have a stand-in, and their stand-ins.
struct PictographStandIn {
    char32_t pictograph;
    char16_t stand_in;
};
std::span<const PictographStandIn> pictograph_stand_ins();

// The text with every pictograph above U+FFFF replaced by its stand-in
// (one without a stand-in becomes U+FFFD), ready for the toolkit. A text
// longer than `drawn_text_limit` bytes is cut there, at a character's start,
// and "…" follows.
inline constexpr std::size_t drawn_text_limit = 16 * 1024;
std::string interface_text(std::string_view text);

// Text fields keep what they are given: the toolkit holds a field's text in
// its 16-bit characters and writes all of it back on any edit, so a
// character above U+FFFF would come back as U+FFFD. `field_text` gives the
// field every such character at a stand-in of the Private Use Area (a
// pictograph at the one it is drawn from), `text_from_field` turns the
// field's text back. A stand-in once given stays that character's for as
// long as the program runs, so that typed, pasted and stored texts agree;
// a Private Use character of the text itself keeps its own value unless
// that value stands in for another character, when it gets a stand-in too.
// Only when the Private Use Area is spent does a character become U+FFFD.
std::string field_text(std::string_view text);
std::string text_from_field(std::string_view field);
// One typed character as the field holds it.
char32_t field_character(char32_t c);
// What the text fields' typing puts in the toolkit's queue for a character
// typed at its stand-in: a noncharacter, which no text exchanges. A text
// that does hold it gives it a stand-in, so a field never meets it as such.
constexpr char32_t stand_in_typed = 0xFDD0;
// Whether the character is of the Basic Multilingual Plane's Private Use
// Area, where the stand-ins are.
bool is_private_use(char32_t c);

}  // namespace vq
