#pragma once
// One running design program per user: the first instance holds a lock on a
// file of the application folder, and serves a Unix stream socket beside it
// through which later launches hand over the files they were given.
//
// The lock is an open-file-description lock: the kernel drops it when the
// holder ends, however it ends, so a stale lock never outlives its process.
// The bridge only probes it and never takes it. The socket's file may
// outlive a killed first instance; the next first instance, holding the
// lock, removes it before it listens.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vq {

std::filesystem::path instance_lock_path(const std::filesystem::path& folder);
std::filesystem::path instance_socket_path(const std::filesystem::path& folder);

// The lock held by the first instance; released when destroyed.
class InstanceLock {
public:
    InstanceLock() = default;
    explicit InstanceLock(int file) : file_(file) {}
    InstanceLock(InstanceLock&& other) noexcept : file_(other.file_) { other.file_ = -1; }
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() { release(); }

    bool held() const { return file_ >= 0; }
    void release();

private:
    int file_ = -1;
};

enum class InstanceClaim : std::uint8_t {
    First,           // this process now holds the lock
    AlreadyRunning,  // another process holds it
    Failed,          // the lock file could not be opened or locked
};

struct InstanceClaimResult {
    InstanceClaim claim = InstanceClaim::Failed;
    InstanceLock lock;  // held when `claim` is First
};

// Tries to take the instance lock in `folder` (which must exist), without waiting.
InstanceClaimResult claim_instance(const std::filesystem::path& folder);

// Whether a first instance holds the lock in `folder`, without taking it.
bool instance_is_running(const std::filesystem::path& folder);

// Whether a peer of the given user may talk to a process of `self`: the
// same user only.
bool same_user(uid_t peer, uid_t self);

// Whether the process at the other end of the connected Unix socket `socket`
// runs as the same user as this one (SO_PEERCRED).
bool peer_is_same_user(int socket);

// The listening side: one thread accepts connections one after another;
// from each connection of the same user it reads one message, up to
// `message_limit` bytes, until the peer closes its end, and hands the bytes
// to `deliver` on that thread. A connection of another user is closed
// unread; a read that fails or stalls past `read_timeout` delivers nothing.
class MessageServer {
public:
    using Deliver = std::function<void(std::string bytes)>;

    struct Options {
        std::size_t message_limit = 65536;
        std::chrono::milliseconds read_timeout{2000};
        std::string thread_name = "instance-pipe";
    };

    // Removes what lies at `socket_path` (a socket left by an instance that
    // ended without cleaning up), listens there (mode 0600) and starts the
    // thread. Null when the socket cannot be made or the thread started.
    static std::unique_ptr<MessageServer> start(const std::filesystem::path& socket_path, Deliver deliver,
                                                Options options);
    static std::unique_ptr<MessageServer> start(const std::filesystem::path& socket_path, Deliver deliver) {
        return start(socket_path, std::move(deliver), Options{});
    }

    // Stops the thread, closes the socket and removes its file.
    ~MessageServer();
    MessageServer(const MessageServer&) = delete;
    MessageServer& operator=(const MessageServer&) = delete;

    struct State;

private:
    explicit MessageServer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// The sending side, one attempt: connects to `socket_path`, checks that the
// listener runs as the same user, writes all of `bytes` and closes. False
// when any step fails.
bool send_instance_message(const std::filesystem::path& socket_path, std::string_view bytes);

}  // namespace vq
