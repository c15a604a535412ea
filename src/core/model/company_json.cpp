/*
 * Maps three records to and from JSON with two field tables each: one in declared order for
 * reading, where an array's elements are known by position alone, and one sorted by key for
 * writing. Both tables of a record must list the same fields under the same keys. A field left out
 * of the writing table would be read but lost at the next save; one left out of the reading table
 * would be written, then ignored when read back.
 */
#include "model/company_json.h"

#include "json/record.h"
#include "json/to_value.h"

namespace vq::json {

namespace {

// Declared order: the array form.
constexpr auto company_fields = record<CompanyProfile>(
    "CompanyProfile", defaulted<&CompanyProfile::name>("name"), defaulted<&CompanyProfile::logo_path>("logo_path"),
    defaulted<&CompanyProfile::address>("address"), defaulted<&CompanyProfile::phone>("phone"),
    defaulted<&CompanyProfile::email>("email"), defaulted<&CompanyProfile::siret>("siret"),
    defaulted<&CompanyProfile::vat_number>("vat_number"), defaulted<&CompanyProfile::registry>("registry"),
    defaulted<&CompanyProfile::insurance>("insurance"), defaulted<&CompanyProfile::iban>("iban"),
    defaulted<&CompanyProfile::ein>("ein"), defaulted<&CompanyProfile::license>("license"));

// Key order: the written form.
constexpr auto company_written_fields = record<CompanyProfile>(
    "CompanyProfile", defaulted<&CompanyProfile::address>("address"), defaulted<&CompanyProfile::ein>("ein"),
    defaulted<&CompanyProfile::email>("email"), defaulted<&CompanyProfile::iban>("iban"),
    defaulted<&CompanyProfile::insurance>("insurance"), defaulted<&CompanyProfile::license>("license"),
    defaulted<&CompanyProfile::logo_path>("logo_path"), defaulted<&CompanyProfile::name>("name"),
    defaulted<&CompanyProfile::phone>("phone"), defaulted<&CompanyProfile::registry>("registry"),
    defaulted<&CompanyProfile::siret>("siret"), defaulted<&CompanyProfile::vat_number>("vat_number"));

// In the array form the first element is the prefix, the second the year, then next and digits.
// Reordering these entries would change the meaning of arrays already written; a new field belongs
// at the end, where shorter arrays leave it at its default.
constexpr auto numbering_fields = record<QuoteNumbering>(
    "QuoteNumbering", defaulted<&QuoteNumbering::prefix>("prefix"), defaulted<&QuoteNumbering::year>("year"),
    defaulted<&QuoteNumbering::next>("next"), defaulted<&QuoteNumbering::digits>("digits"));

constexpr auto numbering_written_fields = record<QuoteNumbering>(
    "QuoteNumbering", defaulted<&QuoteNumbering::digits>("digits"), defaulted<&QuoteNumbering::next>("next"),
    defaulted<&QuoteNumbering::prefix>("prefix"), defaulted<&QuoteNumbering::year>("year"));

// An array that stops after its fourth element, the project, leaves currency at "EUR" and market
// at "fr", the struct's defaults, rather than at empty texts.
constexpr auto entry_fields = record<AccountingEntry>(
    "AccountingEntry", defaulted<&AccountingEntry::number>("number"), defaulted<&AccountingEntry::date>("date"),
    defaulted<&AccountingEntry::client>("client"), defaulted<&AccountingEntry::project>("project"),
    defaulted<&AccountingEntry::currency>("currency"), defaulted<&AccountingEntry::market>("market"),
    defaulted<&AccountingEntry::ht_by_rate>("ht_by_rate"), defaulted<&AccountingEntry::ht>("ht"),
    defaulted<&AccountingEntry::vat>("vat"), defaulted<&AccountingEntry::ttc>("ttc"),
    defaulted<&AccountingEntry::deposit>("deposit"));

// In byte order a key comes before a longer key that starts with it, so "ht" precedes "ht_by_rate"
// here, the reverse of the reading table.
constexpr auto entry_written_fields = record<AccountingEntry>(
    "AccountingEntry", defaulted<&AccountingEntry::client>("client"), defaulted<&AccountingEntry::currency>("currency"),
    defaulted<&AccountingEntry::date>("date"), defaulted<&AccountingEntry::deposit>("deposit"),
    defaulted<&AccountingEntry::ht>("ht"), defaulted<&AccountingEntry::ht_by_rate>("ht_by_rate"),
    defaulted<&AccountingEntry::market>("market"), defaulted<&AccountingEntry::number>("number"),
    defaulted<&AccountingEntry::project>("project"), defaulted<&AccountingEntry::ttc>("ttc"),
    defaulted<&AccountingEntry::vat>("vat"));

}  // namespace

bool read_value(ValueIn& in, CompanyProfile& out) { return company_fields.read(in, out); }
bool read_value(ValueIn& in, QuoteNumbering& out) { return numbering_fields.read(in, out); }
bool read_value(ValueIn& in, AccountingEntry& out) { return entry_fields.read(in, out); }

void write_value(JsonOut& out, const CompanyProfile& in) { company_written_fields.write(out, in); }
void write_value(JsonOut& out, const QuoteNumbering& in) { numbering_written_fields.write(out, in); }
void write_value(JsonOut& out, const AccountingEntry& in) { entry_written_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

nlohmann::json company_profile_to_value(const CompanyProfile& company) { return json::to_value(company); }

}  // namespace vq
