#pragma once
// The workshop's offcut stock file: the offcuts kept between projects, a JSON
// array of offcut records (`id`, `material`, `length`, `width`, `location`,
// `origin`) and nothing else. New projects start from it; the offcut stock
// window saves the project's stock into it and takes it back.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_error.h"
#include "model/nesting_settings.h"
#include "project/core_error.h"

namespace vq {

// Indented two spaces a level, lengths always with a decimal point or an
// exponent (800.0); an empty stock is "[]". A length that is not finite
// would not read back: such a stock is refused with the value's place.
CoreResult<std::string> offcut_stock_text(std::span<const Offcut> stock);

// The records in file order, each an object (members in any order, unknown
// keys skipped, `location` and `origin` empty when missing) or an array of 4
// to 6 values in the members' order; a leading UTF-8 byte-order mark is
// skipped. Anything else, a key given twice or text after the array
// included, refuses the whole file with the error and its place: one bad
// record never yields a partial stock.
JsonResult<std::vector<Offcut>> read_offcut_stock_text(std::string_view text);

}  // namespace vq
