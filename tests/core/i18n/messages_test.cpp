/*
 * Checks how a finished French message is recognised and rewritten in another language. The fixed
 * pieces of a template are found in the text, what lies between them becomes the values, and these
 * fill the translated template. The fixture builds its template list and its main map from the
 * same rows, so both agree on the keys. The TranslateMessage tests at the end go through the
 * shipped tables instead.
 */
#include "i18n/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/placeholders.h"

namespace vq {
namespace messages_test {

// French belongs here too: translating into it must give the message back unchanged.
constexpr Language all_languages[] = {Language::French, Language::English, Language::Spanish,
                                      Language::German, Language::Italian, Language::Portuguese};

// A main table of our own: the shipped one is still being filled in.
constexpr TranslationRow rows[] = {
    {{"Page {}/{}", "Page {}/{}", "Página {}/{}", "Seite {}/{}", "Pagina {}/{}", "Página {}/{}"}},
    {{"Devis {}", "Quote {}", "Presupuesto {}", "Angebot {}", "Preventivo {}", "Orçamento {}"}},
    {{"{} meuble", "{} cabinet", "{} mueble", "{} Schrank", "{} mobile", "{} móvel"}},
    {{"{} meubles", "{} cabinets", "{} muebles", "{} Schränke", "{} mobili", "{} móveis"}},
    {{"{} × {} mm", "{} × {} mm", "", "", "", ""}},
    {{"Mur {}", "Wall {}", "", "", "", ""}},
    {{"« {} » : {}", "“{}”: {}", "", "", "", ""}},
    {{"Meuble « {} » : {} pièce(s), {}", "Cabinet “{}”: {} part(s), {}", "Mueble «{}»: {} pieza(s), {}",
      "Schrank „{}“: {} Teil(e), {}", "Mobile «{}»: {} pezzo/i, {}", "Móvel «{}»: {} peça(s), {}"}},
    {{"Fichier {} refusé", "", "", "", "", ""}},
    {{"Annuler", "Cancel", "Cancelar", "Abbrechen", "Annulla", "Cancelar"}},
    {{"« {} » : {} à {} mm.", "“{}”: {} to {} mm.", "", "", "", ""}},
    {{"N° {}.", "No. {}.", "", "", "", ""}},
};

// Members are initialised in declaration order, so sources must stay above main and templates,
// which are built from it. The rows live at namespace scope and so outlast what the templates
// refer to.
class MessagesTest : public ::testing::Test {
protected:
    const TranslationTable sources[1] = {rows};
    const TranslationMap main = build_main_translations(sources);
    // Left empty, so no separate word list adds to what the rows give.
    const TranslationMap words;
    const MessageTemplateList templates = build_message_templates(sources);

    std::string tr(std::string_view text, Language language) const {
        return translate_message_with(text, language, templates, main, words);
    }
};

// A row needs a marker and enough letters of its own. "Mur {}" has three letters but ends with a
// marker, so it is left out, while "« {} » : {} à {} mm." also has three and stays because fixed
// text closes both ends. "Annuler" has no marker and is found through the main map only.
TEST_F(MessagesTest, TemplatesWithFewLettersAreLeftOutAndLongestComeFirst) {
    std::vector<std::string_view> french;
    for (const MessageTemplate& t : templates) french.push_back(t.row->text[0]);
    // Length means the bytes of fixed text, without markers. "« {} » : {} à {} mm." has 17 and so
    // precedes "Fichier {} refusé" with 16, though it has fewer characters. "{} meuble" has 7 and
    // precedes "Page {}/{}" with 6.
    const std::vector<std::string_view> expected = {
        "Meuble « {} » : {} pièce(s), {}", "« {} » : {} à {} mm.", "Fichier {} refusé", "{} meubles", "{} meuble",
        "Page {}/{}", "Devis {}"};
    EXPECT_EQ(french, expected);
    // Three markers cut the text into four pieces; the last is empty because the text ends with a
    // marker.
    EXPECT_EQ(templates[0].pieces, (std::vector<std::string_view>{"Meuble « ", " » : ", " pièce(s), ", ""}));
}

TEST_F(MessagesTest, FilledMessagesRoundTripIntoEveryLanguage) {
    const std::string_view template_text = rows[7].text[0];
    // These values hold a colon, guillemets, a comma and a line break, which resemble the
    // template's own punctuation. The last one can span lines because no fixed text follows it.
    const std::vector<std::string> values = {"Bas 60 : angle", "12", "chêne, « brut »\nfin"};
    const std::string french = fill_placeholders(template_text, values);
    for (Language language : all_languages) {
        EXPECT_EQ(tr(french, language), fill_placeholders(rows[7][language], values)) << static_cast<int>(language);
    }
}

TEST_F(MessagesTest, CasesOfTheMatching) {
    struct Case {
        const char* text;
        Language language;
        const char* expected;
    };
    // The whole text is tried before its lines. "Devis 12\nPage 1/2" matches "Devis {}" at once,
    // with "12\nPage 1/2" as its value, so the second line stays French. "3 meubles\n\nPage 1/2"
    // matches no template as a whole, since "{} meubles" must end the text, and each line is then
    // translated alone.
    const Case cases[] = {
        {"Page 3/12", Language::German, "Seite 3/12"},
        {"Devis 2024-017", Language::English, "Quote 2024-017"},
        {"3 meubles", Language::English, "3 cabinets"},
        {"2 meuble", Language::English, "2 cabinet"},
        {"600 × 400 mm", Language::English, "600 × 400 mm"},  // two letters only: never matched
        {"Mur 3", Language::English, "Mur 3"},
        // Three letters are enough between text of the template's own at both ends.
        {"« width » : 50 à 4000 mm.", Language::English, "“width”: 50 to 4000 mm."},
        {"N° 7.", Language::English, "N° 7."},  // one letter, both ends its own: never matched
        {"Fichier a.txt refusé", Language::English, "Fichier a.txt refusé"},      // empty cell: French template
        {"Annuler", Language::German, "Abbrechen"},                               // a whole key
        {"3 meubles\n\nPage 1/2", Language::Spanish, "3 muebles\n\nPágina 1/2"},  // line by line
        {"Devis 12\nPage 1/2", Language::English, "Quote 12\nPage 1/2"},          // the last value takes the rest
        {"Page 3/12", Language::French, "Page 3/12"},
        {"Rien à traduire", Language::English, "Rien à traduire"},
        {"Devis ", Language::English, "Quote "},  // values may be empty
        {"", Language::English, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(tr(c.text, c.language), c.expected) << c.text;
}

// The repeated key adds no second template, and the later row's English cell wins. Both tables
// must go to the list and to the map.
TEST_F(MessagesTest, ARepeatedKeyTakesTheLaterRowsTranslations) {
    constexpr TranslationRow later[] = {{{"Devis {}", "Estimate {}", "", "", "", ""}}};
    const TranslationTable both[] = {rows, later};
    const MessageTemplateList list = build_message_templates(both);
    EXPECT_EQ(list.size(), templates.size());
    EXPECT_EQ(translate_message_with("Devis 4", Language::English, list, build_main_translations(both), words),
              "Estimate 4");
}

TEST(TranslateMessage, ShippedTemplateInEveryLanguage) {
    const std::string_view template_text =
        "{} : {} refusé, un nombre entier est attendu. Saisissez un entier de {} à {}.";
    const std::vector<std::string> values = {"Quantité", "2,5", "1", "50"};
    const std::string french = fill_placeholders(template_text, values);
    // Values are carried over untouched: "Quantité" and the decimal comma of "2,5" remain even in
    // the English sentence.
    for (Language language : all_languages) {
        const std::string_view translated = translate(template_text, language);
        EXPECT_EQ(translate_message(french, language), fill_placeholders(translated, values));
    }
    EXPECT_EQ(translate_message(french, Language::English),
              "Quantité: 2,5 rejected, a whole number is expected. Enter a whole number from 1 to 50.");
}

// Unlike the similar sentence in CasesOfTheMatching, these depend on the shipped rows being
// present and translated.
TEST(TranslateMessage, ShippedRangeMessagesOfTheAssistantsTools) {
    // The range texts of the appliance, simple panel and bounded-number
    // readers hold only three letters of their own.
    EXPECT_EQ(translate_message("« width » : 50 à 4000 mm.", Language::English), "“width”: 50 to 4000 mm.");
    EXPECT_EQ(translate_message("« depth » : 50 à 3000 mm.", Language::German), "„depth“: 50 bis 3000 mm.");
    EXPECT_EQ(translate_message("« offset » = 9000 : de 0 à 5000 mm.", Language::English),
              "“offset” = 9000: from 0 to 5000 mm.");
}

}  // namespace
}  // namespace vq
