#include "app/tools/tool_families.h"

namespace vq::mcp {

std::span<const ToolFamily> tool_families() { return {}; }

}  // namespace vq::mcp
