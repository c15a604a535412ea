#include "platform/single_instance.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/thread_start.h"

namespace vq {

namespace single_instance_detail {

// A socket address for `path`. A path longer than sun_path is reached through
// its folder's descriptor under /proc/self/fd, which `folder` then holds open
// until the call that uses the address is over.
struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
    int folder = -1;

    SocketAddress() = default;
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;
    ~SocketAddress() {
        if (folder >= 0) close(folder);
    }
};

bool fill_address(SocketAddress& out, const std::filesystem::path& path) {
    out.address.sun_family = AF_UNIX;
    std::string text = path.native();
    if (text.size() >= sizeof out.address.sun_path) {
        out.folder = open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (out.folder < 0) return false;
        text = "/proc/self/fd/" + std::to_string(out.folder) + "/" + path.filename().native();
        if (text.size() >= sizeof out.address.sun_path) return false;
    }
    std::memcpy(out.address.sun_path, text.c_str(), text.size() + 1);
    out.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + text.size() + 1);
    return true;
}

void close_quietly(int file) {
    if (file >= 0) close(file);
}

}  // namespace single_instance_detail

std::filesystem::path instance_lock_path(const std::filesystem::path& folder) { return folder / "instance.lock"; }
std::filesystem::path instance_socket_path(const std::filesystem::path& folder) { return folder / "instance.sock"; }

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        file_ = other.file_;
        other.file_ = -1;
    }
    return *this;
}

void InstanceLock::release() {
    single_instance_detail::close_quietly(file_);
    file_ = -1;
}

InstanceClaimResult claim_instance(const std::filesystem::path& folder) {
    // Close-on-exec: a program started later must not inherit the
    // description, or the lock would live as long as that program.
    const int file = open(instance_lock_path(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return {};
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(file, F_OFD_SETLK, &whole) == 0) return {InstanceClaim::First, InstanceLock(file)};
    const int failure = errno;
    close(file);
    if (failure == EAGAIN || failure == EACCES) return {InstanceClaim::AlreadyRunning, {}};
    return {};
}

bool instance_is_running(const std::filesystem::path& folder) {
    const int file = open(instance_lock_path(folder).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool running = fcntl(file, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    close(file);
    return running;
}

bool same_user(uid_t peer, uid_t self) { return peer == self; }

bool peer_is_same_user(int socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials) {
        return false;
    }
    return same_user(credentials.uid, geteuid());
}

struct MessageServer::State {
    std::filesystem::path path;
    int listener = -1;
    Deliver deliver;
    Options options;
    std::thread thread;

    void serve();
    std::optional<std::string> read_message(int connection) const;
};

std::optional<std::string> MessageServer::State::read_message(int connection) const {
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(options.read_timeout.count() / 1000);
    timeout.tv_usec = static_cast<suseconds_t>(options.read_timeout.count() % 1000 * 1000);
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string bytes;
    char buffer[8192];
    while (bytes.size() < options.message_limit) {
        const std::size_t wanted = std::min(sizeof buffer, options.message_limit - bytes.size());
        const ssize_t got = recv(connection, buffer, wanted, 0);
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno == ECONNRESET) {
            break;  // the sender closed its end: the message is complete
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
    return bytes;
}

void MessageServer::State::serve() {
    pthread_setname_np(pthread_self(), options.thread_name.substr(0, 15).c_str());
    while (true) {
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // the listener was shut down
        }
        std::optional<std::string> message;
        if (peer_is_same_user(connection)) message = read_message(connection);
        close(connection);
        if (message) deliver(std::move(*message));
    }
}

MessageServer::MessageServer(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<MessageServer> MessageServer::start(const std::filesystem::path& socket_path, Deliver deliver,
                                                    Options options) {
    single_instance_detail::SocketAddress address;
    if (!single_instance_detail::fill_address(address, socket_path)) return nullptr;
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return nullptr;
    unlink(socket_path.c_str());
    // The folder is closed to other users; the socket is closed to them as
    // well before it listens, and every peer is checked all the same.
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0 ||
        chmod(socket_path.c_str(), 0600) != 0 || listen(listener, 16) != 0) {
        close(listener);
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->path = socket_path;
    state->listener = listener;
    state->deliver = std::move(deliver);
    state->options = std::move(options);
    State* serving = state.get();
    std::optional<std::thread> thread = start_thread([serving] { serving->serve(); });
    if (!thread) {
        close(listener);
        unlink(socket_path.c_str());
        return nullptr;
    }
    state->thread = std::move(*thread);
    return std::unique_ptr<MessageServer>(new MessageServer(std::move(state)));
}

MessageServer::~MessageServer() {
    // Shutting the listener down wakes the thread from accept.
    shutdown(state_->listener, SHUT_RDWR);
    if (state_->thread.joinable()) state_->thread.join();
    close(state_->listener);
    unlink(state_->path.c_str());
}

bool send_instance_message(const std::filesystem::path& socket_path, std::string_view bytes) {
    single_instance_detail::SocketAddress address;
    if (!single_instance_detail::fill_address(address, socket_path)) return false;
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) return false;
    // A running instance takes a connection at once while its queue has
    // room; a queue kept full by idle connections of another program would
    // hold this launch until they are all served, so connecting and writing
    // give up after a while and the caller tries again.
    const timeval limit{0, 250'000};
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    bool sent = connect(connection, reinterpret_cast<const sockaddr*>(&address.address), address.length) == 0 &&
                peer_is_same_user(connection);
    while (sent && !bytes.empty()) {
        const ssize_t written = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno != EINTR) {
            sent = false;
        }
    }
    close(connection);
    return sent;
}

}  // namespace vq
