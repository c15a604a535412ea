#pragma once
// The journal side of issuing a customer quote: the entry that records the
// quote's amounts, its place in the journal (an unchanged quote replaces its
// entry, a different one under a number already used gets a revision
// suffix), and the warning of a quote issued without a company.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "costing/offer.h"
#include "model/company_profile.h"

namespace vq {

struct Project;

// The entry of the project's quote as its terms hold it: number, date,
// client, project, currency code, market "fr" or "us", the amount before tax
// at each VAT rate (after the discount) and the totals of the offer.
AccountingEntry accounting_entry_of(const Project& project, const Offer& offer);

// Records the entry and gives the number it was recorded under. The first
// entry equal to it in base number (without revision), currency, market and
// every amount is replaced in place and keeps its number. Otherwise, when an
// entry of the journal or one of `reserved` (numbers of entries that could
// not be read) has the same base number, the entry takes the first free
// suffix "-B" … "-Z", then "-27", "-28" …; it is then appended.
std::string record_issued_quote(std::vector<AccountingEntry>& journal, AccountingEntry entry,
                                std::span<const std::string> reserved);

// The warning of a quote whose letterhead would name no company: no name
// (in the company or the project), no SIRET and no address.
std::optional<std::string> missing_company_warning(const CompanyProfile& company, const Project& project);

}  // namespace vq
