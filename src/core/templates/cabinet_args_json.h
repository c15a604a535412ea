#pragma once
// Reading the assistant's cabinet arguments from the tool call's JSON object.

#include <nlohmann/json_fwd.hpp>

#include "json/json_error.h"
#include "templates/cabinet_args.h"

namespace vq {

// The 49 keys of `CabinetArgs`, each optional (missing or null: absent), in
// an object only. A key that names no argument is refused ("unknown field"
// listing the 49 keys), so a misspelt argument never passes unnoticed; so is
// one inside a compartment, which may also be given as an array of at most
// its four values, a shorter one leaving the rest absent. Values are checked
// for their JSON kind only: their ranges are the tools' concern.
JsonResult<CabinetArgs> cabinet_args_from_value(nlohmann::json&& object);

}  // namespace vq

namespace vq::json {

class ValueIn;

bool read_value(ValueIn& in, CompartmentSpec& out);
bool read_value(ValueIn& in, CabinetArgs& out);

}  // namespace vq::json
