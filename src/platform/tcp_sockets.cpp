#include "platform/tcp_sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
    if (!own_port || !server_port) return false;
    const uid_t user = ::geteuid();
    const std::vector<TcpSocketEntry> sockets = read_tcp_sockets();
    bool found = false;
    for (const TcpSocketEntry& entry : sockets) {
        if (entry.local_port != *server_port || entry.remote_port != *own_port) continue;
        if (entry.uid != user) return false;
        found = true;
    }
    if (found) return true;
    for (const TcpSocketEntry& entry : sockets) {
        if (entry.local_port != *server_port || entry.state != tcp_state_listen) continue;
        if (entry.uid != user) return false;
        found = true;
    }
    return found;
}

}  // namespace vq
