/*
 * Both public functions build their lines through one shared helper and differ only in the
 * template they pass, with or without a check box in front. The language is read anew on each call
 * and nothing is stored, so texts made before a language change keep their old wording.
 */
#include "export/machining/manual_checklist.h"

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace manual_checklist {

// The template needs its placeholders in this order: number, cabinet, piece, count, operation. The
// piece is translated here, but the operation is inserted as it is because its description was
// translated when the entry was made.
std::string line(std::string_view template_text, const ManualOperation& operation) {
    const Language language = current_language();
    return fill_placeholders(translate(template_text, language),
                             {std::to_string(operation.number), operation.cabinet,
                              translate(operation.piece, language), std::to_string(operation.count),
                              operation.operation});
}

}  // namespace manual_checklist

std::string manual_operation_line(const ManualOperation& operation) {
    return manual_checklist::line("N° {} — {} — {} (×{}) : {}", operation);
}

ManualMachiningChecklist manual_machining_checklist(std::string_view project_name,
                                                    std::span<const ManualOperation> operations) {
    const Language language = current_language();
    ManualMachiningChecklist checklist;
    checklist.title = fill_placeholders(translate("{} — Usinages à faire à la main", language), {project_name});
    checklist.heading = std::string(translate("Usinages à faire à la main", language));
    checklist.note = std::string(translate("Le DXF ne fait que repérer ces usinages, sur le calque ONGLET : les faire à "
                                           "la main (gabarit, lamelleuse, perceuse), puis cocher.",
                                           language));
    checklist.lines.reserve(operations.size());
    for (const ManualOperation& operation : operations)
        checklist.lines.push_back(manual_checklist::line("[  ] N° {} — {} — {} (×{}) : {}", operation));
    return checklist;
}

}  // namespace vq
