#pragma once
// What the design program's MCP endpoint and the bridge program agree on.

#include <cstddef>

namespace vq {

// The largest request body the endpoint reads (1 MiB). A larger one is
// refused with status 413 once it has been received whole; the bridge sends
// every message as it comes.
inline constexpr std::size_t mcp_request_body_limit = 1048576;

}  // namespace vq
