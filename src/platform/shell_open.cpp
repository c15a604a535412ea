#include "platform/shell_open.h"

#include <string>

#include "platform/folders.h"
#include "platform/process.h"

namespace vq {

bool open_with_desktop(std::string_view target) {
    std::string argument(target);
    // xdg-open would read a leading "-" as an option of its own.
    if (argument.starts_with('-')) argument = "./" + argument;
    return start_program({"xdg-open", argument});
}

bool open_folder_in_explorer(const std::filesystem::path& folder) {
    make_folder(folder);
    std::error_code error;
    return open_with_desktop(std::filesystem::absolute(folder, error).string());
}

}  // namespace vq
