/*
 * Checks the accounting journal written as semicolon-separated text, and the formatter that turns
 * its cents into amounts. The entry helper builds consistent journal lines, which accounting_csv
 * turns into one string with a byte order mark, a header and one record per entry. The tax-rate
 * columns depend on the whole journal, so the header changes with the entries. The expected text
 * is compared byte for byte in French and read back through Python in English.
 */
#include "export/csv/accounting_csv.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "export/csv/python_csv.h"
#include "format/language.h"

namespace vq {
namespace accounting_csv_test {

// Amounts are in cents. The total ht is summed from the rates so that it agrees with the rate
// columns, while the vat of 100 and the deposit of 5 are fixed and print as 1,00 and 0,05.
AccountingEntry entry(std::string number, std::string client, std::vector<std::pair<double, std::int64_t>> rates) {
    AccountingEntry e;
    e.number = std::move(number);
    e.date = "2025-03-07";
    e.client = std::move(client);
    e.ht_by_rate = std::move(rates);
    for (const auto& [rate, amount] : e.ht_by_rate) e.ht += amount;
    e.vat = 100;
    e.ttc = e.ht + e.vat;
    e.deposit = 5;
    return e;
}

TEST(FormatCentsComma, TwoDecimalsCommaNoGrouping) {
    EXPECT_EQ(format_cents_comma(123456), "1234,56");
    EXPECT_EQ(format_cents_comma(-1230), "-12,30");
    EXPECT_EQ(format_cents_comma(5), "0,05");
    EXPECT_EQ(format_cents_comma(0), "0,00");
    // The smallest 64-bit value has no positive counterpart in its type, so a formatter that
    // simply negated it would overflow.
    EXPECT_EQ(format_cents_comma(std::numeric_limits<std::int64_t>::min()), "-92233720368547758,08");
}

TEST(AccountingCsv, EmptyJournalGivesTheHeaderAlone) {
    LanguageOverride french(Language::French);
    // A hex escape in a literal runs on as long as hex digits follow. The mark can be joined to
    // the title here only because "N" is not one.
    EXPECT_EQ(accounting_csv({}), "\xEF\xBB\xBFNuméro;Date;Client;Devise;Total HT;TVA;Total TTC;Acompte\r\n");
}

TEST(AccountingCsv, OneColumnPerDistinctRateInAscendingOrder) {
    LanguageOverride french(Language::French);
    AccountingEntry us = entry("D-2025-0002", "Dupont; Fils", {{20, 1000}});
    // The market decides the order of day and month: the same date prints as 03/07/2025 here and
    // as 07/03/2025 for the other entry.
    us.market = "us";
    us.currency = "USD";
    // Rates 5.5 and 5.5 + 1e-10 count as one, so 2000 and 1 cents share a column as 20,01. The
    // second entry has nothing at that rate and shows 0,00 there.
    const std::vector<AccountingEntry> journal{
        entry("D-2025-0001", "Le \"Chêne\"", {{20, 10000}, {5.5, 2000}, {5.5 + 1e-10, 1}}),
        us,
    };
    EXPECT_EQ(accounting_csv(journal),
              "\xEF\xBB\xBFNuméro;Date;Client;Devise;HT 5,5 %;HT 20 %;Total HT;TVA;Total TTC;Acompte\r\n"
              "D-2025-0001;07/03/2025;\"Le \"\"Chêne\"\"\";EUR;20,01;100,00;120,01;1,00;121,01;0,05\r\n"
              "D-2025-0002;03/07/2025;\"Dupont; Fils\";USD;0,00;10,00;10,00;1,00;11,00;0,05\r\n");
}

TEST(AccountingCsv, EnglishTitlesAndRateKeepCommaAmounts) {
    LanguageOverride english(Language::English);
    const std::vector<AccountingEntry> journal{entry("Q-1", "Smith", {{5.5, 1000}})};
    // The utf-8-sig codec drops the byte order mark; with plain utf-8 it would stay glued to the
    // first title and the comparison with "Number" would fail.
    const python_csv::Records records = python_csv::read_with_python(accounting_csv(journal), "utf-8-sig", ";");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"Number", "Date", "Customer", "Currency", "Excl. tax 5.5 %",
                                                    "Total excl. tax", "VAT", "Total incl. tax", "Deposit"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{"Q-1", "2025-03-07", "Smith", "EUR", "10,00", "10,00", "1,00",
                                                    "11,00", "0,05"}));
}

}  // namespace accounting_csv_test
}  // namespace vq
