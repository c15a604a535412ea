/*
 * Writes the quote journal as one table and recognises such a table again. The rate columns are
 * gathered over all entries before any line is written, because each line needs the same cells as
 * the header. The first and last titles are also what is_accounting_csv looks for, so changing
 * either means changing both functions.
 */
#include "export/csv/accounting_csv.h"

#include <cmath>
#include <vector>

#include "costing/money.h"
#include "costing/offer.h"
#include "export/csv/cut_list_csv.h"
#include "format/dates.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace accounting_csv_text {

std::vector<double> rate_columns(std::span<const AccountingEntry> entries) {
    std::vector<double> rates;
    for (const AccountingEntry& entry : entries) {
        for (const auto& [rate, amount] : entry.ht_by_rate) rates.push_back(rate);
    }
    return distinct_vat_rates(std::move(rates));
}

std::string title(std::string_view french) { return std::string(translate(french, current_language())); }

}  // namespace accounting_csv_text

// Stays in integers, since a double cannot hold every 64-bit amount exactly. For -5, the
// complement is 4, plus 1 gives the magnitude 5, and the text is "-0,05".
std::string format_cents_comma(std::int64_t cents) {
    // The magnitude as unsigned, so that the smallest value has one too.
    const std::uint64_t magnitude =
        cents < 0 ? ~static_cast<std::uint64_t>(cents) + 1 : static_cast<std::uint64_t>(cents);
    std::string text = cents < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    // std::to_string writes no leading zero, so below ten the zero comes with the comma: 1205
    // gives "12", ",0" and "5".
    text += magnitude % 100 < 10 ? ",0" : ",";
    text += std::to_string(magnitude % 100);
    return text;
}

bool is_accounting_csv(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (!text.starts_with(mark)) return false;
    text.remove_prefix(mark.size());
    // With no line end, find gives npos and the whole text is the header.
    const std::string_view header = text.substr(0, text.find("\r\n"));
    const std::string_view first = header.substr(0, header.find(';'));
    // With no semicolon, rfind gives npos and adding 1 wraps to 0, so the last cell is the whole
    // header, like the first.
    const std::string_view last = header.substr(header.rfind(';') + 1);
    for (int l = 0; l < language_count; ++l) {
        const auto language = static_cast<Language>(l);
        if (first == translate("Numéro", language) && last == translate("Acompte", language)) return true;
    }
    return false;
}

std::string csv_line(std::span<const std::string> cells) { return csv_record_line(';', cells); }

std::string accounting_csv(std::span<const AccountingEntry> entries) {
    using accounting_csv_text::title;
    const std::vector<double> rates = accounting_csv_text::rate_columns(entries);
    std::vector<std::string> cells{title("Numéro"), title("Date"), title("Client"), title("Devise")};
    for (const double rate : rates) cells.push_back(translate_and_fill("HT {} %", {format_number(rate)}));
    for (std::string_view total : {"Total HT", "TVA", "Total TTC", "Acompte"}) cells.push_back(title(total));
    std::string text = "\xEF\xBB\xBF";
    text += csv_line(cells);

    for (const AccountingEntry& entry : entries) {
        cells = {entry.number, format_date_text(entry.date, entry.market == "us"), entry.client, entry.currency};
        for (const double rate : rates) {
            // A rate the entry does not have stays at zero and is written "0,00", which keeps the
            // later columns aligned. Rates within the tolerance of the column are added together.
            std::int64_t sum = 0;
            for (const auto& [pair_rate, amount] : entry.ht_by_rate) {
                if (std::fabs(pair_rate - rate) <= vat_rate_tolerance) sum = add_cents(sum, amount);
            }
            cells.push_back(format_cents_comma(sum));
        }
        for (const std::int64_t amount : {entry.ht, entry.vat, entry.ttc, entry.deposit})
            cells.push_back(format_cents_comma(amount));
        text += csv_line(cells);
    }
    return text;
}

}  // namespace vq
