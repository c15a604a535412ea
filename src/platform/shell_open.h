#pragma once
// Handing a file, a folder or a link to the desktop's own application for it
// (xdg-open), without waiting for it.

#include <filesystem>
#include <string_view>

namespace vq {

// Opens `target` (a path or a URL such as mailto:) with the user's
// application for it. False when xdg-open could not be started.
bool open_with_desktop(std::string_view target);

// Creates the folder with its parents when missing and opens it in the file
// manager.
bool open_folder_in_explorer(const std::filesystem::path& folder);

}  // namespace vq
