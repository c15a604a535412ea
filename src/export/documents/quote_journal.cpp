/*
 * Turns a project and its offer into a journal entry, and files such entries so that issuing an
 * unchanged quote again does not create a new revision. Recording first looks for an equal quote
 * to replace, and only then settles on a number and appends. A separate check supplies the warning
 * for a quote that names no company.
 */
#include "export/documents/quote_journal.h"

#include <algorithm>

#include "costing/quote_terms.h"
#include "export/documents/document_text.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "model/currency_code.h"
#include "model/project.h"

namespace vq {

namespace quote_journal {

// Date, client and project name are not compared: a quote that differs only in these is the same
// quote, and the newer values replace the recorded ones.
bool same_quote(const AccountingEntry& a, const AccountingEntry& b) {
    return quote_base_number(a.number) == quote_base_number(b.number) && a.currency == b.currency &&
           a.market == b.market && a.ht_by_rate == b.ht_by_rate && a.ht == b.ht && a.vat == b.vat && a.ttc == b.ttc &&
           a.deposit == b.deposit;
}

// Expects at least 1; numbering starts at 2. 26 gives "Z", the last letter, and 27 onwards is
// written in digits.
std::string revision_suffix(std::size_t revision) {
    // Revision 2 is "B": the first issue has no suffix.
    if (revision <= 26) return std::string(1, static_cast<char>('A' + revision - 1));
    return std::to_string(revision);
}

}  // namespace quote_journal

AccountingEntry accounting_entry_of(const Project& project, const Offer& offer) {
    AccountingEntry entry;
    entry.number = trim_white_space(project.info.quote.number);
    entry.date = trim_white_space(project.info.quote.date);
    entry.client = project.info.client_name;
    entry.project = project.name;
    entry.currency = currency_code(project.library.pricing.currency);
    // Every region other than Usa is recorded as "fr".
    entry.market = project.library.pricing.region == MarketRegion::Usa ? "us" : "fr";
    for (const VatBreakdown& share : offer.vat) entry.ht_by_rate.emplace_back(share.rate, share.base);
    entry.ht = offer.total_ht;
    entry.vat = offer.vat_total;
    entry.ttc = offer.total_ttc;
    entry.deposit = offer.deposit;
    return entry;
}

std::string record_issued_quote(std::vector<AccountingEntry>& journal, AccountingEntry entry,
                                std::span<const std::string> reserved) {
    for (AccountingEntry& recorded : journal) {
        if (!quote_journal::same_quote(recorded, entry)) continue;
        // The recorded number is copied before the entry is overwritten; otherwise a quote already
        // filed as a revision would lose its suffix.
        entry.number = recorded.number;
        recorded = std::move(entry);
        return recorded.number;
    }
    const std::string base(quote_base_number(entry.number));
    // Compares whole numbers, while base_used ignores the revision: the first finds a free suffix,
    // the second decides whether one is needed.
    const auto taken = [&](std::string_view number) {
        return std::any_of(journal.begin(), journal.end(), [&](const AccountingEntry& e) { return e.number == number; }) ||
               std::find(reserved.begin(), reserved.end(), number) != reserved.end();
    };
    const auto base_used = [&] {
        for (const AccountingEntry& e : journal) {
            if (quote_base_number(e.number) == base) return true;
        }
        return std::any_of(reserved.begin(), reserved.end(),
                           [&](const std::string& n) { return quote_base_number(n) == base; });
    };
    // With "D12" and "D12-B" in the journal, a changed quote numbered "D12" becomes "D12-C". If
    // the base is unused, the entry keeps its number as given.
    if (base_used()) {
        const auto numbered = [&](std::uint64_t revision) {
            return base + "-" + quote_journal::revision_suffix(static_cast<std::size_t>(revision));
        };
        // Among the numbers of the journal and the reserved ones, one of the
        // revisions 2 … count + 2 is free.
        const std::uint64_t last = journal.size() + reserved.size() + 2;
        entry.number =
            numbered(first_free_number(last, [&](std::uint64_t revision) { return taken(numbered(revision)); }).value_or(last));
    }
    journal.push_back(std::move(entry));
    // Read from the journal because the entry has been moved from.
    return journal.back().number;
}

std::optional<std::string> missing_company_warning(const CompanyProfile& company, const Project& project) {
    // A quote whose letterhead names no company: a SIRET or an address alone
    // does not say who issues it.
    const bool named = !trim_white_space(company.name).empty() || !trim_white_space(project.info.company).empty();
    // A name in either place is enough, and one made only of white space counts as none.
    if (named) return std::nullopt;
    return document_text(
        "Devis sans entreprise : ni nom, ni SIRET, ni adresse en en-tête. Renseignez l'entreprise (Options → "
        "Entreprise), puis exportez de nouveau.");
}

}  // namespace vq
