#pragma once
// The clipboard text of copied cabinets: the payload itself as compact JSON,
// nothing before or after it.

#include <string>
#include <string_view>

#include "json/json_error.h"
#include "model/presse_papiers.h"

namespace vq {

// Reads the payload straight from the clipboard text in one pass: an object
// of `format`, `version` and `cabinets` (required) and `panneaux`, `chants`
// (empty when missing), or the array of three to five of them; null is
// refused for each. Keys in any order, unknown keys skipped, a key given
// twice refused; only white space may follow. Every error carries its line
// and column; what the paste makes of one is the paste's concern.
JsonResult<PressePapiers> read_presse_papiers(std::string_view text);

// The compact text of the payload, members in declaration order, no white
// space outside strings.
std::string presse_papiers_text(const PressePapiers& payload);

}  // namespace vq

namespace vq::json {

class ValueIn;
class JsonOut;

bool read_value(ValueIn& in, PressePapiers& out);
void write_value(JsonOut& out, const PressePapiers& in);

}  // namespace vq::json
