#include "format/unicode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "format/language.h"
#include "i18n/compound.h"

namespace vq {
namespace unicode_test {

struct ScriptLetter {
    const char* script;
    const char* letter;
};

// One letter of scripts that a hand-made table of letters easily misses.
constexpr ScriptLetter script_letters[] = {
    {"Devanagari", "\u0905"}, {"Thai", "\u0E01"},         {"Georgian", "\u10D0"},     {"Hangul Jamo", "\u1100"},
    {"Syriac", "\u0710"},     {"Ethiopic", "\u1200"},     {"Cherokee", "\u13A0"},     {"Tamil", "\u0B85"},
    {"CJK B", "\U00020000"},  {"CJK G", "\U00030000"},    {"Greek", "\u03A9"},        {"Latin", "\u00E9"},
};

TEST(UnicodeClasses, EveryScriptHasLetters) {
    for (const ScriptLetter& c : script_letters) {
        EXPECT_TRUE(is_alphabetic(decode_utf8(c.letter).value)) << c.script;
        EXPECT_TRUE(has_alphabetic(std::string("19") + c.letter)) << c.script;
    }
    for (char32_t c : {U'0', U'9', U' ', U'\u00D7', U'\u2014', U'\u2192', U'\u00B0', U'\u0966' /* Devanagari 0 */})
        EXPECT_FALSE(is_alphabetic(c)) << static_cast<unsigned>(c);
}

TEST(UnicodeClasses, NamesHoldingAnyScriptStayUntranslated) {
    // A word that is neither known nor a measure keeps the whole name in
    // French; only the measure is written the language's way.
    for (const ScriptLetter& c : script_letters) {
        const std::string name = std::string("Mélaminé ") + c.letter + " 19mm";
        EXPECT_TRUE(translate_compound(name, Language::English).starts_with(std::string("Mélaminé ") + c.letter + " 19"))
            << c.script;
    }
    EXPECT_FALSE(translate_compound("Mélaminé 19mm", Language::English).starts_with("Mélaminé"));
}

TEST(UnicodeClasses, WhiteSpaceIsTheUnicodeProperty) {
    for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680', U'\u2000',
                       U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'})
        EXPECT_TRUE(is_white_space(c)) << static_cast<unsigned>(c);
    // The zero-width space and the byte-order mark are not white space.
    for (char32_t c : {U'\u200B', U'\uFEFF', U'\u180E', U'a'}) EXPECT_FALSE(is_white_space(c));
    EXPECT_EQ(trim_white_space("\u2028\u00A0bois\u205F\u3000"), "bois");
}

TEST(UnicodeClasses, DecimalDigitsOfEveryScript) {
    for (char32_t c : {U'0', U'9', U'\u0660', U'\u0669', U'\u0966', U'\u0E52', U'\uFF19', U'\U0001D7CE',
                       U'\U00011F59'})
        EXPECT_TRUE(is_decimal_digit(c)) << static_cast<unsigned>(c);
    // Numbers that are not digits, and the characters either side of a run.
    for (char32_t c : {U'/', U':', U'\u065F', U'\u066A', U'\u00B2', U'\u00BD', U'\u2460', U'\u4E00', U'a'})
        EXPECT_FALSE(is_decimal_digit(c)) << static_cast<unsigned>(c);
}

TEST(UnicodeLowerCase, FullMapping) {
    struct Case {
        const char* text;
        const char* lower;
    };
    const Case cases[] = {
        {"ÉRABLE Chêne", "érable chêne"},
        {"\u0130stanbul", "i\u0307stanbul"},  // İ gives two characters
        {"\u212A", "k"},                      // Kelvin sign
        {"\u01C5", "\u01C6"},                 // title-case digraph
        {"\u03A3\u0391\u03A3", "\u03C3\u03B1\u03C3"},
        {"\U00010400", "\U00010428"},  // Deseret, beyond the first plane
        {"\u10A0", "\u2D00"},          // Georgian capital
        {"ß ǈ Œ", "ß ǉ œ"},
        {"\xff" "A", "\xff" "a"},  // a malformed byte is kept
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(to_lower_case(c.text), c.lower) << c.text;
}

TEST(UnicodeLowerCase, AppendUtf8RoundTrips) {
    for (char32_t c : {U'a', U'\u00E9', U'\u20AC', U'\U0001F600', U'\U0010FFFF'}) {
        std::string text;
        append_utf8(text, c);
        const CodePoint back = decode_utf8(text);
        EXPECT_EQ(back.value, c);
        EXPECT_EQ(back.size, text.size());
    }
}

TEST(UnicodeClasses, ControlCharactersAreFoundAnywhereInAName) {
    struct Case {
        std::string text;
        std::optional<char32_t> found;
    };
    const Case cases[] = {
        {std::string("x\0y", 3), U'\0'},
        {"Cuisine\n", U'\n'},
        {"a\x7F", U'\x7F'},
        {"Devis \u0085", U'\u0085'},  // C1, two bytes in UTF-8
        {"Cuisine Łódź — ŒUVRE 5€ ✓", std::nullopt},
        {"\x85\x9F", std::nullopt},  // malformed bytes, not C1 controls
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(first_control_character(c.text), c.found) << c.text;
        EXPECT_EQ(has_control_characters(c.text), c.found.has_value()) << c.text;
    }
}

}  // namespace unicode_test
}  // namespace vq
