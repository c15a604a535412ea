#pragma once
// A number as its plain digits, for the texts that show a size or a value
// exactly as it is held.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Below it the counts of `exact_decimal_count` are exact.
inline constexpr double exact_count_limit = 1e9;

namespace plain_digits_detail {

// `scaled` × 2^-shift rounded to the nearest whole number, a tie to the even one.
template <class Whole>
inline std::uint64_t shifted_to_nearest(Whole scaled, int shift) {
    const Whole rest = scaled & ((Whole{1} << shift) - 1);
    const Whole half = Whole{1} << (shift - 1);
    auto count = static_cast<std::uint64_t>(scaled >> shift);
    if (rest > half || (rest == half && (count & 1) != 0)) ++count;
    return count;
}

}  // namespace plain_digits_detail

// The magnitude of `value` as a whole count of 10^-`decimals`, rounded from
// its exact binary value to the nearest count, a tie to the even one: the
// digits that printf's "%.Nf" and to_chars' fixed notation give. Only below
// `exact_count_limit` and for at most four decimals, where the count is
// exact in 64 bits; none otherwise, and for values that are not finite.
inline std::optional<std::uint64_t> exact_decimal_count(double value, unsigned decimals) {
    if (!(std::abs(value) < exact_count_limit) || decimals > 4) return std::nullopt;
    // The value is m × 2^e, m below 2^53 and e below -22 under the limit:
    // m × 10^decimals is a whole number, shifted right by -e and rounded.
    static constexpr std::uint64_t per_unit[] = {1, 10, 100, 1000, 10000};
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = 1075 - (biased == 0 ? 1 : biased);
    // Up to hundredths, m × 100 is below 2^60, and below 2^-11 the count is
    // nought; with more decimals the product takes up to 67 bits.
    if (decimals <= 2) return shift >= 64 ? 0 : plain_digits_detail::shifted_to_nearest(m * per_unit[decimals], shift);
    using Wide = unsigned __int128;
    return shift >= 128 ? 0 : plain_digits_detail::shifted_to_nearest(Wide{m} * per_unit[decimals], shift);
}

// A number written as an optional "-", then up to fifteen digits with a
// point among them, a digit on each side ("-12.5", "0.0001", "300"): its
// value, the double nearest to it as a general decimal reading gives it.
// None for any other text, which such a reading is left to.
std::optional<double> read_short_decimal(std::string_view text);

}  // namespace vq
