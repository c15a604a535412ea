#pragma once
// Well-formed UTF-8, as the text files and JSON strings must be.

#include <cstddef>
#include <string_view>

namespace vq {

// The length (1 to 4) of the well-formed UTF-8 sequence at the start of the
// text; 0 when it is malformed or cut off. Overlong forms, surrogates and
// values above U+10FFFF are malformed.
std::size_t utf8_sequence_length(std::string_view text);

// Whether the whole text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

}  // namespace vq
