#pragma once
// The assistant's picture of the project: the cabinets and free panels drawn
// by the software rasteriser from a named view point, framed on the whole
// project or on chosen cabinets, as a PNG with a one-line caption.

#include <cstdint>
#include <expected>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

#include "app/mcp/tool_result.h"
#include "app/state/image_camera.h"

namespace vq {
struct App;
}

namespace vq::mcp {

using vq::ImageView;

struct ViewPoint {
    ImageView view = ImageView::Iso;
    std::vector<std::uint32_t> cabinet_ids;  // empty: the whole project; repeats kept
};

// `view` (a word of six languages, iso when absent or blank), `cabinet_ids`
// and `cabinet_id`, read from the call's arguments.
std::expected<ViewPoint, std::string> resolve_view_point(const nlohmann::json& arguments);

ToolResult render_view_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
