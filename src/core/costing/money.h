#pragma once
// Money of the costing and the quote: whole cents, their rounding and
// saturating sums, amounts written with the separators of the language and the
// symbol of the currency, priced lines, and counted or labelled texts.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "costing/quote_costing.h"
#include "format/language.h"
#include "model/enums_market.h"

namespace vq {

// The amount in whole cents: a half cent (within a few units in the last
// place of the cents, see `round_to_scale`) goes to the even cent, anything
// else to the nearest; not finite gives 0; saturates at the ends of the
// 64-bit range.
std::int64_t round_cents(double amount);

// Sums and differences of cents that stop at the 64-bit limits.
std::int64_t add_cents(std::int64_t a, std::int64_t b);
std::int64_t sub_cents(std::int64_t a, std::int64_t b);

// "€", "$", "£", "C$", "A$", "CHF".
std::string_view currency_symbol(Currency currency);

// Units of the currency worth one euro: Eur 1, Usd 1.1, Gbp 0.85, Cad 1.5,
// Aud 1.65, Chf 0.95. From A to B a price is multiplied by rate(B) / rate(A).
double indicative_rate(Currency currency);

// The amount with two decimals and the current language's decimal mark and
// thousands separator, without currency; not finite counts as 0 and an amount
// that rounds to zero has no sign. The digits come from the exact decimal
// value of the double, a tie going to the even cent.
std::string format_amount(double amount);
// The same from whole cents, exactly.
std::string format_cents(std::int64_t cents);

// The amount with the currency symbol in its place: "$1,234.50", "1 234,50 €".
std::string format_money(Currency currency, double amount);
std::string format_money_cents(Currency currency, std::int64_t cents);

// A priced line: the label shown as a name is (without the marker of an
// internal material, translated into the current language), amount_cents =
// round_cents(quantity × unit_price).
CostLine make_cost_line(std::string label, double quantity, std::string unit, double unit_price);

// The singular template when the count is 1 (also 0 in French and
// Portuguese), else the plural one, translated into the language and filled
// with the count and then the values.
std::string plural_text(Language language, std::string_view singular, std::string_view plural, std::uint64_t count,
                        std::span<const std::string> values);

// Appends the template, translated and filled with the value trimmed of white
// space, unless nothing is left of the value.
void push_labelled_line(std::vector<std::string>& lines, std::string_view template_text, std::string_view value);

}  // namespace vq
