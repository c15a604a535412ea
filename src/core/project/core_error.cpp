/*
 * Turns a CoreError into a sentence in the current language, picking a template by the error's
 * kind and filling in its details. One function gives the prefixed sentence for any kind; the
 * other returns the text of an invalid-parameter error bare and hands the remaining kinds to the
 * first.
 */
#include "project/core_error.h"

#include "format/language.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

std::string open_error_message(const CoreError& error) {
    // The prefixes are written in the current language, like the sentences
    // they lead: an English message holds no French word.
    switch (error.kind) {
        case CoreError::Kind::Invalid:
            return translate_and_fill("paramètres invalides : {}", {error.text});
        case CoreError::Kind::Io: {
            const std::string system = error.io.message();
            // The step is stored in French, so it is translated here before being joined to the
            // system's message: with "renommage du fichier" the result reads "erreur
            // d'entrée/sortie : renommage du fichier : " and then that message.
            if (error.text.empty()) return translate_and_fill("erreur d'entrée/sortie : {}", {system});
            return translate_and_fill(
                "erreur d'entrée/sortie : {}",
                {translate_and_fill("{} : {}", {translate_message(error.text, current_language()), system})});
        }
        case CoreError::Kind::Json:
            return translate_and_fill("fichier de projet illisible : {}", {json_error_text(error.json)});
        case CoreError::Kind::FormatTooNew:
            return translate_and_fill(
                "version de format {} plus récente que celle prise en charge ({}) : ce fichier a été enregistré par "
                "une version plus récente de Corvalinde. Mettez à jour Corvalinde pour l'ouvrir ; rien n'a été "
                "modifié.",
                {std::to_string(error.found), std::to_string(error.supported)});
        case CoreError::Kind::Design:
            return translate_and_fill("le meuble comporte des erreurs de conception : {}", {error.text});
    }
    // Reached only when the kind holds none of the listed values.
    return error.text;
}

std::string error_message_text(const CoreError& error) {
    return error.kind == CoreError::Kind::Invalid ? error.text : open_error_message(error);
}

}  // namespace vq
