#pragma once
// The JSON form of the company profile, the quote numbering and the journal
// entries, as the settings file keeps them.
//
// Reading, the same rules for the three: an object, each known key holding a
// value of its field's type, missing keys at their defaults and unknown keys
// ignored; or an array of the fields in declared order, a short one leaving
// the rest at their defaults and a long one refused. Integers refuse a number
// written with a point or an exponent; texts refuse null.
//
// Writing: an object of every field, members in ascending byte order of their
// keys (the order of the settings file at every level).

#include "json/from.h"
#include "json/json_out.h"
#include "model/company_profile.h"
#include "model/quote_numbering.h"

namespace vq {

// The company profile as a JSON value (the settings' `company`, the reply of
// the assistant's company tool): its twelve texts, every one written, blank
// ones as empty strings.
nlohmann::json company_profile_to_value(const CompanyProfile& company);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, CompanyProfile& out);
bool read_value(ValueIn& in, QuoteNumbering& out);
bool read_value(ValueIn& in, AccountingEntry& out);

void write_value(JsonOut& out, const CompanyProfile& in);
void write_value(JsonOut& out, const QuoteNumbering& in);
void write_value(JsonOut& out, const AccountingEntry& in);

}  // namespace vq::json
