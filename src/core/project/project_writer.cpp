#include "project/project_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "json/json_out.h"
#include "project/project_reader.h"

namespace vq {

namespace {

CoreResult<void> io_failure(int code) {
    return std::unexpected(CoreError{CoreError::Io{std::error_code(code, std::system_category())}});
}

// The whole text into an open file: an interrupted write is retried, a short
// one goes on with the rest.
bool write_all(int file, const std::string& text, int& failure) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(file, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            failure = errno;
            return false;
        }
        if (count == 0) {
            // A regular file that takes nothing would loop for ever.
            failure = EIO;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

std::string project_to_text(const Project& project) {
    json::JsonOut out(json::JsonOut::Layout::Indented, 128);
    json::write_value(out, project);
    return out.take();
}

CoreResult<void> write_project(const Project& project, const std::filesystem::path& path) {
    // Nothing touches the disk before the text is complete.
    const std::string text = project_to_text(project);

    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return io_failure(errno);

    int failure = 0;
    if (!write_all(file, text, failure) || ::fsync(file) != 0) {
        if (failure == 0) failure = errno;
        ::close(file);
        return io_failure(failure);
    }
    // Some file systems report a failed write only when the file is closed.
    if (::close(file) != 0) return io_failure(errno);

    // The rename replaces the target in one step: a reader sees the old file or the new one.
    if (::rename(temporary.c_str(), path.c_str()) != 0) return io_failure(errno);
    return {};
}

}  // namespace vq
