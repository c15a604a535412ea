#pragma once
// One connection of the MCP server: exactly one HTTP/1.1 request read within
// fixed limits (5 s a read, 15 s for the whole request, 16 KiB of headers,
// 1 MiB of body, no chunked bodies), checked (host "127.0.0.1:<port>" or
// "localhost:<port>", no origin header, "Bearer <token>", path "/mcp",
// method POST), its JSON-RPC body answered, one response written, and the
// connection closed. HTTP-level refusals carry {"error": <French text>},
// never translated.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/mcp_limits.h"

namespace vq::mcp {

struct ServerShared;

inline constexpr std::size_t max_http_header_bytes = 16384;
inline constexpr std::size_t max_http_body_bytes = mcp_request_body_limit;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method;
    std::string path;
    HeaderList headers;  // names in lower case, in arrival order
    std::string body;
};

// The header lines that follow the request line, as (name, value) pairs in
// line order: the name is the text before the first colon, trimmed of white
// space and with ASCII letters in lower case; the value the rest, trimmed.
// A line without a colon is skipped.
HeaderList parse_header_lines(std::span<const std::string_view> lines);

// The value of the first header of that (lower-case) name.
const std::string* find_header(const HeaderList& headers, std::string_view name);

// Serves the connection `socket` to its end and closes it; the connection's
// slot among the server's 16 is freed on every path.
void mcp_handle_connection(int socket, std::shared_ptr<ServerShared> shared);

// Writes one whole response: the status line, "Content-Type:
// application/json", the length, the status's extra header (401:
// "WWW-Authenticate: Bearer", 405: "Allow: POST"), "Cache-Control:
// no-store", "Connection: close", a blank line and the body. A send that
// fails ends the writing.
void write_http_response(int socket, std::uint16_t status, std::string_view body);

// The declared body length of a "content-length" value: unsigned decimal
// digits, a leading "+" allowed; anything else, or a number too large for 64
// bits, counts as 0.
std::uint64_t declared_length(std::string_view value);

// Whether two texts are equal, in a time that depends on their lengths only.
bool same_token(std::string_view given, std::string_view expected);

}  // namespace vq::mcp
