#pragma once
// Our JSON text reader: the whole text into the in-memory tree, with the exact
// number forms, a depth limit, UTF-8 checks and the position of every fault.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_error.h"

namespace vq {

// Lists and objects nested this deep are refused: 127 levels are read.
inline constexpr std::size_t json_depth_limit = 128;

// The text as one JSON value, of which only white space may follow. Integers
// that fit become unsigned (non-negative) or signed (negative) 64-bit numbers,
// other numbers doubles (a zero written with a minus sign is the floating-point
// -0.0, not the integer 0, so that an integer field refuses it as it refuses
// any signed form); a number beyond the range of a double is refused, one
// too small for it reads as zero. NaN and infinities are not JSON and are
// refused. Strings must be well-formed UTF-8 without raw control characters.
// A key written twice keeps its later value.
JsonResult<nlohmann::json> parse_json_text(std::string_view text);

// Where a member lies in a value: the keys and the array positions (in
// decimal) that lead to it from the top.
using JsonPath = std::vector<std::string>;

// The same, and the place of every member whose key its object already held
// (the later value is kept, as above), in the order of the text: for the
// callers whose reader of the value must refuse a key given twice, as the
// readers of a text do.
JsonResult<nlohmann::json> parse_json_text(std::string_view text, std::vector<JsonPath>& repeated_keys);

// The text read by the same rules, or a discarded value (`is_discarded`) when
// it does not read: for the callers that only tell a value from none.
nlohmann::json parse_json_or_discarded(std::string_view text);

// `parse_json_text` with `levels` lists and objects read one inside the
// other, a deeper one refused: for peers whose limit is not the project's.
JsonResult<nlohmann::json> parse_json_text_to_levels(std::string_view text, std::size_t levels);

}  // namespace vq
