/*
 * Checks how English parser error sentences become sentences in the current language.
 * translate_json_error takes no language, so the tests that call it hold a LanguageOverride in
 * scope. A trailing line and column are dropped, a sentence of a known shape is rebuilt from a
 * translated template, and one of another shape comes back untranslated. list_alternatives, tested
 * last without an override, reduces the expected names to a plain list.
 */
#include "i18n/json_errors.h"

#include <gtest/gtest.h>

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {
namespace json_errors_test {

TEST(TranslateJsonError, FrenchSentences) {
    struct Case {
        const char* message;
        const char* expected;
    };
    // In `string "12", expected f64`, the received side becomes "texte 12": the kind is
    // translated, the value kept and its quotes dropped. On the expected side f64 becomes
    // "nombre". Text with no known word passes through as it is, such as "an array of length 3" or
    // "newtype struct".
    const Case cases[] = {
        {"missing field `name` at line 3 column 5", "champ obligatoire « name » absent"},
        {"invalid type: string \"12\", expected f64", "type incorrect : texte 12 reçu, nombre attendu"},
        {"invalid type: null, expected a string at line 1 column 9", "type incorrect : null reçu, texte attendu"},
        {"invalid type: floating point `3.0`, expected u32", "type incorrect : nombre 3.0 reçu, nombre entier attendu"},
        {"invalid type: map, expected a sequence", "type incorrect : objet reçu, liste attendu"},
        {"invalid type: unit value, expected struct Cabinet", "type incorrect : null value reçu, objet attendu"},
        {"invalid type: boolean `true`, expected enum PanelKind",
         "type incorrect : booléen true reçu, valeur d'une liste attendu"},
        {"invalid type: sequence, expected a boolean", "type incorrect : liste reçu, booléen (true ou false) attendu"},
        {"invalid type: newtype struct, expected `x`", "type incorrect : newtype struct reçu, x attendu"},
        {"invalid value: integer `-1`, expected u32", "valeur incorrecte : nombre -1 reçu, nombre entier attendu"},
        {"unknown variant `oak`, expected one of `chene`, `hetre`",
         "valeur « oak » inconnue. Valeurs possibles : chene, hetre"},
        {"unknown variant `oak`, expected `chene` or `hetre`",
         "valeur « oak » inconnue. Valeurs possibles : chene, hetre"},
        {"unknown variant `x`, there are no variants", "valeur « x » inconnue"},
        {"unknown field `colour`, there are no fields", "champ « colour » inconnu"},
        {"unknown field `colour`, expected one of `color`, `name`",
         "champ « colour » inconnu. Champs possibles : color, name"},
        {"invalid length 2, expected an array of length 3",
         "longueur incorrecte : 2 élément(s), an array of length 3 attendu"},
        {"expected value at line 1 column 1", "expected value"},
        {"duplicate field `name` at line 2 column 7", "duplicate field `name`"},
        {"duplicate field `name`", "duplicate field `name`"},
        {"expected value at line 3", "expected value at line 3"},  // no column: the position stays
        {"invalid type: map", "invalid type: map"},
        {"", ""},
    };
    LanguageOverride french(Language::French);
    for (const Case& c : cases) EXPECT_EQ(translate_json_error(c.message), c.expected) << c.message;
}

TEST(TranslateJsonError, APositionWithoutColumnIsKept) {
    LanguageOverride french(Language::French);
    EXPECT_EQ(translate_json_error("missing field `x` at line 3"), "champ obligatoire « x` at line 3 » absent");
    EXPECT_EQ(translate_json_error("missing field `x` at line 3 column 2 at line 4"),
              "champ obligatoire « x` at line 3 column 2 at line 4 » absent");
}

TEST(TranslateJsonError, TemplatesAndWordsFollowTheCurrentLanguage) {
    LanguageOverride english(Language::English);
    // Building the expectation from the same tables keeps this check independent of the English
    // wording; the literal sentence below fixes that wording.
    const std::string expected =
        fill_placeholders(translate("longueur incorrecte : {} élément(s), {} attendu", Language::English),
                          {"2", translate("liste", Language::English)});
    EXPECT_EQ(translate_json_error("invalid length 2, expected a sequence"), expected);
    EXPECT_EQ(translate_json_error("invalid length 2, expected an array of length 3"),
              "wrong length: 2 item(s), an array of length 3 expected");
}

// Commas and "or" both separate names, and backticks, double quotes and a leading "one of" are all
// dropped.
TEST(ListAlternatives, PlainList) {
    EXPECT_EQ(list_alternatives("one of `a`, `b`, `c`"), "a, b, c");
    EXPECT_EQ(list_alternatives("`a` or `b`"), "a, b");
    EXPECT_EQ(list_alternatives("\"x\""), "x");
}

}  // namespace
}  // namespace vq
