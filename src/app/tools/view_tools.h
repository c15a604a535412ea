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
#include "render/camera/orbit_camera.h"
#include "render/scene/scene_meshes.h"

namespace vq {
struct App;
}

namespace vq::mcp {

// Where a picture is taken from; Current is the camera of the 3-D view.
enum class ImageView : std::uint8_t { Front, Back, Left, Right, Top, Bottom, Iso, Current };

struct ViewPoint {
    ImageView view = ImageView::Iso;
    std::vector<std::uint32_t> cabinet_ids;  // empty: the whole project; repeats kept
};

// `view` (a word of six languages, iso when absent or blank), `cabinet_ids`
// and `cabinet_id`, read from the call's arguments.
std::expected<ViewPoint, std::string> resolve_view_point(const nlohmann::json& arguments);

// The camera of that view framed on the scene's items of the listed cabinets
// (all of it when the list is empty), for a picture of that aspect ratio;
// `current` is the 3-D view's camera, none before it has one. A listed
// cabinet with nothing in the scene fails with "Meuble {} introuvable.".
std::expected<OrbitCamera, std::string> view_camera_for_image(const SceneMeshes& scene, const ViewPoint& point,
                                                              float aspect, const std::optional<OrbitCamera>& current);

ToolResult render_view_tool(App& app, nlohmann::json& arguments);

}  // namespace vq::mcp
