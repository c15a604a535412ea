#pragma once
// Reading the project's nesting settings and its offcut stock from JSON.

#include <vector>

#include "json/from.h"
#include "json/json_out.h"
#include "model/nesting_settings.h"

namespace vq {

// The project's `nesting`: object or array form; `kerf`, `trim`,
// `allow_rotation` and `effort` must be given, the others have defaults.
JsonResult<NestingSettings> nesting_settings_from_value(nlohmann::json&& value);
// The settings' `stock`: a list of `Offcut`, each in object or array form, in
// written order.
JsonResult<std::vector<Offcut>> offcuts_from_value(nlohmann::json&& value);
// "Verticale" or "Horizontale", or an object of one of these keys with a null value.
JsonResult<SawDirection> saw_direction_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, SawDirection& out);
bool read_value(ValueIn& in, Offcut& out);
bool read_value(ValueIn& in, NestingSettings& out);

void write_value(JsonOut& out, SawDirection in);
void write_value(JsonOut& out, const Offcut& in);
void write_value(JsonOut& out, const NestingSettings& in);

}  // namespace vq::json
