#pragma once
// The company logo of the customer quote, decoded from its PNG or JPEG file.

#include <cstdint>
#include <optional>
#include <string_view>

#include "export/documents/customer_quote.h"

namespace vq {

// The most memory a logo's decoding may take, for the file's bytes and for
// its pixels as RGBA (two bytes a sample for 16-bit files); a larger file or
// picture is not decoded.
inline constexpr std::uint64_t logo_decode_limit = std::uint64_t{512} << 20;

// The image of a PNG or JPEG file's bytes as RGB pixels (transparent parts
// over white, grey made RGB); none when they do not decode, or when they or
// their pixels would pass `logo_decode_limit`.
std::optional<LogoImage> decode_logo_image(std::string_view bytes);

}  // namespace vq
