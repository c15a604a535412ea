#pragma once
// The TCP sockets of this network namespace as the kernel lists them
// (/proc/net/tcp and /proc/net/tcp6): who owns a listener or a connection
// on this computer. The bridge program sends its token only to an endpoint
// that runs as its own user.

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vq {

struct TcpSocketEntry {
    // IPv4 addresses in the first four bytes, in network order; IPv6 in all 16.
    std::array<std::uint8_t, 16> local_address{};
    std::uint16_t local_port = 0;
    std::array<std::uint8_t, 16> remote_address{};
    std::uint16_t remote_port = 0;
    std::uint8_t state = 0;  // 0x0A: listening, 0x01: established, 0x03: connection being accepted
    uid_t uid = 0;
    bool ipv6 = false;

    bool operator==(const TcpSocketEntry&) const = default;
};

inline constexpr std::uint8_t tcp_state_listen = 0x0A;

// Every TCP socket the kernel lists, IPv4 first; lines that do not read are skipped.
std::vector<TcpSocketEntry> read_tcp_sockets();

// Whether the socket that serves the far end of `socket` (a connected TCP
// socket to a port of this computer) belongs to the calling process's user:
// the accepting side of this very connection, or, before the kernel lists
// it, the listener on that port. False when neither is found.
bool tcp_server_is_same_user(int socket);

}  // namespace vq
