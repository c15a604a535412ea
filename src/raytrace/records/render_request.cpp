/*
 * Applies progress updates to a render's record and turns a request into the values the renderer
 * works with. In the shared case an update runs under the record's lock; in the one-shot case it
 * runs directly on the caller's record. The publish and status functions take no lock, so they
 * belong inside such an update. The request readers are pure and bring values outside their range
 * to the nearest usable one.
 */
#include "raytrace/records/render_request.h"

#include <algorithm>
#include <cmath>

namespace vq {

// The callback runs with the mutex held, so it must not call this function on the same record: the
// mutex is not recursive.
void update_shared_progress(SharedRenderProgress& shared, std::chrono::steady_clock::time_point start,
                            const ProgressUpdate& update) {
    std::lock_guard lock(shared.mutex);
    if (shared.poisoned) return;
    try {
        update(shared.progress);
    } catch (...) {
        // Whatever the update changed before it threw stays in the record; the flag is set while
        // the lock is still held.
        shared.poisoned = true;
        throw;
    }
    const auto now = std::chrono::steady_clock::now();
    shared.progress.elapsed = now > start ? std::chrono::duration_cast<std::chrono::nanoseconds>(now - start)
                                          : std::chrono::nanoseconds{0};
}

void forward_progress_update(RenderProgress& progress, const ProgressUpdate& update) { update(progress); }

void publish_preview(RenderProgress& progress, std::uint32_t passes_done, std::shared_ptr<const RenderImage> image) {
    progress.passes_done = passes_done;
    progress.image = std::move(image);
    ++progress.image_counter;
}

void publish_final_image(RenderProgress& progress, std::shared_ptr<const RenderImage> image) {
    progress.image = std::move(image);
    ++progress.image_counter;
}

void set_denoise_status(RenderProgress& progress) { progress.status = status_denoising; }

void set_final_status(RenderProgress& progress, std::uint32_t passes_done, std::uint32_t passes_asked) {
    progress.status = passes_done < passes_asked ? status_interrupted : status_done;
}

namespace render_request_detail {

constexpr float pi = 3.14159265358979f;

Float3 sun_direction(const RenderRequest& request) {
    const float a = request.sun_azimuth_deg * pi / 180.0f;
    // Keeping the elevation off 0 and 90 degrees leaves the sun above the horizon and its azimuth
    // meaningful.
    const float elevation = std::clamp(request.sun_elevation_deg, 1.0f, 89.0f);
    const float e = elevation * pi / 180.0f;
    // Azimuth 210 with elevation 35 gives about (-0.41, 0.57, 0.71); azimuth 0 points to -Z and 90
    // to +X.
    const Float3 d{std::sin(a) * std::cos(e), std::sin(e), -std::cos(a) * std::cos(e)};
    const float n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    return {d[0] / n, d[1] / n, d[2] / n};
}

}  // namespace render_request_detail

using render_request_detail::sun_direction;

RenderLighting request_lighting(const RenderRequest& request) {
    RenderLighting l;
    switch (request.ambience) {
    case Ambience::Day:
        l.sky_top = {0.46f, 0.52f, 0.64f};
        l.sky_hor = {0.80f, 0.82f, 0.85f};
        l.sky_gnd = {0.22f, 0.20f, 0.18f};
        l.sun_col = {3.2f, 2.98f, 2.7f};
        l.sun_on = true;
        l.sun_dir = sun_direction(request);
        break;
    case Ambience::Evening:
        l.sky_top = {0.004f, 0.006f, 0.016f};
        l.sky_hor = {0.012f, 0.012f, 0.02f};
        l.sky_gnd = {0.004f, 0.004f, 0.005f};
        // The direction is filled in, but sun_on stays false and sun_col zero.
        l.sun_dir = sun_direction(request);
        break;
    default:  // Studio, and any value outside the enumeration
        l.sky_top = {0.95f, 0.95f, 0.97f};
        l.sky_hor = {0.85f, 0.85f, 0.86f};
        l.sky_gnd = {0.45f, 0.44f, 0.43f};
        break;
    }
    return l;
}

std::uint32_t request_bounces(const RenderRequest& request) { return std::clamp<std::uint32_t>(request.max_bounces, 1, 16); }

std::uint32_t request_passes(const RenderRequest& request) { return std::max<std::uint32_t>(request.passes, 1); }

std::uint32_t clamp_image_side(std::uint32_t side) { return std::clamp<std::uint32_t>(side, 16, 8192); }

bool preview_due(std::uint32_t passes_done, std::uint32_t passes_total, std::chrono::nanoseconds since_last) {
    if (passes_done >= passes_total) return true;
    // After 300 ms a preview is due with 7 passes done, but not with 8. Exactly 250 ms is not yet
    // enough.
    const std::chrono::milliseconds budget{passes_done < 8 ? 250 : 900};
    return since_last >= std::chrono::seconds{1} || since_last > budget;
}

}  // namespace vq
