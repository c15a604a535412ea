#pragma once
// Code 128 barcodes in code set B (ISO/IEC 15417): the printable ASCII
// characters, a checksum and the stop pattern, as the widths of the bars and
// spaces in modules.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vq {

// The symbol's element widths (1 to 4 modules each), starting with a bar:
// bars at the even positions, spaces at the odd ones; start B, one pattern per
// character, the checksum, the stop. None when a character lies outside
// U+0020..U+007F.
std::optional<std::vector<std::uint8_t>> code128_modules(std::string_view text);

// The width of the symbol in modules, quiet zones excluded.
std::uint32_t code128_width(const std::vector<std::uint8_t>& modules);

}  // namespace vq
