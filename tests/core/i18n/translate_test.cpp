/*
 * Checks how a French text is turned into the program's other languages. A text is looked up in
 * the main map, then in the word map, and comes back as it was when neither holds it. Most tests
 * go through translate and the shipped tables, while two build small maps of their own. Maps hold
 * pointers to table rows, so tests can compare addresses to tell which row or which text came
 * back, where equal characters would not show it.
 */
#include "i18n/translate.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vq {
namespace translate_test {

// French is in the list, so a loop that expects a changed text has to skip it.
constexpr Language all_languages[] = {Language::French,  Language::English, Language::Spanish,
                                      Language::German, Language::Italian, Language::Portuguese};

// Equal data pointers show that the result views the caller's own characters. The text therefore
// has to outlive the result, which is why it is a named string and not a temporary.
TEST(Translate, FrenchGivesTheSameTextBack) {
    const std::string text = "Profondeur";
    const std::string_view result = translate(text, Language::French);
    EXPECT_EQ(result.data(), text.data());
    EXPECT_EQ(result.size(), text.size());
}

TEST(Translate, UnknownAndEmptyTextsComeBackUnchanged) {
    const std::string unknown = "Texte que personne ne connaît";
    const std::string empty;
    for (Language language : all_languages) {
        EXPECT_EQ(translate(unknown, language).data(), unknown.data());
        EXPECT_EQ(translate(empty, language), "");
    }
}

struct LookupCase {
    std::string_view french;
    Language language;
    std::string_view expected;
};

TEST(Translate, MainTableFirstThenWordTable) {
    // Both tables have "Inox" and "Panneau", and the main one answers. "Pin" and "pin" each give a
    // text in their own case, while "PIN" matches neither and comes back.
    const LookupCase cases[] = {
        {"Chant", Language::English, "Edge"},
        {"chêne clair", Language::German, "Eiche hell"},       // word table only
        {"Inox", Language::English, "Stainless"},              // main table wins over "Stainless steel"
        {"Panneau", Language::Spanish, "Panel"},               // main table wins over "Tablero"
        {"Pin", Language::English, "Pine"},
        {"pin", Language::English, "pine"},
        {"PIN", Language::English, "PIN"},                     // case counts
        {"Chêne", Language::German, "Chêne"},
        {"chêne clair ", Language::German, "chêne clair "},    // a trailing space makes another key
        {"chêne gris clair", Language::English, "chêne gris clair"},  // runs of words are not split
    };
    for (const LookupCase& c : cases) {
        EXPECT_EQ(translate(c.french, c.language), c.expected) << c.french;
    }
}

// Refusals that reach users through the assistant's replies and the notices
// of extension commands: the history's undo and redo, a script's project read.
TEST(Translate, RefusalsOfTheHistoryAndOfAScriptsProjectReadHaveTheirRows) {
    const LookupCase cases[] = {
        {"Rien à annuler.", Language::English, "Nothing to undo."},
        {"Rien à rétablir.", Language::English, "Nothing to redo."},
        {"Projet illisible.", Language::English, "Unreadable project."},
        {"Rien à annuler.", Language::German, "Nichts rückgängig zu machen."},
        {"Rien à rétablir.", Language::Spanish, "Nada que rehacer."},
        {"Projet illisible.", Language::Portuguese, "Projeto ilegível."},
    };
    for (const LookupCase& c : cases) EXPECT_EQ(translate(c.french, c.language), c.expected) << c.french;
    for (const std::string_view french : {"Rien à annuler.", "Rien à rétablir.", "Projet illisible."}) {
        for (const Language language : all_languages) {
            if (language == Language::French) continue;
            // A missing row would give the French text back, so a different text proves that this
            // language has its own.
            EXPECT_NE(translate(french, language), french) << french;
        }
    }
}

// translate answers these two keys from the main table, so the word table's rows can only be seen
// by asking its map directly.
TEST(Translate, DirectWordLookupKeepsTheWordTablesOwnRows) {
    const TranslationMap& words = word_translations();
    EXPECT_EQ(words.size(), 128u);
    EXPECT_EQ((*words.at("Inox"))[Language::English], "Stainless steel");
    EXPECT_EQ((*words.at("Panneau"))[Language::Spanish], "Tablero");
}

// Small tables of our own show the lookup rules that the shipped tables
// cannot: an empty cell, and a key repeated in a later table.
constexpr TranslationRow first_table[] = {
    {{"Porte", "Door", "", "Tür", "Porta", "Porta"}},
    {{"Tiroir", "Drawer", "Cajón", "Schublade", "Cassetto", "Gaveta"}},
};
constexpr TranslationRow second_table[] = {
    {{"Tiroir", "Drawer (later)", "Cajón", "Schublade", "Cassetto", "Gaveta"}},
};
// The Spanish "puerta" is here to be ignored: the main row for "Porte" has an empty Spanish cell.
constexpr TranslationRow word_rows[] = {
    {{"Porte", "door word", "puerta", "Tür", "porta", "porta"}},
};

TEST(Translate, EmptyCellFallsBackToFrenchWithoutTheWordTable) {
    const TranslationTable sources[] = {first_table, second_table};
    const TranslationMap main = build_main_translations(sources);
    const TranslationMap words = build_word_translations(word_rows);
    const std::string porte = "Porte";
    // The key is found in the main map, so the search ends there even though the cell is empty.
    EXPECT_EQ(translate_with(porte, Language::Spanish, main, words).data(), porte.data());
    EXPECT_EQ(translate_with(porte, Language::English, main, words), "Door");
}

TEST(Translate, LaterTableWinsForARepeatedKey) {
    const TranslationTable sources[] = {first_table, second_table};
    const TranslationMap main = build_main_translations(sources);
    // Three rows go in, but "Tiroir" occurs twice, which leaves two keys.
    EXPECT_EQ(main.size(), 2u);
    EXPECT_EQ(main.at("Tiroir"), &second_table[0]);
}

TEST(Translate, ConcurrentFirstUseBuildsOneMap) {
    // Both vectors have their full size before a thread starts, so each thread writes its own slot
    // without a lock or a reallocation.
    std::vector<const TranslationMap*> seen(8);
    std::vector<std::string_view> results(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop goes on changing its own while the
        // threads run.
        threads.emplace_back([&, i] {
            results[i] = translate("Chant", Language::English);
            seen[i] = &main_translations();
        });
    }
    // Joining comes before the slots are read; otherwise the reads would race with the writes.
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(results[i], "Edge");
    }
}

}  // namespace
}  // namespace vq
