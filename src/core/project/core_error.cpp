#include "project/core_error.h"

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

std::string open_error_message(const CoreError& error) {
    // Only the newer-format sentence is translated: the prefixes stay as they are.
    switch (error.kind) {
        case CoreError::Kind::Invalid:
            return "paramètres invalides : " + error.text;
        case CoreError::Kind::Io:
            return "erreur d'entrée/sortie : " + (error.text.empty() ? "" : error.text + " : ") + error.io.message();
        case CoreError::Kind::Json:
            return "fichier de projet illisible : " + json_error_text(error.json);
        case CoreError::Kind::FormatTooNew:
            return translate_and_fill(
                "version de format {} plus récente que celle prise en charge ({}) : ce fichier a été enregistré par "
                "une version plus récente de Corvalinde. Mettez à jour Corvalinde pour l'ouvrir ; rien n'a été "
                "modifié.",
                {std::to_string(error.found), std::to_string(error.supported)});
        case CoreError::Kind::Design:
            return "le meuble comporte des erreurs de conception : " + error.text;
    }
    return error.text;
}

std::string error_message_text(const CoreError& error) {
    return error.kind == CoreError::Kind::Invalid ? error.text : open_error_message(error);
}

}  // namespace vq
