#pragma once
// Numbers as the project file and the JSON reading errors write them.

#include <cstddef>
#include <string>

namespace vq {

// The shortest decimal text that reads back as exactly this double. Plain
// notation while 0.00001 <= |x| < 10^16, a whole value keeping ".0" (19.0,
// 0.25); scientific notation otherwise (1e+16, 1.5e-7). Zero is "0.0",
// negative zero "-0.0"; a value that is not finite gives "null".
std::string json_f64_text(double value);

// The same for a float, from the float's own shortest digits (0.8f gives
// "0.8", not the digits of its widening to double), with plain notation while
// 0.000001 <= |x| < 10^13.
std::string json_f32_text(float value);

// The same texts appended to `out`, without a text of their own: the writer
// of large files calls these for every number.
void append_json_f64(std::string& out, double value);
void append_json_f32(std::string& out, float value);

// The same texts written at `out`, which has room for `json_number_room`
// bytes; each gives the end of what it wrote.
inline constexpr std::size_t json_number_room = 48;
char* write_json_f64(char* out, double value);
char* write_json_f32(char* out, float value);

}  // namespace vq
