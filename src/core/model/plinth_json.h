#pragma once
// Reading and writing plinths as JSON.

#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/plinth.h"

namespace vq {

// The project's `plinths`: a list of `Plinth`, each in object or array form.
JsonResult<std::vector<Plinth>> plinth_list_from_value(nlohmann::json&& value);
// A plinth's `segments`: a list of `PlinthSegment`, each in object or array form.
JsonResult<std::vector<PlinthSegment>> plinth_segments_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, PlinthSegment& out);
bool read_value(ValueIn& in, Plinth& out);

void write_value(JsonOut& out, const PlinthSegment& in);
void write_value(JsonOut& out, const Plinth& in);

}  // namespace vq::json
