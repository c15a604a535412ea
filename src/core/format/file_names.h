#pragma once
// File-name stems made from texts the user typed (project, document and
// material names).

#include <string>
#include <string_view>

namespace vq {

// A file-name stem from any text: spaces and dots at either end removed,
// then letters of every script, digits, the space and ' ( ) - _ kept and
// every other character made "_"; "projet" when nothing is left.
std::string safe_file_name(std::string_view text);

}  // namespace vq
