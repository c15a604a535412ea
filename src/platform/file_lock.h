#pragma once
// An exclusive lock on a file, for a read-change-write of a file that
// several processes of the user may write at once. The lock is advisory:
// it orders only the writers that take it.

#include <filesystem>

namespace vq {

class FileLock {
public:
    FileLock() = default;
    FileLock(FileLock&& other) noexcept : file_(other.file_) { other.file_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    bool held() const { return file_ >= 0; }
    void release();

private:
    friend FileLock lock_file(const std::filesystem::path& path);
    explicit FileLock(int file) : file_(file) {}
    int file_ = -1;
};

// Waits until the lock on `path` (created with mode 0600 when missing) is
// this process's; a lock that is not held when the file cannot be opened.
FileLock lock_file(const std::filesystem::path& path);

}  // namespace vq
