#pragma once
// The photo-render window's settings and its job: the render of the open
// project as the 3-D view frames it, on its own thread, polled by the
// interface every frame and cancelled by "■ Arrêter", by closing the window
// or by the next render, which waits for it so that one render runs at most.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "raytrace/photo/photo_render.h"
#include "raytrace/records/render_request.h"

namespace vq {

struct App;
struct Session;
struct ViewState;

enum class ImageSizePreset : std::uint8_t { AsView = 0, Hd720 = 1, FullHd1080 = 2, Uhd2160 = 3 };
enum class RenderQuality : std::uint8_t { QuickPreview = 0, Good = 1, High = 2, VeryHigh = 3 };

// "1280 × 720", "1920 × 1080", "3840 × 2160 (4K)", else "Comme la vue 3D"
// translated.
std::string image_size_preset_label(int preset);
// The French label of a quality level and its number of passes.
const char* render_quality_label(RenderQuality quality);
std::uint32_t render_quality_passes(RenderQuality quality);
const char* render_ambience_label(Ambience ambience);

struct RenderWindowState {
    // The settings; nothing saves them.
    ImageSizePreset image_size = ImageSizePreset::AsView;
    RenderQuality quality = RenderQuality::Good;
    Ambience ambience = Ambience::Day;
    float sun_azimuth_deg = 200;
    float sun_elevation_deg = 35;
    float exposure_ev = 0;
    bool light_objects = true;
    bool denoise = true;

    // The last render started, and what the window last copied of it.
    std::unique_ptr<RenderThread> job;
    bool started_once = false;
    RenderProgress progress;
    std::uint64_t seen_serial = 0;
    // Whether that copy was taken once the job had ended: its last word.
    bool end_copied = false;
    std::shared_ptr<const RenderImage> shown_image;
};

// The image size of a preset; `view_rect` is the 3-D view's (min x, min y,
// max x, max y) in points, none before it was laid out.
std::array<std::uint32_t, 2> render_image_size(ImageSizePreset preset,
                                               const std::optional<std::array<float, 4>>& view_rect);

// The emission of the light-emitting decor parts.
float lamp_intensity(const RenderWindowState& settings);

// The request a render starts with: size, passes and bounces, the
// ambience's lights (the ceiling light in the evening only), the theme's
// background, the sun, exposure and denoising, and the environment's
// VQ_RT_SOFT and VQ_RT_CPU.
RenderRequest render_request_for(const RenderWindowState& settings, const std::optional<std::array<float, 4>>& view_rect,
                                 bool dark_theme, const std::vector<RectLight>& lights, bool force_software,
                                 bool force_cpu);

// Starts a render of the project as the 3-D view shows it. A render still
// running is cancelled and waited for first. When the thread cannot start,
// the window's progress reads finished with the error.
void start_render_job(App& app, bool dark_theme);

// Whether the last render's thread still runs.
bool render_running(const RenderWindowState& state);

// Whether the last render has ended since the window last copied its
// progress: the window still shows it running, and only its next frame
// shows how it ended.
bool render_end_unshown(const RenderWindowState& state);

// Whether the window's copy of the progress shows the last render still
// going: a copy marked finished holds how the render ended, though its
// thread, which leaves the processors to the window first, may still be
// ending.
bool render_shown_running(const RenderWindowState& state);

// Copies the job's progress into the window's; an image published since the
// last call is returned (once).
std::shared_ptr<const RenderImage> poll_render_job(RenderWindowState& state);

// Stops the running render, if any; it ends by itself.
void cancel_render(RenderWindowState& state);

// The progress bar's fraction, 0 without passes, at most 1.
float render_progress_fraction(const RenderProgress& progress);
// The time line under the bar, translated: "{phase} — {e} s écoulées,
// environ {r} s restantes" while passes run with more than half a second
// left, else "{phase} — {e} s" with one decimal.
std::string render_time_line(const RenderProgress& progress);

// "⛶ Cadrer tout": the 3-D view's camera framed on every part of the project
// for the image's aspect ratio, keeping its angles. False, with the camera
// unchanged, when the project has nothing to frame.
bool frame_all_for_render(App& app);

}  // namespace vq
