#pragma once
// One field of a CSV file.

#include <string>
#include <string_view>

namespace vq {

// The text between double quotes, its own quotes doubled, when it holds a
// double quote, a semicolon or a line feed; otherwise the text unchanged.
std::string csv_field(std::string_view text);

// The same for a file whose columns are split by `separator`: quoted when the
// text holds the separator, a double quote, a carriage return or a line feed.
std::string quote_csv_field(std::string_view text, char separator);

}  // namespace vq
