#pragma once
// What the design program's MCP endpoint and the bridge program agree on.

#include <cstddef>

namespace vq {

// The largest request body the endpoint reads (1 MiB). The bridge refuses a
// larger message before sending it, with this limit in its answer, rather
// than let the endpoint cut the connection in the middle of it.
inline constexpr std::size_t mcp_request_body_limit = 1048576;

}  // namespace vq
