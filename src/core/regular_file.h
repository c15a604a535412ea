#pragma once
// Reading a file named by the user or by another program: only a regular
// file is read. It is opened without waiting (a FIFO would hold the reader
// until someone writes into it, a device may never answer), checked to be a
// regular file before anything is read, and read within a size limit that
// is checked first against the size the file system reports, then again
// while reading, so that neither a huge nor a growing file fills the memory.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace vq {

// The error of a path that names a folder, a FIFO, a device or a socket:
// its message is the translated "pas un fichier ordinaire…".
std::error_code not_a_regular_file_error();

// An open regular file, read-only, closed with the object.
class RegularFile {
public:
    RegularFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    int descriptor() const { return descriptor_; }
    // The size the file system reported at the opening.
    std::uint64_t size() const { return size_; }

private:
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
};

// Opens the file for reading; the system's error, or
// `not_a_regular_file_error()` for anything but a regular file (links are
// followed).
std::expected<RegularFile, std::error_code> open_regular_file(const std::filesystem::path& path);

struct FileReadFailure {
    std::error_code error;   // the system's, `not_a_regular_file_error()`, or file_too_large
    std::uint64_t size = 0;  // with file_too_large: the size found, at least the limit plus one

    bool too_large() const { return error == std::errc::file_too_large; }
};

inline constexpr std::uint64_t no_file_size_limit = std::numeric_limits<std::uint64_t>::max();

// Reads the rest of the file onto the end of `bytes`, using the room they
// have reserved first, and stops one byte past `limit` in all: the system's
// error, or file_too_large with the bytes reached.
std::expected<void, FileReadFailure> append_file_bytes(const RegularFile& file, std::string& bytes,
                                                      std::uint64_t limit = no_file_size_limit);

// The whole file, refused beyond `limit` bytes without reading it.
std::expected<std::string, FileReadFailure> read_regular_file(const std::filesystem::path& path,
                                                              std::uint64_t limit = no_file_size_limit);
// The same for a reader that has no use for the reason: none when the file
// cannot be read, is no regular file or is larger than `limit`.
std::optional<std::string> regular_file_text(const std::filesystem::path& path, std::uint64_t limit);

}  // namespace vq
