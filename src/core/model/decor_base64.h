#pragma once
// The base64 of decor meshes, and of 3-D model files that embed their data:
// strict about length and alphabet, with messages of its own.

#include <cstdint>
#include <string_view>
#include <vector>

#include "error.h"

namespace vq::decor {

// Standard alphabet with "=" as padding. Space, tab, line feed, form feed and
// carriage return are skipped wherever they stand; empty or blank text gives
// no bytes. Fails with "base64 : longueur invalide" when the characters left
// are not a multiple of four, and with "base64 : caractère invalide" for a
// character outside the alphabet. A group of four gives three bytes, two with
// one "=" in it and one with two or more, wherever the "=" stand.
Result<std::vector<std::uint8_t>> base64_decode(std::string_view text);

}  // namespace vq::decor
