#pragma once
// Well-formed UTF-8, as the text files and JSON strings must be.

#include <cstddef>
#include <string>
#include <string_view>

namespace vq {

// The length (1 to 4) of the well-formed UTF-8 sequence at the start of the
// text; 0 when it is malformed or cut off. Overlong forms, surrogates and
// values above U+10FFFF are malformed.
std::size_t utf8_sequence_length(std::string_view text);

// The text with each malformed sequence replaced by one U+FFFD: a lead byte
// and those of the bytes after it that could still have continued it count
// as one sequence, as decoders of received text take them (a character cut
// after its third byte is one U+FFFD, not three).
std::string utf8_with_replacements(std::string_view text);

// Whether the whole text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

}  // namespace vq
