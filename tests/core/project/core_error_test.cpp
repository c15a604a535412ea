/*
 * Checks the texts shown for a CoreError. Each error is built from one of the nested types, such
 * as Io or Json, then rendered by error_message_text or open_error_message. The texts follow the
 * language current at the time of rendering, so each test holds a LanguageOverride around its
 * comparisons.
 */
#include "project/core_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "format/language.h"
#include "i18n/placeholders.h"

namespace vq {
namespace core_error_test {

TEST(CoreError, DisplayTexts) {
    const LanguageOverride french(Language::French);
    // The same error rendered both ways: error_message_text gives the bare reason, while
    // open_error_message puts the kind of error before it.
    const CoreError empty{CoreError::Invalid{"Fichier vide : il ne contient aucune donnée."}};
    EXPECT_EQ(error_message_text(empty), "Fichier vide : il ne contient aucune donnée.");
    EXPECT_EQ(open_error_message(empty), "paramètres invalides : Fichier vide : il ne contient aucune donnée.");

    // The system's own wording varies by platform, so the expected text is built from the same
    // error code and not written out.
    const CoreError io{CoreError::Io{std::error_code(ENOENT, std::system_category())}};
    EXPECT_EQ(open_error_message(io),
              "erreur d'entrée/sortie : " + std::error_code(ENOENT, std::system_category()).message());
    EXPECT_EQ(error_message_text(io), open_error_message(io));

    const CoreError json{CoreError::Json{JsonError{JsonErrorKind::Syntax, "expected value", 2, 5}}};
    EXPECT_EQ(open_error_message(json), "fichier de projet illisible : expected value at line 2 column 5");

    const CoreError design{CoreError::Design{"tablette trop longue"}};
    EXPECT_EQ(error_message_text(design), "le meuble comporte des erreurs de conception : tablette trop longue");

    // The file's version comes first and the newest supported one second. Swapped, the message
    // would say that 7 is newer than 9.
    const CoreError newer{CoreError::FormatTooNew{9, 7}};
    EXPECT_EQ(newer.kind, CoreError::Kind::FormatTooNew);
    EXPECT_EQ(error_message_text(newer),
              "version de format 9 plus récente que celle prise en charge (7) : ce fichier a été enregistré par une "
              "version plus récente de Corvalinde. Mettez à jour Corvalinde pour l'ouvrir ; rien n'a été modifié.");
}

TEST(CoreError, TheDisplayTextsAreWrittenInTheCurrentLanguage) {
    const LanguageOverride english(Language::English);
    const std::string system = std::error_code(EISDIR, std::system_category()).message();
    EXPECT_EQ(open_error_message(CoreError{CoreError::Io{std::error_code(EISDIR, std::system_category())}}),
              "input/output error: " + system);
    // The optional second value is the step that failed. It is given in French and translated on
    // display, between the prefix and the system's message.
    EXPECT_EQ(open_error_message(
                  CoreError{CoreError::Io{std::error_code(EISDIR, std::system_category()), "création du dossier"}}),
              "input/output error: creating the folder: " + system);
    EXPECT_EQ(open_error_message(CoreError{CoreError::Invalid{"x"}}), "invalid parameters: x");
    EXPECT_EQ(error_message_text(CoreError{CoreError::Design{"x"}}), "the cabinet has design errors: x");
}

TEST(CoreError, TranslateAndFill) {
    {
        // The inner block ends this override before the English one below begins.
        const LanguageOverride french(Language::French);
        // The arguments fill the {} places in order, here 3 and then the detail.
        EXPECT_EQ(translate_and_fill("Structure incohérente à la ligne {} : {}.", {"3", "missing field `x`"}),
                  "Structure incohérente à la ligne 3 : missing field `x`.");
    }
    const LanguageOverride english(Language::English);
    // The French text itself is the key to the translation, and without arguments the call is a
    // plain lookup.
    EXPECT_EQ(translate_and_fill("Hauteur de socle", {}), "Plinth height");
}

}  // namespace
}  // namespace vq
