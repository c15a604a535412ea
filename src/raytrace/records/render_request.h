#pragma once
// What crosses the photo render's boundary: the request and its lights, the
// camera, the progress record a render fills while it runs (alone or shared
// with the interface thread), the finished image and the one-shot result,
// with the small progress operations both back ends apply.
//
// Lengths are millimetres in the scene's axes (X width, Y height, Z depth),
// angles degrees, colours RGB triples. Status and label texts are French
// source texts, translated where they are shown.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "error.h"

namespace vq {

// Colours (r, g, b) and points or vectors (x, y, z).
using Float3 = std::array<float, 3>;

enum class Ambience : std::uint8_t { Day = 0, Studio = 1, Evening = 2 };

// The rectangle corner + s·e1 + t·e2 (s, t in 0..1), emitting `emit` towards
// the side e1 × e2 points to.
struct RectLight {
    Float3 corner{};
    Float3 e1{};
    Float3 e2{};
    Float3 emit{};
};

struct RenderRequest {
    std::vector<RectLight> lights;
    Float3 background_top{0.93f, 0.94f, 0.96f};     // sRGB 0..1, where the camera sees nothing
    Float3 background_bottom{0.80f, 0.81f, 0.84f};  // rows in between blend linearly
    std::uint32_t width = 1280;                  // clamped to 16..8192 by the driver
    std::uint32_t height = 720;
    std::uint32_t passes = 128;  // samples per pixel; 0 taken as 1
    std::uint32_t max_bounces = 6;  // 0 taken as 1, above 16 as 16
    float sun_azimuth_deg = 210;    // 0 north (the top wall of the plan), 90 east
    float sun_elevation_deg = 35;   // clamped to 1..89
    float exposure_ev = 0;          // stops on top of the automatic exposure
    bool denoise = false;
    bool force_software = false;  // never use hardware ray queries
    bool force_cpu = false;
    Ambience ambience = Ambience::Day;  // a value outside the enumeration reads as Studio
};

// The three axes need not be unit length. `half_extent` is the tangent of
// half the vertical field of view, or half the visible height in mm for an
// orthographic camera; the horizontal one is half_extent × width / height.
struct RenderCamera {
    Float3 eye{};
    Float3 right{1, 0, 0};
    Float3 up{0, 1, 0};
    Float3 fwd{0, 0, -1};
    float half_extent = 0.41421356f;
    bool orthographic = false;
};

// RGBA, 8 bits per channel, rows from the top.
struct RenderImage {
    std::vector<std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const RenderImage&) const = default;
};

struct RenderProgress {
    std::string backend;  // back-end label shown to the user
    std::string status;   // current phase
    std::optional<Error> error;  // message of a failed render
    std::chrono::nanoseconds elapsed{0};
    std::optional<std::chrono::nanoseconds> estimate;  // expected length of the pass loop (CPU only)
    std::shared_ptr<const RenderImage> image;          // latest tone-mapped image
    std::uint64_t image_counter = 0;                   // raised each time `image` is replaced
    std::uint32_t passes_done = 0;
    std::uint32_t passes_total = 0;
    bool finished = false;
    bool hardware = false;  // the device was opened with hardware ray queries
    bool cpu = false;       // the CPU path renders
};

// A progress record behind a lock, shared between the render thread and the
// interface thread. An update that fails while it holds the lock poisons the
// record: every later update is skipped.
struct SharedRenderProgress {
    std::mutex mutex;
    RenderProgress progress;
    bool poisoned = false;
};

struct RenderOutput {
    RenderImage image;  // a copy of the final image
    RenderProgress progress;
};

using ProgressUpdate = std::function<void(RenderProgress&)>;
// Applies one update to the progress record of a render.
using ProgressSink = std::function<void(const ProgressUpdate&)>;

// Takes the lock, applies the update, sets `elapsed` to the time since
// `start` (zero when the clock reads earlier), releases the lock. Skipped
// once the record is poisoned; an update that throws poisons it and the
// exception goes on.
void update_shared_progress(SharedRenderProgress& shared, std::chrono::steady_clock::time_point start,
                            const ProgressUpdate& update);
// The one-shot sink: applies the update to the caller's record.
void forward_progress_update(RenderProgress& progress, const ProgressUpdate& update);

// The updates both back ends publish.
void publish_preview(RenderProgress& progress, std::uint32_t passes_done, std::shared_ptr<const RenderImage> image);
void publish_final_image(RenderProgress& progress, std::shared_ptr<const RenderImage> image);
void set_denoise_status(RenderProgress& progress);
void set_final_status(RenderProgress& progress, std::uint32_t passes_done, std::uint32_t passes_asked);

// The status texts, in the order a GPU render sets them.
inline constexpr const char* status_preparing = "Préparation de la scène…";
inline constexpr const char* status_building = "Construction de la structure d'accélération…";
inline constexpr const char* status_computing = "Calcul de l'image…";
inline constexpr const char* status_computing_cpu = "Calcul de l'image sur le processeur…";
inline constexpr const char* status_denoising = "Atténuation du bruit…";
inline constexpr const char* status_done = "Terminé";
inline constexpr const char* status_interrupted = "Rendu interrompu";

// How both back ends read a request.
struct RenderLighting {
    Float3 sun_dir{0, 1, 0};           // unit, towards the sun
    float sun_cos = 0.99998933f;    // cosine of the sun disc's half angle
    Float3 sun_col{};                  // sun radiance
    bool sun_on = false;
    Float3 sky_top{};
    Float3 sky_hor{};
    Float3 sky_gnd{};
};

RenderLighting request_lighting(const RenderRequest& request);
std::uint32_t request_bounces(const RenderRequest& request);  // 1..16
std::uint32_t request_passes(const RenderRequest& request);   // at least 1
std::uint32_t clamp_image_side(std::uint32_t side);           // 16..8192

// Whether a preview is shown after `passes_done` of `passes_total` passes:
// always after the last; otherwise once more than the budget has passed since
// the last preview (250 ms during the first seven passes, 900 ms after).
bool preview_due(std::uint32_t passes_done, std::uint32_t passes_total, std::chrono::nanoseconds since_last);

}  // namespace vq
