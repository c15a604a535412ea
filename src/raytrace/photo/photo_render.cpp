/*
 * Both back ends take the same arguments and report through one `ProgressSink`, so the entry
 * points differ only in where an update lands: a plain record or a shared one.
 * `RenderThread::start` runs `render_thread_main`, which wraps `run_render_job`, which renders and
 * then closes the shared record. The handle and its thread share the cancel flag, the ended flag
 * and the record through shared pointers. Cancelling is cooperative: the flag is read between
 * passes on the graphics card, and a stopped render counts as a success, not an error.
 */
#include "raytrace/photo/photo_render.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>

#include "i18n/placeholders.h"
#include "parallel.h"
#include "platform/thread_priority.h"
#include "raytrace/bvh/bvh.h"
#include "raytrace/cpu/cpu_tracer.h"
#include "raytrace/gpu/gl_render.h"
#include "raytrace/image/denoise.h"
#include "raytrace/image/tone_map.h"

namespace vq {

namespace photo_render_detail {

using Clock = std::chrono::steady_clock;

// Set to a non-empty value other than "0".
bool environment_asks(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

// Rendered on the processor without asking for the graphics card.
bool processor_only(const RenderRequest& request) { return request.force_cpu || environment_asks("VQ_RT_CPU"); }

// Tiles of the software traversal: one submission stays short.
constexpr std::uint32_t tile_side = 384;

// Radiance is passed apart from the layers so that the denoised version can be shown with the
// coverage of the same readback.
std::shared_ptr<const RenderImage> tone_mapped(const PixelLayers& layers, std::span<const Float3> radiance,
                                               std::uint32_t width, std::uint32_t height,
                                               const RenderRequest& request) {
    return std::make_shared<const RenderImage>(tone_map(radiance, layers.coverage, width, height, request.exposure_ev,
                                                        request.background_top, request.background_bottom));
}

// Uploads the scene once, then dispatches every tile of a pass before starting the next. Errors
// from here on go back to the caller; the processor is not tried in their place.
Result<void> render_on_gpu(RenderGpu& gpu, const RenderScene& scene, const RenderCamera& camera,
                           const RenderRequest& request, std::uint32_t width, std::uint32_t height,
                           const std::atomic<bool>& cancel, const ProgressSink& sink) {
    sink([&](RenderProgress& p) {
        p.backend = "Lancer de rayons logiciel sur la carte graphique — " + gpu.adapter_name;
        p.hardware = gpu.ray_queries;
        p.status = status_building;
    });
    // The hierarchy comes first because the scene data is laid out in its triangle order.
    const Result<Bvh> bvh = build_bvh(triangle_positions(scene));
    if (!bvh) return std::unexpected(bvh.error());
    const GpuSceneData data = build_gpu_scene_data(scene, *bvh);
    Result<GpuRender> render = GpuRender::create(gpu, data, width, height);
    if (!render) return std::unexpected(render.error());

    sink([](RenderProgress& p) { p.status = status_computing; });
    const std::uint32_t total = request_passes(request);
    Clock::time_point last_preview = Clock::now();
    std::uint32_t done = 0;
    // Cancel is read only between passes, so a pass once begun covers all its tiles and the whole
    // image has received the same number of passes.
    for (std::uint32_t pass = 0; pass < total && !cancel.load(); ++pass) {
        for (std::uint32_t y0 = 0; y0 < height; y0 += tile_side) {
            for (std::uint32_t x0 = 0; x0 < width; x0 += tile_side) {
                // Tiles at the right and bottom edges are cut to what remains: a width of 1000
                // gives 384, 384 and 232.
                const std::array<std::uint32_t, 4> tile{x0, y0, std::min(width - x0, tile_side),
                                                        std::min(height - y0, tile_side)};
                if (auto ran = render->dispatch(make_gpu_params(camera, request, width, height, data, pass, tile));
                    !ran) {
                    return std::unexpected(ran.error());
                }
            }
        }
        done = pass + 1;
        // Reading the buffers back is kept for passes whose preview is due; the others only
        // advance the count.
        if (!preview_due(done, total, Clock::now() - last_preview)) {
            sink([&](RenderProgress& p) { p.passes_done = done; });
            continue;
        }
        Result<PixelLayers> layers = render->read_back_render_buffers();
        if (!layers) return std::unexpected(layers.error());
        auto image = tone_mapped(*layers, layers->radiance, width, height, request);
        sink([&](RenderProgress& p) { publish_preview(p, done, image); });
        // Taken after the readback and tone mapping, so their cost does not count towards the next
        // preview's interval.
        last_preview = Clock::now();
    }
    // Cancelled before the first pass was complete: there is no image to denoise or publish.
    // `run_render_job` sets the stopped status for this case, and `photo_render` would report an
    // empty render.
    if (done == 0) return {};
    // Also reached after a cancel, provided one pass was completed: the partial result is denoised
    // too. The buffers are read again here because the filter needs albedo and normals as well as
    // radiance.
    if (request.denoise) {
        sink(set_denoise_status);
        Result<PixelLayers> layers = render->read_back_render_buffers();
        if (!layers) return std::unexpected(layers.error());
        const std::vector<Float3> smooth = denoise_radiance(layers->radiance, layers->albedo, layers->normal, width, height);
        auto image = tone_mapped(*layers, smooth, width, height, request);
        sink([&](RenderProgress& p) { publish_final_image(p, image); });
    }
    // After a cancel `done` is below `total`, which is why both are handed over.
    sink([&](RenderProgress& p) { set_final_status(p, done, total); });
    return {};
}

// Clamps the size, then picks the back end. The clamped sides must be the ones passed on, since
// `request` still holds the sides as asked.
Result<void> render_photo(const RenderScene& scene, const RenderCamera& camera, const RenderRequest& request,
                          const std::atomic<bool>& cancel, const ProgressSink& sink) {
    const std::uint32_t width = clamp_image_side(request.width);
    const std::uint32_t height = clamp_image_side(request.height);
    if (processor_only(request)) {
        return render_cpu(scene, camera, request, width, height, cancel, std::nullopt, sink);
    }
    const bool forbid_ray_queries = request.force_software || environment_asks("VQ_RT_SOFT");
    Result<RenderGpu> gpu = acquire_render_gpu(forbid_ray_queries);
    if (!gpu) {
        // Failing to get a graphics card is not an error of the render: the processor takes over
        // and receives the reason as text. When the processor was asked for, that argument is
        // `nullopt`.
        return render_cpu(scene, camera, request, width, height, cancel,
                          fill_placeholders(gpu.error().text, gpu.error().args), sink);
    }
    return render_on_gpu(*gpu, scene, camera, request, width, height, cancel, sink);
}

}  // namespace photo_render_detail

using namespace photo_render_detail;

// No lock is taken here around the record, so the caller should not read it from another thread
// during the render.
Result<void> render_photo_into(const RenderScene& scene, const RenderCamera& camera, const RenderRequest& request,
                               const std::atomic<bool>& cancel, RenderProgress& progress) {
    return render_photo(scene, camera, request, cancel,
                        [&](const ProgressUpdate& update) { forward_progress_update(progress, update); });
}

Result<void> render_photo_shared(const RenderScene& scene, const RenderCamera& camera, const RenderRequest& request,
                                 const std::atomic<bool>& cancel, SharedRenderProgress& shared,
                                 std::chrono::steady_clock::time_point start) {
    return render_photo(scene, camera, request, cancel,
                        [&](const ProgressUpdate& update) { update_shared_progress(shared, start, update); });
}

Result<RenderOutput> photo_render(const RenderScene& scene, const RenderCamera& camera, const RenderRequest& request) {
    RenderProgress progress;
    // Constant and false: a one-shot render cannot be cancelled.
    const std::atomic<bool> cancel{false};
    if (auto rendered = render_photo_into(scene, camera, request, cancel, progress); !rendered) {
        return std::unexpected(rendered.error());
    }
    if (!progress.image) return std::unexpected(Error{"rendu vide", {}});
    // Braced initialisers are evaluated left to right, so the image is copied out before
    // `progress` is moved from.
    RenderOutput out{*progress.image, std::move(progress)};
    return out;
}

void run_render_job(RenderScene scene, RenderRequest request, RenderCamera camera,
                    std::shared_ptr<const std::atomic<bool>> cancel, std::shared_ptr<SharedRenderProgress> shared) {
    // The same instant serves the updates during the render and the final elapsed time, so the two
    // agree.
    const Clock::time_point start = Clock::now();
    Result<void> rendered = render_photo_shared(scene, camera, request, *cancel, *shared, start);
    {
        // Locked only once the render is over, and in its own block, so that the scene is released
        // below without holding up a thread that polls the record.
        std::lock_guard lock(shared->mutex);
        if (!shared->poisoned) {
            shared->progress.finished = true;
            shared->progress.elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
            if (!rendered) shared->progress.error = rendered.error();
            // A render stopped before its first pass ends as stopped too,
            // not in the phase it was stopped in.
            if (rendered && cancel->load() && shared->progress.status != status_done) {
                shared->progress.status = status_interrupted;
            }
        }
    }
    // Frees the scene's memory here rather than whenever the parameter is destroyed.
    scene = RenderScene{};
}

// An exception leaving a thread's function would end the whole process, so everything is caught
// here and turned into an error in the record.
std::optional<Error> render_thread_main(RenderScene scene, RenderRequest request, RenderCamera camera,
                                        std::shared_ptr<const std::atomic<bool>> cancel,
                                        std::shared_ptr<SharedRenderProgress> shared) {
    std::optional<Error> failure;
    try {
        run_render_job(std::move(scene), std::move(request), camera, cancel, shared);
        return std::nullopt;
    } catch (const std::exception& e) {
        failure = Error{"Le rendu s'est arrêté sur une erreur interne : {}", {e.what()}};
    } catch (...) {
        failure = Error{"Le rendu s'est arrêté sur une erreur interne : {}", {"?"}};
    }
    // Taken after the handlers: unwinding has already released a lock held by `run_render_job`, so
    // this cannot deadlock on it.
    std::lock_guard lock(shared->mutex);
    if (!shared->poisoned) {
        shared->progress.finished = true;
        shared->progress.error = failure;
    }
    return failure;
}

// The thread captures its own shared pointers and never `job` itself, which is moved when
// returned.
Result<RenderThread> RenderThread::start(RenderScene scene, RenderCamera camera, RenderRequest request) {
    RenderThread job;
    job.cancel_ = std::make_shared<std::atomic<bool>>(false);
    job.ended_ = std::make_shared<std::atomic<bool>>(false);
    job.progress_ = std::make_shared<SharedRenderProgress>();
    // Written without the lock because the thread does not exist yet.
    job.progress_->progress.status = status_preparing;
    job.progress_->progress.passes_total = request.passes;
    try {
        // The lambda is `mutable` so that the captured scene and request can be moved on instead
        // of copied.
        job.thread_ = std::thread([scene = std::move(scene), camera, request = std::move(request),
                                   cancel = std::shared_ptr<const std::atomic<bool>>(job.cancel_),
                                   shared = job.progress_, ended = job.ended_]() mutable {
            // It and the tracing threads it starts leave the processors to
            // the window first: a render of minutes must not slow its frames.
            // The helpers that the whole process shares are started before,
            // at the interface's priority: started by the render once lowered
            // (its bounding volumes are built on them), they would keep its
            // priority and name and do every later job, the nesting behind
            // each edit among them, below the window's other work. The display
            // that the renders share is opened before too: it is kept as
            // long, and so are the driver's threads for it.
            // Named only once lowered, so that no one reading the threads by
            // name sees the render at the interface's priority.
            start_every_helper_thread();
            if (!processor_only(request)) open_render_display();
            yield_to_interface();
            // Linux limits a thread name to 15 characters; this one has 11.
            pthread_setname_np(pthread_self(), "rendu-photo");
            render_thread_main(std::move(scene), std::move(request), camera, cancel, shared);
            // Set last, after the record is closed, so a caller that sees `ended()` finds the
            // final state and has next to nothing to wait for in `join`.
            ended->store(true);
        });
    } catch (const std::system_error& e) {
        // The thread could not be created. `job` is destroyed on return, and its `join` does
        // nothing because no thread is attached.
        return std::unexpected(Error{"Tâche de calcul impossible à démarrer : {}", {e.what()}});
    }
    return job;
}

// The test allows repeated calls and calls on a moved-from handle; joining a thread that is not
// joinable would throw.
void RenderThread::join() {
    if (thread_.joinable()) thread_.join();
}

// Written out because assigning over a `std::thread` that is still joinable terminates the
// process. The old render is told to stop before the wait, which would otherwise last until its
// end; only then are the members replaced.
RenderThread& RenderThread::operator=(RenderThread&& other) noexcept {
    if (this != &other) {
        if (cancel_) cancel_->store(true);
        join();
        cancel_ = std::move(other.cancel_);
        ended_ = std::move(other.ended_);
        progress_ = std::move(other.progress_);
        thread_ = std::move(other.thread_);
    }
    return *this;
}

RenderThread::~RenderThread() {
    // Null in a moved-from handle, which has no render left to stop.
    if (cancel_) cancel_->store(true);
    join();
}

}  // namespace vq
