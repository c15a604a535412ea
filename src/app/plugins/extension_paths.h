#pragma once
// File names that come from an extension (its scripts, its materials and
// decor files) stay inside its folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/shell/folders.h"

namespace vq {

// The folder joined with `name`, backslashes read as "/"; none when the name
// is blank (Unicode white space), begins with "/", holds ":" or a control
// character anywhere or has a ".." part. Parts "." and empty parts are allowed. Links are not followed here:
// callers confine the result with `path_is_within` (app/shell/folders.h).
std::optional<std::filesystem::path> resolve_relative_path(const std::filesystem::path& folder, std::string_view name);

// The operating system's own text of a file error, untranslated.
std::string io_error_text(const std::error_code& error);

}  // namespace vq
