#include "platform/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "regular_file.h"

namespace vq {

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    // A FIFO, a device or a folder in the file's place is not read: the
    // first would hold the reader until someone writes, a device might fill
    // the memory.
    return regular_file_text(path, text_file_size_limit);
}

std::expected<void, int> replace_text_file(const std::filesystem::path& given, std::string_view text) {
    // A file the user keeps elsewhere behind a link (dotfiles) is replaced
    // where it is: the link stays and leads to the new text. Only a regular
    // file is replaced so: a link to a device, a FIFO or a folder is itself
    // replaced, never what it leads to.
    std::error_code error;
    std::filesystem::path path = given;
    if (std::filesystem::is_regular_file(given, error)) {  // what the link leads to
        if (std::filesystem::path resolved = std::filesystem::canonical(given, error); !error)
            path = std::move(resolved);
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return std::unexpected(errno);
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno != EINTR) {
            const int failure = errno;
            close(file);
            unlink(temporary.c_str());
            return std::unexpected(failure);
        }
    }
    const int synced = fsync(file) == 0 ? 0 : errno;
    const int closed = close(file) == 0 ? 0 : errno;
    if (synced != 0 || closed != 0) {
        unlink(temporary.c_str());
        return std::unexpected(synced != 0 ? synced : closed);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int failure = errno;
        unlink(temporary.c_str());
        return std::unexpected(failure);
    }
    return {};
}

}  // namespace vq
