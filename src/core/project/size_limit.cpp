#include "project/size_limit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "i18n/placeholders.h"
#include "json/large_pages.h"
#include "regular_file.h"

namespace vq {

namespace {

constexpr std::uint64_t mebibyte = 1'048'576;
constexpr std::size_t read_chunk = 1 << 20;

CoreError io_error(int code) { return CoreError{CoreError::Io{std::error_code(code, std::system_category())}}; }

}  // namespace

CoreResult<void> check_project_size(std::uint64_t byte_count) {
    if (byte_count <= project_size_limit) return {};
    return std::unexpected(CoreError{CoreError::Invalid{translate_and_fill(
        "Fichier de {} Mo : un projet Corvalinde ne dépasse pas {} Mo. Ce fichier n'est pas un projet ou il est "
        "endommagé.",
        {std::to_string(byte_count / mebibyte), "200"})}});
}

CoreResult<std::string> read_project_bytes(const std::filesystem::path& path) {
    auto file = open_regular_file(path);
    if (!file) return std::unexpected(CoreError{CoreError::Io{file.error()}});
    if (auto fits = check_project_size(file->size()); !fits) return std::unexpected(std::move(fits.error()));
    const std::size_t expected = static_cast<std::size_t>(file->size()) + 1;

    // The room of a large file is fresh memory at every open: in large pages,
    // and not filled before the reading fills it.
    std::string bytes;
    bytes.reserve(expected);
    json::advise_large_pages(bytes.data(), bytes.capacity());
    while (bytes.size() <= project_size_limit) {
        const std::size_t start = bytes.size();
        std::size_t want = std::min<std::size_t>(read_chunk, project_size_limit + 1 - start);
        // Within the room reserved for the reported size (and the byte past it
        // that shows the end): growing the text there would double it for
        // the last, empty read.
        if (start < bytes.capacity()) want = std::min(want, bytes.capacity() - start);
        bytes.resize_and_overwrite(start + want, [](char*, std::size_t length) { return length; });
        const ssize_t got = ::read(file->descriptor(), bytes.data() + start, want);
        if (got < 0) {
            const int code = errno;
            bytes.resize(start);
            if (code == EINTR) continue;
            return std::unexpected(io_error(code));
        }
        bytes.resize(start + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    if (bytes.size() > project_size_limit) {
        // The file grew past the limit while it was read: its size now says
        // better than the bytes read how large it is.
        std::uint64_t size = bytes.size();
        if (struct stat status {}; ::fstat(file->descriptor(), &status) == 0) {
            size = std::max(size, static_cast<std::uint64_t>(status.st_size));
        }
        return std::unexpected(check_project_size(size).error());
    }
    return bytes;
}

}  // namespace vq
