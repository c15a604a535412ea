#include "platform/tcp_sockets.h"

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace vq {

namespace tcp_sockets_detail {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::uint64_t> hex_number(std::string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = hex_value(c);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

// "0100007F:9675": the address as the kernel prints it (each 32-bit word in
// host order) and the port; the address comes back in network order.
bool read_endpoint(std::string_view text, bool ipv6, std::array<std::uint8_t, 16>& address, std::uint16_t& port) {
    const std::size_t colon = text.find(':');
    const std::size_t digits = ipv6 ? 32 : 8;
    if (colon != digits) return false;
    for (std::size_t word = 0; word < digits / 8; ++word) {
        const auto value = hex_number(text.substr(word * 8, 8));
        if (!value) return false;
        // The printed word is the 32 bits as stored, read as a host-order
        // number: its bytes in memory are the address's bytes.
        const auto stored = static_cast<std::uint32_t>(*value);
        std::memcpy(address.data() + word * 4, &stored, 4);
    }
    const auto port_value = hex_number(text.substr(colon + 1));
    if (!port_value || *port_value > 0xffff) return false;
    port = static_cast<std::uint16_t>(*port_value);
    return true;
}

void read_table(const char* path, bool ipv6, std::vector<TcpSocketEntry>& entries) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);  // the column titles
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid)) continue;
        TcpSocketEntry entry;
        entry.ipv6 = ipv6;
        const auto state_value = hex_number(state);
        if (!state_value || !read_endpoint(local, ipv6, entry.local_address, entry.local_port) ||
            !read_endpoint(remote, ipv6, entry.remote_address, entry.remote_port)) {
            continue;
        }
        entry.state = static_cast<std::uint8_t>(*state_value);
        try {
            entry.uid = static_cast<uid_t>(std::stoul(uid));
        } catch (const std::exception&) {
            continue;
        }
        entries.push_back(entry);
    }
}

std::optional<std::uint16_t> port_of(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return std::nullopt;
}

// What the kernel says of one socket looked up by its two ends.
struct DiagAnswer {
    enum class Kind : std::uint8_t { Found, Missing, Unavailable };
    Kind kind = Kind::Unavailable;
    uid_t uid = 0;
    std::uint32_t inode = 0;  // 0: no process holds the socket yet (a connection not accepted)
};

// A netlink socket of the kernel's socket diagnostics, closed with the object.
struct DiagSocket {
    int socket = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    ~DiagSocket() {
        if (socket >= 0) ::close(socket);
    }
};

void copy_address(const sockaddr_storage& from, __be32 (&to)[4], __be16& port) {
    if (from.ss_family == AF_INET) {
        const auto& address = reinterpret_cast<const sockaddr_in&>(from);
        std::memcpy(to, &address.sin_addr, sizeof address.sin_addr);
        port = address.sin_port;
    } else {
        const auto& address = reinterpret_cast<const sockaddr_in6&>(from);
        std::memcpy(to, &address.sin6_addr, sizeof address.sin6_addr);
        port = address.sin6_port;
    }
}

// The TCP socket of this network namespace whose own end is `local` and far
// end `remote` (a far end of family 0: the listener on `local`), asked of the
// kernel by its addresses: one answer, whatever the number of sockets.
DiagAnswer look_up_socket(const DiagSocket& diag, const sockaddr_storage& local, const sockaddr_storage& remote) {
    if (diag.socket < 0) return {};
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.request.sdiag_family = static_cast<__u8>(local.ss_family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0u;
    message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    copy_address(local, message.request.id.idiag_src, message.request.id.idiag_sport);
    if (remote.ss_family == local.ss_family) {
        copy_address(remote, message.request.id.idiag_dst, message.request.id.idiag_dport);
    }
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(diag.socket, &message, sizeof message, 0, reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) !=
        static_cast<ssize_t>(sizeof message)) {
        return {};
    }
    alignas(nlmsghdr) char answer[8192];
    ssize_t got = -1;
    do {
        got = ::recv(diag.socket, answer, sizeof answer, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return {};
    auto length = static_cast<std::uint32_t>(got);
    for (auto* header = reinterpret_cast<const nlmsghdr*>(answer); NLMSG_OK(header, length);
         header = NLMSG_NEXT(header, length)) {
        if (header->nlmsg_type == NLMSG_ERROR) {
            if (header->nlmsg_len < NLMSG_LENGTH(sizeof(nlmsgerr))) return {};
            const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(header));
            return {error->error == -ENOENT ? DiagAnswer::Kind::Missing : DiagAnswer::Kind::Unavailable};
        }
        if (header->nlmsg_type == SOCK_DIAG_BY_FAMILY && header->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
            const auto* found = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
            return {DiagAnswer::Kind::Found, static_cast<uid_t>(found->idiag_uid), found->idiag_inode};
        }
    }
    return {};
}

// The same question put to /proc/net/tcp: every socket of the namespace
// read, for a kernel without socket diagnostics.
std::optional<bool> server_is_user_by_table(std::uint16_t server_port, std::uint16_t own_port, uid_t user) {
    const std::vector<TcpSocketEntry> sockets = read_tcp_sockets();
    bool found = false;
    for (const TcpSocketEntry& entry : sockets) {
        if (entry.local_port != server_port || entry.remote_port != own_port) continue;
        if (entry.uid != user) return false;
        found = true;
    }
    if (found) return true;
    for (const TcpSocketEntry& entry : sockets) {
        if (entry.local_port != server_port || entry.state != tcp_state_listen) continue;
        if (entry.uid != user) return false;
        found = true;
    }
    return found;
}

}  // namespace tcp_sockets_detail

std::vector<TcpSocketEntry> read_tcp_sockets() {
    std::vector<TcpSocketEntry> entries;
    tcp_sockets_detail::read_table("/proc/net/tcp", false, entries);
    tcp_sockets_detail::read_table("/proc/net/tcp6", true, entries);
    return entries;
}

bool tcp_server_is_same_user(int socket) {
    using namespace tcp_sockets_detail;
    sockaddr_storage self{}, peer{};
    socklen_t self_size = sizeof self, peer_size = sizeof peer;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&self), &self_size) != 0 ||
        ::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0) {
        return false;
    }
    const auto own_port = port_of(self);
    const auto server_port = port_of(peer);
    if (!own_port || !server_port || self.ss_family != peer.ss_family) return false;
    const uid_t user = ::geteuid();
    // The accepting side of this very connection, looked up by its two ends;
    // until the server has taken the connection, no process holds it and the
    // listener on that port answers for it.
    const DiagSocket diag;
    const DiagAnswer accepted = look_up_socket(diag, peer, self);
    if (accepted.kind == DiagAnswer::Kind::Found && accepted.inode != 0) return accepted.uid == user;
    const DiagAnswer listener = look_up_socket(diag, peer, sockaddr_storage{});
    if (listener.kind == DiagAnswer::Kind::Found && listener.inode != 0) return listener.uid == user;
    if (accepted.kind == DiagAnswer::Kind::Found || listener.kind == DiagAnswer::Kind::Found) return false;
    return server_is_user_by_table(*server_port, *own_port, user).value_or(false);
}

}  // namespace vq
