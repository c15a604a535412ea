#pragma once
// Texts made from bytes of unknown encoding: file contents and file names
// that the tools pass on.

#include <string>
#include <string_view>

namespace vq::mcp {

// Whether the bytes are UTF-8 throughout.
bool is_valid_utf8(std::string_view bytes);
// The bytes as UTF-8, each byte that is not part of a character replaced by U+FFFD.
std::string utf8_or_replaced(std::string_view bytes);

}  // namespace vq::mcp
