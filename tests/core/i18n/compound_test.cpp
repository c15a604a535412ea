/*
 * Checks how names stored in French are shown in the six languages. A name is looked up whole
 * first, then as a known name with an addition, or word by word with its measures rewritten for
 * the language. translate_compound_with takes its tables as arguments, translate_compound uses the
 * shipped ones, and translate_display_name follows the interface language and drops the "zz-"
 * marker. The last test covers words whose translation depends on a context.
 */
#include "i18n/compound.h"

#include <gtest/gtest.h>

#include <string>

#include "i18n/context.h"

#include "../no_break_space.h"

namespace vq {
namespace compound_test {

using test::nbsp;

class CompoundTest : public ::testing::Test {
protected:
    // The interface language outlives a test that sets it; this puts French back even when an
    // assertion ends the test early.
    void TearDown() override { set_interface_language(Language::French); }
};

// The shipped word table (complete) and a main table of our own, so that the
// main table's rows, still being filled in, do not change the outcome.
struct Case {
    const char* name;
    Language language;
    // An underscore stands for the no-break space that nbsp() puts in before the comparison.
    const char* expected;
};

// "Glass (main)" differs on purpose from the word table's "Glass", so the result tells which table
// answered: "Verre" is a main key, "Verre 8mm" is not and goes word by word.
constexpr TranslationRow own_main_rows[] = {
    {{"Coulisses de tiroir (paire)", "Drawer runners (pair)", "", "", "", ""}},
    {{"Verre", "Glass (main)", "", "", "", ""}},
};

TEST_F(CompoundTest, WordByWordWithMeasures) {
    const TranslationTable sources[] = {own_main_rows};
    const TranslationMap main = build_main_translations(sources);
    const TranslationMap& words = word_translations();
    // Measures are rewritten even when no word is translated: in French "18.5mm" becomes
    // "18,5_mm", and a bare 2.5 takes a comma in German. An unknown word stays as it is without
    // stopping the rest of the name.
    const Case cases[] = {
        {"Coulisses de tiroir (paire)", Language::French, "Coulisses du coffre métal (paire)"},
        {"Panneau 18.5mm", Language::French, "Panneau 18,5_mm"},
        {"Panneau 19mm", Language::French, "Panneau 19_mm"},
        {"Mélaminé blanc 19mm", Language::English, "Melamine white 19_mm"},
        {"Stratifié HPL 0,8mm", Language::English, "HPL laminate 0.8_mm"},
        {"Bois massif / plaqué 19mm", Language::English, "Solid wood / veneered 19_mm"},
        {"Coulisses de tiroir (paire)", Language::English, "Drawer runners (pair)"},  // main key: never split
        {"Verre", Language::English, "Glass (main)"},
        {"Verre 8mm", Language::English, "Glass 8_mm"},
        {"Chêne Halifax 19mm", Language::English, "Chêne Halifax 19_mm"},  // unknown word: stays French
        {"Panneau 2.5", Language::German, "Platte 2,5"},
        {"Panneau 1.5 × 2.25", Language::Spanish, "Tablero 1,5 × 2,25"},
        {"Panneau  19mm", Language::Italian, "Pannello  19_mm"},  // an empty word is kept
        {"zz-Verre 8mm", Language::English, "zz-Glass 8_mm"},     // the marker kept, the rest translated
        {"zz-Verre 8mm", Language::French, "zz-Verre 8_mm"},
        {"zz-Chêne Halifax", Language::English, "zz-Chêne Halifax"},
        {"zz-", Language::English, "zz-"},
        {"", Language::English, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translate_compound_with(c.name, c.language, main, words), nbsp(c.expected)) << c.name;
    }
}

TEST_F(CompoundTest, ShippedTablesAndDisplayNames) {
    // The language is passed in here, so the interface language, still French, plays no part.
    EXPECT_EQ(translate_compound("Mélaminé blanc 19mm", Language::German), nbsp("Melamin weiß 19_mm"));
    set_interface_language(Language::English);
    EXPECT_EQ(translate_display_name("zz-Verre 8mm"), nbsp("Glass 8_mm"));
    // The marker includes its hyphen: "zz" is an ordinary name and is kept, while "zz-" is the
    // marker alone and leaves nothing.
    EXPECT_EQ(translate_display_name("zz"), "zz");
    EXPECT_EQ(translate_display_name("zz-"), "");
    // The internal materials of the default library, as the documents and the library show them.
    EXPECT_EQ(translate_display_name("zz-Four encastré"), "Built-in oven");
    const struct {
        Language language;
        const char* oven;
        const char* drawer_side;
    } internal[] = {
        {Language::French, "zz-Four encastré", "zz-Côté de coffre métal"},
        {Language::English, "zz-Built-in oven", "zz-Metal box side"},
        {Language::Spanish, "zz-Horno empotrado", "zz-Lateral de caja metálica"},
        {Language::German, "zz-Einbaubackofen", "zz-Seitenteil des Metallschubkastens"},
        {Language::Italian, "zz-Forno da incasso", "zz-Fianco del cassetto metallico"},
        {Language::Portuguese, "zz-Forno encastrado", "zz-Lateral da caixa metálica"},
    };
    for (const auto& c : internal) {
        // translate_compound keeps the marker in front of the translation, unlike
        // translate_display_name.
        EXPECT_EQ(translate_compound("zz-Four encastré", c.language), c.oven);
        EXPECT_EQ(translate_compound("zz-Côté de coffre métal", c.language), c.drawer_side);
    }
    set_interface_language(Language::French);
    EXPECT_EQ(translate_display_name("zz-Côté de coffre métal"), "Côté de coffre métal");
}

// A stored name that a copy, a number or a door's overlay lengthened keeps
// the translation of the row it begins with.
TEST_F(CompoundTest, KnownNameWithWhatIsAddedToIt) {
    // The additions are translated one after another behind the known name: "(copie)" may repeat,
    // a number is kept, and an overlay may follow a copy. An addition that is not known leaves the
    // whole name in French, where the word-by-word path would translate the words it knows.
    const Case cases[] = {
        {"Charnière à cuvette Ø35 (copie)", Language::German, "Topfscharnier Ø35 (Kopie)"},
        {"Charnière à cuvette Ø35 (copie) (copie)", Language::German, "Topfscharnier Ø35 (Kopie) (Kopie)"},
        {"Coulisses à billes (paire) (2)", Language::German, "Kugelführungen (Paar) (2)"},
        {"Vis système Ø6,3 2", Language::English, "System screw Ø6.3 2"},
        {"Charnière à cuvette Ø35 (copie), porte encloisonnée", Language::German,
         "Topfscharnier Ø35 (Kopie), innenliegende Tür"},
        {"Charnière à cuvette Ø35, ouverture 100°, recouvrement partiel", Language::German,
         "Topfscharnier Ø35, Öffnungswinkel 100°, halb aufliegend"},
        {"Charnière à cuvette Ø35, ouverture 100°", Language::English, "Concealed hinge Ø35, 100° opening"},
        // Whatever the tables cannot give leaves the whole name as stored.
        {"Charnière à cuvette Ø35 spéciale", Language::German, "Charnière à cuvette Ø35 spéciale"},
        {"Charnière à cuvette Ø35, modèle maison", Language::German, "Charnière à cuvette Ø35, modèle maison"},
        {"Topfscharnier Ø35 (Kopie)", Language::German, "Topfscharnier Ø35 (Kopie)"},
        {"Charnière à cuvette Ø35 (copie)", Language::French, "Charnière à cuvette Ø35 (copie)"},
    };
    for (const Case& c : cases) EXPECT_EQ(translate_compound(c.name, c.language), nbsp(c.expected)) << c.name;
}

TEST_F(CompoundTest, ContextDecidesBetweenHomonyms) {
    set_interface_language(Language::German);
    EXPECT_EQ(translate_in_context("tiroir", "Fond"), "Boden");
    // For this context "Fond" must give the same text as the plain translation, unlike in a
    // drawer, where it is "Boden".
    EXPECT_EQ(translate_in_context("salle", "Fond"), translate("Fond", Language::German));
    EXPECT_EQ(translate_in_context("devis", "Finitions"), "Abschlussblenden");
    set_interface_language(Language::Portuguese);
    EXPECT_EQ(translate_in_context("salle", "Pièce"), "Cômodo");
    set_interface_language(Language::French);
    // In French the word itself comes back, whatever the context.
    EXPECT_EQ(translate_in_context("tiroir", "Fond"), "Fond");
}

}  // namespace
}  // namespace vq
