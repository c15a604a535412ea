#pragma once
// The photo render's driver: chooses the back end (the CPU when asked, or
// when no usable graphics card can be opened), builds the hierarchy and the
// GPU scene, runs the passes tile by tile, shows timed previews, denoises at
// the end when asked and sets the final status. Every device and buffer
// lives for one render only.
//
// Environment: VQ_RT_CPU set to a non-empty value other than "0" renders
// on the CPU; VQ_RT_SOFT likewise refuses hardware ray queries (which
// OpenGL does not offer anyway); VQ_RT_GL_SOFT=1 lets a software OpenGL
// adapter run the GPU path.

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "error.h"
#include "raytrace/records/render_scene.h"

namespace vq {

// A one-shot render on the calling thread; the image is a copy of the final
// one. Fails with the driver's error, or "rendu vide" when no image came out.
Result<RenderOutput> photo_render(const RenderScene& scene, const RenderCamera& camera, const RenderRequest& request);

// Reports into the caller's record; the image is delivered only there.
Result<void> render_photo_into(const RenderScene& scene, const RenderCamera& camera, const RenderRequest& request,
                               const std::atomic<bool>& cancel, RenderProgress& progress);

// Reports through `update_shared_progress` with the job's start instant.
Result<void> render_photo_shared(const RenderScene& scene, const RenderCamera& camera, const RenderRequest& request,
                                 const std::atomic<bool>& cancel, SharedRenderProgress& shared,
                                 std::chrono::steady_clock::time_point start);

// The job of the render thread: renders, then marks the shared record
// finished with the elapsed time and, on failure, the error; the job's data
// is released when it returns.
void run_render_job(RenderScene scene, RenderRequest request, RenderCamera camera,
                    std::shared_ptr<const std::atomic<bool>> cancel, std::shared_ptr<SharedRenderProgress> shared);

// `run_render_job` with failures that escape it caught: the record is then
// marked finished with "Le rendu s'est arrêté sur une erreur interne : {}"
// (unless its lock is poisoned), and the failure is returned.
std::optional<Error> render_thread_main(RenderScene scene, RenderRequest request, RenderCamera camera,
                                        std::shared_ptr<const std::atomic<bool>> cancel,
                                        std::shared_ptr<SharedRenderProgress> shared);

// A render running on its own thread "rendu-photo", so that the interface
// thread (the render window, the assistant's tool, the automation) never
// waits for it: the caller polls `progress` each frame and may cancel.
// Destroying the handle cancels the render and waits for the thread.
class RenderThread {
public:
    // The record starts with the status "Préparation de la scène…" and
    // `passes_total` = the request's passes.
    static Result<RenderThread> start(RenderScene scene, RenderCamera camera, RenderRequest request);

    RenderThread(RenderThread&&) noexcept = default;
    RenderThread& operator=(RenderThread&&) noexcept;
    ~RenderThread();

    const std::shared_ptr<SharedRenderProgress>& progress() const { return progress_; }
    void cancel() { cancel_->store(true); }
    // Whether the thread has ended (the record is then marked finished too,
    // unless its lock was poisoned).
    bool ended() const { return ended_->load(); }
    // Waits for the thread.
    void join();

private:
    RenderThread() = default;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::shared_ptr<std::atomic<bool>> ended_;
    std::shared_ptr<SharedRenderProgress> progress_;
    std::thread thread_;
};

}  // namespace vq
