#pragma once
// Texts written with the euro sign shown in the currency of the prices on
// display. The display currency is one process-wide value, set from the open
// project after each recorded change; a document is given its own currency,
// since it may be built on another thread.

#include <string>
#include <string_view>

#include "model/enums_market.h"

namespace vq {

Currency display_currency();
void set_display_currency(Currency currency);

// The text with every "€" replaced by the display currency's symbol ("$",
// "£", "C$", "A$", "CHF"); unchanged for the euro.
std::string localise_currency_symbol(std::string_view text);
// The same for a given currency, as a document shows its own project's.
std::string localise_currency_symbol(std::string_view text, Currency currency);

// The text with every occurrence of the character replaced by `replacement`.
std::string replace_char(std::string_view text, std::string_view character, std::string_view replacement);

}  // namespace vq
