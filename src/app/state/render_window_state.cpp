/*
 * Holds the logic of the render window: its labels and settings, the request made from them, and
 * the life of the render job. Starting a job stops the previous one, builds scene, lights and
 * request, and launches a thread; each poll copies the thread's shared progress into the window
 * state under a lock and hands over a new image if there is one. The state helpers tell apart what
 * the thread is doing and what the last copy says, which can differ until the next poll.
 */
#include "app/state/render_window_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/state/app.h"
#include "app/state/image_camera.h"
#include "app/state/photo_scene.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "render/scene/cabinet_meshes.h"

namespace vq {

namespace render_window_state_detail {

std::uint32_t saturated(double value) {
    // Written as a negation so that a value that is not a number gives 0 too. Converting a double
    // outside the range of the integer is undefined, hence both bounds.
    if (!(value > 0)) return 0;
    if (value >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint32_t>(value);
}

}  // namespace render_window_state_detail

using namespace render_window_state_detail;

// Takes a plain number: anything other than 1 to 3 gets the label of the view's size.
std::string image_size_preset_label(int preset) {
    switch (preset) {
        case 1: return "1280 × 720";
        case 2: return "1920 × 1080";
        case 3: return "3840 × 2160 (4K)";
        default: return std::string(translate("Comme la vue 3D", current_language()));
    }
}

// Gives the French source text as it is, without the call to translate that
// image_size_preset_label makes.
const char* render_quality_label(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::QuickPreview: return "Aperçu rapide";
        case RenderQuality::Good: return "Bonne";
        case RenderQuality::High: return "Haute";
        case RenderQuality::VeryHigh: return "Très haute";
    }
    return "Bonne";
}

// This total also feeds the progress fraction and the remaining time. A value outside the
// enumeration counts as Good.
std::uint32_t render_quality_passes(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::QuickPreview: return 32;
        case RenderQuality::Good: return 160;
        case RenderQuality::High: return 600;
        case RenderQuality::VeryHigh: return 2000;
    }
    return 160;
}

const char* render_ambience_label(Ambience ambience) {
    switch (ambience) {
        case Ambience::Day: return "Jour (ciel et soleil)";
        case Ambience::Studio: return "Studio (lumière douce)";
        case Ambience::Evening: return "Soirée (plafonniers et lampes)";
    }
    return "Studio (lumière douce)";
}

std::array<std::uint32_t, 2> render_image_size(ImageSizePreset preset,
                                               const std::optional<std::array<float, 4>>& view_rect) {
    switch (preset) {
        case ImageSizePreset::Hd720: return {1280, 720};
        case ImageSizePreset::FullHd1080: return {1920, 1080};
        case ImageSizePreset::Uhd2160: return {3840, 2160};
        case ImageSizePreset::AsView: break;
    }
    if (!view_rect) return {1920, 1080};
    // The rectangle holds left, top, right, bottom. A view of 800 × 600 gives 1200 × 900; a side
    // under 64, even a negative one, counts as 64 and gives 96.
    const double width = std::max(static_cast<double>((*view_rect)[2] - (*view_rect)[0]), 64.0);
    const double height = std::max(static_cast<double>((*view_rect)[3] - (*view_rect)[1]), 64.0);
    return {saturated(width * 1.5), saturated(height * 1.5)};
}

// Becomes the emission of the decor parts whose surface is Light; 0 leaves them dark.
float lamp_intensity(const RenderWindowState& settings) {
    if (!settings.light_objects) return 0;
    return settings.ambience == Ambience::Evening ? 80.0f : 25.0f;
}

RenderRequest render_request_for(const RenderWindowState& settings, const std::optional<std::array<float, 4>>& view_rect,
                                 bool dark_theme, const std::vector<RectLight>& lights, bool force_software,
                                 bool force_cpu) {
    RenderRequest request;
    // The caller may pass the lights whatever the ambience: outside the evening they are not used.
    if (settings.ambience == Ambience::Evening) request.lights = lights;
    if (dark_theme) {
        request.background_top = {0.20f, 0.23f, 0.30f};
        request.background_bottom = {0.08f, 0.09f, 0.11f};
    } else {
        request.background_top = {0.84f, 0.88f, 0.95f};
        request.background_bottom = {0.96f, 0.965f, 0.975f};
    }
    const std::array<std::uint32_t, 2> size = render_image_size(settings.image_size, view_rect);
    request.width = size[0];
    request.height = size[1];
    request.passes = render_quality_passes(settings.quality);
    request.max_bounces = settings.quality == RenderQuality::VeryHigh ? 10 : 6;
    request.sun_azimuth_deg = settings.sun_azimuth_deg;
    request.sun_elevation_deg = settings.sun_elevation_deg;
    request.exposure_ev = settings.exposure_ev;
    request.denoise = settings.denoise;
    request.force_software = force_software;
    request.force_cpu = force_cpu;
    request.ambience = settings.ambience;
    return request;
}

// Asks the thread itself, not the copied progress.
bool render_running(const RenderWindowState& state) { return state.job && !state.job->ended(); }

// True between the end of the thread and the poll that copies its final state: one more poll is
// needed then, or the last image and any error would not be shown.
bool render_end_unshown(const RenderWindowState& state) {
    return state.job && state.job->ended() && !state.end_copied;
}

// Judges by the copy, so what is drawn from it agrees with the progress shown beside it.
bool render_shown_running(const RenderWindowState& state) {
    return state.job && !state.end_copied && !state.progress.finished;
}

// Only asks: the job stays in place, and polling goes on until the thread has ended.
void cancel_render(RenderWindowState& state) {
    if (state.job) state.job->cancel();
}

void start_render_job(App& app, bool dark_theme) {
    RenderWindowState& state = app.render_window;
    // One render at a time: the previous one stops before the next starts,
    // so that two renders never share the processor's tiles.
    if (state.job) {
        // The cancel must come before the join, which would otherwise wait for all the remaining
        // passes.
        state.job->cancel();
        state.job->join();
    }
    RenderScene scene = build_render_scene(app, lamp_intensity(state));
    const std::vector<RectLight> lights = evening_lights(app);
    // The presence of the variables is what counts, not their value: VQ_RT_CPU=0 forces the
    // processor too.
    const RenderRequest request =
        render_request_for(state, app.view.view_rect, dark_theme, lights, std::getenv("VQ_RT_SOFT") != nullptr,
                           std::getenv("VQ_RT_CPU") != nullptr);
    state.started_once = true;
    // The new thread numbers its own images; keeping the old serial could make an equal number
    // pass for an image already seen.
    state.seen_serial = 0;
    state.end_copied = false;
    Result<RenderThread> started = RenderThread::start(std::move(scene), render_camera(app.camera), request);
    if (!started) {
        // With no job, poll_render_job returns early and leaves the error written below in place.
        state.job.reset();
        state.progress = RenderProgress{};
        state.progress.status = status_preparing;
        state.progress.passes_total = request.passes;
        state.progress.error = started.error();
        state.progress.finished = true;
        return;
    }
    // `shown_image` is left alone, so the previous picture stays until the new render delivers
    // one.
    state.job = std::make_unique<RenderThread>(std::move(*started));
    // The copy held tells how the last render ended until the new one's is
    // taken: the buttons must show this one going meanwhile.
    state.progress.finished = false;
}

std::shared_ptr<const RenderImage> poll_render_job(RenderWindowState& state) {
    if (!state.job) return nullptr;
    SharedRenderProgress& shared = *state.job->progress();
    // Read before the copy: the thread marks its record finished before it
    // ends, so a copy taken after it ended holds how it ended.
    const bool ended = state.job->ended();
    {
        // The lock covers the copy alone, so the render thread is held up as little as possible.
        const std::scoped_lock lock(shared.mutex);
        state.progress = shared.poisoned ? RenderProgress{} : shared.progress;
    }
    state.end_copied = ended;
    // The counter may jump between polls: from 3 to 5, the caller gets the latest image and the
    // one between is skipped.
    if (state.progress.image_counter == state.seen_serial) return nullptr;
    state.seen_serial = state.progress.image_counter;
    if (!state.progress.image) return nullptr;
    state.shown_image = state.progress.image;
    return state.shown_image;
}

float render_progress_fraction(const RenderProgress& progress) {
    if (progress.passes_total == 0) return 0;
    // 40 passes of 160 give 0.25; the cap holds if more passes are done than planned.
    return std::min(1.0f, static_cast<float>(progress.passes_done) / static_cast<float>(progress.passes_total));
}

std::string render_time_line(const RenderProgress& progress) {
    const Language language = current_language();
    const std::string phase = translate_message(progress.status, language);
    const double elapsed = std::chrono::duration<double>(progress.elapsed).count();
    if (progress.passes_done > 0 && !progress.finished) {
        // Assumes the passes left take as long as those done: 40 of 160 in 20 s leaves 120 × 20 /
        // 40 = 60 s. The inner minimum keeps the unsigned subtraction from wrapping round.
        const double remaining =
            static_cast<double>(progress.passes_total - std::min(progress.passes_total, progress.passes_done)) *
            elapsed / progress.passes_done;
        // Less than half a second would be printed as 0, so the short line is used instead.
        if (remaining > 0.5) {
            return fill_placeholders(translate("{} — {} s écoulées, environ {} s restantes", language),
                                     {phase, format_fixed(elapsed, 0), format_fixed(remaining, 0)});
        }
    }
    return fill_placeholders(translate("{} — {} s", language), {phase, format_fixed(elapsed, 1)});
}

bool frame_all_for_render(App& app) {
    // The shape of the three fixed sizes, and of the 1920 × 1080 used when the view has no
    // rectangle.
    float aspect = 16.0f / 9.0f;
    if (app.render_window.image_size == ImageSizePreset::AsView && app.view.view_rect) {
        const std::array<float, 4>& r = *app.view.view_rect;
        // The framing must use the proportions of the image to come. The minimum of 1 avoids a
        // division by zero on a collapsed view.
        aspect = std::max(r[2] - r[0], 1.0f) / std::max(r[3] - r[1], 1.0f);
    }
    const std::vector<Vec3f> points = part_corners(app);
    // With nothing to frame, the camera is left as it was.
    if (points.empty()) return false;
    fit_camera_to_points(app.camera, points, aspect);
    app.view.view_shown = true;
    return true;
}

}  // namespace vq
