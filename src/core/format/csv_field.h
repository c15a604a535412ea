#pragma once
// One field of a semicolon-separated CSV file.

#include <string>
#include <string_view>

namespace vq {

// The text between double quotes, its own quotes doubled, when it holds a
// double quote, a semicolon or a line feed; otherwise the text unchanged.
std::string csv_field(std::string_view text);

}  // namespace vq
