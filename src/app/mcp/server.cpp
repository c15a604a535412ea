#include "app/mcp/server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "app/mcp/http_connection.h"
#include "app/mcp/mcp_settings.h"
#include "app/mcp/running_server.h"
#include "format/language.h"
#include "format/text_ops.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "platform/folders.h"
#include "platform/text_file.h"

namespace vq::mcp {

namespace server_detail {

constexpr std::size_t thread_stack_bytes = std::size_t{2} << 20;
// How long a stopping server waits for its connections to write their
// answers, then for those it cut short to end.
constexpr auto answers_end_wait = std::chrono::seconds(1);
constexpr auto connections_end_wait = std::chrono::seconds(4);

// A thread of the server: its name first, then its body. Connection threads
// are detached; the accept thread is joined when its server is dropped.
struct ThreadStart {
    std::string name;
    std::function<void()> body;
};

void* run_thread(void* argument) {
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    ::pthread_setname_np(::pthread_self(), start->name.c_str());
    start->body();
    return nullptr;
}

// Starts a thread with a 2 MiB stack; the system's error number on failure.
int start_thread(const char* name, std::function<void()> body, bool detached, pthread_t* thread) {
    pthread_attr_t attributes;
    if (int failure = ::pthread_attr_init(&attributes); failure != 0) return failure;
    ::pthread_attr_setstacksize(&attributes, thread_stack_bytes);
    if (detached) ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    auto start = std::make_unique<ThreadStart>(ThreadStart{name, std::move(body)});
    pthread_t id{};
    const int failure = ::pthread_create(&id, &attributes, &run_thread, start.get());
    ::pthread_attr_destroy(&attributes);
    if (failure != 0) return failure;
    start.release();  // the thread owns it now
    if (thread != nullptr) *thread = id;
    return 0;
}

// The name of the kind of a failure to open the listener, as the busy-port
// message shows it.
std::string_view listener_failure_kind(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return "PermissionDenied";
        case EINVAL: return "InvalidInput";
        case EMFILE:
        case ENFILE: return "TooManyOpenFiles";
        case EAGAIN: return "WouldBlock";
        case EADDRINUSE: return "AddrInUse";
        case EADDRNOTAVAIL: return "AddrNotAvailable";
        case ENETDOWN: return "NetworkDown";
        case ENETUNREACH: return "NetworkUnreachable";
        case ECONNABORTED: return "ConnectionAborted";
        case ECONNRESET: return "ConnectionReset";
        case ENOTCONN: return "NotConnected";
        case EPIPE: return "BrokenPipe";
        case ETIMEDOUT: return "TimedOut";
        case ECONNREFUSED: return "ConnectionRefused";
        case EHOSTUNREACH: return "HostUnreachable";
        case EDQUOT: return "QuotaExceeded";
        default: return "Uncategorized";
    }
}

std::string system_error_text(int error) {
    return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")";
}

// A listening socket on 127.0.0.1:port, or the failure's detail.
struct Listener {
    int socket = -1;
    std::string failure;
};

Listener open_listener(std::uint16_t port) {
    Listener listener;
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        listener.failure = listener_failure_kind(errno);
        return listener;
    }
    // A port whose last connections wait out their closing may be bound again
    // at once (a restart after serving requests); a port that another socket
    // listens on stays refused.
    const int reuse = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket, 128) != 0) {
        listener.failure = listener_failure_kind(errno);
        ::close(socket);
        return listener;
    }
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0 || ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) != 0) {
        listener.failure = system_error_text(errno);
        ::close(socket);
        return listener;
    }
    listener.socket = socket;
    return listener;
}

bool is_loopback_peer(const sockaddr_storage& peer) {
    if (peer.ss_family == AF_INET) {
        const auto& address = reinterpret_cast<const sockaddr_in&>(peer);
        return (ntohl(address.sin_addr.s_addr) >> 24) == 127;
    }
    if (peer.ss_family == AF_INET6) {
        const auto& address = reinterpret_cast<const sockaddr_in6&>(peer);
        return IN6_IS_ADDR_LOOPBACK(&address.sin6_addr);
    }
    return false;
}

// Waits until the stop is signalled or `milliseconds` pass.
void pause(int wake, int milliseconds) {
    pollfd waiting{wake, POLLIN, 0};
    ::poll(&waiting, 1, milliseconds);
}

void serve_connection(int socket, std::shared_ptr<ServerShared> shared) {
    try {
        mcp_handle_connection(socket, std::move(shared));
    } catch (const std::exception& failure) {
        // The connection is closed and its slot freed on the way out; the
        // rest of the program goes on.
        std::fprintf(stderr, "mcp-conn: %s\n", failure.what());
    }
}

// The body of the "mcp-accept" thread.
void mcp_accept_loop(int listener, int wake, std::shared_ptr<ServerShared> shared) {
    while (!shared->stop.load()) {
        pollfd waiting[2] = {{listener, POLLIN, 0}, {wake, POLLIN, 0}};
        // The stop flag is looked at every 50 ms even without a wake-up.
        if (::poll(waiting, 2, 50) < 0 && errno != EINTR) {
            pause(wake, 200);
            continue;
        }
        if (shared->stop.load()) break;
        if ((waiting[0].revents & POLLIN) == 0) continue;
        sockaddr_storage peer{};
        socklen_t peer_size = sizeof peer;
        const int connection = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &peer_size, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) pause(wake, 200);
            continue;
        }
        if (peer.ss_family != AF_INET && peer.ss_family != AF_INET6) {
            ::close(connection);
            pause(wake, 200);
            continue;
        }
        if (!is_loopback_peer(peer) || shared->active_connections.load() >= max_mcp_connections) {
            ::close(connection);
            continue;
        }
        {
            const std::lock_guard lock(shared->connections_lock);
            shared->active_connections.fetch_add(1);
            shared->open_sockets.push_back(connection);
        }
        if (start_thread("mcp-conn", [connection, shared] { serve_connection(connection, shared); }, true,
                         nullptr) != 0) {
            const std::lock_guard lock(shared->connections_lock);
            std::erase(shared->open_sockets, connection);
            ::close(connection);
            shared->active_connections.fetch_sub(1);
        }
    }
    ::close(listener);
}

std::filesystem::path settings_file() { return app_data_dir() / mcp_settings_file_name; }

// Ends the connections still served, for a program on its way out: their
// threads use its tables (the translations among them) until they end. Their
// sockets stop reading, which ends any wait for a request, and then, for a
// peer that does not take its answer, stop writing too.
void cut_connections(ServerShared& shared) {
    const auto ended = [&shared] { return shared.active_connections.load() == 0; };
    std::unique_lock lock(shared.connections_lock);
    for (const int socket : shared.open_sockets) ::shutdown(socket, SHUT_RD);
    if (shared.connections_ended.wait_for(lock, answers_end_wait, ended)) return;
    for (const int socket : shared.open_sockets) ::shutdown(socket, SHUT_RDWR);
    shared.connections_ended.wait_for(lock, connections_end_wait, ended);
}

// Stops `server` while the program goes on: its accepted requests finish on
// their own, and are cut short only if the program ends first.
void retire_server(McpServerState& state) {
    if (!state.server) return;
    state.server->let_connections_finish = true;
    std::erase_if(state.stopped_servers,
                  [](const std::shared_ptr<ServerShared>& old) { return old->active_connections.load() == 0; });
    state.stopped_servers.push_back(state.server->shared);
    state.server.reset();
}

}  // namespace server_detail

ServerShared::ServerShared() = default;
ServerShared::~ServerShared() = default;

McpServerState::McpServerState() = default;
McpServerState::~McpServerState() {
    server.reset();
    for (const auto& old : stopped_servers) server_detail::cut_connections(*old);
}
McpServerState::McpServerState(McpServerState&&) noexcept = default;
McpServerState& McpServerState::operator=(McpServerState&&) noexcept = default;

RunningServer::~RunningServer() {
    if (shared) shared->stop.store(true);
    if (wake >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
    }
    if (accept_started) ::pthread_join(accept_thread, nullptr);
    if (wake >= 0) ::close(wake);
    // The calls still queued are dropped, which answers them. When the
    // program is on its way out, the connections also end before the server
    // does (see cut_connections); a mere stop lets them finish.
    { [[maybe_unused]] const CallReceiver dropped = std::move(calls); }
    if (!shared || let_connections_finish) return;
    server_detail::cut_connections(*shared);
}

void load_mcp_settings(McpServerState& state) {
    const ReadMcpSettings read = read_mcp_settings(read_text_file(server_detail::settings_file()));
    state.enabled = read.settings.enabled;
    state.port = read.settings.port;
    if (read.token_kept) {
        state.token = read.settings.token;
        return;
    }
    state.token = new_mcp_token();
    save_mcp_settings(state);
}

void save_mcp_settings(const McpServerState& state) {
    // Only the window that serves owns the settings: another window's would
    // change the server, port or token of the first.
    if (state.secondary_window) return;
    write_mcp_settings(server_detail::settings_file(), {state.enabled, state.port, state.token});
}

void push_mcp_log(McpServerState& state, std::string line) {
    // One entry, one line: a tool name sent with line breaks would otherwise
    // add lines of its own making, such as successes that never were.
    state.log.push_back(flatten_line_breaks(line));
    while (state.log.size() > max_mcp_log_lines) state.log.pop_front();
}

std::uint16_t running_port(const McpServerState& state) { return state.server ? state.server->shared->port : 0; }

void start_mcp_server(McpServerState& state, ServerHooks hooks) {
    using namespace server_detail;
    state.last_error.clear();
    const auto refuse = [&](std::string_view detail) {
        state.last_error = fill_placeholders(
            translate("Port {} déjà utilisé par une autre fenêtre de Corvalinde ou un autre programme. Fermez-la "
                      "puis cliquez sur « Réessayer », ou choisissez « Changer de port ». ({})",
                      current_language()),
            {std::to_string(state.port), std::string(detail)});
        state.start_failed = true;
    };

    const Listener listener = open_listener(state.port);
    if (listener.socket < 0) return refuse(listener.failure);

    auto server = std::make_unique<RunningServer>();
    server->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (server->wake < 0) {
        const int error = errno;
        ::close(listener.socket);
        return refuse(system_error_text(error));
    }
    CallChannel channel = make_call_channel();
    auto shared = std::make_shared<ServerShared>();
    shared->calls = std::make_unique<CallSender>(std::move(channel.sender));
    shared->token = state.token;
    shared->hooks = std::move(hooks);
    shared->port = state.port;
    server->shared = shared;
    server->calls = std::move(channel.receiver);

    const int socket = listener.socket;
    const int wake = server->wake;
    if (const int failure =
            start_thread("mcp-accept", [socket, wake, shared] { mcp_accept_loop(socket, wake, shared); }, false,
                         &server->accept_thread);
        failure != 0) {
        ::close(socket);
        return refuse(system_error_text(failure));
    }
    server->accept_started = true;

    server_detail::retire_server(state);  // a server that ran before stops here
    state.server = std::move(server);
    state.start_failed = false;
    push_mcp_log(state, fill_placeholders(translate("Serveur démarré sur 127.0.0.1:{}", current_language()),
                                          {std::to_string(state.port)}));
}

void stop_mcp_server(McpServerState& state) {
    if (!state.server) return;
    server_detail::retire_server(state);
    push_mcp_log(state, std::string(translate("Serveur arrêté", current_language())));
}

}  // namespace vq::mcp
