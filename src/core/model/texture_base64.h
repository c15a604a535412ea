#pragma once
// The base64 of material textures: lenient, so that texture data wrapped into
// lines or written without its padding still reads.

#include <string>
#include <string_view>

#include "error.h"

namespace vq::materials {

// Standard alphabet (A-Z, a-z, 0-9, "+", "/"). Carriage return, line feed,
// space and "=" are skipped wherever they stand; bits left over at the end
// (fewer than eight) are dropped, so padding is neither needed nor checked.
// Any other byte fails with "base64 invalide". The bytes come back as they
// were encoded, in a string.
Result<std::string> base64_decode(std::string_view text);

}  // namespace vq::materials
