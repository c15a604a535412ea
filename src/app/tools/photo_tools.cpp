#include "app/tools/photo_tools.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/tools/edit_steps.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/state/photo_scene.h"
#include "app/tools/layout_arguments.h"
#include "app/tools/view_tools.h"
#include "error.h"
#include "format/base64.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "platform/thread_start.h"
#include "raytrace/image/render_png.h"
#include "raytrace/photo/photo_render.h"
#include "render/camera/orbit_camera.h"
#include "render/math/mat4.h"
#include "render/scene/cabinet_meshes.h"
#include "render/scene/item_triangles.h"

namespace vq::mcp {

namespace photo_tools_detail {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A number argument read as the render's counts are: finite values clamped
// to 0..4294967295 and truncated; absent or null gives the default.
std::expected<std::uint32_t, std::string> count_arg(const json& arguments, const char* key, std::uint32_t otherwise) {
    const json* value = member_of(arguments, key);
    if (value == nullptr || value->is_null()) return otherwise;
    if (!value->is_number()) return std::unexpected(fill_placeholders("« {} » doit être un nombre.", {key}));
    const double number = value->get<double>();
    if (!std::isfinite(number)) return otherwise;
    return static_cast<std::uint32_t>(std::clamp(std::trunc(number), 0.0, 4294967295.0));
}

std::expected<float, std::string> angle_arg(const json& arguments, const char* key, float otherwise) {
    const json* value = member_of(arguments, key);
    if (value == nullptr || value->is_null()) return otherwise;
    if (!value->is_number() || !std::isfinite(value->get<double>())) {
        return std::unexpected(fill_placeholders("« {} » doit être un nombre.", {key}));
    }
    return static_cast<float>(value->get<double>());
}

std::string render_file_name(std::string_view project_name) {
    const std::time_t now = std::time(nullptr);
    return fitted_file_name({safe_file_name(project_name), {}, "-" + std::to_string(now > 0 ? now : 0) + ".png"});
}

// The render on its thread, asked at each frame: the passes stop at the cap,
// those done are kept and denoised. Should the denoising outlast the
// deadline, the last image shown is taken and the render is left to end on
// its own. Once it is over, the PNG is written, read back and returned.
class PhotoRenderCall final : public PendingCall {
public:
    PhotoRenderCall(RenderThread thread, std::string project_name, Clock::time_point start)
        : thread_(std::make_shared<RenderThread>(std::move(thread))), project_name_(std::move(project_name)),
          start_(start) {}

    ~PhotoRenderCall() override {
        // Abandoned before its outcome: the render stops, and ends on its own.
        if (thread_ && !thread_->ended()) {
            thread_->cancel();
            leave_to_end(std::move(thread_));
        }
    }

    std::optional<ToolResult> poll() override {
        const Clock::duration spent = Clock::now() - start_;
        if (!thread_->ended()) {
            bool one_pass = false;
            {
                const std::scoped_lock lock(thread_->progress()->mutex);
                one_pass = thread_->progress()->progress.passes_done > 0;
            }
            if ((spent > photo_render_cap && one_pass) || spent > photo_render_hard_cap) thread_->cancel();
            if (spent < photo_render_deadline) return std::nullopt;
        }
        RenderProgress progress;
        {
            const std::scoped_lock lock(thread_->progress()->mutex);
            progress = thread_->progress()->progress;
        }
        if (thread_->ended()) {
            thread_->join();
        } else {
            leave_to_end(std::move(thread_));
        }
        thread_.reset();
        return finish(progress);
    }

private:
    // A render still running is joined on a thread of its own, which holds it
    // until it ends; with no thread for that, the caller waits for its end.
    static void leave_to_end(std::shared_ptr<RenderThread> render) {
        if (!start_detached_thread([render] { render->join(); })) render->join();
    }

    ToolResult finish(const RenderProgress& progress) const {
        if (progress.error) return ToolResult::fail(error_message(*progress.error, Language::French));
        if (!progress.image || progress.image->rgba.empty()) return ToolResult::fail("rendu vide");

        const auto folder = user_subfolder(DialogKind::Renders);
        if (!folder) return ToolResult::fail(folder.error().message());
        const std::filesystem::path path = *folder / render_file_name(project_name_);
        if (auto written = write_render_png(*progress.image, path); !written) {
            return ToolResult::fail(error_message(written.error(), Language::French));
        }
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return ToolResult::fail(std::generic_category().message(EIO));
        const std::string data = base64_encode(bytes);
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        std::string text = translate_and_fill(
            "{} — {}×{} px, {} passes en {} s. Image enregistrée : {}",
            {translate_message(progress.backend, current_language()), std::to_string(progress.image->width),
             std::to_string(progress.image->height), std::to_string(progress.passes_done), format_fixed(seconds, 1),
             path.string()});
        return ToolResult::success({ToolContent::image_item(data, "image/png"), ToolContent::text_item(std::move(text))});
    }

    std::shared_ptr<RenderThread> thread_;
    std::string project_name_;
    Clock::time_point start_;
};

}  // namespace photo_tools_detail

ToolResult render_photo_tool(App& app, nlohmann::json& arguments) {
    using namespace photo_tools_detail;
    commit_edit(app);
    const auto point = resolve_view_point(arguments);
    if (!point) return ToolResult::fail(point.error());
    const auto width = count_arg(arguments, "width", 1280);
    if (!width) return ToolResult::fail(width.error());
    const auto height = count_arg(arguments, "height", 720);
    if (!height) return ToolResult::fail(height.error());
    const float aspect = static_cast<float>(*width) / static_cast<float>(*height == 0 ? 1 : *height);

    const auto camera = view_camera_for_image(app, point->view, point->cabinet_ids, aspect);
    if (!camera) return ToolResult::fail(camera.error());

    RenderRequest request;
    request.width = *width;
    request.height = *height;
    request.max_bounces = 6;
    request.denoise = true;
    request.background_top = {0.93f, 0.94f, 0.96f};
    request.background_bottom = {0.80f, 0.81f, 0.84f};
    const json* lighting = member_of(arguments, "lighting");
    const std::string ambience = lighting && lighting->is_string() ? lighting->get<std::string>() : "day";
    request.ambience = ambience == "evening" ? Ambience::Evening : ambience == "studio" ? Ambience::Studio : Ambience::Day;
    if (request.ambience == Ambience::Evening) request.lights = evening_lights(app);
    const auto samples = count_arg(arguments, "samples", 200);
    if (!samples) return ToolResult::fail(samples.error());
    request.passes = *samples;
    const auto azimuth = angle_arg(arguments, "sun_azimuth_deg", 200);
    if (!azimuth) return ToolResult::fail(azimuth.error());
    const auto elevation = angle_arg(arguments, "sun_elevation_deg", 35);
    if (!elevation) return ToolResult::fail(elevation.error());
    request.sun_azimuth_deg = *azimuth;
    request.sun_elevation_deg = *elevation;

    const Clock::time_point start = Clock::now();
    // The room is seen from the picture's own eye: in cut-away mode the walls
    // between it and the furniture are left out.
    const float glow = request.ambience == Ambience::Evening ? 80.0f : 25.0f;
    auto thread = RenderThread::start(build_render_scene(app, glow, camera_eye(*camera)), render_camera(*camera), request);
    if (!thread) return ToolResult::fail(error_message(thread.error(), Language::French));
    // The window goes on drawing and serving other calls while it renders.
    return ToolResult::later(std::make_shared<PhotoRenderCall>(std::move(*thread), app.project.name, start));
}

}  // namespace vq::mcp
