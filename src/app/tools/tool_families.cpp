/*
 * Holds the families in a static array filled on the first call, so the returned span stays valid.
 */
#include "app/tools/tool_families.h"

namespace vq::mcp {

std::span<const ToolFamily> tool_families() {
    static const ToolFamily families[] = {design_family(), decor_family(), library_family(), project_family(),
                                          production_family()};
    return families;
}

}  // namespace vq::mcp
