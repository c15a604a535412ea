// The interface's fonts as baked: every character that the interface's texts
// use has a glyph drawn from a face that has it, and the pictographs are
// measured as they are drawn, in strokes that show.

#include "app/ui/interface_fonts.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "format/unicode.h"

namespace interface_fonts_test {

namespace fs = std::filesystem;

bool word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The word (letters, digits, "_") that ends just before `end`.
std::string_view word_before(std::string_view text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && word_character(text[start - 1])) --start;
    return text.substr(start, end - start);
}

// The contents of the string and character literals of a C++ source, raw
// strings included, comments and digit separators left out.
std::string literal_text(std::string_view source) {
    std::string literals;
    std::size_t i = 0;
    const auto skip_past = [&](std::string_view end) {
        const std::size_t found = source.find(end, i);
        i = found == std::string_view::npos ? source.size() : found + end.size();
    };
    while (i < source.size()) {
        const std::string_view rest = source.substr(i);
        const std::string_view word = word_before(source, i);
        const char c = source[i];
        if (rest.starts_with("//")) {
            skip_past("\n");
        } else if (rest.starts_with("/*")) {
            i += 2;
            skip_past("*/");
        } else if (c == '"' && word == "R") {
            const std::size_t open = source.find('(', i);
            if (open == std::string_view::npos) break;
            const std::string close = ")" + std::string(source.substr(i + 1, open - i - 1)) + "\"";
            i = open + 1;
            const std::size_t end = source.find(close, i);
            literals += source.substr(i, end == std::string_view::npos ? end : end - i);
            literals += '\n';
            skip_past(close);
        } else if (c == '"' || (c == '\'' && (word.empty() || std::isdigit(static_cast<unsigned char>(word[0])) == 0))) {
            std::size_t end = i + 1;
            while (end < source.size() && source[end] != c) end += source[end] == '\\' ? 2 : 1;
            end = std::min(end, source.size());
            literals += source.substr(i + 1, end - i - 1);
            literals += '\n';
            i = end + 1;
        } else {
            ++i;
        }
    }
    return literals;
}

// Every character above ASCII in the literals of the sources under the
// folders, with a file that uses it.
std::map<char32_t, std::string> characters_of_literals(std::initializer_list<const char*> folders) {
    std::map<char32_t, std::string> found;
    for (const char* folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VQ_SOURCE_DIR) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h" && extension != ".inc") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            const std::string literals = literal_text(bytes.str());
            std::string_view text = literals;
            while (!text.empty()) {
                const vq::CodePoint point = vq::decode_utf8(text);
                if (point.value >= 0x80) found.emplace(point.value, entry.path().lexically_relative(VQ_SOURCE_DIR));
                text.remove_prefix(point.size);
            }
        }
    }
    return found;
}

// The toolkit's character for a code point, as the interface hands it over.
ImWchar shown_character(char32_t point) {
    std::string text;
    vq::append_utf8(text, point);
    return static_cast<ImWchar>(vq::decode_utf8(vq::interface_text(text)).value);
}

// The most ink of a glyph's pixels in the atlas, 0 to 255.
int strongest_ink(const ImFontAtlas& atlas, const ImFontGlyph& glyph) {
    const int x0 = static_cast<int>(glyph.U0 * atlas.TexWidth + 0.5f), x1 = static_cast<int>(glyph.U1 * atlas.TexWidth + 0.5f);
    const int y0 = static_cast<int>(glyph.V0 * atlas.TexHeight + 0.5f), y1 = static_cast<int>(glyph.V1 * atlas.TexHeight + 0.5f);
    int strongest = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) strongest = std::max<int>(strongest, atlas.TexPixelsAlpha8[y * atlas.TexWidth + x]);
    }
    return strongest;
}

class InterfaceFontsBaked : public ::testing::Test {
protected:
    ImFontAtlas atlas;
    vq::InterfaceFonts fonts = vq::build_interface_fonts(atlas, vq::system_font_files());
};

// The literals of the program's interface and of the core's texts (the
// translation tables among them), in every baked font: a character outside
// the baked ranges, or one that no face has, would show as "?" or nothing.
TEST_F(InterfaceFontsBaked, EveryCharacterTheTextsUseHasAGlyph) {
    const std::map<char32_t, std::string> used = characters_of_literals({"src/app", "src/core"});
    ASSERT_TRUE(used.contains(U'é') && used.contains(U'\U0001F5C4')) << "the sources were not read";
    ASSERT_FALSE(fonts.baked.empty());
    for (const auto& [point, file] : used) {
        const ImWchar shown = shown_character(point);
        for (const vq::BakedFont& baked : fonts.baked) {
            const ImFontGlyph* glyph = baked.font->FindGlyphNoFallback(shown);
            EXPECT_TRUE(glyph != nullptr && (vq::is_white_space(point) || glyph->Visible))
                << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(point) << " of " << file
                << " has no glyph at " << baked.size << " pt";
        }
    }
}

// Names the user types in the European scripts the faces cover (Polish,
// Greek with its accents, Russian, Ukrainian, Serbian) show their letters,
// not "?", in every baked font.
TEST_F(InterfaceFontsBaked, TheLettersOfNamesInGreekAndCyrillicHaveAGlyph) {
    ASSERT_FALSE(fonts.baked.empty());
    for (const char32_t letter :
         {U'Ł', U'ź', U'ß', U'Ά', U'λ', U'ό', U'ώ', U'ϊ', U'П', U'ё', U'Ж', U'я', U'ї', U'є', U'ґ', U'ђ', U'џ'}) {
        for (const vq::BakedFont& baked : fonts.baked) {
            const ImFontGlyph* glyph = baked.font->FindGlyphNoFallback(static_cast<ImWchar>(letter));
            EXPECT_TRUE(glyph != nullptr && glyph->Visible)
                << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(letter) << " has no glyph at "
                << baked.size << " pt";
        }
    }
}

// Each pictograph is measured as wide as it is drawn (an icon centred on its
// measure is centred on its drawing), and its strokes are inked, not the
// faint hairlines of a small drawing.
TEST_F(InterfaceFontsBaked, PictographsAreMeasuredAsDrawnInVisibleStrokes) {
    for (const vq::PictographStandIn& stand_in : vq::pictograph_stand_ins()) {
        std::string text;
        vq::append_utf8(text, stand_in.stand_in);
        for (const vq::BakedFont& baked : fonts.baked) {
            const ImFontGlyph* glyph = baked.font->FindGlyphNoFallback(stand_in.stand_in);
            ASSERT_NE(glyph, nullptr);
            const float measured = baked.font->CalcTextSizeA(baked.font->FontSize, FLT_MAX, 0.0f, text.c_str()).x;
            const auto pictograph = static_cast<std::uint32_t>(stand_in.pictograph);
            EXPECT_EQ(measured, glyph->AdvanceX) << std::hex << pictograph << " at " << baked.size << " pt";
            EXPECT_LE(glyph->X1, glyph->AdvanceX + 1) << std::hex << pictograph << " at " << baked.size << " pt";
            EXPECT_GE(strongest_ink(atlas, *glyph), 180) << std::hex << pictograph << " at " << baked.size << " pt";
        }
    }
}

}  // namespace interface_fonts_test

namespace interface_fonts_test {

// A text field's text goes to the toolkit in 16-bit characters and comes
// back whole: a pictograph at the stand-in it is drawn from, any other
// character above U+FFFF at a stand-in of its own, a Private Use character
// of the text as itself, or at a stand-in when its value is a pictograph's.
// A name of megabytes is drawn as its first 16 KiB and "…", cut at a
// character's start; a text up to that length is drawn whole.
TEST(InterfaceText, ATextOfMegabytesIsCutAtACharacterWithAnEllipsis) {
    const std::size_t limit = vq::drawn_text_limit;
    const std::string fits = std::string(limit - 2, 'a') + "é";  // ends at the limit
    EXPECT_TRUE(vq::interface_text(fits) == fits);
    const std::string across = std::string(limit - 1, 'a') + "é";  // the é straddles it
    EXPECT_TRUE(vq::interface_text(across) == std::string(limit - 1, 'a') + "…");
    std::string name;
    while (name.size() < 10'000'000) name += "é📦 ";
    const std::string shown = vq::interface_text(name);
    EXPECT_LE(shown.size(), limit + std::string("…").size());
    EXPECT_TRUE(shown.ends_with("…"));
    EXPECT_TRUE(shown.starts_with(vq::interface_text("é📦 é📦 ")));
}

TEST(FieldText, EveryCharacterComesBackFromTheField) {
    struct Case {
        const char* text;
        const char* field;  // the field's text, "" when it is not given here
    };
    const Case cases[] = {
        {"Façade élégante 600 × 720", "Façade élégante 600 × 720"},
        {"Tiroir 📦", "Tiroir \uE00F"},
        {"Étagère 🗑🛠", "Étagère \uE00D\uE00E"},
        {"Tiroir \uE010", "Tiroir \uE010"},  // a Private Use character no pictograph stands at
        {"Tiroir \uE00F et 📦", ""},         // the package's stand-in typed as such
        {"𠀀 𪚥 😀 \U0010FFFD", ""},          // ideographs and a smile drawn without a stand-in
        {"\xFF\xC3", "\xFF\xC3"},            // malformed bytes are kept
        {"Tiroir \uFDD0", ""},              // what the typing marks a stand-in with
    };
    for (const Case& c : cases) {
        const std::string field = vq::field_text(c.text);
        if (*c.field != '\0') {
            EXPECT_EQ(field, c.field) << c.text;
        }
        std::string_view rest = field;
        while (!rest.empty()) {
            const vq::CodePoint cp = vq::decode_utf8(rest);
            EXPECT_LE(cp.value, 0xFFFFu) << c.text;
            rest.remove_prefix(cp.size);
        }
        EXPECT_EQ(vq::text_from_field(field), c.text);
    }
    // That mark reaches no field as such.
    EXPECT_EQ(vq::field_text("\uFDD0").find("\uFDD0"), std::string::npos);
    // The real U+E00F is not the package's stand-in, which stays the package's.
    const std::string both = vq::field_text("\uE00F📦");
    EXPECT_NE(both.substr(0, 3), "\uE00F");
    EXPECT_EQ(both.substr(3), "\uE00F");
    // A character typed comes in at the stand-in its text is given, and back.
    for (const char32_t typed : {U'📦', U'𪚥', U'\uE00F', U'a', U'é'}) {
        std::string alone;
        vq::append_utf8(alone, typed);
        const char32_t in_field = vq::field_character(typed);
        EXPECT_LE(in_field, 0xFFFFu);
        std::string field;
        vq::append_utf8(field, in_field);
        EXPECT_EQ(field, vq::field_text(alone));
        EXPECT_EQ(vq::text_from_field(field), alone);
    }
}

}  // namespace interface_fonts_test
