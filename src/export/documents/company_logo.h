#pragma once
// The company logo of the customer quote, read from its PNG or JPEG file.

#include <filesystem>
#include <optional>

#include "export/documents/customer_quote.h"

namespace vq {

// The image as RGB pixels (transparent parts over white, grey made RGB); none when
// the path is empty or the file cannot be read or decoded.
std::optional<LogoImage> load_logo_image(const std::filesystem::path& path);

}  // namespace vq
