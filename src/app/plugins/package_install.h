#pragma once
// Installing an extension from a package, a folder or its "extension.json":
// first a preview that checks it and keeps it waiting for the user's
// confirmation, then the install itself.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

struct App;
struct Manifest;

// Checks what the path holds (a package is unpacked into ".apercu" and
// removed again) and keeps it as the pending install; a failure is a notice
// and leaves any earlier pending install.
void extension_preview(App& app, const std::filesystem::path& path);

// Installs what the path holds under its id (a package through
// ".decompression"), posts the outcome, logs a success and reloads the registry.
void install_extension_package(App& app, const std::filesystem::path& path);

// "v" and the version without its leading "v" and "V".
std::string version_text(std::string_view version);

// The prompt's lines of what the extension may do: a "✔ " line per
// permission its content needs, then the two "✖ " lines of what it may not.
std::vector<std::string> install_permission_lines(const Manifest& manifest);

}  // namespace vq
