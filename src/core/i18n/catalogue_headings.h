#pragma once
// The category headings under which a built-in panel catalogue is listed.

#include <span>
#include <string_view>

namespace vq {

// Every heading, in display order (French source texts).
std::span<const std::string_view> catalogue_headings();

}  // namespace vq
