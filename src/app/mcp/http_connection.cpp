/*
 * Serves one HTTP request on a socket and closes it. mcp_handle_connection sets the time limits,
 * then read_request gathers headers and body, check_request decides whether the request is
 * admitted, and answer_body turns the JSON-RPC text into a status and a body for
 * write_http_response. The reading and checking steps report trouble as a Refusal, which is
 * written as a JSON error instead of an answer. A ConnectionEnd object made first releases the
 * socket and the slot on every return.
 */
#include "app/mcp/http_connection.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/mcp/jsonrpc.h"
#include "app/mcp/server.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "json/json_out.h"
#include "json/text_reader.h"

namespace vq::mcp {

namespace http_connection_detail {

using Clock = std::chrono::steady_clock;

constexpr std::size_t read_size = 4096;
constexpr auto request_time = std::chrono::seconds(15);
constexpr std::string_view blank_line = "\r\n\r\n";

// An answer that ends the connection: the status and, for the refusals of
// the HTTP layer, the French text of {"error": …}.
struct Refusal {
    std::uint16_t status = 400;
    std::string_view text;
};

// Closes the connection and frees its slot, whichever way the work ends.
struct ConnectionEnd {
    int socket;
    // Keeps the server state alive past the destructor's body: members are destroyed after it,
    // when the lock has been released, so the mutex cannot go away while it is held.
    std::shared_ptr<ServerShared> shared;
    ~ConnectionEnd() {
        // Under the lock, so that a stop never shuts a socket number down
        // after it was closed here and given to another file.
        const std::lock_guard lock(shared->connections_lock);
        std::erase(shared->open_sockets, socket);
        // The slot is freed before the close: a peer that sees the close may
        // connect again at once and must find the slot free.
        shared->active_connections.fetch_sub(1);
        ::close(socket);
        shared->connections_ended.notify_all();
    }
};

// Splits the milliseconds into the seconds and microseconds of a timeval: 1500 gives 1 s and
// 500000 µs.
void set_timeout(int socket, int option, int milliseconds) {
    timeval limit{};
    limit.tv_sec = milliseconds / 1000;
    limit.tv_usec = (milliseconds % 1000) * 1000;
    ::setsockopt(socket, SOL_SOCKET, option, &limit, sizeof limit);
}

enum class Read : std::uint8_t { Bytes, Closed, Failed };

// Reads up to 4096 bytes onto `buffer`.
Read read_some(int socket, std::string& buffer) {
    char bytes[read_size];
    for (;;) {
        const ssize_t got = ::recv(socket, bytes, sizeof bytes, 0);
        if (got > 0) {
            buffer.append(bytes, static_cast<std::size_t>(got));
            return Read::Bytes;
        }
        // errno has a meaning only when recv returned a negative value, so the test for 0, an
        // orderly end by the peer, comes first.
        if (got == 0 || errno == ECONNRESET || errno == ENOTCONN || errno == ESHUTDOWN) return Read::Closed;
        // An interrupted call is tried again. A receive timeout shows up as EAGAIN and leaves here
        // as Failed, which the callers turn into a 408.
        if (errno != EINTR) return Read::Failed;
    }
}

std::string_view reason_phrase(std::uint16_t status) {
    switch (status) {
        case 200: return "OK";
        case 202: return "Accepted";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        default: return "Error";
    }
}

std::string error_body(std::string_view text) {
    json::JsonOut out(json::JsonOut::Layout::Compact);
    out.begin_object();
    out.plain_key("error");
    out.string(text);
    out.end_object();
    return out.take();
}

// The header block and whatever followed it in the buffer, or the refusal.
struct Head {
    std::string block;
    std::string rest;
};

// Bytes after the blank line already belong to the body and are handed on in `rest`; they have
// left the socket and cannot be read from it again.
std::expected<Head, Refusal> read_head(int socket, Clock::time_point deadline) {
    std::string buffer;
    for (;;) {
        // Checked before every read, because the socket's own limit restarts with each one: a peer
        // sending a byte every 4 s would otherwise keep the connection open until the size limit.
        if (Clock::now() >= deadline) return std::unexpected(Refusal{408, "délai dépassé"});
        switch (read_some(socket, buffer)) {
            case Read::Closed: return std::unexpected(Refusal{400, "connexion fermée"});
            case Read::Failed: return std::unexpected(Refusal{408, "délai dépassé"});
            case Read::Bytes: break;
        }
        // The whole buffer is searched, not just the new bytes, since the four characters may be
        // split between two reads.
        if (const std::size_t end = buffer.find(blank_line); end != std::string::npos) {
            return Head{buffer.substr(0, end), buffer.substr(end + blank_line.size())};
        }
        // Reached only while the blank line has not come, so body bytes that arrive along with
        // complete headers do not count against the header limit.
        if (buffer.size() > max_http_header_bytes) return std::unexpected(Refusal{431, "en-têtes trop longs"});
    }
}

// Splits the decoded header block at every CR LF.
std::vector<std::string_view> split_lines(std::string_view block) {
    // Holds at least one entry on return, even for an empty block, which the caller relies on when
    // it takes the front and skips one. The views point into the caller's text.
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = block.find("\r\n");
        lines.push_back(block.substr(0, end));
        if (end == std::string_view::npos) return lines;
        block.remove_prefix(end + 2);
    }
}

// The request line's first two pieces, split at single spaces.
void read_request_line(std::string_view line, HttpRequest& request) {
    // "POST /mcp HTTP/1.1" gives "POST" and "/mcp"; the version is not looked at. A line without a
    // space becomes the method whole and leaves the path empty.
    const std::size_t first = line.find(' ');
    request.method = std::string(line.substr(0, first));
    if (first == std::string_view::npos) return;
    const std::string_view rest = line.substr(first + 1);
    request.path = std::string(rest.substr(0, rest.find(' ')));
}

std::expected<HttpRequest, Refusal> read_request(int socket, Clock::time_point deadline) {
    auto head = read_head(socket, deadline);
    if (!head) return std::unexpected(head.error());
    HttpRequest request;
    // Must outlive `lines`, whose views point into it; the request itself receives copies. Only
    // the headers are decoded here, the body keeps its bytes as received.
    const std::string decoded = json::valid_utf8(head->block);
    const std::vector<std::string_view> lines = split_lines(decoded);
    read_request_line(lines.front(), request);
    request.headers = parse_header_lines(std::span(lines).subspan(1));

    // Refused before the length is considered: the body reading below knows no other end than a
    // byte count.
    if (find_header(request.headers, "transfer-encoding") != nullptr) {
        return std::unexpected(Refusal{501, "encodage par blocs non pris en charge"});
    }
    const std::string* length_text = find_header(request.headers, "content-length");
    // A missing header and an unreadable value both mean an empty body, so the request goes on to
    // the checks rather than being refused here.
    const std::uint64_t length = length_text != nullptr ? declared_length(*length_text) : 0;
    if (length > max_http_body_bytes) {
        // The body is read to its end all the same, within the request's
        // time, and dropped: closed with bytes unread, the connection would
        // be reset under a sender still writing, which would lose the refusal.
        std::uint64_t left = length - std::min<std::uint64_t>(length, head->rest.size());
        std::string dropped;
        while (left > 0 && Clock::now() < deadline && read_some(socket, dropped) == Read::Bytes) {
            left -= std::min<std::uint64_t>(left, dropped.size());
            // Emptied each round, so the dropped body never takes more room than one read, and so
            // that its size is the count of new bytes in the next round.
            dropped.clear();
        }
        return std::unexpected(Refusal{413, "corps trop grand"});
    }

    request.body = std::move(head->rest);
    while (request.body.size() < length) {
        if (Clock::now() >= deadline) return std::unexpected(Refusal{408, "délai dépassé"});
        switch (read_some(socket, request.body)) {
            case Read::Closed: return std::unexpected(Refusal{400, "corps incomplet"});
            case Read::Failed: return std::unexpected(Refusal{408, "délai dépassé"});
            case Read::Bytes: break;
        }
    }
    // Here the body has at least `length` bytes, so this only shortens it: whatever follows the
    // declared end is dropped, as one connection serves one request.
    request.body.resize(static_cast<std::size_t>(length));
    return request;
}

// The checks of a complete request, in their fixed order.
std::optional<Refusal> check_request(const HttpRequest& request, const ServerShared& shared) {
    const std::string port = std::to_string(shared.port);
    const std::string* host = find_header(request.headers, "host");
    // The port is part of the comparison: with port 8123, "localhost:8123" passes while
    // "localhost" alone is refused.
    if (host == nullptr || (*host != "127.0.0.1:" + port && *host != "localhost:" + port)) {
        return Refusal{403, "hôte ou origine refusés"};
    }
    // Its mere presence refuses the request, whatever the value. Browsers add this header to the
    // POST requests of web pages, which are turned away by it.
    if (find_header(request.headers, "origin") != nullptr) return Refusal{403, "hôte ou origine refusés"};
    const std::string* authorization = find_header(request.headers, "authorization");
    constexpr std::string_view bearer = "Bearer ";
    if (authorization == nullptr || !std::string_view(*authorization).starts_with(bearer) ||
        !same_token(trim_white_space(std::string_view(*authorization).substr(bearer.size())), shared.token)) {
        return Refusal{401, "jeton manquant ou invalide"};
    }
    // The query is left out of the comparison, so "/mcp?x=1" counts as "/mcp". Without a "?", find
    // gives npos and substr keeps the whole path.
    const std::string_view path = std::string_view(request.path).substr(0, request.path.find('?'));
    if (path != "/mcp") return Refusal{404, "utiliser /mcp"};
    if (request.method != "POST" && request.method != "DELETE") return Refusal{405, "POST requis"};
    return std::nullopt;
}

// The JSON-RPC answer to a POST body: status and body.
std::pair<std::uint16_t, std::string> answer_body(std::string_view body, ServerShared& shared) {
    const Language language = current_language();
    std::vector<JsonPath> repeated_keys;
    auto message = parse_json_text(body, repeated_keys);
    if (!message) {
        return {400, json::compact_json_text(jsonrpc_error(nullptr, -32700, translate_message("JSON invalide", language)))};
    }
    if (message->is_array()) {
        if (message->empty()) {
            return {200, json::compact_json_text(jsonrpc_error(
                             nullptr, -32600, translate_message("requête invalide : lot vide", language)))};
        }
        // Each request of a batch is answered before the first byte is
        // sent: a body of one-line requests would otherwise hold thousands
        // of answers (gigabytes of tool lists) at once.
        if (message->size() > max_batch_requests) {
            return {200, json::compact_json_text(jsonrpc_error(
                             nullptr, -32600,
                             translate_message(fill_placeholders("requête invalide : lot de plus de {} requêtes",
                                                                 {std::string_view(std::to_string(max_batch_requests))}),
                                               language)))};
        }
        // Moves the elements out of the parsed message instead of copying them; `message` is not
        // used afterwards.
        const std::vector<nlohmann::json> elements = std::move(message->get_ref<nlohmann::json::array_t&>());
        std::vector<nlohmann::json> replies = collect_batch_replies(elements, shared, repeated_keys);
        if (replies.empty()) return {202, {}};
        return {200, json::compact_json_text(nlohmann::json(std::move(replies)))};
    }
    std::optional<nlohmann::json> reply = handle_jsonrpc_message(*message, shared, repeated_keys);
    if (!reply) return {202, {}};
    return {200, json::compact_json_text(*reply)};
}

}  // namespace http_connection_detail

HeaderList parse_header_lines(std::span<const std::string_view> lines) {
    HeaderList headers;
    for (const std::string_view line : lines) {
        // The first colon is the separator, so a value may hold others: "Host: localhost:8123"
        // gives "host" and "localhost:8123".
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string name(trim_white_space(line.substr(0, colon)));
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        headers.emplace_back(std::move(name), std::string(trim_white_space(line.substr(colon + 1))));
    }
    return headers;
}

// Compares exactly, so `name` must be given in lower case as parse_header_lines stores it. Of
// repeated headers the first counts. The pointer leads into `headers` and holds only as long as
// that list is unchanged; null means there is no such header.
const std::string* find_header(const HeaderList& headers, std::string_view name) {
    for (const auto& [header, value] : headers) {
        if (header == name) return &value;
    }
    return nullptr;
}

std::uint64_t declared_length(std::string_view value) {
    if (value.starts_with('+')) value.remove_prefix(1);
    if (value.empty()) return 0;
    std::uint64_t length = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return 0;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before the multiplication, which could wrap around to a small, plausible length.
        // With 1844674407370955161 read so far, a next digit 5 just reaches the 64-bit maximum and
        // is accepted, while a 6 makes the result 0.
        if (length > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return 0;
        length = length * 10 + digit;
    }
    return length;
}

bool same_token(std::string_view given, std::string_view expected) {
    const std::size_t length = std::max(given.size(), expected.size());
    // Starts at 1 when the lengths differ. The shorter text is padded with zero bytes below, so
    // without this a text ending in a zero byte would equal the same text without it.
    unsigned difference = given.size() == expected.size() ? 0u : 1u;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char a = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        const unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
        // Differences are gathered with OR rather than returned at once, so the time taken does
        // not tell how many leading characters were right.
        difference |= static_cast<unsigned>(a ^ b);
    }
    // The compiler must not stop the walk early once a difference is seen.
    volatile unsigned settled = difference;
    return settled == 0;
}

void write_http_response(int socket, std::uint16_t status, std::string_view body) {
    using namespace http_connection_detail;
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason_phrase(status)) + "\r\n";
    text += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    if (status == 401) text += "WWW-Authenticate: Bearer\r\n";
    if (status == 405) text += "Allow: POST\r\n";
    text += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    text += body;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t chunk = std::min<std::size_t>(rest.size(), INT_MAX);
        // MSG_NOSIGNAL makes a send to a closed connection fail with an error instead of raising
        // SIGPIPE, which by default ends the whole process.
        const ssize_t sent = ::send(socket, rest.data(), chunk, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return;
        // send may accept just part of the text; the loop goes on with what is left.
        rest.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void mcp_handle_connection(int socket, std::shared_ptr<ServerShared> shared) {
    using namespace http_connection_detail;
    // Declared first so that it is destroyed last, after the response is written. It takes over
    // `shared`, so the code below must go through end.shared.
    const ConnectionEnd end{socket, std::move(shared)};
    // The time limits set next act on blocking calls. On a non-blocking socket, recv would fail at
    // once when no bytes are there yet, and the request would be refused as timed out.
    if (const int flags = ::fcntl(socket, F_GETFL); flags >= 0) ::fcntl(socket, F_SETFL, flags & ~O_NONBLOCK);
    set_timeout(socket, SO_RCVTIMEO, 5000);
    set_timeout(socket, SO_SNDTIMEO, 10000);
    const Clock::time_point deadline = Clock::now() + request_time;

    const auto refuse = [socket](const Refusal& refusal) {
        write_http_response(socket, refusal.status, error_body(refusal.text));
    };
    auto request = read_request(socket, deadline);
    if (!request) return refuse(request.error());
    if (const auto refusal = check_request(*request, *end.shared)) return refuse(*refusal);
    // Answered after the same checks as a POST, token included; its body has been read but is not
    // interpreted.
    if (request->method == "DELETE") return write_http_response(socket, 200, "{}");
    const auto [status, body] = answer_body(request->body, *end.shared);
    write_http_response(socket, status, body);
}

}  // namespace vq::mcp
