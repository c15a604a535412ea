#pragma once
// The 64-bit FNV-1a digest that the tests holding files and pictures to the
// bytes they have always had compare against: `hash` carries on from an
// earlier digest, so several texts can be digested as one.

#include <cstdint>
#include <span>
#include <string_view>

namespace vq::test {

inline constexpr std::uint64_t fnv1a_start = 14695981039346656037u;

inline std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = fnv1a_start) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return hash;
}

inline std::uint64_t fnv1a(std::span<const std::uint8_t> bytes, std::uint64_t hash = fnv1a_start) {
    for (const std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211u;
    return hash;
}

}  // namespace vq::test
