/*
 * Takes a write lock on a whole file and ties it to the open descriptor that a FileLock owns, -1
 * meaning that none is held.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vq {

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is given up before the other one is taken over.
        release();
        file_ = other.file_;
        other.file_ = -1;
    }
    return *this;
}

void FileLock::release() {
    if (file_ < 0) return;
    // Closing the description releases its lock.
    ::close(file_);
    file_ = -1;
}

FileLock lock_file(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return FileLock{};
    struct flock whole {};
    // Start and length stay zero, which covers the file to its end however far it grows.
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // The lock belongs to this open description, so two threads that each call lock_file exclude
    // one another too. A wait interrupted by a signal is resumed.
    while (::fcntl(file, F_OFD_SETLKW, &whole) != 0) {
        if (errno != EINTR) {
            ::close(file);
            return FileLock{};
        }
    }
    return FileLock{file};
}

}  // namespace vq
