#pragma once
// The journal of issued customer quotes as a CSV file for the accountant:
// one line per quote with its number, date, client, currency, the amount
// before tax at each VAT rate of the whole journal, and its totals.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/company_profile.h"

namespace vq {

// UTF-8 with byte-order mark, ";" between columns, CR LF after every line:
// "Numéro", "Date", "Client", "Devise", one "HT {} %" column per distinct
// rate (rates within 1e-9 are one, ascending), "Total HT", "TVA", "Total
// TTC", "Acompte", titles in the current language. Never fails.
std::string accounting_csv(std::span<const AccountingEntry> entries);

// Whether the text is a file that `accounting_csv` wrote, in any interface
// language: the byte-order mark, then a header line whose first cell is
// "Numéro" and whose last is "Acompte", translated.
bool is_accounting_csv(std::string_view text);

// One line of the file: cells quoted for ";", joined by ";", then CR LF.
std::string csv_line(std::span<const std::string> cells);

// Cents with two decimals and a decimal comma, no grouping, "-" before a
// negative amount: 123456 → "1234,56", -1230 → "-12,30", 0 → "0,00". Exact
// over the whole 64-bit range.
std::string format_cents_comma(std::int64_t cents);

}  // namespace vq
