#pragma once
// Small text files of the desktop (file types, launchers, default
// applications), read whole and replaced whole.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

// Beyond this size such a file is taken as unreadable.
inline constexpr std::uint64_t text_file_size_limit = 16 * 1024 * 1024;

// The whole file; none when it cannot be read, is no regular file or is
// larger than the limit.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

// Puts `text` at `path` through a temporary file of the same folder and a
// rename, so that a reader finds the old text or the new one; a link is
// followed to the regular file it leads to, and is itself replaced when it
// leads to anything else. The error is the system's error number.
std::expected<void, int> replace_text_file(const std::filesystem::path& path, std::string_view text);

}  // namespace vq
