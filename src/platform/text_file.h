#pragma once
// Small text files of the desktop (file types, launchers, default
// applications), read whole and replaced whole.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

// The whole file; none when it cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

// Puts `text` at `path` through a temporary file of the same folder and a
// rename, so that a reader finds the old text or the new one. The error is
// the system's error number.
std::expected<void, int> replace_text_file(const std::filesystem::path& path, std::string_view text);

}  // namespace vq
