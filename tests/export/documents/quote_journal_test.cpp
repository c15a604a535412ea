/*
 * Checks how a project and its offer become an accounting entry, how issuing a quote updates the
 * journal, and when the missing-company warning appears. record_issued_quote changes the journal
 * passed to it and returns the number the quote ends up with, so the calls within a test build on
 * one another and their order matters.
 */
#include "export/documents/quote_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/language.h"
#include "model/project.h"

namespace vq {
namespace quote_journal_test {

// Works in whole cents with a 20 % rate and a 30 % deposit: 1000 gives 200 of tax, 1200 in total
// and a deposit of 360. Division truncates, so an amount of 1 has no tax. Two entries made with
// the same arguments are equal, which is what makes them the same quote below.
AccountingEntry entry(std::string number, std::int64_t ht) {
    AccountingEntry e;
    e.number = std::move(number);
    e.date = "2025-03-07";
    e.ht_by_rate = {{20, ht}};
    e.ht = ht;
    e.vat = ht / 5;
    e.ttc = ht + e.vat;
    e.deposit = e.ttc * 3 / 10;
    return e;
}

TEST(AccountingEntryOf, TheQuoteAsItsTermsAndOfferHoldIt) {
    Project project;
    project.name = "Cuisine";
    project.info.client_name = "M. Martin";
    project.info.quote.number = " D-2025-0003 ";
    project.info.quote.date = "2025-03-07";
    project.library.pricing.currency = Currency::Chf;
    // The region does not go with the Swiss franc, so the expected "us" can only come from the
    // region, not from the currency.
    project.library.pricing.region = MarketRegion::Usa;
    Offer offer;
    offer.vat = {{5.5, 1000, 55}, {20, 9000, 1800}};
    offer.total_ht = 10000;
    offer.vat_total = 1855;
    offer.total_ttc = 11855;
    offer.deposit = 3557;
    const AccountingEntry e = accounting_entry_of(project, offer);
    EXPECT_EQ(e.number, "D-2025-0003");
    EXPECT_EQ(e.client, "M. Martin");
    EXPECT_EQ(e.project, "Cuisine");
    EXPECT_EQ(e.currency, "CHF");
    EXPECT_EQ(e.market, "us");
    EXPECT_EQ(e.ht_by_rate, (std::vector<std::pair<double, std::int64_t>>{{5.5, 1000}, {20, 9000}}));
    EXPECT_EQ((std::vector<std::int64_t>{e.ht, e.vat, e.ttc, e.deposit}),
              (std::vector<std::int64_t>{10000, 1855, 11855, 3557}));
}

TEST(RecordIssuedQuote, SameQuoteReplacedOtherQuoteRevised) {
    std::vector<AccountingEntry> journal{entry("D-2025-0001", 1000), entry("D-2025-0002", 2000)};
    // Issued again unchanged (another date): its entry is replaced in place.
    AccountingEntry again = entry("D-2025-0001", 1000);
    again.date = "2025-03-08";
    EXPECT_EQ(record_issued_quote(journal, again, {}), "D-2025-0001");
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].date, "2025-03-08");
    // Changed: the next free revision, appended.
    EXPECT_EQ(record_issued_quote(journal, entry("D-2025-0001", 1500), {}), "D-2025-0001-B");
    // A number that already ends in a revision letter goes back to its base first: the result is
    // -C, not a second suffix after -B.
    EXPECT_EQ(record_issued_quote(journal, entry("D-2025-0001-B", 1700), {}), "D-2025-0001-C");
    // A revision issued again unchanged keeps its number.
    EXPECT_EQ(record_issued_quote(journal, entry("D-2025-0001", 1500), {}), "D-2025-0001-B");
    ASSERT_EQ(journal.size(), 4u);
    // A number held by an entry that could not be read is not given again.
    const std::vector<std::string> reserved{"D-2025-0001-D"};
    // -B and -C are in the journal and -D is reserved, so -E is the next one free.
    EXPECT_EQ(record_issued_quote(journal, entry("D-2025-0001", 1800), reserved), "D-2025-0001-E");
    // A new number is recorded as it is.
    EXPECT_EQ(record_issued_quote(journal, entry("D-2025-0009", 100), reserved), "D-2025-0009");
    EXPECT_EQ(journal.size(), 6u);
}

TEST(RecordIssuedQuote, AfterZComeNumbers) {
    std::vector<AccountingEntry> journal{entry("D-1", 1)};
    // The amounts run from 2 for B to 26 for Z, so 999 matches no entry. The original and 25
    // letters make 26 issues, hence 27 next.
    for (char c = 'B'; c <= 'Z'; ++c) journal.push_back(entry(std::string("D-1-") + c, 1 + (c - 'A')));
    EXPECT_EQ(record_issued_quote(journal, entry("D-1", 999), {}), "D-1-27");
}

// The warning stands when neither the company's name nor the project's
// company names anyone, whatever else the letterhead holds.
TEST(MissingCompanyWarning, WhenBothNamesAreBlank) {
    LanguageOverride french(Language::French);
    Project project;
    CompanyProfile company;
    company.phone = "01 23 45 67 89";
    ASSERT_TRUE(missing_company_warning(company, project).has_value());
    EXPECT_TRUE(missing_company_warning(company, project)->starts_with("Devis sans entreprise : "));
    project.info.company = "Roux";
    EXPECT_FALSE(missing_company_warning(company, project).has_value());
    // A single space counts as no name, so the warning comes back despite the non-empty field.
    project.info.company = " ";
    company.siret = "123";
    company.address = "12 rue des Planches";
    EXPECT_TRUE(missing_company_warning(company, project).has_value());
    company.name = "Menuiserie Roux";
    EXPECT_FALSE(missing_company_warning(company, project).has_value());
}

}  // namespace quote_journal_test
}  // namespace vq
