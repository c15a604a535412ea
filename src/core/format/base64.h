#pragma once
// The one base64 encoder of the program (RFC 4648 standard alphabet, "="
// padding, no line breaks). The decoders differ by what they accept and live
// with their owners: `decor::base64_decode` for meshes, `materials::base64_decode`
// for textures.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vq {

// Empty bytes give the empty text.
std::string base64_encode(std::string_view bytes);
std::string base64_encode(std::span<const std::uint8_t> bytes);

}  // namespace vq
