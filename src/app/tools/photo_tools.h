#pragma once
// `render_photo`: a ray-traced image of the open project from a chosen point
// of view and lighting, saved as a PNG in the "Rendus" folder and returned in
// the reply. The render runs on its own thread and stops at a wall-clock
// limit below the time a connection waits for its reply, keeping the passes
// done by then. The tool answers `Pending` once the render has started: the
// window keeps drawing and other calls are served until the image is ready.

#include <chrono>
#include <nlohmann/json_fwd.hpp>

#include "app/mcp/tool_result.h"

namespace vq {
struct App;
}  // namespace vq

namespace vq::mcp {

ToolResult render_photo_tool(App& app, nlohmann::json& arguments);

// How long the passes of one render may run: past the first limit the render
// stops once a pass is complete, past the second whatever it has; what
// follows (denoising, the PNG file, the reply) must end within the minute a
// connection waits for its answer.
// Past the deadline the reply goes with the last image shown, undenoised.
inline constexpr std::chrono::seconds photo_render_cap{20};
inline constexpr std::chrono::seconds photo_render_hard_cap{30};
inline constexpr std::chrono::seconds photo_render_deadline{38};

}  // namespace vq::mcp
