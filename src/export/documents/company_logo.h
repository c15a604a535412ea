#pragma once
// The company logo of the customer quote, read from its PNG or JPEG file.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "export/documents/customer_quote.h"

namespace vq {

// The most memory the decoded pixels of a logo may take (RGBA, two bytes a
// sample for 16-bit files); a larger picture is not decoded.
inline constexpr std::uint64_t logo_decode_limit = std::uint64_t{512} << 20;

// The image as RGB pixels (transparent parts over white, grey made RGB); none when
// the path is empty, the file cannot be read or decoded, or its pixels would
// pass `logo_decode_limit`.
std::optional<LogoImage> load_logo_image(const std::filesystem::path& path);

}  // namespace vq
