#pragma once
// A currency as its three-letter code ("EUR", " chf "): as the assistant's
// currency tool receives it, and as the journal of issued quotes records it.

#include <optional>
#include <string_view>

#include "model/enums_market.h"

namespace vq {

// The currency whose code the text holds once white space is taken off both
// ends, ASCII letters compared without case: eur, usd, gbp, cad, aud, chf.
// Any other text, the empty one included, gives none.
std::optional<Currency> parse_currency_code(std::string_view text);

// The code of the currency in capitals: "EUR", "USD", "GBP", "CAD", "AUD", "CHF".
std::string_view currency_code(Currency currency);

}  // namespace vq
