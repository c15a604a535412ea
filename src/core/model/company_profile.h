#pragma once
// The workshop's own records that follow it from project to project: the
// company printed on customer quotes, and the journal of the quotes issued,
// from which the accounting export is made. Kept in the user's settings
// (`company`, `quote_journal`), beside the quote numbering (quote_numbering.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vq {

// Twelve texts, empty by default, in this order (the order of the array form).
struct CompanyProfile {
    std::string name;
    std::string logo_path;  // PNG or JPG printed on quotes
    std::string address;
    std::string phone;
    std::string email;
    std::string siret;       // French company identification number
    std::string vat_number;  // intra-community VAT number
    std::string registry;    // trade or crafts register entry (RCS or RM)
    std::string insurance;   // ten-year liability insurance: insurer, contract, area
    std::string iban;        // optional
    std::string ein;         // United States employer identification number
    std::string license;     // contractor's licence number in the United States

    bool operator==(const CompanyProfile&) const = default;
};

// One issued quote. Amounts are whole hundredths of the currency unit.
struct AccountingEntry {
    std::string number;
    std::string date;  // as printed on the quote
    std::string client;
    std::string project;
    std::string currency = "EUR";                             // EUR, USD, GBP, CAD, AUD or CHF
    std::string market = "fr";                                // "fr" or "us"
    std::vector<std::pair<double, std::int64_t>> ht_by_rate;  // (VAT rate in percent, amount before tax)
    std::int64_t ht = 0;
    std::int64_t vat = 0;
    std::int64_t ttc = 0;
    std::int64_t deposit = 0;

    bool operator==(const AccountingEntry&) const = default;
};

}  // namespace vq
