/*
 * Carries one message line to the design program over a loopback HTTP exchange and turns the reply
 * into an outcome for the request loop. `relay_message` drives it: the configuration is read
 * first, then a socket is connected and its owner checked, the request sent, the answer collected
 * and handed to `interpret_answer`. Nothing is kept between calls, so a new port or token in the
 * file takes effect with the next message. A step that fails ends the exchange with a `Failure`
 * outcome whose text says why.
 */
#include "bridge/relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "json/json_out.h"
#include "json/text_reader.h"
#include "json/utf8.h"
#include "platform/folders.h"
#include "platform/single_instance.h"
#include "platform/tcp_sockets.h"
#include "platform/text_file.h"

namespace vq::bridge {

namespace relay_detail {

// Closes the connection whichever way the exchange ends.
struct Connection {
    // A negative value means that no socket is held, so a failed `::socket` call leaves nothing to
    // close. The struct owns the descriptor: a copy would close the same number twice.
    int socket = -1;
    ~Connection() {
        if (socket >= 0) ::close(socket);
    }
};

// Called after a failed connection. The lock is looked at first, because the `enabled` setting
// explains nothing while the program is not running.
std::string failure_text_of_connection(const BridgeConfig& config, const std::filesystem::path& folder) {
    if (!design_program_running(folder)) return std::string(not_running_text);
    return std::string(config.enabled ? not_answering_text : disabled_text);
}

RelayOutcome failure(std::string text) { return {RelayOutcome::Kind::Failure, std::move(text)}; }

// `Connection: close` is what makes the peer end the stream, and `receive_all` relies on that end
// to know that the answer is whole. The length counts bytes, not characters, so an accented letter
// in UTF-8 adds two.
std::string request_text(const BridgeConfig& config, std::string_view line) {
    std::string text = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(config.port) + "\r\n";
    text += "Authorization: Bearer " + config.token + "\r\n";
    text += "Content-Type: application/json\r\nAccept: application/json\r\n";
    text += "Content-Length: " + std::to_string(line.size()) + "\r\nConnection: close\r\n\r\n";
    text += line;
    return text;
}

// Sends every byte; the system's error number on failure.
int send_all(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // `send` may take only part of the bytes, so the loop goes on with the rest. With
        // MSG_NOSIGNAL a closed peer shows up as EPIPE here instead of raising SIGPIPE.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0) return errno;
        if (sent == 0) return EPIPE;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return 0;
}

// Reads until the peer closes; the system's error number on failure.
int receive_all(int socket, std::string& answer) {
    char bytes[16384];
    for (;;) {
        const ssize_t got = ::recv(socket, bytes, sizeof bytes, 0);
        if (got > 0) {
            answer.append(bytes, static_cast<std::size_t>(got));
        } else if (got == 0) {
            // Zero bytes means that the peer closed in good order, the one way to succeed. An
            // expired receive timeout comes back as an error number below, and `relay_message`
            // then drops what had arrived.
            return 0;
        } else if (errno != EINTR) {
            return errno;
        }
    }
}

// The second piece of the status line read as an unsigned 16-bit number,
// "+" allowed; 0 otherwise.
std::uint16_t status_of(std::string_view head) {
    // "HTTP/1.1 200 OK" gives the piece "200" and so the number 200; a head without a space gives
    // 0.
    const std::size_t first = head.find(' ');
    if (first == std::string_view::npos) return 0;
    std::string_view piece = head.substr(first + 1);
    piece = piece.substr(0, piece.find(' '));
    if (piece.starts_with('+')) piece.remove_prefix(1);
    if (piece.empty()) return 0;
    std::uint32_t value = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        // Checked after each digit, so the 32-bit value never passes 655359 and cannot wrap round:
        // "70000" is refused at its fifth digit.
        if (value > 65535) return 0;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace relay_detail

std::filesystem::path design_program_folder() { return app_data_base_dir() / app_folder_name; }

bool design_program_running(const std::filesystem::path& folder) { return instance_is_running(folder); }

std::expected<BridgeConfig, std::string> read_bridge_config(const std::filesystem::path& folder) {
    const std::optional<std::string> bytes = read_text_file(folder / "mcp.json");
    if (!bytes) {
        return std::unexpected(std::string(design_program_running(folder) ? disabled_text : not_running_text));
    }
    auto value = parse_json_text_to_levels(*bytes, bridge_json_levels);
    if (!value) return std::unexpected(json_error_text(value.error()));
    BridgeConfig config;
    // The pointer leads into `value` and is good only while that lives. A document that is not an
    // object has no members here, so it ends as an invalid port.
    const auto member = [&](std::string_view key) -> const nlohmann::json* {
        if (!value->is_object()) return nullptr;
        const auto found = value->find(key);
        return found == value->end() ? nullptr : &*found;
    };
    const nlohmann::json* port = member("port");
    // The type is tested before the number is read: -1, 80.5 and "80" in quotes are all refused,
    // while 0 passes. The upper bound keeps the 16-bit cast below from cutting the number.
    if (port == nullptr || !port->is_number_unsigned() || port->get<std::uint64_t>() > 65535) {
        return std::unexpected(std::string("port invalide"));
    }
    config.port = static_cast<std::uint16_t>(port->get<std::uint64_t>());
    const nlohmann::json* token = member("token");
    if (token == nullptr || !token->is_string()) return std::unexpected(std::string("jeton absent"));
    config.token = token->get<std::string>();
    const nlohmann::json* enabled = member("enabled");
    // A missing or non-boolean member counts as false rather than as an error. `relay_message`
    // still tries to connect when it is false; the flag only selects the text shown if that fails.
    config.enabled = enabled != nullptr && enabled->is_boolean() && enabled->get<bool>();
    return config;
}

bool body_has_jsonrpc_marker(std::string_view body) { return body.find("\"jsonrpc\"") != std::string_view::npos; }

RelayOutcome interpret_answer(std::string_view answer) {
    const std::string text = utf8_with_replacements(answer);
    const std::size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) return relay_detail::failure("réponse illisible");
    // `head` is a view into `text`, so `text` has to stay unchanged until the status is read;
    // `body` is a copy of its own and can be moved out.
    const std::string_view head = std::string_view(text).substr(0, end);
    std::string body = text.substr(end + 4);
    const std::uint16_t status = relay_detail::status_of(head);
    if (status == 200) return {RelayOutcome::Kind::Forward, std::move(body)};
    if (status == 202) return {RelayOutcome::Kind::Silent, {}};
    // Such a reply already states its own error, so the client gets it as it is. A 400 without the
    // marker falls through to "Erreur HTTP 400".
    if (status == 400 && body_has_jsonrpc_marker(body)) return {RelayOutcome::Kind::Forward, std::move(body)};
    if (status == 401) return relay_detail::failure(std::string(token_refused_text));
    return relay_detail::failure("Erreur HTTP " + std::to_string(status));
}

RelayOutcome relay_message(std::string_view line, const std::filesystem::path& folder) {
    using namespace relay_detail;
    const auto config = read_bridge_config(folder);
    if (!config) return failure(config.error());

    Connection connection{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (connection.socket < 0) return failure(failure_text_of_connection(*config, folder));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(config->port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int connected = ::connect(connection.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // The token goes only to an endpoint of this user: a port held by
    // another user's program counts as a program that does not answer.
    if (connected != 0 || !tcp_server_is_same_user(connection.socket)) {
        return failure(failure_text_of_connection(*config, folder));
    }
    // The 90 seconds limit each wait for data, not the whole exchange: an answer that keeps
    // arriving in pieces may take longer.
    timeval limit{90, 0};
    ::setsockopt(connection.socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);

    if (const int error = send_all(connection.socket, request_text(*config, line)); error != 0) {
        return failure(std::strerror(error));
    }
    std::string answer;
    if (const int error = receive_all(connection.socket, answer); error != 0) return failure(std::strerror(error));
    return interpret_answer(answer);
}

}  // namespace vq::bridge
