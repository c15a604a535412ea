#include "app/tools/tool_families.h"

#include "app/tools/decor_family.h"
#include "app/tools/design_family.h"
#include "app/tools/library_family.h"
#include "app/tools/production_family.h"
#include "app/tools/project_family.h"

namespace vq::mcp {

namespace tool_families_detail {

constexpr ToolFamily families[] = {
    {&design_tool_definitions, &dispatch_design_tool},   {&decor_tool_definitions, &dispatch_decor_tool},
    {&library_tool_definitions, &dispatch_library_tool}, {&project_tool_definitions, &dispatch_project_tool},
    {&production_tool_definitions, &dispatch_production_tool},
};

}  // namespace tool_families_detail

std::span<const ToolFamily> tool_families() { return tool_families_detail::families; }

}  // namespace vq::mcp
