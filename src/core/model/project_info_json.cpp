/*
 * Maps the customer details and quote terms to and from JSON. A name table serves the presentation
 * and two field tables the structs; the project information reaches the quote terms, and these the
 * presentation, through the `read_value` and `write_value` overloads. The functions at the end let
 * a caller start at any of the three levels.
 */
#include "model/project_info_json.h"

#include "json/record.h"

namespace vq::json {

namespace {

// Matched by position to the enumerators, so the order must stay that of `QuotePresentation`.
constexpr auto quote_presentation_names = enumeration<QuotePresentation>("flat", "detailed");

// `labor_vat_pct` is optional rather than defaulted because no value and 0 differ: none means the
// general rate, 0 a labour rate of zero. It has no omission rule, unlike `forced_qty` in the
// labour posts, so its key is written even without a value.
constexpr auto quote_terms_fields = record<QuoteTerms>(
    "QuoteTerms", defaulted<&QuoteTerms::number>("number"), defaulted<&QuoteTerms::date>("date"),
    defaulted<&QuoteTerms::validity_days>("validity_days"), defaulted<&QuoteTerms::discount_pct>("discount_pct"),
    defaulted<&QuoteTerms::deposit_pct>("deposit_pct"), optional<&QuoteTerms::labor_vat_pct>("labor_vat_pct"),
    defaulted<&QuoteTerms::lead_time>("lead_time"), defaulted<&QuoteTerms::conditions>("conditions"),
    defaulted<&QuoteTerms::presentation>("presentation"));

// The four required texts may be empty but not missing. They lead the table, so an array of just
// those four is enough; `quote` then takes its defaults, such as 30 days of validity and a deposit
// of 30 percent.
constexpr auto project_info_fields = record<ProjectInfo>(
    "ProjectInfo", required<&ProjectInfo::company>("company"), required<&ProjectInfo::client_name>("client_name"),
    required<&ProjectInfo::client_address>("client_address"), required<&ProjectInfo::notes>("notes"),
    defaulted<&ProjectInfo::reference>("reference"), defaulted<&ProjectInfo::site_address>("site_address"),
    defaulted<&ProjectInfo::quote>("quote"));

}  // namespace

bool read_value(ValueIn& in, QuotePresentation& out) { return quote_presentation_names.read(in, out); }
bool read_value(ValueIn& in, QuoteTerms& out) { return quote_terms_fields.read(in, out); }
bool read_value(ValueIn& in, ProjectInfo& out) { return project_info_fields.read(in, out); }
void write_value(JsonOut& out, QuotePresentation in) { quote_presentation_names.write(out, in); }
void write_value(JsonOut& out, const QuoteTerms& in) { quote_terms_fields.write(out, in); }
void write_value(JsonOut& out, const ProjectInfo& in) { project_info_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<ProjectInfo> project_info_from_value(nlohmann::json&& value) {
    return json::from_value<ProjectInfo>(std::move(value));
}

// `value` has a name and so is an lvalue here; std::move hands it on as an rvalue, and the caller
// should treat it as used up.
JsonResult<QuoteTerms> quote_terms_from_value(nlohmann::json&& value) {
    return json::from_value<QuoteTerms>(std::move(value));
}

JsonResult<QuotePresentation> quote_presentation_from_value(nlohmann::json&& value) {
    return json::from_value<QuotePresentation>(std::move(value));
}

}  // namespace vq
