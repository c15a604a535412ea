#include "app/plugins/extension_paths.h"

#include <algorithm>

#include "format/unicode.h"

namespace vq {

namespace extension_paths_detail {


std::filesystem::path normal_absolute(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) absolute = path;
    return absolute.lexically_normal();
}

}  // namespace extension_paths_detail

std::optional<std::filesystem::path> resolve_relative_path(const std::filesystem::path& folder,
                                                           std::string_view name) {
    // A zero byte would cut the name short on its way to the system.
    if (has_control_characters(name)) return std::nullopt;
    std::string copy(name);
    std::replace(copy.begin(), copy.end(), '\\', '/');
    if (copy.starts_with('/') || copy.find(':') != std::string::npos) return std::nullopt;
    if (trim_white_space(copy).empty()) return std::nullopt;
    std::string_view rest(copy);
    while (true) {
        const std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return std::nullopt;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return folder / std::filesystem::path(copy);
}

bool path_is_within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path inner = extension_paths_detail::normal_absolute(path);
    std::filesystem::path outer = extension_paths_detail::normal_absolute(folder);
    if (!outer.has_filename() && outer.has_relative_path()) outer = outer.parent_path();
    auto a = inner.begin();
    for (auto b = outer.begin(); b != outer.end(); ++b, ++a) {
        if (b->empty()) continue;
        if (a == inner.end() || *a != *b) return false;
    }
    return true;
}

std::string io_error_text(const std::error_code& error) { return error.message(); }

}  // namespace vq
