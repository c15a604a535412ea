#pragma once
// Reading the project's production tracking from JSON.

#include <map>
#include <string>

#include "json/from.h"
#include "json/json_out.h"
#include "model/suivi.h"

namespace vq {

// The project's `suivi`: object or array form, `pieces` empty when left out.
JsonResult<Suivi> suivi_from_value(nlohmann::json&& value);
// The tracking's `pieces`: an object whose keys are the part codes, taken
// unchanged, and whose values are `EtatPiece` records in object or array form.
JsonResult<std::map<std::string, EtatPiece>> piece_states_from_value(nlohmann::json&& value);

}  // namespace vq

namespace vq::json {

bool read_value(ValueIn& in, EtatPiece& out);
bool read_value(ValueIn& in, Suivi& out);

void write_value(JsonOut& out, const EtatPiece& in);
void write_value(JsonOut& out, const Suivi& in);

}  // namespace vq::json
