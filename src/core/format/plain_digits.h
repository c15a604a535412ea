#pragma once
// A number as its plain digits, for the texts that show a size or a value
// exactly as it is held.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vq {

// The shortest decimal that reads back as exactly this double, in plain
// digits, never with an exponent ("100000", "1" and 300 zeros for 1e300,
// "0.00005"); whole values without a point; not localised. Non-finite
// values give "inf", "-inf" and "NaN".
std::string shortest_plain_text(double value);

// A whole count of tenths (`decimals` 1) or hundredths (2) as its decimal
// text, appended to `out`: "-" first when `negative`, the count's digits with
// the point put in, no zero at the end of the decimals and no point for a
// whole number (1234 hundredths → "12.34", 1230 → "12.3", 1200 → "12").
void append_counted_decimals(std::string& out, bool negative, std::uint64_t count, unsigned decimals);

// The same text written at `at`, which has room for `counted_decimals_room`
// bytes; gives the end of what was written. `decimals` is at most 19.
inline constexpr std::size_t counted_decimals_room = 48;
char* write_counted_decimals(char* at, bool negative, std::uint64_t count, unsigned decimals);

}  // namespace vq
