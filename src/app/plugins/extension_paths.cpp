/*
 * Turns a file name supplied by an extension into a path under its folder, by tests on the text
 * alone, and gives the system's wording for file errors.
 */
#include "app/plugins/extension_paths.h"

#include <algorithm>

#include "format/unicode.h"

namespace vq {

std::optional<std::filesystem::path> resolve_relative_path(const std::filesystem::path& folder,
                                                           std::string_view name) {
    // A zero byte would cut the name short on its way to the system.
    if (has_control_characters(name)) return std::nullopt;
    std::string copy(name);
    std::replace(copy.begin(), copy.end(), '\\', '/');
    if (copy.starts_with('/') || copy.find(':') != std::string::npos) return std::nullopt;
    if (trim_white_space(copy).empty()) return std::nullopt;
    std::string_view rest(copy);
    // Whole parts are compared, so "a/../b" is refused while "a..b/c" passes. The last part, which
    // no slash follows, is tested before the loop ends.
    while (true) {
        const std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return std::nullopt;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return folder / std::filesystem::path(copy);
}

std::string io_error_text(const std::error_code& error) { return error.message(); }

}  // namespace vq
