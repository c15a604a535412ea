#include "app/plugins/extension_paths.h"

#include <algorithm>

#include "format/unicode.h"

namespace vq {

namespace extension_paths_detail {

// The path made absolute with its existing part resolved, links included,
// and the rest kept as written, lexically normal.
std::filesystem::path canonical_form(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) absolute = path;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    if (error) resolved = absolute;
    return resolved.lexically_normal();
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
    for (const std::filesystem::path& part : path) {
        if (part == "..") return false;
    }
    // Resolved, a link inside the folder that points out of it (a script or
    // a model placed by hand) is judged by where it leads. Names are compared
    // as the system compares them: with case, on the file systems here.
    const std::filesystem::path inner = extension_paths_detail::canonical_form(path);
    const std::filesystem::path outer = extension_paths_detail::canonical_form(folder);
    auto a = inner.begin();
    for (auto b = outer.begin(); b != outer.end(); ++b) {
        if (b->empty()) continue;
        if (a == inner.end() || *a != *b) return false;
        ++a;
    }
    while (a != inner.end() && a->empty()) ++a;
    return a != inner.end();
}

std::string io_error_text(const std::error_code& error) { return error.message(); }

}  // namespace vq
