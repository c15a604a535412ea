#pragma once
// A currency typed as its three-letter code ("EUR", " chf "), as the
// assistant's currency tool receives it.

#include <optional>
#include <string_view>

#include "model/enums_market.h"

namespace vq {

// The currency whose code the text holds once white space is taken off both
// ends, ASCII letters compared without case: eur, usd, gbp, cad, aud, chf.
// Any other text, the empty one included, gives none.
std::optional<Currency> parse_currency_code(std::string_view text);

}  // namespace vq
