#pragma once
// Reading the project information and the terms of its quote from JSON.

#include "json/from.h"
#include "json/json_out.h"
#include "model/project_info.h"

namespace vq {

// The project's `info`: object form, or the array of its 7 values of which
// the first four (the company, the client's name and address, the notes) are required.
JsonResult<ProjectInfo> project_info_from_value(nlohmann::json&& value);
// The information's `quote`: every key has its default, so {} and [] give the default terms.
JsonResult<QuoteTerms> quote_terms_from_value(nlohmann::json&& value);
// "flat" or "detailed".
JsonResult<QuotePresentation> quote_presentation_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, QuotePresentation& out);
bool read_value(ValueIn& in, QuoteTerms& out);
bool read_value(ValueIn& in, ProjectInfo& out);

void write_value(JsonOut& out, QuotePresentation in);
void write_value(JsonOut& out, const QuoteTerms& in);
void write_value(JsonOut& out, const ProjectInfo& in);

}  // namespace vq::json
