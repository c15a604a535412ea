#pragma once
// The fixed texts of a quote: default general conditions, late-payment
// clauses, presentation labels, and a quote number without its revision.

#include <string>
#include <string_view>
#include <vector>

#include "model/project_info.h"

namespace vq {

// The general conditions used when the quote's own are empty, in the current language.
std::string default_quote_terms();

// The two late-payment clauses, penalties then the recovery fee, in the current language.
std::vector<std::string> late_payment_clauses();

// "Forfait par meuble" or "Détail par meuble", in the current language.
std::string quote_presentation_label(QuotePresentation presentation);

// The number without a final "-B" … "-Z" revision that follows a digit.
std::string_view quote_base_number(std::string_view number);

}  // namespace vq
