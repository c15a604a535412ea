// The invariants every row of the shipped translation tables keeps, and the
// lookups that depend on the exact bytes of their keys.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/translate.h"

namespace vq {
namespace translation_tables_test {

// Decodes UTF-8; nullopt on a malformed sequence.
std::optional<std::vector<char32_t>> decode_utf8(std::string_view text) {
    // An empty text decodes to an empty list, which is not the same as nullopt.
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so two
        // bytes. A continuation byte such as 0xA9 fits no form and gives 0.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is refused here, before the loop below would
        // read past it.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. For "é", 0xC3 0xA9, it leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length; entry 0 is never read, since length 0 has already returned. A code
        // below its entry was written in more bytes than it needs: 0xC0 0x80 decodes to 0, under
        // 0x80, and is refused.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        out.push_back(code);
        i += length;
    }
    return out;
}

// Counts occurrences that do not overlap, resuming after each match. The sign must not be empty,
// or the search would stay at the same place for ever.
std::size_t count(std::string_view text, std::string_view sign) {
    std::size_t n = 0;
    for (std::size_t at = text.find(sign); at != std::string_view::npos; at = text.find(sign, at + sign.size())) ++n;
    return n;
}

// Lengths of the runs of two or more spaces, in order. Single spaces are left out because the
// number of words differs between languages; "Nouveau        Ctrl+N" gives one run of 8.
std::vector<std::size_t> space_runs(std::string_view text) {
    std::vector<std::size_t> runs;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && text[j] == ' ') ++j;
        if (j - i >= 2) runs.push_back(j - i);
        i = j;
    }
    return runs;
}

// Everything wrong with one row, as readable lines; empty when the row is sound.
std::vector<std::string> row_problems(const TranslationRow& row) {
    std::vector<std::string> problems;
    const std::string_view french = row.text[0];
    for (int l = 0; l < language_count; ++l) {
        const std::string_view text = row.text[l];
        const std::string where = "text " + std::to_string(l);
        if (text.empty()) problems.push_back(where + " is empty");
        const auto code_points = decode_utf8(text);
        if (!code_points) {
            problems.push_back(where + " is not UTF-8");
            // The checks below need decoded text, so a malformed one gets no further reports from
            // this loop.
            continue;
        }
        for (char32_t c : *code_points) {
            // The line break is the one control character allowed, as some labels have several
            // lines.
            if ((c < 0x20 && c != '\n') || c == 0x7F) problems.push_back(where + " holds a control character");
            // "è" written as "e" plus U+0300 looks the same but has other bytes, and keys are
            // matched by bytes.
            if (c >= 0x300 && c <= 0x36F) problems.push_back(where + " holds a combining accent (not NFC)");
            if (c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) problems.push_back(where + " holds a joiner or selector");
            if (c == 0x202F) problems.push_back(where + " holds a narrow no-break space");
        }
        if (text.find('!') != std::string_view::npos) problems.push_back(where + " holds an exclamation mark");
        if (text.find("...") != std::string_view::npos) problems.push_back(where + " holds three full stops");
        // A translation starts with a space exactly when the French starts with a single one that
        // is not followed by ";" or ":". So " (décor)" passes its space on, while the two spaces
        // of "  Profondeur" are dropped.
        if (l > 0 && text.starts_with(' ') != (french.starts_with(' ') && !french.starts_with("  ") &&
                                                !french.starts_with(" ;") && !french.starts_with(" :")))
            problems.push_back(where + " breaks the leading-space rule");
    }
    // Each sign must occur as often in every translation as in the French: "{} mm" against "mm" is
    // 1 against 0. The order of the signs is not compared.
    for (std::string_view sign : {"{}", "\n", "…", "×", "—", "→", "·", "€", "²", "Ø", "\u00a0"}) {
        for (int l = 1; l < language_count; ++l) {
            if (count(row.text[l], sign) != count(french, sign))
                problems.push_back("text " + std::to_string(l) + " differs in its count of \"" + std::string(sign) + "\"");
        }
    }
    // French sets a space before ";" and "?", the other languages none before
    // ":", ";" or "?"; one three-line label keeps its " ; " everywhere.
    for (std::size_t at = french.find_first_of(";?"); at != std::string_view::npos;
         at = french.find_first_of(";?", at + 1)) {
        // Testing for position 0 first keeps the index from going below the start. Only a plain
        // space counts, because a no-break space ends in another byte.
        if (at == 0 || french[at - 1] != ' ') problems.push_back("French lacks the space before ; or ?");
    }
    // The label is recognised by this piece of its French text, and its whole row then skips the
    // check below.
    const bool three_line_label = french.find("position {} ; {}") != std::string_view::npos;
    for (int l = 1; l < language_count && !three_line_label; ++l) {
        for (std::string_view spaced : {" :", " ;", " ?"}) {
            if (row.text[l].find(spaced) != std::string_view::npos)
                problems.push_back("text " + std::to_string(l) + " has a space before " + std::string(spaced.substr(1)));
        }
    }
    // Index 2 is Spanish. The sign may stand anywhere in the text, so a question that follows
    // another sentence passes too.
    if (french.find('?') != std::string_view::npos && row.text[2].find("¿") == std::string_view::npos)
        problems.push_back("the Spanish question does not open with ¿");
    // Translations drop the two leading spaces, so they are cut from the French before runs are
    // compared. Otherwise "  Diamètre" would have a run of 2 that "Diameter" lacks.
    const std::string_view french_body = french.starts_with("  ") ? french.substr(2) : french;
    for (int l = 1; l < language_count; ++l) {
        if (space_runs(row.text[l]) != space_runs(french_body))
            problems.push_back("text " + std::to_string(l) + " differs in its runs of spaces");
    }
    // These names are not translated: where the French has one, each translation must have it too.
    // Only its presence is checked, not how often it occurs.
    for (std::string_view word : {"Corvalinde", ".quorde", ".qdlib", ".qdext", ".vqproj"}) {
        if (french.find(word) == std::string_view::npos) continue;
        for (int l = 1; l < language_count; ++l) {
            if (row.text[l].find(word) == std::string_view::npos)
                problems.push_back("text " + std::to_string(l) + " lacks " + std::string(word));
        }
    }
    return problems;
}

TEST(TranslationTables, TablesHaveTheirRowCounts) {
    // The twenty source tables keep their rows; the program's own messages,
    // last, grow with the program.
    const std::size_t expected[] = {873, 1216, 219, 22, 73, 84, 39, 54, 16, 85, 46,
                                    52,  22,   149, 212, 48, 48, 74, 10, 7};
    const auto sources = main_translation_sources();
    // The one table beyond the expected counts is the last, the program's own messages. A wrong
    // number of tables stops the test here, before the loop indexes them.
    ASSERT_EQ(sources.size(), std::size(expected) + 1);
    std::size_t total = 0;
    for (std::size_t t = 0; t < std::size(expected); ++t) {
        EXPECT_EQ(sources[t].size(), expected[t]) << "source table " << t + 1;
        total += sources[t].size();
    }
    EXPECT_EQ(total, 3349u);
    // The last table only has to hold something, so adding a message does not break this test.
    EXPECT_FALSE(sources.back().empty());
    EXPECT_EQ(word_translation_rows().size(), 128u);
}

TEST(TranslationTables, FrenchKeysAreDistinctAndEachFindsItsOwnRow) {
    std::set<std::string_view> keys;
    for (const TranslationTable& table : main_translation_sources()) {
        for (const TranslationRow& row : table) {
            EXPECT_TRUE(keys.insert(row.text[0]).second) << "repeated key: " << row.text[0];
            // The address is compared, not the text: had a later row with the same key replaced
            // this one, the map would point there.
            EXPECT_EQ(main_translations().at(row.text[0]), &row);
        }
    }
    // With every key found above, equal sizes mean that the map holds no key from elsewhere.
    EXPECT_EQ(main_translations().size(), keys.size());
}

TEST(TranslationTables, EveryRowKeepsTheInvariants) {
    for (const TranslationTable& table : main_translation_sources()) {
        for (const TranslationRow& row : table) {
            // ADD_FAILURE lets the loops go on, so one run lists the problems of all rows.
            for (const std::string& problem : row_problems(row)) ADD_FAILURE() << row.text[0] << ": " << problem;
        }
    }
}

TEST(TranslationTables, WordTableKeysAreOneToFourWords) {
    std::set<std::string_view> keys;
    // One word, then up to three more, each after exactly one space. The match covers the whole
    // key, so leading, trailing and double spaces fail.
    const std::regex words("[^ ]+( [^ ]+){0,3}");
    for (const TranslationRow& row : word_translation_rows()) {
        EXPECT_TRUE(keys.insert(row.text[0]).second) << row.text[0];
        EXPECT_TRUE(std::regex_match(std::string(row.text[0]), words)) << row.text[0];
        for (std::string_view text : row.text) EXPECT_FALSE(text.empty()) << row.text[0];
    }
}

TEST(TranslationTables, TheCheckCatchesBrokenRows) {
    const TranslationRow sound = {{"Ouvrir…", "Open…", "Abrir…", "Öffnen…", "Apri…", "Abrir…"}};
    // The sound row has to pass first; a check that rejected everything would satisfy the loop
    // below as well.
    EXPECT_TRUE(row_problems(sound).empty());
    // Each row breaks a rule of row_problems, but the loop only asks for some problem, not for a
    // particular one. The literal with the decomposed accent is split because "c" and "e" are hex
    // digits and would otherwise lengthen the escape before them.
    const TranslationRow broken[] = {
        {{"{} mm", "mm", "{} mm", "{} mm", "{} mm", "{} mm"}},                       // a marker lost
        {{"Ouvrir…", "Open...", "Abrir…", "Öffnen…", "Apri…", "Abrir…"}},           // three full stops
        {{"Attention", "Watch out!", "Atención", "Achtung", "Attenzione", "Atenção"}},
        {{"Nouveau        Ctrl+N", "New       Ctrl+N", "Nuevo        Ctrl+N", "Neu        Strg+N",
          "Nuovo        Ctrl+N", "Novo        Ctrl+N"}},                                 // seven spaces
        {{"Pièce", "Part", "", "Teil", "Pezzo", "Peça"}},                               // empty text
        {{"Pie\xcc\x80" "ce", "Part", "Pieza", "Teil", "Pezzo", "Peça"}},               // decomposed accent
        {{" (décor)", "(decor)", " (decor)", " (Dekor)", " (decoro)", " (decoração)"}},  // lost leading space
        {{"Fermer ?", "Close ?", "¿Cerrar?", "Schließen?", "Chiudere?", "Fechar?"}},       // space before ?
        {{"Fermer ?", "Close?", "Cerrar?", "Schließen?", "Chiudere?", "Fechar?"}},         // no ¿
        {{"Ouvrir .quorde", "Open project", "Abrir .quorde", "Öffnen .quorde", "Apri .quorde", "Abrir .quorde"}},
    };
    for (const TranslationRow& row : broken) EXPECT_FALSE(row_problems(row).empty()) << row.text[0];
}

// The translate tests have a type of the same name; the two differ in namespace, so they can be
// linked into one program.
struct LookupCase {
    std::string_view french;
    Language language;
    std::string_view expected;
};

TEST(TranslationTables, KeysMatchByExactBytes) {
    // Keys that look alike are separate rows or no row at all. "Annuler" with eight spaces before
    // "Ctrl+Z" is found and with seven it is not, "  Diamètre" needs its two spaces, and the
    // message ending in "\n{}" is a key only with its marker still unfilled.
    const LookupCase cases[] = {
        {"Chant", Language::English, "Edge"},
        {"Profondeur", Language::Spanish, "Profundidad"},
        {"  Profondeur", Language::Spanish, "Profundidad"},
        {"profondeur", Language::Spanish, "fondo"},
        {"  Diamètre", Language::English, "Diameter"},
        {"Diamètre", Language::English, "Diamètre"},
        {"Annuler", Language::English, "Cancel"},
        {"Annuler        Ctrl+Z", Language::English, "Undo        Ctrl+Z"},
        {"Annuler       Ctrl+Z", Language::English, "Annuler       Ctrl+Z"},
        {"Devis", Language::English, "Quote"},
        {"Devis :", Language::English, "Quote:"},
        {"Fond", Language::English, "Back"},
        {"fond", Language::English, "bottom"},
        {"Le meuble est impossible à fabriquer :\n{}", Language::German, "Der Schrank ist nicht herstellbar:\n{}"},
        {"Le meuble est impossible à fabriquer :", Language::German, "Le meuble est impossible à fabriquer :"},
        {"{} × {} mm", Language::Italian, "{} × {} mm"},
        {"Chant ", Language::English, "Chant "},
    };
    for (const LookupCase& c : cases) EXPECT_EQ(translate(c.french, c.language), c.expected) << c.french;
    // Asked of the key set directly, because translate gives no sign of whether a row was found.
    // With and without the ellipsis are two keys.
    EXPECT_TRUE(is_main_translation_key("Signaler un problème"));
    EXPECT_TRUE(is_main_translation_key("Signaler un problème…"));
}

}  // namespace
}  // namespace vq
