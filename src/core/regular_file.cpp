/*
 * Opens a path only as a regular file and reads it whole, up to a byte limit. `open_regular_file`
 * gives a `RegularFile` that owns the descriptor, and `append_file_bytes` reads from its current
 * position until a read returns nothing. The size taken at opening serves for an early refusal and
 * for reserving room; the end of the file is decided by the reads alone.
 */
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "i18n/translate.h"

namespace vq {

namespace regular_file_detail {

class NotRegularCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "regular file"; }
    std::string message(int) const override {
        return std::string(translate("pas un fichier ordinaire (dossier, tube ou périphérique)", current_language()));
    }
};

std::error_code system_error(int code) { return {code, std::system_category()}; }

}  // namespace regular_file_detail

// An `error_code` keeps a pointer to its category, and categories compare by address, so a single
// static object serves all of them. The value is 1 because a code of 0 would test as no error.
std::error_code not_a_regular_file_error() {
    static const regular_file_detail::NotRegularCategory category;
    return {1, category};
}

// The source is left with -1, so its destructor does not close the descriptor that has moved here.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // On self-assignment the descriptor would be closed and then kept as if open.
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        size_ = other.size_;
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::expected<RegularFile, std::error_code> open_regular_file(const std::filesystem::path& path) {
    using regular_file_detail::system_error;
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return std::unexpected(system_error(errno));
    struct stat status {};
    // `errno` is saved at once, since closing the descriptor on the way out may change it. Asking
    // the descriptor, not the path, describes the file really opened even if the path is replaced
    // meanwhile.
    const int stat_error = ::fstat(descriptor, &status) == 0 ? 0 : errno;
    // Built before the checks, so that each return below closes the descriptor.
    RegularFile file(descriptor, stat_error == 0 ? static_cast<std::uint64_t>(status.st_size) : 0);
    if (stat_error != 0) return std::unexpected(system_error(stat_error));
    // A directory opens for reading without error, so it is refused here.
    if (!S_ISREG(status.st_mode)) return std::unexpected(not_a_regular_file_error());
    // The flag means nothing to the reads of a regular file; it goes all the same.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

std::expected<void, FileReadFailure> append_file_bytes(const RegularFile& file, std::string& bytes,
                                                      std::uint64_t limit) {
    constexpr std::size_t chunk = std::size_t{1} << 20;
    for (;;) {
        const std::size_t start = bytes.size();
        std::size_t want = chunk;
        // Within the room already reserved (the reported size and the byte
        // past it that shows the end): growing the text there would double
        // it for the last, empty read.
        if (start < bytes.capacity()) want = std::min(want, bytes.capacity() - start);
        // One byte past the limit is asked for, to tell a full file from one too long: with a
        // limit of 10 and 10 bytes held, 1 more is requested, and getting it means refusal. Bytes
        // already in the text count towards the limit, and on entry there must be no more of them
        // than it allows, or the subtraction wraps.
        if (limit != no_file_size_limit) want = static_cast<std::size_t>(std::min<std::uint64_t>(want, limit + 1 - start));
        // Grows the text without filling it with zeros. The new tail has no defined content until
        // the read, so each path below first cuts the text back to the bytes received.
        bytes.resize_and_overwrite(start + want, [](char*, std::size_t length) { return length; });
        const ssize_t got = ::read(file.descriptor(), bytes.data() + start, want);
        if (got < 0) {
            const int code = errno;
            bytes.resize(start);
            // A signal interrupted the read before any byte came; it is simply tried again.
            if (code == EINTR) continue;
            return std::unexpected(FileReadFailure{regular_file_detail::system_error(code), 0});
        }
        bytes.resize(start + static_cast<std::size_t>(got));
        if (got == 0) return {};
        // The file grew past the limit while it was read.
        if (bytes.size() > limit) {
            return std::unexpected(FileReadFailure{std::make_error_code(std::errc::file_too_large), bytes.size()});
        }
    }
}

std::expected<std::string, FileReadFailure> read_regular_file(const std::filesystem::path& path, std::uint64_t limit) {
    auto file = open_regular_file(path);
    if (!file) return std::unexpected(FileReadFailure{file.error(), 0});
    // A size equal to the limit passes.
    if (file->size() > limit) {
        return std::unexpected(FileReadFailure{std::make_error_code(std::errc::file_too_large), file->size()});
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(file->size()) + 1);
    if (auto read = append_file_bytes(*file, bytes, limit); !read) return std::unexpected(std::move(read.error()));
    return bytes;
}

// For callers that need no reason: any failure, even a file too large, gives none, while an empty
// file gives an empty text.
std::optional<std::string> regular_file_text(const std::filesystem::path& path, std::uint64_t limit) {
    auto bytes = read_regular_file(path, limit);
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
}

}  // namespace vq
