#pragma once
// Tool results in test failures: a failure shows its text, a success its first item.

#include <ostream>
#include <string>

#include "app/mcp/tool_result.h"

namespace vq::mcp {

inline void PrintTo(const ToolResult& result, std::ostream* out) {
    *out << (result.ok() ? "success " + (result.contents.empty() ? std::string() : result.contents[0].text)
                         : "failure " + result.failure);
}

}  // namespace vq::mcp
