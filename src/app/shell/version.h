#pragma once
// The program's name and version, as the window title, the problem reports
// and the crash reports give them.

#include <string_view>

namespace vq {

inline constexpr std::string_view program_name = "Corvalinde";
inline constexpr std::string_view program_version = "2.4.0-beta.2";

}  // namespace vq
