#include "costing/quote_terms.h"

#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

namespace {

constexpr std::string_view default_conditions_text =
    "Prix fermes pendant la durée de validité du devis. Les travaux commencent à réception du devis signé et de "
    "l'acompte. Le solde est payable à la livraison ou à la fin de la pose. Les meubles restent la propriété de "
    "l'entreprise jusqu'au paiement complet. Toute modification demandée après signature fait l'objet d'un avenant.";

constexpr std::string_view late_payment_texts[] = {
    "Pénalités de retard : trois fois le taux d'intérêt légal, exigibles dès le lendemain de la date d'échéance, "
    "sans rappel (art. L441-10 du Code de commerce).",
    "Indemnité forfaitaire pour frais de recouvrement due par tout professionnel en cas de retard de paiement : "
    "40 € (art. D441-5 du Code de commerce).",
};

}  // namespace

std::string default_quote_terms() { return std::string(translate(default_conditions_text, current_language())); }

std::vector<std::string> late_payment_clauses() {
    std::vector<std::string> clauses;
    for (std::string_view text : late_payment_texts) clauses.emplace_back(translate(text, current_language()));
    return clauses;
}

std::string quote_presentation_label(QuotePresentation presentation) {
    return std::string(translate(
        presentation == QuotePresentation::detailed ? "Détail par meuble" : "Forfait par meuble", current_language()));
}

std::string_view quote_base_number(std::string_view number) {
    const std::size_t dash = number.rfind('-');
    if (dash == std::string_view::npos || dash + 2 != number.size()) return number;
    const char revision = number[dash + 1];
    if (revision < 'B' || revision > 'Z') return number;
    if (dash == 0 || number[dash - 1] < '0' || number[dash - 1] > '9') return number;
    return number.substr(0, dash);
}

}  // namespace vq
