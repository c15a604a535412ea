#pragma once
// A number as its plain digits, for the texts that show a size or a value
// exactly as it is held.

#include <string>

namespace vq {

// The shortest decimal that reads back as exactly this double, in plain
// digits, never with an exponent ("100000", "1" and 300 zeros for 1e300,
// "0.00005"); whole values without a point; not localised. Non-finite
// values give "inf", "-inf" and "NaN".
std::string shortest_plain_text(double value);

}  // namespace vq
